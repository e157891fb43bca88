#include "verdict.h"

namespace veltrane {

namespace {

QString ScoreLine(PuzzleKind puzzle, std::uint8_t count)
{
    const QString number = QString::number(count);
    if (puzzle == MaxPuzzle)
        return QStringLiteral("You made ") + number + QStringLiteral(" moves with your Knight!");
    return QStringLiteral("You placed ") + number + QStringLiteral(" Knights on the Chessboard");
}

// Max Knights: more squares are better. A stored 0 needs no rule of its own,
// since every finished walk visits at least one square.
Verdict JudgeMax(std::uint8_t count, std::uint8_t best)
{
    if (count > best)
        return {{}, QStringLiteral("This is a NEW High Score!"), true};
    if (count == best)
        return {{}, QStringLiteral("You tied your previous High Score!"), false};
    return {{},
            QStringLiteral("This isn't a new record. High Score is ") + QString::number(best) +
                QLatin1Char('.'),
            false};
}

// Min Knights: fewer knights are better, and a stored 0 is no record at all.
Verdict JudgeMin(std::uint8_t count, std::uint8_t best)
{
    if (best == 0 || count < best)
        return {{}, QStringLiteral("This is a NEW High Score!"), true};
    if (count == best)
        return {{}, QStringLiteral("You tied your previous High Score!"), false};
    return {{},
            QStringLiteral("This isn't a new record. Best Score is ") + QString::number(best) +
                QLatin1Char('.'),
            false};
}

} // namespace

Verdict JudgeResult(PuzzleKind puzzle, std::uint8_t count, std::uint8_t best)
{
    Verdict verdict = puzzle == MaxPuzzle ? JudgeMax(count, best) : JudgeMin(count, best);
    verdict.ScoreLine = ScoreLine(puzzle, count);
    return verdict;
}

} // namespace veltrane
