#include "recordslock.h"

#include <QRandomGenerator>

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

// Always the lock file, made 0600 inside the folder: a name in the folder
// is opened as the folder's mode stands now, so a program of another user
// that opened the folder while others could, and keeps it open, still
// cannot reach the file. (flock() on the folder itself would be open to
// any such descriptor, and to anyone at all on a folder others may read.)
RecordsLock::State RecordsLock::tryLock()
{
    if (!m_folder)
        return Unusable;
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
    m_file.unlock();
}

} // namespace veltrane
