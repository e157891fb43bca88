// The records file and the game's own files beside it, on disk. Every name
// is reached through the descriptor of its folder; every path is bytes,
// handed to the system as it is.
#pragma once

#include "pendingfiles.h"
#include "recordsfolder.h"
#include "recordtable.h"

#include <QByteArray>

#include <ctime>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace veltrane {

// Of the game's own files (see pendingfiles.h) only those of exactly that
// form are ever removed.
class RecordsFiles
{
public:
    // Where the file is replaced: the records file's own name in the records
    // folder, or, when that is a link, the name it finally points at, in its
    // own folder, so the link stays a link.
    struct Target
    {
        RecordsFolder folder;
        QByteArray name;
        bool throughLink = false;
    };

    // What the records file and the pending files held at one moment.
    struct Snapshot
    {
        Target target;
        FileStamp stamp;
        std::optional<RecordTable> saved; // empty unless a regular file we could read
        bool exactlyRecords = false;      // the file is exactly the 18 bytes of saved
        QByteArray damaged;               // a file shorter than the records: its bytes
        std::vector<PendingFile> pending;
    };

    RecordsFiles(QByteArray recordsFileName, PendingFiles &pending);

    // An absolute name the system can take whole. Nothing is read, made or
    // removed for any other.
    bool usable() const;
    // The records folder, where the lock and the pending files are.
    QByteArray directory() const;
    // Opens the records folder, making it first (see RecordsFolder::make)
    // when make is set. Everything below needs it open.
    bool openFolder(bool make);
    const RecordsFolder &folder() const { return *m_folder; }

    // The records as a start reads them: only a regular file (links
    // followed) that opens for reading and writing and holds 18 bytes.
    std::optional<RecordTable> load() const;

    // The mergeable pending files, every name judged (see PendingFiles).
    std::vector<PendingFile> pendingFiles();

    // Temporary files a killed copy left, beside the records file and beside
    // the file a link points at: those whose time stamp is more than a
    // minute away from now, in either direction.
    void removeLeftoverTempFiles();

    // The records file as it is now, with the given pending files.
    std::optional<Snapshot> snapshot(std::vector<PendingFile> pending) const;

    enum class Replacement {
        Done,     // the file holds records, safe on disk
        Unneeded, // it held exactly those already
        Changed,  // something changed since read; read again
        Failed    // the file cannot be written (read-only, full disk, not a file)
    };
    // Only while holding the lock. A damaged file's bytes are first kept
    // beside it. Writes records to a new file beside the target, syncs it,
    // checks that nothing changed since read, puts it in place in one step
    // and syncs the folder.
    Replacement replace(const RecordTable &records, const Snapshot &read) const;

    // Writes records to a new pending file, safe on disk, and returns its
    // name; empty when it could not be written. Never needs the lock.
    QByteArray publishPending(const RecordTable &records) const;
    void removePending(const QByteArray &name) const;
    // The pending files of a snapshot, merged into the file: each one only
    // while its name still leads to the file that was read.
    void removeMerged(const Snapshot &read) const;

private:
    std::optional<Target> resolveTarget() const;
    bool unchangedSince(const Snapshot &read) const;

    QByteArray m_fileName;
    QByteArray m_name; // the records file's own name in its folder
    PendingFiles &m_pending;
    std::optional<RecordsFolder> m_folder;
};

} // namespace veltrane
