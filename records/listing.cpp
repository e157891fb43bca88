#include "listing.h"

#include <QCoreApplication>

namespace veltrane {

namespace {

// The records window's lines, in the player's language.
class RecordsListing
{
    Q_DECLARE_TR_FUNCTIONS(RecordsListing)

public:
    //: A records line, in both puzzles: no record on this board size yet.
    static QString notSolved() { return tr("Not Solved"); }

    static QString maxLine(std::uint8_t best, int squares)
    {
        if (best == 0)
            return notSolved();
        if (best == squares)
            //: A Max Knights records line: the walk visited every square of the board.
            return tr("Solved!!!");
        // A value from the file may exceed the square count; it is shown as it is.
        //: A Max Knights records line: %1 squares visited of the board's %2.
        return tr("%1 / %2").arg(best).arg(squares);
    }

    static QString minLine(std::uint8_t best)
    {
        if (best == 0)
            return notSolved();
        //: A Min Knights records line: the fewest knights that covered the board, up to 255.
        //: The English keeps the plural even for 1.
        return tr("%n Knights", nullptr, best);
    }
};

} // namespace

QStringList maxMemoLines(const RecordTable &records)
{
    QStringList lines;
    for (int size = MinBoardSize; size <= MaxBoardSize; ++size)
        lines.append(RecordsListing::maxLine(records.at(MaxPuzzle, size), size * size));
    return lines;
}

QStringList minMemoLines(const RecordTable &records)
{
    QStringList lines;
    for (int size = MinBoardSize; size <= MaxBoardSize; ++size)
        lines.append(RecordsListing::minLine(records.at(MinPuzzle, size)));
    return lines;
}

} // namespace veltrane
