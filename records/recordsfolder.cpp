#include "recordsfolder.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>

namespace veltrane {

namespace {

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The file systems whose folders other machines change: NFS, SMB and CIFS,
// FUSE (sshfs and the like), Ceph, Coda, AFS and 9P.
constexpr unsigned long NetworkedFileSystems[] = {0x6969,     0x517b,     0xff534d42,
                                                  0xfe534d42, 0x65735546, 0x00c36400,
                                                  0x73757245, 0x5346414f, 0x01021997};

} // namespace

// Through QFile, which reads until it has them all, whatever a read returns.
std::optional<QByteArray> readAtMost(int fd, qsizetype count)
{
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return std::nullopt;
    QByteArray bytes = file.read(count);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    if (this != &other)
        reset(std::exchange(other.m_fd, -1));
    return *this;
}

void FileDescriptor::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

FileStamp FileStamp::of(const struct stat &info)
{
    return {true, info.st_dev, info.st_ino, info.st_mode, info.st_size, info.st_mtim, info.st_ctim};
}

bool FileStamp::operator==(const FileStamp &other) const
{
    if (exists != other.exists)
        return false;
    return !exists || (device == other.device && inode == other.inode && mode == other.mode &&
                       size == other.size && sameTime(modified, other.modified) &&
                       sameTime(changed, other.changed));
}

std::optional<RecordsFolder> RecordsFolder::openAt(int dirFd, const char *path)
{
    int fd = ::openat(dirFd, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        return RecordsFolder(FileDescriptor(fd), true);
    if (errno != EACCES)
        return std::nullopt;
    // No read permission: entered by its name only, as search permission allows.
    fd = ::openat(dirFd, path, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    return RecordsFolder(FileDescriptor(fd), false);
}

std::optional<RecordsFolder> RecordsFolder::open(const QByteArray &path)
{
    if (!path.startsWith('/'))
        return std::nullopt;
    return openAt(AT_FDCWD, path.constData());
}

// One level at a time, each name relative to the level above it, so no path
// longer than one name is ever handed to the system.
std::optional<RecordsFolder> RecordsFolder::make(const QByteArray &path)
{
    if (std::optional<RecordsFolder> there = open(path))
        return there;
    if (!path.startsWith('/'))
        return std::nullopt;
    std::optional<RecordsFolder> level = open("/");
    for (const QByteArray &name : path.split('/')) {
        if (!level)
            return std::nullopt;
        if (name.isEmpty())
            continue;
        std::optional<RecordsFolder> next = openAt(level->fd(), name.constData());
        if (!next && errno == ENOENT) {
            // What is there and no folder fails the open below it.
            if (::mkdirat(level->fd(), name.constData(), 0700) == 0)
                level->sync();
            else if (errno != EEXIST)
                return std::nullopt;
            next = openAt(level->fd(), name.constData());
        }
        level = std::move(next);
    }
    return level;
}

std::optional<RecordsFolder> RecordsFolder::openFolder(const QByteArray &path) const
{
    return openAt(path.startsWith('/') ? AT_FDCWD : fd(), path.constData());
}

std::optional<RecordsFolder> RecordsFolder::duplicate() const
{
    const int copy = ::fcntl(fd(), F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return std::nullopt;
    return RecordsFolder(FileDescriptor(copy), m_readable);
}

bool RecordsFolder::sameAs(const RecordsFolder &other) const
{
    struct stat mine;
    struct stat theirs;
    return ::fstat(fd(), &mine) == 0 && ::fstat(other.fd(), &theirs) == 0 &&
           mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

std::optional<FileStamp> RecordsFolder::stamp() const
{
    struct stat info;
    if (::fstat(fd(), &info) != 0)
        return std::nullopt;
    return FileStamp::of(info);
}

bool RecordsFolder::isNetworked() const
{
    struct statfs info;
    if (::fstatfs(fd(), &info) != 0)
        return true; // not knowing is taken as the careful answer
    const auto type = static_cast<unsigned long>(info.f_type) & 0xffffffffUL;
    return std::find(std::begin(NetworkedFileSystems), std::end(NetworkedFileSystems), type) !=
           std::end(NetworkedFileSystems);
}

std::optional<std::vector<RecordsFolder::Entry>>
RecordsFolder::list(const std::function<bool(const char *)> &wanted) const
{
    // A descriptor of its own: readdir moves the position of the one it reads.
    const int own = ::openat(fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0)
        return std::nullopt;
    DIR *listing = ::fdopendir(own);
    if (!listing) {
        ::close(own);
        return std::nullopt;
    }
    std::vector<Entry> entries;
    while (const dirent *entry = ::readdir(listing)) {
        if (wanted(entry->d_name))
            entries.push_back({QByteArray(entry->d_name), entry->d_ino});
    }
    ::closedir(listing);
    return entries;
}

void RecordsFolder::sync() const
{
    if (m_readable)
        ::fsync(fd());
}

} // namespace veltrane
