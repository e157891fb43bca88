// The records file and the game's own files beside it, on disk. Every path
// is bytes, handed to the system as it is.
#pragma once

#include "recordtable.h"

#include <QByteArray>

#include <ctime>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace veltrane {

// The game's own files carry names no player would give, all beginning with
// ".VELTRANE.INI.": "tmp-" and six random letters or digits for a file being
// written, "pending-" and six more for records waiting to be merged. Only
// names of exactly that form are ever removed.
class RecordsFiles
{
public:
    // Enough of a file's identity to tell whether anything replaced or
    // changed it since it was read.
    struct Stamp
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        mode_t mode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};

        bool operator==(const Stamp &other) const;
    };

    // A file of records that a copy of the game could not put into the
    // records file in time. records is empty when the file could not be read.
    struct Pending
    {
        QByteArray name;
        std::optional<RecordTable> records;
    };

    // What the records file and the pending files held at one moment.
    struct Snapshot
    {
        // Where the file is replaced: the records file's own name, or, when
        // that is a link, the name it finally points at, so the link stays a
        // link.
        QByteArray target;
        bool throughLink = false;
        Stamp stamp;
        std::optional<RecordTable> saved; // empty unless a regular file we could read
        bool exactlyRecords = false;      // the file is exactly the 18 bytes of saved
        std::vector<Pending> pending;
    };

    explicit RecordsFiles(QByteArray recordsFileName);

    // An absolute name the system can take whole. Nothing is read, made or
    // removed for any other.
    bool usable() const;
    // The records directory, where the lock and the pending files are.
    QByteArray directory() const;
    // Makes the records directory and those above it that are missing.
    bool makeDirectory() const;

    // The records as a start reads them: only a regular file (links
    // followed) that opens for reading and writing and holds 18 bytes.
    std::optional<RecordTable> load() const;

    std::vector<Pending> readPending() const;
    bool hasPending() const;

    // Temporary files a killed copy left, beside the records file and beside
    // the file a link points at: those whose time stamp is more than a
    // minute away from now, in either direction.
    void removeLeftoverTempFiles() const;

    std::optional<Snapshot> snapshot() const;

    enum class Replacement {
        Done,     // the file holds records, safe on disk
        Unneeded, // it held exactly those already
        Changed,  // something changed since read; read again
        Failed    // the file cannot be written (read-only, full disk, not a file)
    };
    // Only while holding the lock. Writes records to a new file beside the
    // target, syncs it, checks that nothing changed since read, puts it in
    // place in one step and syncs the directory.
    Replacement replace(const RecordTable &records, const Snapshot &read) const;

    // Writes records to a new pending file, safe on disk, and returns its
    // name; empty when it could not be written. Never needs the lock.
    QByteArray publishPending(const RecordTable &records) const;
    void removePending(const QByteArray &name) const;
    // The pending files of a snapshot whose records were read.
    void removeMerged(const Snapshot &read) const;

private:
    bool unchangedSince(const Snapshot &read) const;
    std::vector<QByteArray> pendingNames() const;

    QByteArray m_fileName;
};

} // namespace veltrane
