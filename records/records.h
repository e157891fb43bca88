// The best score of each puzzle on each board size, and the 18-byte file
// that keeps them between runs.
#pragma once

#include "engine.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace veltrane {

constexpr int RecordCount = 2 * BoardSizeCount; // 18
using RecordBytes = std::array<std::uint8_t, RecordCount>;

// Entry (puzzle, size) is number puzzle * 9 + (size - 4): all nine Max
// Knights entries first, exactly as they lie in the file. 0 means no record yet.
struct RecordTable
{
    RecordBytes entries{};

    std::uint8_t &at(PuzzleKind puzzle, int size) { return entries[index(puzzle, size)]; }
    std::uint8_t at(PuzzleKind puzzle, int size) const { return entries[index(puzzle, size)]; }
    static int index(PuzzleKind puzzle, int size)
    {
        return puzzle * BoardSizeCount + (size - MinBoardSize);
    }

    bool operator==(const RecordTable &) const = default;
};

// The file holds the table's bytes and nothing else. Any byte value is taken
// as it is; only a file shorter than 18 bytes is damaged, and of a longer one
// the first 18 bytes count.
QByteArray EncodeRecords(const RecordTable &records);
std::optional<RecordTable> DecodeRecords(const QByteArray &bytes);

// The better of two entries for the same puzzle and size: Max Knights keeps
// the higher, Min Knights the lower one, and 0 (no record) loses to anything.
std::uint8_t BetterRecord(PuzzleKind puzzle, std::uint8_t a, std::uint8_t b);
RecordTable MergeRecords(const RecordTable &a, const RecordTable &b);

// The per-user application data directory, with exactly one trailing '/'.
QString WindowsDirPath();

// dir + "VELTRANE.INI", never cut: a shorter name would be another file,
// perhaps in another directory. A name too long for the system makes every
// save fail, as an unwritable directory does.
QString MakeRecordsFileName(const QString &dir);

// The records of one running game and the file they live in.
//
// Every save replaces the file in one step with all 18 bytes, or leaves it as
// it was: a full disk or a size limit fails the save. Copies of the game
// running at once take turns through RecordsLock, and each merges what the
// others saved. A save never keeps the game waiting long: when another copy
// holds the lock, the save is tried again a moment later from the event
// loop, and a record still unsaved when the application quits is saved then.
class RecordsStore
{
public:
    RecordsStore();
    RecordsStore(const RecordsStore &) = delete;
    RecordsStore &operator=(const RecordsStore &) = delete;

    RecordTable Records;
    QString RecordsFileName;

    // Reads the file. A missing, short or unopenable one (or anything at that
    // name that is not a regular file) gives an empty table, which is written
    // back at once. Never fails loudly. Temporary files that a save killed
    // before its end left beside the records file are removed first.
    void LoadRecords();

    // Writes the table, merged with whatever another copy of the game has
    // saved meanwhile, and takes the merged table in. A failed save changes
    // neither the file nor Records. While another copy holds the lock, it
    // gives up within 50 ms and tries again later from the event loop by
    // itself. The game ignores the result; tests read it.
    bool SaveRecords();

    // Records holds an entry the file may lack: the last save failed or waits
    // for its turn.
    bool HasUnsavedRecords() const { return m_unsaved; }

    // The save at exit, made when the application is about to quit and
    // anything is unsaved. It waits longer for the lock, then saves without
    // it, since a record the player earned is lost otherwise.
    bool SaveUnsavedRecords();

private:
    bool save(std::chrono::milliseconds lockWait, bool withoutLockWhenBusy);
    void tryAgainLater();

    bool m_unsaved = false;
    int m_retries = 0;
    QTimer m_retry;
};

} // namespace veltrane
