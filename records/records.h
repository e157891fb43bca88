// The best score of each puzzle on each board size, and the 18-byte file
// that keeps them between runs.
#pragma once

#include "engine.h"

#include <QString>

#include <array>
#include <cstdint>

namespace veltrane {

constexpr int RecordCount = 18;
using RecordBytes = std::array<std::uint8_t, RecordCount>;

// Entry (puzzle, size) is number puzzle * 9 + (size - 4): all Max Knights
// entries first, exactly as they lie in the file. 0 means no record yet.
struct RecordTable
{
    RecordBytes entries{};

    std::uint8_t &at(PuzzleKind puzzle, int size) { return entries[index(puzzle, size)]; }
    std::uint8_t at(PuzzleKind puzzle, int size) const { return entries[index(puzzle, size)]; }
    static int index(PuzzleKind puzzle, int size) { return puzzle * 9 + (size - MinBoardSize); }
};

// The per-user application data directory, with exactly one trailing '/'.
QString WindowsDirPath();

// dir + "VELTRANE.INI", cut to 255 characters.
QString MakeRecordsFileName(const QString &dir);

// The records of one running game and the file they live in.
class RecordsStore
{
public:
    RecordTable Records;
    QString RecordsFileName;

    // Reads the file; a missing or damaged one gives an empty table and is
    // written back at once. Never fails loudly.
    void LoadRecords();

    // Writes the table (merged with what another copy of the game may have
    // saved meanwhile). The game ignores the result; tests read it.
    bool SaveRecords();
};

} // namespace veltrane
