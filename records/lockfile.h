// The lock file through which copies of the game take turns at the records.
#pragma once

#include <QByteArray>

namespace veltrane {

// A regular file in the records folder held with flock(), that only the
// player can open: made with mode 0600, and taken only while it is the
// player's own and no one else may open it (fstat() on the open file tells),
// so no other user can ever hold it. It is opened for writing, since NFS
// carries flock() over as a byte-range lock, which a file open only for
// reading cannot take. The kernel lets go of it when its holder ends in any
// way, so a lock left by a killed copy is free at once, and nothing in the
// file is ever read: an owner that cannot be read cannot hang, spin or fill
// memory. The holder removes the file as it lets go.
//
// Whatever else lies at that name (a FIFO, socket, device, link, empty
// directory, or a file another user could open) is seen before anything
// opens it, and removed. What cannot be removed (a directory with contents,
// a name in a folder the player cannot write) makes the lock Unusable.
class LockFile
{
public:
    enum State {
        Held,    // this copy holds it
        Busy,    // another copy holds it now
        Unusable // no lock can be had at this name
    };

    // The name, in the folder open at folderFd, which must outlive this.
    LockFile(int folderFd, QByteArray name);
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

    int m_folderFd;
    QByteArray m_name;
    int m_fd = -1;
};

} // namespace veltrane
