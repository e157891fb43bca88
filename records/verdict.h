// What the result window says when a puzzle ends, and the new record it may
// bring.
#pragma once

#include "records.h"

#include <QString>

#include <cstdint>

namespace veltrane {

struct Verdict
{
    QString ScoreLine;
    QString VerdictLine;
    bool NewRecord = false;
};

// Pure: the two result lines for a finished puzzle against the stored best.
// count is the finishing score, at least 1.
Verdict JudgeResult(PuzzleKind puzzle, std::uint8_t count, std::uint8_t best);

// Judges against store.Records, stores a new record and calls SaveRecords at once.
Verdict RecordResult(RecordsStore &store, PuzzleKind puzzle, int size, std::uint8_t count);

} // namespace veltrane
