// The best score of each puzzle on each board size, and the 18 bytes that
// keep them between runs.
#pragma once

#include "engine.h"

#include <QByteArray>

#include <array>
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
QByteArray encodeRecords(const RecordTable &records);
std::optional<RecordTable> decodeRecords(const QByteArray &bytes);

// The better of two entries for the same puzzle and size: Max Knights keeps
// the higher, Min Knights the lower one, and 0 (no record) loses to anything.
std::uint8_t betterRecord(PuzzleKind puzzle, std::uint8_t a, std::uint8_t b);
RecordTable mergeRecords(const RecordTable &a, const RecordTable &b);

// Whether a finish on a board of that size can score count: Max Knights visits
// 1 to N*N squares; Min Knights places at most N*N knights and at least
// N*N / 9 rounded up, since a knight covers its own square and at most eight
// more. The records file is never judged by this; only what other copies
// leave beside it is.
bool couldBeFinish(PuzzleKind puzzle, int size, std::uint8_t count);
// Every entry is 0 or a score a finish can give.
bool isPlausible(const RecordTable &records);
// The table with every entry no finish can give (one the records file held)
// set to 0, no record.
RecordTable plausibleOnly(RecordTable records);

} // namespace veltrane
