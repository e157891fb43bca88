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
// The start's tidying up judges this many names per turn of the event loop
// and merges and removes those it may: a few milliseconds' work, or a few
// tens where the file system is slow to remove files (online discard).
constexpr int TidyBatch = 200;
// The look after a save waits until the folder has been still a moment, so
// that its listing stands for the folder until the next save; while other
// copies keep changing it, it tries a few more times, later each time.
constexpr auto LookDelay = 50ms;
constexpr int UnsettledLooks = 4;
// Rounds of the look at exit: one is enough unless copies keep arriving;
// this bounds the work of a quit.
constexpr int ExitLookRounds = 16;

} // namespace

RecordsStore::RecordsStore()
{
    m_retry.setSingleShot(true);
    QObject::connect(&m_retry, &QTimer::timeout, &m_retry, [this] { save(SaveLockWait, false); });
    m_followUp.setSingleShot(true);
    QObject::connect(&m_followUp, &QTimer::timeout, &m_followUp, [this] { followUp(); });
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
    RecordsFiles files(m_recordsFileName, m_pending);
    files.openFolder(false);
    const std::optional<RecordTable> saved = files.load();
    m_records = saved.value_or(RecordTable{});
    // Written back as the original does, without the pending files: those
    // are merged after the first window.
    if (!saved) {
        m_unsaved = true;
        save(SaveLockWait, false, false);
    }
}

void RecordsStore::tidyUp()
{
    if (m_tidyStarted)
        return;
    m_tidyStarted = true;
    m_tidying = true;
    m_leftoversRemoved = false;
    m_followUp.start(0);
}

bool RecordsStore::SaveRecords()
{
    m_unsaved = true;
    return save(SaveLockWait, false);
}

void RecordsStore::rereadRecords()
{
    RecordsFiles files(m_recordsFileName, m_pending);
    if (!files.openFolder(false))
        return;
    // Read as a start reads it: a file this copy could not save to counts for nothing.
    if (const std::optional<RecordTable> saved = files.load())
        m_records = mergeRecords(m_records, *saved);
    takeIn(files.pendingFiles());
}

bool RecordsStore::storeRecord(PuzzleKind puzzle, int size, std::uint8_t count)
{
    m_records.at(puzzle, size) = count;
    return SaveRecords();
}

bool RecordsStore::saveUnsavedRecords()
{
    bool saved = true;
    if (m_unsaved || !m_pendingName.isEmpty())
        saved = save(ExitLockWait, true);
    else if (m_lookDue)
        lookAtExit();
    // Whatever the start left undone waits on disk for the next start.
    m_followUp.stop();
    m_tidying = false;
    return saved;
}

