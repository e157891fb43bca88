#include "recordslock.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <thread>

namespace veltrane {

namespace {

// The pause between two attempts: long enough for the holder's few
// milliseconds of work to move on, random so that copies drift apart.
std::chrono::microseconds pauseBetweenTries()
{
    return std::chrono::microseconds(500 + QRandomGenerator::system()->bounded(2500));
}

RecordsLock::State fromLockFile(LockFile::State state)
{
    switch (state) {
    case LockFile::Held: return RecordsLock::Held;
    case LockFile::Busy: return RecordsLock::Busy;
    case LockFile::Unusable: break;
    }
    return RecordsLock::Unusable;
}

} // namespace

RecordsLock::RecordsLock(const QByteArray &directory) : RecordsLock(RecordsFolder::open(directory))
{
}

RecordsLock::RecordsLock(const RecordsFolder &folder) : RecordsLock(folder.duplicate()) {}

RecordsLock::RecordsLock(std::optional<RecordsFolder> folder)
    : m_folder(std::move(folder)), m_file(m_folder ? m_folder->fd() : -1, ".VELTRANE.INI.lock")
{
}

RecordsLock::~RecordsLock()
{
    unlock();
}

RecordsLock::State RecordsLock::tryLock()
{
    if (m_heldFolder)
        return Held;
    if (!m_folder)
        return Unusable;
    // A folder others may open, they could lock too; a folder the player may
    // search and write but not read cannot be opened for its lock. The lock
    // file serves for both.
    if (!m_folder->readable() || !m_folder->isPrivate())
        return fromLockFile(m_file.tryLock());
    if (::flock(m_folder->fd(), LOCK_EX | LOCK_NB) == 0) {
        m_heldFolder = true;
        return Held;
    }
    if (errno == EWOULDBLOCK || errno == EINTR)
        return Busy;
    // NFS carries flock() over as a byte-range lock, which needs a file open
    // for writing; a folder cannot be. Every copy on such a file system
    // meets the same refusal, so all of them take turns through the file.
    return fromLockFile(m_file.tryLock());
}

RecordsLock::State RecordsLock::lock(std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const State state = tryLock();
        const auto pause = pauseBetweenTries();
        if (state != Busy || std::chrono::steady_clock::now() + pause >= deadline)
            return state;
        std::this_thread::sleep_for(pause);
    }
}

void RecordsLock::unlock()
{
    if (m_heldFolder) {
        ::flock(m_folder->fd(), LOCK_UN);
        m_heldFolder = false;
    }
    m_file.unlock();
}

} // namespace veltrane
