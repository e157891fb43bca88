#include "verdict.h"

#include <QCoreApplication>

namespace veltrane {

namespace {

// The result window's two lines, in the player's language.
class ResultLines
{
    Q_DECLARE_TR_FUNCTIONS(ResultLines)

public:
    static QString score(PuzzleKind puzzle, std::uint8_t count)
    {
        // The English lines keep the plural even for a count of 1.
        if (puzzle == MaxPuzzle)
            //: Max Knights, the result window's first line: %n is the number of squares the
            //: knight visited, 1 to 144.
            return tr("You made %n moves with your Knight!", nullptr, count);
        //: Min Knights, the result window's first line: %n knights cover the board. The
        //: original has no closing full stop.
        return tr("You placed %n Knights on the Chessboard", nullptr, count);
    }

    //: The result window's second line when the score beats the record, in both puzzles.
    static QString newRecord() { return tr("This is a NEW High Score!"); }
    //: The result window's second line when the score equals the record, in both puzzles.
    static QString tied() { return tr("You tied your previous High Score!"); }

    static QString notBetter(PuzzleKind puzzle, std::uint8_t best)
    {
        if (puzzle == MaxPuzzle)
            //: Max Knights, the second line when the walk is shorter than the record; %n is
            //: the record, a number of squares (up to 255 from an old records file).
            return tr("This isn't a new record. High Score is %n.", nullptr, best);
        //: Min Knights, the second line when more knights were needed than the record; %n
        //: is the record, a number of knights (up to 255 from an old records file).
        return tr("This isn't a new record. Best Score is %n.", nullptr, best);
    }
};

// Max Knights: more squares are better. A stored 0 needs no rule of its own,
// since every finished walk visits at least one square.
Verdict judgeMax(std::uint8_t count, std::uint8_t best)
{
    if (count > best)
        return {{}, ResultLines::newRecord(), true};
    if (count == best)
        return {{}, ResultLines::tied(), false};
    return {{}, ResultLines::notBetter(MaxPuzzle, best), false};
}

// Min Knights: fewer knights are better, and a stored 0 is no record at all.
Verdict judgeMin(std::uint8_t count, std::uint8_t best)
{
    if (best == 0 || count < best)
        return {{}, ResultLines::newRecord(), true};
    if (count == best)
        return {{}, ResultLines::tied(), false};
    return {{}, ResultLines::notBetter(MinPuzzle, best), false};
}

} // namespace

Verdict judgeResult(PuzzleKind puzzle, std::uint8_t count, std::uint8_t best)
{
    Verdict verdict = puzzle == MaxPuzzle ? judgeMax(count, best) : judgeMin(count, best);
    verdict.ScoreLine = ResultLines::score(puzzle, count);
    return verdict;
}

} // namespace veltrane
