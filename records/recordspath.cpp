#include "recordspath.h"

#include <cerrno>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace veltrane {

namespace {

bool isAbsolute(const QByteArray &path)
{
    return path.startsWith('/');
}

// getpwuid_r, not getenv: HOME may be unset in a service or a cron job, while
// the password database still knows the user's home.
QByteArray passwdHome()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::size_t size = suggested > 0 ? std::size_t(suggested) : 16384;
    for (;;) {
        const auto buffer = std::make_unique_for_overwrite<char[]>(size);
        passwd entry;
        passwd *found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.get(), size, &found);
        if (error == ERANGE) {
            size *= 2;
            continue;
        }
        return error == 0 && found && found->pw_dir ? QByteArray(found->pw_dir) : QByteArray();
    }
}

// "a//b/" becomes "a/b": only repeated and trailing slashes go. A "." or ".."
// stays, since taking it away by its name alone can lead somewhere else once
// a link is on the way.
QByteArray withoutExtraSlashes(const QByteArray &path)
{
    QByteArray clean;
    clean.reserve(path.size());
    for (const char c : path) {
        if (c != '/' || !clean.endsWith('/'))
            clean += c;
    }
    while (clean.size() > 1 && clean.endsWith('/'))
        clean.chop(1);
    return clean;
}

} // namespace

QByteArray dataHomePath()
{
    // A relative XDG_DATA_HOME would put the records wherever the game was
    // started from; the XDG base directory rules say to ignore it.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    if (isAbsolute(dataHome))
        return dataHome;
    QByteArray home = qgetenv("HOME");
    if (!isAbsolute(home))
        home = passwdHome();
    if (!isAbsolute(home))
        return {};
    return home + "/.local/share";
}

QByteArray WindowsDirPath()
{
    const QByteArray dataHome = dataHomePath();
    if (dataHome.isEmpty())
        return {};
    return withoutExtraSlashes(dataHome + "/Veltrane") + '/';
}

QByteArray makeRecordsFileName(const QByteArray &dir)
{
    return dir + "VELTRANE.INI";
}

} // namespace veltrane
