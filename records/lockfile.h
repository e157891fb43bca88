// The lock file that stands in for the records directory's own lock on a
// file system that cannot lock a directory.
#pragma once

#include <QByteArray>

namespace veltrane {

// A regular file held with flock(). It is opened for writing, since NFS
// carries flock() over as a byte-range lock, which a file open only for
// reading cannot take. The kernel lets go of it when its holder ends in any
// way, so a lock left by a killed copy is free at once, and nothing in the
// file is ever read: an owner that cannot be read cannot hang, spin or fill
// memory. The holder removes the file as it lets go.
//
// Whatever else lies at that name (a FIFO, socket, device, link or empty
// directory) is seen with lstat() before anything opens it, and removed. What
// cannot be removed (a directory with contents, a name in a directory the
// player cannot write) makes the lock Unusable.
class LockFile
{
public:
    enum State {
        Held,    // this copy holds it
        Busy,    // another copy holds it now
        Unusable // no lock can be had at this name
    };

    explicit LockFile(QByteArray path);
    ~LockFile();
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    // One attempt; never blocks.
    State tryLock();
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
