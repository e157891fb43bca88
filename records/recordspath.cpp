#include "recordspath.h"

#include <cerrno>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace veltrane {

namespace {

bool IsAbsolute(const QByteArray &path)
{
    return path.startsWith('/');
}

// getpwuid_r, not getenv: HOME may be unset in a service or a cron job, while
// the password database still knows the user's home.
QByteArray PasswdHome()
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
QByteArray WithoutExtraSlashes(const QByteArray &path)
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

QByteArray DataHomePath()
{
    // A relative XDG_DATA_HOME would put the records wherever the game was
    // started from; the XDG base directory rules say to ignore it.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    if (IsAbsolute(dataHome))
        return dataHome;
    QByteArray home = qgetenv("HOME");
    if (!IsAbsolute(home))
        home = PasswdHome();
    if (!IsAbsolute(home))
        return {};
    return home + "/.local/share";
}

QByteArray WindowsDirPath()
{
    const QByteArray dataHome = DataHomePath();
    if (dataHome.isEmpty())
        return {};
    return WithoutExtraSlashes(dataHome + "/Veltrane") + '/';
}

QByteArray MakeRecordsFileName(const QByteArray &dir)
{
    return dir + "VELTRANE.INI";
}

} // namespace veltrane