// The save looks at the folder once, before it takes the lock: a pending
// file that arrives after that stays, and the look after the save merges it.
bool RecordsStore::save(std::chrono::milliseconds lockWait, bool atExit, bool withPending)
{
    m_retry.stop();
    RecordsFiles files(m_recordsFileName, m_pending);
    if (!files.openFolder(true))
        return false;
    const std::vector<PendingFile> pending =
        withPending ? files.pendingFiles() : std::vector<PendingFile>();

    RecordsLock lock(files.folder());
    const RecordsLock::State state = lock.lock(lockWait);
    if (state == RecordsLock::Held) {
        const Fold folded = foldUnderLock(files, pending);
        lock.unlock();
        if (folded == Fold::Done) {
            afterFold(atExit);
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
    if (state == RecordsLock::Unusable)
        return true;
    // A copy without a turn writes its pending file and then tries the lock
    // once more; the holder, after letting go, looks for pending files once
    // more. So whichever comes last sees the file, and no pending file is
    // left behind for want of a copy that merges it, whatever the timing.
    if (lock.tryLock() == RecordsLock::Held) {
        const Fold folded = foldUnderLock(files, pending);
        lock.unlock();
        if (folded == Fold::Done)
            afterFold(atExit);
    }
    if (!atExit && !m_pendingName.isEmpty())
        tryAgainLater();
    return true;
}

// Under the lock, so nothing but an older version of the game changes the
// file meanwhile.
RecordsStore::Fold RecordsStore::foldUnderLock(RecordsFiles &files,
                                               const std::vector<PendingFile> &pending)
{
    for (int attempt = 0; attempt < FoldAttempts; ++attempt) {
        const std::optional<RecordsFiles::Snapshot> read = files.snapshot(pending);
        if (!read)
            return Fold::FileFailed;
        RecordTable merged = m_records;
        if (read->saved)
            merged = mergeRecords(merged, *read->saved);
        for (const PendingFile &file : read->pending)
            merged = mergeRecords(merged, file.records);
        switch (files.replace(merged, *read)) {
        case RecordsFiles::Replacement::Failed: return Fold::FileFailed;
        case RecordsFiles::Replacement::Changed: continue;
        case RecordsFiles::Replacement::Done:
        case RecordsFiles::Replacement::Unneeded: break;
        }
        // The file holds them now, so their pending files can go, and this
        // copy's own, whose records are in the merge.
        files.removeMerged(*read);
        if (!m_pendingName.isEmpty())
            files.removePending(std::exchange(m_pendingName, {}));
        m_records = merged;
        m_unsaved = false;
        m_retries = 0;
        return Fold::Done;
    }
    return Fold::KeptChanging;
}

// Pending files that other copies wrote while this one held the lock are
// looked for a moment later from the event loop, so the result window need
// not wait for it; at exit there is no later.
void RecordsStore::afterFold(bool atExit)
{
    m_lookDue = true;
    m_unsettledLooks = 0;
    if (atExit)
        lookAtExit();
    else if (!m_followUp.isActive())
        m_followUp.start(LookDelay);
}

bool RecordsStore::publishPending(RecordsFiles &files)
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

void RecordsStore::takeIn(const std::vector<PendingFile> &pending)
{
    for (const PendingFile &file : pending)
        m_records = mergeRecords(m_records, file.records);
}

void RecordsStore::tryAgainLater()
{
    const int longest = std::min(LongestRetryMs, FirstRetryMs << std::min(m_retries, 6));
    ++m_retries;
    // system() draws from the kernel, so no two copies share a sequence, not
    // even copies forked from one process.
    m_retry.start(longest / 2 + int(QRandomGenerator::system()->bounded(longest / 2 + 1)));
}

// One step of the start's tidying up, or the look after a save: the pending
// files judged so far are taken into the table and, when the lock is free,
// merged into the file and removed. A copy holding the lock looks again
// itself once it lets go.
void RecordsStore::followUp()
{
    RecordsFiles files(m_recordsFileName, m_pending);
    if (!files.openFolder(false)) {
        m_tidying = m_lookDue = false;
        return;
    }
    // While the start's batches go on, they work from the listing they began with.
    if (!m_pending.hasUnjudged())
        m_pending.look(files.folder());
    if (m_tidying && !m_leftoversRemoved) {
        files.removeLeftoverTempFiles();
        // A lock file a killed copy left goes as the lock is let go.
        RecordsLock lock(files.folder());
        if (lock.tryLock() == RecordsLock::Held)
            lock.unlock();
        m_leftoversRemoved = true;
    }
    const bool more = m_pending.judge(files.folder(), TidyBatch);
    const std::vector<PendingFile> ready = m_pending.mergeable();
    takeIn(ready);
    bool folded = false;
    if (!ready.empty()) {
        RecordsLock lock(files.folder());
        if (lock.tryLock() == RecordsLock::Held) {
            folded = foldUnderLock(files, ready) == Fold::Done;
            lock.unlock();
        }
    }
    if (more) {
        m_followUp.start(0);
        return;
    }
    m_tidying = false;
    // The fold changed the folder, or the look found it still changing:
    // look again a little later.
    if (folded || (!m_pending.settled() && m_unsettledLooks < UnsettledLooks)) {
        m_lookDue = true;
        m_unsettledLooks = folded ? 0 : m_unsettledLooks + 1;
        m_followUp.start(LookDelay * (1 << m_unsettledLooks));
        return;
    }
    m_lookDue = false;
}

// At exit there is no later: the look is made now, and again after each
// merge it leads to, since while this copy held the lock another may have
// left a pending file and met the lock for the last time.
void RecordsStore::lookAtExit()
{
    m_lookDue = false;
    for (int round = 0; round < ExitLookRounds; ++round) {
        RecordsFiles files(m_recordsFileName, m_pending);
        if (!files.openFolder(false))
            return;
        const std::vector<PendingFile> ready = files.pendingFiles();
        takeIn(ready);
        if (ready.empty())
            return;
        RecordsLock lock(files.folder());
        if (lock.tryLock() != RecordsLock::Held)
            return; // the copy holding it looks again once it lets go
        const Fold folded = foldUnderLock(files, ready);
        lock.unlock();
        if (folded != Fold::Done)
            return;
    }
}

} // namespace veltrane
