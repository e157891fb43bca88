// The lock that lets one copy of the game at a time read, merge and replace
// the records file.
#pragma once

#include "lockfile.h"
#include "recordsfolder.h"

#include <QByteArray>

#include <chrono>
#include <optional>

namespace veltrane {

// A lock only the player can take, so no other user can hold it and keep
// the records from the file: a lock file of the game's own,
// ".VELTRANE.INI.lock", made 0600 inside the records folder and taken only
// while it is the player's alone. The kernel lets go of it when its holder
// ends in any way, so a killed copy never blocks the others.
class RecordsLock
{
public:
    enum State {
        Held,    // this copy may replace the records file
        Busy,    // another copy holds the lock now
        Unusable // no lock can be had here
    };

    // directory: the records folder, without a trailing '/'.
    explicit RecordsLock(const QByteArray &directory);
    // The folder already open, through a descriptor of the lock's own.
    explicit RecordsLock(const RecordsFolder &folder);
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
    explicit RecordsLock(std::optional<RecordsFolder> folder);

    std::optional<RecordsFolder> m_folder;
    LockFile m_file;
};

} // namespace veltrane
