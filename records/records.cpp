#include "records.h"

#include "recordsfiles.h"
#include "recordslock.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>

namespace veltrane {

namespace {

using namespace std::chrono_literals;

// A save holds the lock for a few milliseconds on a sound disk. Waiting a
// little longer than a handful of such saves keeps the game responsive; a
// copy that gets no turn in that time leaves a pending file.
constexpr auto SaveLockWait = 50ms;
// At exit no window waits any more; a turn now saves the pending file's
// merge into the file at once.
constexpr auto ExitLockWait = 1s;
// The retries start soon and spread out, so many copies that finished at the
// same moment do not keep meeting at the lock.
constexpr int FirstRetryMs = 20;
constexpr int LongestRetryMs = 1000;
// Each attempt of a fold reads again what changed under it; only a copy of
// an older version of the game, which writes without the lock, can keep
// changing the file that long.
constexpr int FoldAttempts = 8;
// Rounds of the look for pending files after letting go of the lock. One
// is enough unless copies keep arriving; this bounds the work of one save.
constexpr int LateFoldRounds = 16;

} // namespace

RecordsStore::RecordsStore()
{
    m_retry.setSingleShot(true);
    QObject::connect(&m_retry, &QTimer::timeout, &m_retry, [this] { save(SaveLockWait, false); });
    // The timer is the context, so a store destroyed first is never called.
    if (const QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, &m_retry,
                         [this] { saveUnsavedRecords(); });
}

void RecordsStore::setRecordsFileName(QByteArray recordsFileName)
{
    m_recordsFileName = std::move(recordsFileName);
}

void RecordsStore::LoadRecords()
{
    const RecordsFiles files(m_recordsFileName);
    files.removeLeftoverTempFiles();
    const std::optional<RecordTable> saved = files.load();
    m_records = saved.value_or(RecordTable{});
    bool pending = false;
    for (const RecordsFiles::Pending &file : files.readPending()) {
        if (file.records) {
            m_records = MergeRecords(m_records, *file.records);
            pending = true;
        }
    }
    if (!saved)
        SaveRecords();
    else if (pending)
        foldPendingFiles(files);
}

bool RecordsStore::SaveRecords()
{
    m_unsaved = true;
    return save(SaveLockWait, false);
}

void RecordsStore::rereadRecords()
{
    const RecordsFiles files(m_recordsFileName);
    // Read as a start reads it: a file this copy could not save to counts for nothing.
    if (const std::optional<RecordTable> saved = files.load())
        m_records = MergeRecords(m_records, *saved);
    for (const RecordsFiles::Pending &file : files.readPending())
        if (file.records)
            m_records = MergeRecords(m_records, *file.records);
}

bool RecordsStore::storeRecord(PuzzleKind puzzle, int size, std::uint8_t count)
{
    m_records.at(puzzle, size) = count;
    return SaveRecords();
}

bool RecordsStore::saveUnsavedRecords()
{
    if (!m_unsaved && m_pendingName.isEmpty())
        return true;
    return save(ExitLockWait, true);
}

bool RecordsStore::save(std::chrono::milliseconds lockWait, bool atExit)
{
    m_retry.stop();
    const RecordsFiles files(m_recordsFileName);
    if (!files.makeDirectory())
        return false;

    RecordsLock lock(files.directory());
    const RecordsLock::State state = lock.lock(lockWait);
    if (state == RecordsLock::Held) {
        const Fold folded = foldUnderLock(files);
        lock.unlock();
        if (folded == Fold::Done) {
            foldLateArrivals(files, lock);
            return true;
        }
        // A failure of the file itself (full disk, no permission) is not
        // tried again until the next save, or the exit.
        if (folded == Fold::FileFailed)
            return false;
    }

    // No turn in time, or no lock at all: the records wait in a pending file,
    // on disk before the result window shows. Without any lock, trying again
    // would only meet the same refusal; the next save or start merges it.
    if (!publishPending(files))
        return false;
    if (state != RecordsLock::Unusable) {
        foldLateArrivals(files, lock);
        if (!atExit && !m_pendingName.isEmpty())
            tryAgainLater();
    }
    return true;
}

// Under the lock, so nothing but an older version of the game changes the
// file meanwhile; pending files may still arrive, and are merged as long as
// they arrive before the file is replaced.
RecordsStore::Fold RecordsStore::foldUnderLock(const RecordsFiles &files)
{
    for (int attempt = 0; attempt < FoldAttempts; ++attempt) {
        const std::optional<RecordsFiles::Snapshot> read = files.snapshot();
        if (!read)
            return Fold::FileFailed;
        RecordTable merged = m_records;
        if (read->saved)
            merged = MergeRecords(merged, *read->saved);
        for (const RecordsFiles::Pending &file : read->pending) {
            if (file.records)
                merged = MergeRecords(merged, *file.records);
        }
        switch (files.replace(merged, *read)) {
        case RecordsFiles::Replacement::Failed: return Fold::FileFailed;
        case RecordsFiles::Replacement::Changed: continue;
        case RecordsFiles::Replacement::Done:
        case RecordsFiles::Replacement::Unneeded: break;
        }
        // The file holds them now, so their pending files can go; one that
        // arrived after the read stays for the next fold.
        files.removeMerged(*read);
        m_records = merged;
        m_unsaved = false;
        m_pendingName.clear(); // this copy's own was in the read, or another copy merged it
        m_retries = 0;
        return Fold::Done;
    }
    return Fold::KeptChanging;
}

// A copy without a turn writes its pending file and then tries the lock once
// more; the holder, after letting go, looks for pending files once more. So
// whichever comes last sees the file, and no pending file is left behind
// for want of a copy that merges it, whatever the timing.
void RecordsStore::foldLateArrivals(const RecordsFiles &files, RecordsLock &lock)
{
    for (int round = 0; round < LateFoldRounds && files.hasPending(); ++round) {
        if (lock.tryLock() != RecordsLock::Held)
            return; // the copy holding it now reads them after taking it
        const Fold folded = foldUnderLock(files);
        lock.unlock();
        if (folded != Fold::Done)
            return;
    }
}

// At a start that found pending files: they are on disk already, so without
// a turn now they simply wait for the next fold.
void RecordsStore::foldPendingFiles(const RecordsFiles &files)
{
    RecordsLock lock(files.directory());
    if (lock.lock(SaveLockWait) != RecordsLock::Held)
        return;
    const Fold folded = foldUnderLock(files);
    lock.unlock();
    if (folded == Fold::Done)
        foldLateArrivals(files, lock);
}

bool RecordsStore::publishPending(const RecordsFiles &files)
{
    if (!m_pendingName.isEmpty() && m_pendingRecords == m_records)
        return true; // waiting there already
    const QByteArray name = files.publishPending(m_records);
    if (name.isEmpty())
        return false;
    // The new file holds everything the old one did.
    if (!m_pendingName.isEmpty())
        files.removePending(m_pendingName);
    m_pendingName = name;
    m_pendingRecords = m_records;
    m_unsaved = false;
    return true;
}

void RecordsStore::tryAgainLater()
{
    const int longest = std::min(LongestRetryMs, FirstRetryMs << std::min(m_retries, 6));
    ++m_retries;
    // system() draws from the kernel, so no two copies share a sequence, not
    // even copies forked from one process.
    m_retry.start(longest / 2 + int(QRandomGenerator::system()->bounded(longest / 2 + 1)));
}

} // namespace veltrane
