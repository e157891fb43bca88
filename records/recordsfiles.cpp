#include "recordsfiles.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace veltrane {

namespace {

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
// A damaged file is kept as "VELTRANE.INI.damaged", then "-2" and on; this
// many are plenty, and beyond them the file is left as it is.
constexpr int DamagedCopies = 99;

QByteArray randomLetters()
{
    QByteArray letters(RandomLength, '\0');
    for (char &c : letters)
        c = RandomAlphabet[QRandomGenerator::system()->bounded(int(sizeof RandomAlphabet - 1))];
    return letters;
}

// Of an absolute path: "/a/b" gives "/a", "/b" gives "/".
QByteArray directoryOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// The name itself, a link never followed. Empty when it cannot be looked at.
std::optional<FileStamp> lookAt(const RecordsFolder &folder, const QByteArray &name)
{
    struct stat info;
    if (::fstatat(folder.fd(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return FileStamp::of(info);
    if (errno == ENOENT)
        return FileStamp{};
    return std::nullopt;
}

bool writeAll(int fd, const QByteArray &bytes)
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

// The first 19 bytes of a regular file: one more than the records, to tell
// a longer file. O_NONBLOCK: whatever took the file's place since it was
// looked at, a FIFO never keeps the open waiting, and fstat() tells it from
// a file. When expected is given, the open file must be that one.
std::optional<QByteArray> readStart(const RecordsFolder &folder, const QByteArray &name, int flags,
                                    const FileStamp *expected = nullptr)
{
    const int fd =
        ::openat(folder.fd(), name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const FileDescriptor file(fd);
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        (expected && (expected->device != info.st_dev || expected->inode != info.st_ino)))
        return std::nullopt;
    return readAtMost(fd, RecordCount + 1);
}

// A new file of the game's own name (prefix and six random letters) in a
// folder, written and on disk, kept open until it has been given its final
// name or taken away: while it is open, its flock() says it is being saved,
// and no clean-up of another copy removes it, however long its disk takes.
class NewFile
{
public:
    // Holding bytes, made with createMode and given finalMode (that of the
    // file it is to replace) once written; false when it could not be.
    bool write(const RecordsFolder &folder, const char *prefix, const QByteArray &bytes,
               mode_t createMode, std::optional<mode_t> finalMode = std::nullopt)
    {
        for (int attempt = 0; attempt < NameAttempts; ++attempt) {
            m_name = prefix + randomLetters();
            m_fd = ::openat(folder.fd(), m_name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                            createMode);
            if (m_fd < 0) {
                if (errno == EEXIST)
                    continue;
                return false;
            }
            m_folder = &folder;
            // A file system without locks keeps only the age as its guard.
            ::flock(m_fd, LOCK_EX | LOCK_NB);
            // fdatasync before the rename: otherwise a power cut after it can
            // leave the name on an empty file, with every record gone.
            if (writeAll(m_fd, bytes) && (!finalMode || ::fchmod(m_fd, *finalMode) == 0) &&
                ::fdatasync(m_fd) == 0)
                return true;
            discard();
            return false;
        }
        return false;
    }
    ~NewFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    const QByteArray &name() const { return m_name; }
    // Removes it from the name it was written at.
    void discard()
    {
        if (m_folder)
            ::unlinkat(m_folder->fd(), m_name.constData(), 0);
    }

private:
    const RecordsFolder *m_folder = nullptr;
    QByteArray m_name;
    int m_fd = -1;
};

// The bytes of a damaged records file, beside it under a name no earlier
// copy has, on disk before the file is rewritten.
bool keepDamaged(const RecordsFiles::Target &target, const QByteArray &bytes, mode_t mode)
{
    for (int copy = 1; copy <= DamagedCopies; ++copy) {
        QByteArray name = target.name + ".damaged";
        if (copy > 1)
            name += '-' + QByteArray::number(copy);
        const int fd =
            ::openat(target.folder.fd(), name.constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool written = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
        if (::close(fd) != 0 || !written) {
            ::unlinkat(target.folder.fd(), name.constData(), 0);
            return false;
        }
        target.folder.sync();
        return true;
    }
    return false;
}

// A temporary file is a leftover when it is old and no copy holds it open
// to save it (see NewFile); one that cannot be opened to tell is left alone.
void removeLeftoversIn(const RecordsFolder &folder, const std::vector<QByteArray> &names)
{
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    for (const QByteArray &name : names) {
        struct stat info;
        if (::fstatat(folder.fd(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_size > RecordCount ||
            std::abs(now.tv_sec - info.st_mtim.tv_sec) <= LeftoverAge)
            continue;
        const int fd = ::openat(folder.fd(), name.constData(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened;
        if (::fstat(fd, &opened) == 0 && opened.st_ino == info.st_ino &&
            opened.st_dev == info.st_dev && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folder.fd(), name.constData(), 0);
        ::close(fd);
    }
}

} // namespace

RecordsFiles::RecordsFiles(QByteArray recordsFileName, PendingFiles &pending)
    : m_fileName(std::move(recordsFileName)),
      m_name(m_fileName.mid(m_fileName.lastIndexOf('/') + 1)), m_pending(pending)
{
}

bool RecordsFiles::usable() const
{
    return m_fileName.startsWith('/') && m_fileName.size() < PATH_MAX && !m_name.isEmpty();
}

QByteArray RecordsFiles::directory() const
{
    return directoryOf(m_fileName);
}

bool RecordsFiles::openFolder(bool make)
{
    if (!usable())
        return false;
    if (!m_folder)
        m_folder = make ? RecordsFolder::make(directory()) : RecordsFolder::open(directory());
    return m_folder.has_value();
}

std::optional<RecordTable> RecordsFiles::load() const
{
    // Only a regular file counts as there. Anything else at that name (a
    // directory, FIFO, socket, device or a dangling link) is never opened.
    struct stat info;
    if (!m_folder || ::fstatat(m_folder->fd(), m_name.constData(), &info, 0) != 0 ||
        !S_ISREG(info.st_mode))
        return std::nullopt;
    // Opened for writing too, although only read: a file the game could not
    // save to loads nothing, as it always has.
    const std::optional<QByteArray> bytes = readStart(*m_folder, m_name, O_RDWR);
    return bytes ? decodeRecords(*bytes) : std::nullopt;
}

std::vector<PendingFile> RecordsFiles::pendingFiles()
{
    if (!m_folder)
        return {};
    m_pending.look(*m_folder);
    m_pending.judge(*m_folder);
    return m_pending.mergeable();
}

void RecordsFiles::removeLeftoverTempFiles()
{
    if (!m_folder)
        return;
    m_pending.look(*m_folder);
    removeLeftoversIn(*m_folder, m_pending.tempNames());
    const std::optional<Target> target = resolveTarget();
    if (!target || target->folder.sameAs(*m_folder))
        return;
    const auto names =
        target->folder.list([](const char *name) { return hasOwnName(name, TempPrefix); });
    if (!names)
        return;
    std::vector<QByteArray> temps;
    for (const RecordsFolder::Entry &entry : *names)
        temps.push_back(entry.name);
    removeLeftoversIn(target->folder, temps);
}

// Follows links at the records file's name to the name that is finally no
// link, or that does not exist yet (a dangling link gets its target
// created), each folder opened relative to the folder of the link before
// it. A link's text is read by its path (the records file's own, which the
// system always takes, or that path's folder and the text before), since
// readlinkat() into a buffer of run-time size is one call a hardened build
// cannot check. Empty for a loop of links or a name that cannot be looked at.
std::optional<RecordsFiles::Target> RecordsFiles::resolveTarget() const
{
    if (!m_folder)
        return std::nullopt;
    std::optional<RecordsFolder> folder = m_folder->duplicate();
    QByteArray name = m_name;
    QByteArray path = m_fileName;
    bool throughLink = false;
    for (int hop = 0; hop <= LinkHops && folder; ++hop) {
        struct stat info;
        if (::fstatat(folder->fd(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return std::nullopt;
            return Target{std::move(*folder), name, throughLink};
        }
        if (!S_ISLNK(info.st_mode))
            return Target{std::move(*folder), name, throughLink};
        std::error_code error;
        const std::filesystem::path text = std::filesystem::read_symlink(path.toStdString(), error);
        if (error || text.empty())
            return std::nullopt;
        const QByteArray link = QByteArray::fromStdString(text.native());
        path = link.startsWith('/') ? link : directoryOf(path) + '/' + link;
        throughLink = true;
        const qsizetype slash = link.lastIndexOf('/');
        if (slash < 0) {
            name = link;
            continue;
        }
        // A target ending in '/' names a folder, which the name "." then is.
        name = slash + 1 < link.size() ? link.mid(slash + 1) : QByteArray(".");
        folder = folder->openFolder(slash == 0 ? QByteArray("/") : link.left(slash));
    }
    return std::nullopt;
}

std::optional<RecordsFiles::Snapshot> RecordsFiles::snapshot(std::vector<PendingFile> pending) const
{
    std::optional<Target> target = resolveTarget();
    if (!target)
        return std::nullopt;
    const std::optional<FileStamp> stamp = lookAt(target->folder, target->name);
    if (!stamp)
        return std::nullopt;
    Snapshot read{std::move(*target), *stamp, {}, false, {}, std::move(pending)};
    if (read.stamp.exists && S_ISREG(read.stamp.mode)) {
        // A file the player may write but not read (mode 0200) is replaced
        // without a merge, as nothing of it can be kept anyway.
        if (const auto bytes =
                readStart(read.target.folder, read.target.name, O_RDONLY | O_NOFOLLOW, &*stamp)) {
            read.saved = decodeRecords(*bytes);
            read.exactlyRecords =
                read.saved && bytes->size() == RecordCount && read.stamp.size == RecordCount;
            if (!read.saved)
                read.damaged = *bytes;
        }
    }
    return read;
}

// Another copy of an older version of the game, which saved without the
// lock, may have replaced the file meanwhile: what is written must be the
// merge of what is there now. Pending files that arrive meanwhile stay, and
// the look after the lock is let go merges them.
bool RecordsFiles::unchangedSince(const Snapshot &read) const
{
    const std::optional<Target> target = resolveTarget();
    return target && target->name == read.target.name &&
           target->folder.sameAs(read.target.folder) &&
           lookAt(read.target.folder, read.target.name) == read.stamp;
}

RecordsFiles::Replacement RecordsFiles::replace(const RecordTable &records,
                                                const Snapshot &read) const
{
    const RecordsFolder &folder = read.target.folder;
    const QByteArray &name = read.target.name;
    std::optional<mode_t> mode;
    if (read.stamp.exists) {
        const bool regular = S_ISREG(read.stamp.mode);
        // A directory stays; a link to a device such as /dev/null or to a
        // FIFO is left alone. A FIFO or a socket of our own name is replaced.
        if (S_ISDIR(read.stamp.mode) || (!regular && read.target.throughLink))
            return Replacement::Failed;
        // A read-only file keeps its contents: the player made it so.
        if (regular && ::faccessat(folder.fd(), name.constData(), W_OK, AT_EACCESS) != 0)
            return Replacement::Failed;
        if (regular)
            mode = read.stamp.mode & 07777;
    }
    if (read.exactlyRecords && read.saved == records)
        return Replacement::Unneeded;

    // A new file gets what any new file gets, 0666 less the umask, which it
    // would get a moment later anyway; one that replaces another gets that
    // one's mode once written.
    NewFile temp;
    if (!temp.write(folder, TempPrefix, encodeRecords(records), mode ? 0600 : 0666, mode))
        return Replacement::Failed;
    if (!unchangedSince(read)) {
        temp.discard();
        return Replacement::Changed;
    }
    // What a damaged file held is kept beside it before it is gone.
    if (!read.damaged.isEmpty() && !keepDamaged(read.target, read.damaged, mode.value_or(0600))) {
        temp.discard();
        return Replacement::Failed;
    }
    if (::renameat(folder.fd(), temp.name().constData(), folder.fd(), name.constData()) != 0) {
        temp.discard();
        return Replacement::Failed;
    }
    folder.sync();
    return Replacement::Done;
}

QByteArray RecordsFiles::publishPending(const RecordTable &records) const
{
    if (!m_folder)
        return {};
    const RecordsFolder &folder = *m_folder;
    // What other copies merge holds nothing a finish cannot give: an entry
    // like that came from the records file, and stays there.
    NewFile temp;
    if (!temp.write(folder, TempPrefix, encodeRecords(plausibleOnly(records)), 0600))
        return {};
    // A pending name is never given twice: the holder of the lock removes
    // exactly the files whose records it merged, so no name may come to hold
    // other records in between.
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QByteArray name = PendingPrefix + randomLetters();
        int result = ::renameat2(folder.fd(), temp.name().constData(), folder.fd(),
                                 name.constData(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot rename without replacing; link()
            // refuses an existing name everywhere.
            result =
                ::linkat(folder.fd(), temp.name().constData(), folder.fd(), name.constData(), 0);
            if (result == 0)
                temp.discard();
        }
        if (result == 0) {
            folder.sync();
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    temp.discard();
    return {};
}

void RecordsFiles::removePending(const QByteArray &name) const
{
    if (m_folder)
        ::unlinkat(m_folder->fd(), name.constData(), 0);
    m_pending.forget(name);
}

void RecordsFiles::removeMerged(const Snapshot &read) const
{
    if (!m_folder)
        return;
    for (const PendingFile &file : read.pending) {
        struct stat info;
        if (::fstatat(m_folder->fd(), file.name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            info.st_ino == file.inode)
            ::unlinkat(m_folder->fd(), file.name.constData(), 0);
        m_pending.forget(file.name);
    }
}

} // namespace veltrane
