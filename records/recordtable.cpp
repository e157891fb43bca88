/*
 * Turns the table of best scores into its stored bytes and back, joins two tables entry by entry,
 * and tests entries against what a finish can score. Merging rests on betterRecord, and both
 * plausibility functions rest on couldBeFinish, so a changed rule belongs in those two. Nothing
 * here keeps state between calls.
 */
#include "recordtable.h"

#include <algorithm>

namespace veltrane {

QByteArray encodeRecords(const RecordTable &records)
{
    return QByteArray(reinterpret_cast<const char *>(records.entries.data()), RecordCount);
}

std::optional<RecordTable> decodeRecords(const QByteArray &bytes)
{
    if (bytes.size() < RecordCount)
        return std::nullopt;
    RecordTable records;
    std::copy_n(bytes.constData(), RecordCount, records.entries.begin());
    return records;
}

std::uint8_t betterRecord(PuzzleKind puzzle, std::uint8_t a, std::uint8_t b)
{
    if (puzzle == MaxPuzzle)
        return std::max(a, b);
    if (a == 0 || b == 0)
        return std::max(a, b); // the one record there is, if any
    return std::min(a, b);
}

RecordTable mergeRecords(const RecordTable &a, const RecordTable &b)
{
    RecordTable merged;
    for (PuzzleKind puzzle : {MaxPuzzle, MinPuzzle}) {
        for (int size = MinBoardSize; size <= MaxBoardSize; ++size)
            merged.at(puzzle, size) = betterRecord(puzzle, a.at(puzzle, size), b.at(puzzle, size));
    }
    return merged;
}

bool couldBeFinish(PuzzleKind puzzle, int size, std::uint8_t count)
{
    const int squares = size * size;
    // Adding 8 before dividing by 9 rounds up: a 4x4 board gives (16 + 8) / 9 = 2, a 12x12 one
    // (144 + 8) / 9 = 16.
    const int fewest = puzzle == MaxPuzzle ? 1 : (squares + 8) / 9;
    return count >= fewest && count <= squares;
}

bool isPlausible(const RecordTable &records)
{
    for (PuzzleKind puzzle : {MaxPuzzle, MinPuzzle}) {
        for (int size = MinBoardSize; size <= MaxBoardSize; ++size) {
            const std::uint8_t count = records.at(puzzle, size);
            if (count != 0 && !couldBeFinish(puzzle, size, count))
                return false;
        }
    }
    return true;
}

RecordTable plausibleOnly(RecordTable records)
{
    for (PuzzleKind puzzle : {MaxPuzzle, MinPuzzle}) {
        for (int size = MinBoardSize; size <= MaxBoardSize; ++size) {
            std::uint8_t &count = records.at(puzzle, size);
            // An entry of 0 fails this test too, since fewest is at least 1, and is just set to 0
            // again.
            if (!couldBeFinish(puzzle, size, count))
                count = 0;
        }
    }
    return records;
}

} // namespace veltrane
