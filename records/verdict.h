// What the result window says when a puzzle ends, and whether the score is a
// new record: a pure function of the score and the stored best.
#pragma once

#include "engine.h"

#include <QString>

#include <cstdint>

namespace veltrane {

struct Verdict
{
    QString ScoreLine;
    QString VerdictLine;
    bool NewRecord = false;
};

// The two result lines for a finished puzzle against the stored best.
// count is the finishing score, at least 1.
Verdict judgeResult(PuzzleKind puzzle, std::uint8_t count, std::uint8_t best);

} // namespace veltrane
