// The records of one running game and the file that keeps them between runs.
#pragma once

#include "pendingfiles.h"
#include "recordspath.h"
#include "recordtable.h"

#include <QByteArray>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <vector>

namespace veltrane {

class RecordsFiles;

// The records of one running game and the file they live in.
//
// The file is only ever replaced by the copy holding the records lock, in
// one step, with the merge of what the file and every pending file hold at
// that moment and this copy's records: no copy writes back records older
// than another's, whatever the timing. A copy that cannot have the lock in
// time leaves its records in a pending file of its own instead, which the
// next save or start of any copy merges into the file. Either way a record
// is on disk, synced, before SaveRecords returns.
class RecordsStore
{
public:
    RecordsStore();
    RecordsStore(const RecordsStore &) = delete;
    RecordsStore &operator=(const RecordsStore &) = delete;

    // Where the records live, as bytes. Set once, right before LoadRecords;
    // a name that is not absolute keeps the records for the run only.
    void setRecordsFileName(QByteArray recordsFileName);
    const QByteArray &RecordsFileName() const { return m_recordsFileName; }

    // The best scores for the run, a record set during it included at once,
    // saved or not.
    const RecordTable &Records() const { return m_records; }

    // Reads the file. A missing, short or unopenable file (or anything at
    // that name that is not a regular file) gives an empty table, which is
    // written back at once; a short file's bytes are kept beside it first.
    // Never fails loudly. The pending files wait for tidyUp.
    void LoadRecords();

    // Once the first window is out: removes the temporary files that copies
    // killed in the middle of a save left, and merges every pending file
    // into the table and the file, a batch at a time from the event loop,
    // so a pile of them never keeps the game from answering. Once a run.
    void tidyUp();
    bool isTidyingUp() const { return m_tidying; }

    // Puts the table on disk: merged into the file when the lock comes within
    // 50 ms, else into a pending file, with another try from the event loop
    // a moment later. Merging takes the others' records into the table. A
    // failed save changes no file, and the table keeps every record for the
    // run. The game ignores the result; tests read it.
    bool SaveRecords();

    // Merges in what other copies of the game have saved since this one
    // last read or saved: the file and every pending file. Nothing is
    // written, and no record of this copy's is lost. The verdict and the
    // Records window read them so, and judge and show the records as they
    // stand on disk, not as they stood at this copy's last save.
    void rereadRecords();

    // The one write besides LoadRecords, the verdict's: count becomes the
    // record of puzzle on size, and SaveRecords follows at once.
    bool storeRecord(PuzzleKind puzzle, int size, std::uint8_t count);

    // Records holds an entry that is on disk nowhere: the last save failed.
    bool hasUnsavedRecords() const { return m_unsaved; }
    // The last save had no turn at the lock: its records wait in a pending file.
    bool isWaitingInAPendingFile() const { return !m_pendingName.isEmpty(); }

    // The save at exit, made when the application is about to quit and
    // anything is unsaved or still in a pending file: it waits longer for
    // the lock, since no window waits any more. The look for pending files
    // that other copies left during this copy's last save is made now too.
    bool saveUnsavedRecords();

private:
    enum class Fold { Done, FileFailed, KeptChanging };

    bool save(std::chrono::milliseconds lockWait, bool atExit, bool withPending = true);
    Fold foldUnderLock(RecordsFiles &files, const std::vector<PendingFile> &pending);
    void afterFold(bool atExit);
    bool publishPending(RecordsFiles &files);
    void takeIn(const std::vector<PendingFile> &pending);
    void tryAgainLater();
    void followUp();
    void lookAtExit();

    RecordTable m_records;
    QByteArray m_recordsFileName;
    bool m_unsaved = false;
    QByteArray m_pendingName; // this copy's pending file, if it wrote one
    RecordTable m_pendingRecords;
    int m_retries = 0;
    QTimer m_retry;
    // What this copy knows of the pending files, for the whole run.
    PendingFiles m_pending;
    // The next step of the start's tidying up, or the look after a save.
    QTimer m_followUp;
    bool m_tidyStarted = false;
    bool m_tidying = false;
    bool m_leftoversRemoved = false;
    bool m_lookDue = false;
    int m_unsettledLooks = 0;
};

} // namespace veltrane
