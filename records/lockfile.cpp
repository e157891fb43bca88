#include "lockfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace veltrane {

namespace {

// A few rounds are enough for any honest sequence at the name (a holder
// removing its file while we look, a stale one removed); a name that keeps
// changing is another copy at work, and counts as busy.
constexpr int AttemptsPerTry = 4;

// Never follow a link, never wait on a FIFO or a device, never hand the
// descriptor to a child process.
constexpr int OpenFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A lock no one but the player can open, so no one else can hold it.
bool onlyThePlayers(const struct stat &info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

} // namespace

LockFile::LockFile(int folderFd, QByteArray name) : m_folderFd(folderFd), m_name(std::move(name)) {}

LockFile::~LockFile()
{
    unlock();
}

LockFile::State LockFile::tryLock()
{
    if (m_fd >= 0)
        return Held;
    State state = Busy;
    for (int attempt = 0; attempt < AttemptsPerTry; ++attempt) {
        if (tryOnce(state) == Step::Done)
            return state;
    }
    return Busy;
}

void LockFile::unlock()
{
    if (m_fd < 0)
        return;
    // Removed only while it is still ours at that name, before the flock
    // goes: a copy that opened it meanwhile finds it gone and starts afresh.
    struct stat mine;
    struct stat there;
    if (::fstat(m_fd, &mine) == 0 &&
        ::fstatat(m_folderFd, m_name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(mine, there))
        ::unlinkat(m_folderFd, m_name.constData(), 0);
    ::close(m_fd);
    m_fd = -1;
}

LockFile::Step LockFile::tryOnce(State &state)
{
    struct stat there;
    if (::fstatat(m_folderFd, m_name.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) { // a folder we may not search
            state = Unusable;
            return Step::Done;
        }
        const int fd = ::openat(m_folderFd, m_name.constData(), OpenFlags | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            // Whatever the umask took away, the player must be able to open it again.
            ::fchmod(fd, 0600);
            return lockOpened(fd, state);
        }
        if (errno == EEXIST)
            return Step::Again; // another copy was quicker
        state = Unusable;       // an unwritable folder, no inode left
        return Step::Done;
    }

    if (onlyThePlayers(there)) {
        // Any such file serves as the lock, whatever it holds: it is never read.
        const int fd = ::openat(m_folderFd, m_name.constData(), OpenFlags);
        if (fd >= 0) {
            struct stat opened;
            if (::fstat(fd, &opened) == 0 && sameFile(opened, there) && onlyThePlayers(opened))
                return lockOpened(fd, state);
            ::close(fd);
            return Step::Again; // replaced or changed between the look and the open
        }
        if (errno == ENOENT)
            return Step::Again; // its holder removed it as it let go
    }

    // Another user's file, one others may open (an older version made its
    // lock 0644), or anything that is no file at all is in the way.
    if (removeWhatLiesThere(S_ISDIR(there.st_mode)))
        return Step::Again;
    state = Unusable;
    return Step::Done;
}

LockFile::Step LockFile::lockOpened(int fd, State &state)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        // A file system without flock (ENOLCK, EINVAL) can hold no lock of ours.
        state = error == EWOULDBLOCK || error == EINTR ? Busy : Unusable;
        return Step::Done;
    }
    // The previous holder removes its file as it lets go: a lock on a file no
    // longer at the name keeps no other copy out.
    struct stat mine;
    struct stat there;
    if (::fstat(fd, &mine) != 0 ||
        ::fstatat(m_folderFd, m_name.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameFile(mine, there)) {
        ::close(fd);
        return Step::Again;
    }
    m_fd = fd;
    state = Held;
    return Step::Done;
}

// unlinkat() removes a link itself, never what it points at, and a FIFO or a
// device without opening it.
bool LockFile::removeWhatLiesThere(bool isDirectory)
{
    const int result = ::unlinkat(m_folderFd, m_name.constData(), isDirectory ? AT_REMOVEDIR : 0);
    return result == 0 || errno == ENOENT;
}

} // namespace veltrane
