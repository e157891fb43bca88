#include "pendingfiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace veltrane {

namespace {

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A stamp stands for the folder only once the clock has moved past the
// tick it was made in, so that any later change makes a stamp of its own.
// The file system rounds its time stamps: to nanoseconds or a few
// milliseconds on Linux's own, to seconds or two on old or foreign ones,
// which leave the nanoseconds at 0.
bool longEnoughAgo(const timespec &stamp, const timespec &now)
{
    const long long margin = stamp.tv_nsec == 0 ? 2'000'000'000LL : 20'000'000LL;
    const long long stampNs = stamp.tv_sec * 1'000'000'000LL + stamp.tv_nsec;
    const long long nowNs = now.tv_sec * 1'000'000'000LL + now.tv_nsec;
    return stampNs + margin <= nowNs;
}

} // namespace

bool hasOwnName(const char *name, const char *prefix)
{
    const std::size_t prefixLength = std::strlen(prefix);
    if (std::strncmp(name, prefix, prefixLength) != 0 ||
        std::strlen(name) != prefixLength + RandomLength)
        return false;
    return std::all_of(name + prefixLength, name + prefixLength + RandomLength, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

void PendingFiles::look(const RecordsFolder &folder)
{
    timespec before;
    ::clock_gettime(CLOCK_REALTIME_COARSE, &before);
    const std::optional<FileStamp> stamp = folder.stamp();
    if (stamp && m_settled && m_stamp == stamp)
        return;
    if (!stamp || !folder.readable()) {
        *this = PendingFiles();
        return;
    }
    relist(folder, *stamp, before);
}

// The stamp is taken before the listing: a change during the listing makes
// the next look list again.
void PendingFiles::relist(const RecordsFolder &folder, const FileStamp &stamp,
                          const timespec &before)
{
    const auto entries = folder.list([](const char *name) {
        return hasOwnName(name, PendingPrefix) || hasOwnName(name, TempPrefix);
    });
    if (!entries) {
        *this = PendingFiles();
        return;
    }
    // Inode numbers are only comparable within one folder of one file system.
    const bool sameFolder =
        m_stamp && m_stamp->device == stamp.device && m_stamp->inode == stamp.inode;
    QHash<QByteArray, Known> known;
    known.reserve(qsizetype(entries->size()));
    m_mergeable.clear();
    m_unjudged.clear();
    m_tempNames.clear();
    for (const RecordsFolder::Entry &entry : *entries) {
        if (hasOwnName(entry.name.constData(), TempPrefix)) {
            m_tempNames.push_back(entry.name);
            continue;
        }
        const auto old = sameFolder ? m_known.constFind(entry.name) : m_known.constEnd();
        if (old != m_known.constEnd() && old->listedInode == entry.inode &&
            old->judgement != Judgement::Unjudged &&
            (old->judgement != Judgement::Linked || stillLinked(folder, entry.name, *old))) {
            known.insert(entry.name, *old);
            if (old->judgement == Judgement::Mergeable)
                m_mergeable.insert(entry.name);
            continue;
        }
        Known fresh;
        fresh.listedInode = entry.inode;
        known.insert(entry.name, fresh);
        m_unjudged.push_back(entry.name);
    }
    m_known = std::move(known);
    m_stamp = stamp;
    m_settled = !folder.isNetworked() && longEnoughAgo(stamp.modified, before) &&
                longEnoughAgo(stamp.changed, before);
}

bool PendingFiles::judge(const RecordsFolder &folder, int count)
{
    for (; count != 0 && !m_unjudged.empty(); --count) {
        const QByteArray name = std::move(m_unjudged.back());
        m_unjudged.pop_back();
        const auto known = m_known.find(name);
        if (known == m_known.end())
            continue; // forgotten meanwhile
        std::optional<Known> judged = judgeName(folder, name);
        if (!judged) {
            m_known.erase(known); // the next listing judges it afresh
            continue;
        }
        judged->listedInode = known->listedInode;
        *known = *judged;
        if (known->judgement == Judgement::Mergeable)
            m_mergeable.insert(name);
    }
    return !m_unjudged.empty();
}

std::vector<PendingFile> PendingFiles::mergeable() const
{
    std::vector<PendingFile> files;
    for (const QByteArray &name : m_mergeable) {
        const auto known = m_known.constFind(name);
        files.push_back({name, known->inode, known->records});
    }
    return files;
}

void PendingFiles::forget(const QByteArray &name)
{
    m_known.remove(name);
    m_mergeable.erase(name);
}

// Looked at without opening first: a device or a FIFO is never opened. The
// open then makes sure the name still leads to that regular file.
std::optional<PendingFiles::Known> PendingFiles::judgeName(const RecordsFolder &folder,
                                                           const QByteArray &name)
{
    Known known;
    known.judgement = Judgement::Never;
    struct stat there;
    if (::fstatat(folder.fd(), name.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt; // gone since the listing
    known.inode = there.st_ino;
    if (!S_ISREG(there.st_mode) || there.st_uid != ::geteuid() || there.st_size != RecordCount)
        return known;
    const int fd =
        ::openat(folder.fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Out of descriptors or memory, nothing is decided; a file the player
        // may not read is never merged.
        if (errno == EMFILE || errno == ENFILE || errno == ENOMEM || errno == ENOENT)
            return std::nullopt;
        return known;
    }
    const FileDescriptor file(fd);
    struct stat info;
    if (::fstat(fd, &info) != 0 || info.st_ino != there.st_ino || info.st_dev != there.st_dev)
        return std::nullopt; // replaced between the look and the open
    known.links = info.st_nlink;
    known.changed = info.st_ctim;
    const std::optional<QByteArray> bytes = readAtMost(fd, RecordCount + 1);
    const auto records =
        bytes && bytes->size() == RecordCount ? decodeRecords(*bytes) : std::nullopt;
    if (!records || !isPlausible(*records))
        return known;
    known.records = *records;
    if (info.st_nlink == 1)
        known.judgement = Judgement::Mergeable;
    else if (info.st_nlink == 2)
        known.judgement = Judgement::Linked;
    return known;
}

bool PendingFiles::stillLinked(const RecordsFolder &folder, const QByteArray &name,
                               const Known &known)
{
    struct stat info;
    return ::fstatat(folder.fd(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           info.st_ino == known.inode && info.st_nlink == known.links &&
           sameTime(info.st_ctim, known.changed);
}

} // namespace veltrane
