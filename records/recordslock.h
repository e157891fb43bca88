// The lock that lets one copy of the game at a time read, merge and replace
// the records file.
#pragma once

#include "lockfile.h"

#include <QByteArray>

#include <chrono>

namespace veltrane {

// flock() on the records directory itself. Nothing a player or another
// program leaves at a file name can stand in its way, and the kernel lets go
// of it when its holder ends in any way, so a killed copy never blocks the
// others. A file system that cannot lock a directory (NFS) gets a lock file
// of the game's own, ".VELTRANE.INI.lock", instead.
class RecordsLock
{
public:
    enum State {
        Held,    // this copy may replace the records file
        Busy,    // another copy holds the lock now
        Unusable // no lock can be had here
    };

    // directory: the records directory, without a trailing '/'.
    explicit RecordsLock(const QByteArray &directory);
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
    QByteArray m_directory;
    int m_directoryFd = -1;
    bool m_heldDirectory = false;
    LockFile m_file;
};

} // namespace veltrane
