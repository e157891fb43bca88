// The lock that lets one copy of the game at a time read, merge and replace
// the records file.
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

namespace veltrane {

// "<records file>.lock" beside the records file, held with flock(). The
// kernel lets go of it when its holder ends in any way, so a lock left by a
// killed copy is free at once, and nothing in the file is ever read: an owner
// that cannot be read cannot hang, spin or fill memory. The holder removes
// the file as it lets go.
//
// Whatever else lies at that name (a FIFO, socket, device, link or empty
// directory) is seen with lstat() before anything opens it, and removed. What
// cannot be removed (a directory with contents, a name in a directory the
// player cannot write) makes the lock Unusable, and the save goes ahead
// without it.
class RecordsLock
{
public:
    enum State {
        Held,    // this copy may save
        Busy,    // another copy holds the lock now
        Unusable // no lock can be had at this name; save without one
    };

    explicit RecordsLock(const QString &recordsFileName);
    ~RecordsLock();
    RecordsLock(const RecordsLock &) = delete;
    RecordsLock &operator=(const RecordsLock &) = delete;

    // One attempt; never blocks.
    State tryLock();
    // Attempts again after short pauses of random length, so copies that
    // meet at the lock do not keep meeting, until the lock is Held or
    // Unusable or wait has passed (Busy).
    State lock(std::chrono::milliseconds wait);
    void unlock();

private:
    enum class Step { Done, Again };
    Step tryOnce(State &state);
    Step lockOpened(int fd, State &state);
    bool removeWhatLiesThere(bool isDirectory);

    QByteArray m_path;
    int m_fd = -1;
};

} // namespace veltrane
