#include "recordsfiles.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace veltrane {

namespace {

constexpr char TempPrefix[] = ".VELTRANE.INI.tmp-";
constexpr char PendingPrefix[] = ".VELTRANE.INI.pending-";
constexpr int RandomLength = 6;
constexpr char RandomAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Any copy's name clashes with another only once in 56 billion; a few tries
// get past any clash.
constexpr int NameAttempts = 16;
// As many links as the kernel itself follows before it gives up.
constexpr int LinkHops = 40;
// A save writes its temporary file and renames it within milliseconds. One
// this far from now, either way, belongs to a copy killed in between (or to
// a clock set back since).
constexpr time_t LeftoverAge = 60;

QByteArray RandomLetters()
{
    QByteArray letters(RandomLength, '\0');
    for (char &c : letters)
        c = RandomAlphabet[QRandomGenerator::system()->bounded(int(sizeof RandomAlphabet - 1))];
    return letters;
}

bool HasOwnName(const char *name, const char *prefix)
{
    const std::size_t prefixLength = std::strlen(prefix);
    if (std::strncmp(name, prefix, prefixLength) != 0 ||
        std::strlen(name) != prefixLength + RandomLength)
        return false;
    return std::all_of(name + prefixLength, name + prefixLength + RandomLength, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

QByteArray JoinPath(const QByteArray &dir, const QByteArray &name)
{
    return dir.endsWith('/') ? dir + name : dir + '/' + name;
}

// Of an absolute path: "/a/b" gives "/a", "/b" gives "/".
QByteArray DirectoryOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

RecordsFiles::Stamp StampOf(const struct stat &info)
{
    return {true, info.st_dev, info.st_ino, info.st_mode, info.st_size, info.st_mtim, info.st_ctim};
}

// lstat: the name itself, a link never followed. Empty when it cannot be
// looked at (a directory on the way we may not search).
std::optional<RecordsFiles::Stamp> LookAt(const QByteArray &path)
{
    struct stat info;
    if (::lstat(path.constData(), &info) == 0)
        return StampOf(info);
    if (errno == ENOENT)
        return RecordsFiles::Stamp{};
    return std::nullopt;
}

bool WriteAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

struct FileContents
{
    RecordTable records;
    bool exactly = false; // the file is 18 bytes long
};

// Reads the first 18 bytes of a regular file. O_NONBLOCK: whatever took the
// file's place since it was looked at, a FIFO never keeps the open waiting,
// and fstat() tells it from a file. When expected is given, the open file
// must be that one.
std::optional<FileContents> ReadRecordsFrom(const QByteArray &path, int flags,
                                            const RecordsFiles::Stamp *expected = nullptr)
{
    const int fd = ::open(path.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info;
    std::optional<FileContents> contents;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        (!expected || (expected->device == info.st_dev && expected->inode == info.st_ino))) {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered,
                      QFileDevice::DontCloseHandle)) {
            // One byte more than the records, to tell a longer file.
            const QByteArray bytes = file.read(RecordCount + 1);
            if (const auto records = DecodeRecords(bytes))
                contents = FileContents{*records,
                                        bytes.size() == RecordCount && info.st_size == RecordCount};
        }
    }
    ::close(fd);
    return contents;
}

// After a rename or a new name, only the directory's own sync makes the new
// entry survive a power cut: the file's data is on disk, but until the
// directory is, the name may still lead to the old file. A file system that
// cannot sync a directory says so with EINVAL, and then there is nothing
// more to do.
void SyncDirectory(const QByteArray &dir)
{
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A new file of the game's own name in dir holding bytes, on disk before it
// is given any other name. mode: that of the file it is to replace, kept as
// it was; without one it gets what any new file gets, 0666 less the umask.
QByteArray WriteTempFile(const QByteArray &dir, const QByteArray &bytes, std::optional<mode_t> mode)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QByteArray path = JoinPath(dir, TempPrefix + RandomLetters());
        const int fd = ::open(path.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                              mode ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        // fdatasync before the rename: otherwise a power cut after it can
        // leave the name on an empty file, with every record gone.
        const bool written =
            (!mode || ::fchmod(fd, *mode) == 0) && WriteAll(fd, bytes) && ::fdatasync(fd) == 0;
        if (::close(fd) != 0 || !written) {
            ::unlink(path.constData());
            return {};
        }
        return path;
    }
    return {};
}

// Follows links at fileName to the name that is finally no link, or that
// does not exist yet (a dangling link gets its target created). Empty for a
// loop of links or a name that cannot be looked at.
std::optional<QByteArray> ResolveTarget(const QByteArray &fileName, bool *throughLink)
{
    QByteArray path = fileName;
    *throughLink = false;
    for (int hop = 0; hop <= LinkHops; ++hop) {
        struct stat info;
        if (::lstat(path.constData(), &info) != 0)
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        if (!S_ISLNK(info.st_mode))
            return path;
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(path.toStdString(), error);
        if (error)
            return std::nullopt;
        const QByteArray target = QByteArray::fromStdString(link.native());
        path = target.startsWith('/') ? target : JoinPath(DirectoryOf(path), target);
        *throughLink = true;
    }
    return std::nullopt;
}

std::vector<QByteArray> NamesIn(const QByteArray &dir, const char *prefix)
{
    std::vector<QByteArray> names;
    DIR *listing = ::opendir(dir.constData());
    if (!listing)
        return names;
    while (const dirent *entry = ::readdir(listing)) {
        if (HasOwnName(entry->d_name, prefix))
            names.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

void RemoveLeftoversIn(const QByteArray &dir)
{
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    for (const QByteArray &name : NamesIn(dir, TempPrefix)) {
        const QByteArray path = JoinPath(dir, name);
        struct stat info;
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_size <= RecordCount && std::abs(now.tv_sec - info.st_mtim.tv_sec) > LeftoverAge)
            ::unlink(path.constData());
    }
}

} // namespace

bool RecordsFiles::Stamp::operator==(const Stamp &other) const
{
    const auto same = [](const timespec &a, const timespec &b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    if (exists != other.exists)
        return false;
    return !exists ||
           (device == other.device && inode == other.inode && mode == other.mode &&
            size == other.size && same(modified, other.modified) && same(changed, other.changed));
}

RecordsFiles::RecordsFiles(QByteArray recordsFileName) : m_fileName(std::move(recordsFileName)) {}

bool RecordsFiles::usable() const
{
    return m_fileName.startsWith('/') && m_fileName.size() < PATH_MAX;
}

QByteArray RecordsFiles::directory() const
{
    return DirectoryOf(m_fileName);
}

// One level at a time, each new one synced into its parent, so that the
// first record's file survives a power cut together with its folders.
bool RecordsFiles::makeDirectory() const
{
    if (!usable())
        return false;
    const QByteArray dir = directory();
    struct stat info;
    if (::stat(dir.constData(), &info) == 0)
        return S_ISDIR(info.st_mode);
    for (qsizetype from = 1; from <= dir.size();) {
        qsizetype slash = dir.indexOf('/', from);
        if (slash < 0)
            slash = dir.size();
        const QByteArray level = dir.left(slash);
        from = slash + 1;
        if (::stat(level.constData(), &info) == 0)
            continue; // what is there and no directory fails the mkdir below it
        if (::mkdir(level.constData(), 0777) == 0)
            SyncDirectory(DirectoryOf(level));
        else if (errno != EEXIST)
            return false;
    }
    return ::stat(dir.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<RecordTable> RecordsFiles::load() const
{
    // Only a regular file counts as there. Anything else at that name (a
    // directory, FIFO, socket, device or a dangling link) is never opened.
    struct stat info;
    if (!usable() || ::stat(m_fileName.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // Opened for writing too, although only read: a file the game could not
    // save to loads nothing, as it always has.
    const auto contents = ReadRecordsFrom(m_fileName, O_RDWR);
    return contents ? std::optional(contents->records) : std::nullopt;
}

std::vector<QByteArray> RecordsFiles::pendingNames() const
{
    // Only what a copy of the game writes: a regular file of 18 bytes.
    std::vector<QByteArray> names = NamesIn(directory(), PendingPrefix);
    std::erase_if(names, [this](const QByteArray &name) {
        struct stat info;
        return ::lstat(JoinPath(directory(), name).constData(), &info) != 0 ||
               !S_ISREG(info.st_mode) || info.st_size != RecordCount;
    });
    return names;
}

std::vector<RecordsFiles::Pending> RecordsFiles::readPending() const
{
    std::vector<Pending> pending;
    if (!usable())
        return pending;
    for (const QByteArray &name : pendingNames()) {
        const auto contents = ReadRecordsFrom(JoinPath(directory(), name), O_RDONLY | O_NOFOLLOW);
        pending.push_back({name, contents ? std::optional(contents->records) : std::nullopt});
    }
    return pending;
}

bool RecordsFiles::hasPending() const
{
    return usable() && !pendingNames().empty();
}

void RecordsFiles::removeLeftoverTempFiles() const
{
    if (!usable())
        return;
    RemoveLeftoversIn(directory());
    bool throughLink = false;
    if (const auto target = ResolveTarget(m_fileName, &throughLink);
        target && DirectoryOf(*target) != directory())
        RemoveLeftoversIn(DirectoryOf(*target));
}

std::optional<RecordsFiles::Snapshot> RecordsFiles::snapshot() const
{
    if (!usable())
        return std::nullopt;
    Snapshot read;
    const auto target = ResolveTarget(m_fileName, &read.throughLink);
    if (!target)
        return std::nullopt;
    read.target = *target;
    const auto stamp = LookAt(read.target);
    if (!stamp)
        return std::nullopt;
    read.stamp = *stamp;
    if (read.stamp.exists && S_ISREG(read.stamp.mode)) {
        // A file the player may write but not read (mode 0200) is replaced
        // without a merge, as nothing of it can be kept anyway.
        if (const auto contents = ReadRecordsFrom(read.target, O_RDONLY | O_NOFOLLOW, &*stamp)) {
            read.saved = contents->records;
            read.exactlyRecords = contents->exactly;
        }
    }
    read.pending = readPending();
    return read;
}

bool RecordsFiles::unchangedSince(const Snapshot &read) const
{
    bool throughLink = false;
    const auto target = ResolveTarget(m_fileName, &throughLink);
    if (!target || *target != read.target || LookAt(read.target) != read.stamp)
        return false;
    std::vector<QByteArray> names;
    for (const Pending &file : read.pending)
        names.push_back(file.name);
    return pendingNames() == names;
}

RecordsFiles::Replacement RecordsFiles::replace(const RecordTable &records,
                                                const Snapshot &read) const
{
    std::optional<mode_t> mode;
    if (read.stamp.exists) {
        const bool regular = S_ISREG(read.stamp.mode);
        // A directory stays; a link to a device such as /dev/null or to a
        // FIFO is left alone. A FIFO or a socket of our own name is replaced.
        if (S_ISDIR(read.stamp.mode) || (!regular && read.throughLink))
            return Replacement::Failed;
        // A read-only file keeps its contents: the player made it so.
        if (regular && ::faccessat(AT_FDCWD, read.target.constData(), W_OK, AT_EACCESS) != 0)
            return Replacement::Failed;
        if (regular)
            mode = read.stamp.mode & 07777;
    }
    if (read.exactlyRecords && read.saved == records)
        return Replacement::Unneeded;

    const QByteArray temp = WriteTempFile(DirectoryOf(read.target), EncodeRecords(records), mode);
    if (temp.isEmpty())
        return Replacement::Failed;
    // Another copy waiting for its turn may have left a pending file while
    // this one wrote, and a copy without the lock (an older version of the
    // game) may have replaced the file: what is written must be the merge of
    // what is there now.
    if (!unchangedSince(read)) {
        ::unlink(temp.constData());
        return Replacement::Changed;
    }
    if (::rename(temp.constData(), read.target.constData()) != 0) {
        ::unlink(temp.constData());
        return Replacement::Failed;
    }
    SyncDirectory(DirectoryOf(read.target));
    return Replacement::Done;
}

QByteArray RecordsFiles::publishPending(const RecordTable &records) const
{
    if (!usable())
        return {};
    const QByteArray dir = directory();
    const QByteArray temp = WriteTempFile(dir, EncodeRecords(records), std::nullopt);
    if (temp.isEmpty())
        return {};
    // A pending name is never given twice: the holder of the lock removes
    // exactly the files whose records it merged, so no name may come to hold
    // other records in between.
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QByteArray name = PendingPrefix + RandomLetters();
        const QByteArray path = JoinPath(dir, name);
        int result =
            ::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot rename without replacing; link()
            // refuses an existing name everywhere.
            result = ::link(temp.constData(), path.constData());
            if (result == 0)
                ::unlink(temp.constData());
        }
        if (result == 0) {
            SyncDirectory(dir);
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    ::unlink(temp.constData());
    return {};
}

void RecordsFiles::removePending(const QByteArray &name) const
{
    if (usable())
        ::unlink(JoinPath(directory(), name).constData());
}

void RecordsFiles::removeMerged(const Snapshot &read) const
{
    for (const Pending &file : read.pending) {
        if (file.records)
            removePending(file.name);
    }
}

} // namespace veltrane
