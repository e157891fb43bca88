// The records folder, held open: every name in it is reached through its
// descriptor, never through a path, so whatever fits in the folder can be
// made, replaced and removed however long the folder's own path.
#pragma once

#include <QByteArray>

#include <ctime>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace veltrane {

// An open descriptor, closed when it goes.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

// Up to count bytes from the start of an open file; nullopt when it cannot be read.
std::optional<QByteArray> readAtMost(int fd, qsizetype count);

// Enough of a file's identity to tell whether anything replaced or changed
// it since it was looked at; of a folder, whether names came or went.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp of(const struct stat &info);
    bool operator==(const FileStamp &other) const;
};

class RecordsFolder
{
public:
    // One name in the folder, with the inode number the listing gave it.
    struct Entry
    {
        QByteArray name;
        ino_t inode = 0;
    };

    // The folder at an absolute path; nullopt when it is not there or cannot be opened.
    static std::optional<RecordsFolder> open(const QByteArray &path);
    // The same, making it first when it is missing, and the folders above it
    // that are missing too: each only the player may enter (0700), as the
    // XDG base directory rules ask, and each synced into its parent.
    static std::optional<RecordsFolder> make(const QByteArray &path);

    // A folder named relative to this one, or by an absolute path.
    std::optional<RecordsFolder> openFolder(const QByteArray &path) const;
    std::optional<RecordsFolder> duplicate() const;

    int fd() const { return m_fd.get(); }
    // Opened for reading: it can be listed, synced and locked. A folder the
    // player may enter and write but not read is only entered.
    bool readable() const { return m_readable; }
    bool sameAs(const RecordsFolder &other) const;
    std::optional<FileStamp> stamp() const;
    // On a network file system another machine changes the folder without
    // this one's clock or stamps knowing it.
    bool isNetworked() const;

    // The names for which wanted is true; nullopt when the folder cannot be read.
    std::optional<std::vector<Entry>> list(const std::function<bool(const char *)> &wanted) const;

    // Only the folder's own sync makes a new name or a rename survive a power
    // cut. A file system that cannot sync a folder says so with EINVAL, and
    // then there is nothing more to do.
    void sync() const;

private:
    RecordsFolder(FileDescriptor fd, bool readable) : m_fd(std::move(fd)), m_readable(readable) {}
    static std::optional<RecordsFolder> openAt(int dirFd, const char *path);

    FileDescriptor m_fd;
    bool m_readable = false;
};

} // namespace veltrane
