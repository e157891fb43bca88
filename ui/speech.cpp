#include "speech.h"

#include "verdict.h"

using namespace veltrane;

namespace {

// The squares one knight move from s, in knight-table order.
std::vector<Square> knightSquares(const Puzzle &puzzle, Square s)
{
    std::vector<Square> out;
    for (std::size_t i = 0; i < KnightDX.size(); ++i) {
        const Square t{s.col + KnightDX[i], s.row + KnightDY[i]};
        if (puzzle.isOnBoard(t))
            out.push_back(t);
    }
    return out;
}

// A square the knight can go to next, once the walk has begun.
bool isNextMove(const Puzzle &puzzle, Square s)
{
    return puzzle.PuzzleMode() == MaxPuzzle && puzzle.PlacedCount() != 0 &&
           puzzle.whatPressDoes(MouseButton::Left, s).Kind == PressKind::Move;
}

// Squares holding 0: not visited in Max Knights, not covered in Min Knights.
int freeCount(const Puzzle &puzzle)
{
    int count = 0;
    for (int c = 1; c <= puzzle.BoardSize(); ++c)
        for (int r = 1; r <= puzzle.BoardSize(); ++r)
            if (puzzle.cell(c, r) == 0)
                ++count;
    return count;
}

int moveCount(const Puzzle &puzzle)
{
    const Square knight{puzzle.CurCol(), puzzle.CurRow()};
    return puzzle.PlacedCount() == 0 ? 0 : puzzle.freeKnightSquares(knight);
}

int squareCount(const Puzzle &puzzle)
{
    return puzzle.BoardSize() * puzzle.BoardSize();
}

} // namespace

QString Speech::puzzleName(PuzzleKind puzzle)
{
    //: The puzzle's name as the board says it ("Max Knights, 8 by 8.").
    return puzzle == MinPuzzle ? tr("Min Knights") : tr("Max Knights");
}

QString Speech::boardName(int size)
{
    //: The board's spoken name; %1 is its side, 4 to 12.
    return tr("Chessboard, %1 by %1").arg(size);
}

QString Speech::boardDescription(PuzzleKind puzzle)
{
    //: The board's spoken description: its puzzle, and the key that lists its keys.
    return puzzle == MinPuzzle ? tr("Min Knights. F1 says the board's keys.")
                               : tr("Max Knights. F1 says the board's keys.");
}

QString Speech::keysHelp()
{
    //: Spoken by F1 and ?, and the board's help text for screen readers.
    return tr("Arrow keys move the cursor; Home goes to the knight, or to the first square. "
              "N and Shift+N go to the next and the previous square where a press does "
              "something. M says where the knight can go, each square with its onward moves, "
              "and in Min Knights the squares left to cover; the digits 1 to 9 go to the "
              "squares M numbers. S says how the puzzle stands, F the free squares row by row. "
              "Space or Enter is the left mouse button, Backspace or Delete the right one. "
              "A left or right click also takes the cursor to its square; a middle click does "
              "nothing. F1 or the question mark says these keys.");
}

QString Speech::place(Square square)
{
    //: A square: %1 is its column, %2 its row, both counted from the top left.
    return tr("column %1, row %2").arg(square.col).arg(square.row);
}

QString Speech::sentence(const QString &text)
{
    //: A square's name or a line of the result window, said as a sentence.
    return tr("%1.").arg(text);
}

QString Speech::sentences(const QString &first, const QString &second)
{
    //: Two sentences of what the board says, one after the other.
    return tr("%1 %2").arg(first, second);
}

// The unvisited squares a knight could go on to from a square it can reach.
QString Speech::onwardMoves(int count)
{
    if (count == 0)
        //: A square the knight can go to, from which it could go nowhere further.
        return tr("no onward move");
    if (count == 1)
        return tr("1 onward move");
    return tr("%n onward moves", nullptr, count);
}

// Min Knights keeps a knight as 1 and an empty square threatened by t
// knights as 2 t.
QString Speech::squareName(const Puzzle &puzzle, Square square)
{
    const std::uint8_t value = puzzle.cell(square);
    const QString where = place(square);
    if (value == 0) {
        if (isNextMove(puzzle, square))
            //: A square the knight can go to: %1 is the square, %2 its onward moves.
            return tr("%1, empty, %2").arg(where, onwardMoves(puzzle.freeKnightSquares(square)));
        //: %1 is the square.
        return tr("%1, empty").arg(where);
    }
    if (puzzle.PuzzleMode() == MaxPuzzle)
        //: %1 is the square, %2 the number of the move that visited it.
        return tr("%1, move %2").arg(where).arg(value);
    if (value == 1)
        return tr("%1, knight").arg(where);
    const int knights = value / 2;
    if (knights == 1)
        return tr("%1, threatened by 1 knight").arg(where);
    return tr("%1, threatened by %n knights", nullptr, knights).arg(where);
}

QString Speech::squareAgain(const Puzzle &puzzle, Square square)
{
    return sentence(squareName(puzzle, square));
}

QString Speech::squaresLeft(int count)
{
    //: Max Knights: the squares not visited yet.
    if (count == 0)
        return tr("No square left.");
    if (count == 1)
        return tr("1 square left.");
    return tr("%n squares left.", nullptr, count);
}

QString Speech::squaresLeftToCover(int count)
{
    //: Min Knights: the squares neither holding a knight nor threatened by one.
    if (count == 0)
        return tr("No square left to cover.");
    if (count == 1)
        return tr("1 square left to cover.");
    return tr("%n squares left to cover.", nullptr, count);
}

QString Speech::listOf(const QStringList &squares)
{
    //: Between two squares of a list ("column 1, row 1; column 1, row 3").
    return squares.join(tr("; "));
}

// A move that leaves the knight nowhere to go ends the walk: over every
// square it solves the board.
QString Speech::endOfWalk(const Puzzle &puzzle)
{
    if (puzzle.PlacedCount() == squareCount(puzzle))
        //: %1 is the number of squares of the board, 16 to 144.
        return tr("Solved: all %1 squares visited.").arg(squareCount(puzzle));
    return tr("No move left.");
}

QString Speech::refusal(const Puzzle &puzzle, MouseButton button, Square square,
                        const PressEffect &effect)
{
    switch (effect.Reason) {
    case Refusal::AlreadyVisited: return tr("Already visited.");
    case Refusal::NotAKnightMove: return tr("Not a knight move.");
    case Refusal::Threatened: {
        QStringList knights;
        for (const Square s : knightSquares(puzzle, square))
            if (puzzle.cell(s) == 1)
                knights << place(s);
        if (knights.size() == 1)
            //: A knight can't be placed here; %1 is the square of the knight that threatens it.
            return tr("Threatened by the knight on %1.").arg(knights.first());
        //: A knight can't be placed here; %1 lists the squares of the knights that threaten it.
        return tr("Threatened by %n knights: %1.", nullptr, int(knights.size()))
            .arg(listOf(knights));
    }
    case Refusal::OtherButton:
        return button == MouseButton::Right ? tr("Nothing to take back.") : QString();
    case Refusal::None: break;
    }
    return {};
}

QString Speech::press(const Puzzle &puzzle, MouseButton button, Square square,
                      const PressEffect &effect)
{
    switch (effect.Kind) {
    case PressKind::Move: {
        //: %1 is the move's number, %2 the square the knight went to.
        const QString moved = tr("Move %1, %2.").arg(effect.Number).arg(place(square));
        return puzzle.HasFreeKnightMove() ? moved : sentences(moved, endOfWalk(puzzle));
    }
    case PressKind::TakeBack:
        if (puzzle.PlacedCount() == 0)
            return tr("Taken back to the start.");
        //: %1 is the move the walk is back at, %2 the knight's square.
        return tr("Taken back to move %1, knight on %2.")
            .arg(puzzle.PlacedCount())
            .arg(place({puzzle.CurCol(), puzzle.CurRow()}));
    case PressKind::PlaceKnight: {
        const int left = freeCount(puzzle);
        const QString placed =
            sentences(tr("Knight placed, %1.").arg(place(square)), squaresLeftToCover(left));
        if (left != 0)
            return placed;
        return sentences(placed, solvedWith(puzzle.PlacedCount()));
    }
    case PressKind::RemoveKnight:
        return sentences(tr("Knight removed, %1.").arg(place(square)),
                         squaresLeftToCover(freeCount(puzzle)));
    case PressKind::Nothing: break;
    }
    return refusal(puzzle, button, square, effect);
}

QString Speech::noLiveSquare(const Puzzle &puzzle)
{
    if (puzzle.PuzzleMode() == MaxPuzzle)
        return tr("No move left.");
    //: Min Knights: no square takes a knight and no knight is left to remove.
    return tr("No square to press.");
}

QString Speech::newBoard(const Puzzle &puzzle)
{
    //: The puzzle and the board: %1 is the puzzle's name, %2 the board's side.
    return tr("%1, %2 by %2.").arg(puzzleName(puzzle.PuzzleMode())).arg(puzzle.BoardSize());
}

QString Speech::candidates(const Puzzle &puzzle, const std::vector<Square> &squares)
{
    const bool max = puzzle.PuzzleMode() == MaxPuzzle;
    if (int(squares.size()) == squareCount(puzzle))
        return max ? tr("The first move can go on any square.")
                   : tr("The first knight can go on any square.");
    const int count = int(squares.size());
    QStringList said;
    if (max)
        //: Max Knights: where the knight can go next, before the list of those squares.
        said << (count == 0   ? tr("No move left.")
                 : count == 1 ? tr("1 move.")
                              : tr("%n moves.", nullptr, count));
    else
        said << squaresLeftToCover(count);
    for (int i = 0; i < count; ++i) {
        const Square s = squares[std::size_t(i)];
        if (max)
            //: One square of the list M says: %1 is its number (the digit that goes to
            //: it), %2 the square, %3 its onward moves.
            said << tr("%1: %2, %3.")
                        .arg(i + 1)
                        .arg(place(s), onwardMoves(puzzle.freeKnightSquares(s)));
        else
            //: One square of the list M says: %1 is its number (the digit that goes to
            //: it), %2 the square.
            said << tr("%1: %2.").arg(i + 1).arg(place(s));
    }
    return said.join(QLatin1Char(' '));
}

QString Speech::noSuchCandidate(const Puzzle &puzzle, int count)
{
    //: A digit beyond the squares M lists: how many there are.
    if (puzzle.PuzzleMode() == MaxPuzzle) {
        if (count == 0)
            return tr("No move left.");
        return count == 1 ? tr("Only 1 move.") : tr("Only %n moves.", nullptr, count);
    }
    if (count == 0)
        return tr("No square left to cover.");
    return count == 1 ? tr("Only 1 square left to cover.")
                      : tr("Only %n squares left to cover.", nullptr, count);
}

QString Speech::state(const Puzzle &puzzle)
{
    const int left = freeCount(puzzle);
    const int placed = puzzle.PlacedCount();
    if (puzzle.PuzzleMode() == MinPuzzle) {
        const QString knights = placed == 0   ? tr("No knight placed.")
                                : placed == 1 ? tr("1 knight placed.")
                                              : tr("%n knights placed.", nullptr, placed);
        const QString said = sentences(knights, squaresLeftToCover(left));
        return left == 0 && placed > 0 ? sentences(said, solvedWith(placed)) : said;
    }
    if (placed == 0)
        //: Max Knights before the first move: %n is the number of squares of the board.
        return tr("No move yet, %n squares left.", nullptr, left);
    //: %1 is the number of the last move; then the squares not visited yet.
    const QString walk = left == 0   ? tr("Move %1, no square left.").arg(placed)
                         : left == 1 ? tr("Move %1, 1 square left.").arg(placed)
                                     : tr("Move %1, %n squares left.", nullptr, left).arg(placed);
    const QString knight = place({puzzle.CurCol(), puzzle.CurRow()});
    const int moves = moveCount(puzzle);
    //: %1 is the knight's square; then how many squares it can go to next.
    const QString where = moves == 0 ? tr("Knight on %1, with no move left.").arg(knight)
                          : moves == 1
                              ? tr("Knight on %1, with 1 move.").arg(knight)
                              : tr("Knight on %1, with %n moves.", nullptr, moves).arg(knight);
    const QString said = sentences(walk, where);
    return left == 0 ? sentences(said, endOfWalk(puzzle)) : said;
}

// Knights that leave no square to cover solve the board.
QString Speech::solvedWith(int knights)
{
    //: The board is covered.
    return knights == 1 ? tr("Solved with 1 knight.")
                        : tr("Solved with %n knights.", nullptr, knights);
}

QString Speech::rowOfSquares(int row, const QList<int> &columns, int size)
{
    //: F, the free squares of one row: %1 is the row.
    if (columns.size() == size)
        return tr("row %1: every column.").arg(row);
    if (columns.size() == 1)
        //: F, the one free square of a row: %1 is the row, %2 the column.
        return tr("row %1: column %2.").arg(row).arg(columns.first());
    QStringList numbers;
    for (const int c : columns)
        numbers << QString::number(c);
    //: F, the free squares of a row: %1 is the row, %2 lists the columns ("2, 5").
    return tr("row %1: columns %2.")
        .arg(row)
        //: Between two column numbers of a list ("2, 5").
        .arg(numbers.join(tr(", ")));
}

QString Speech::freeSquares(const Puzzle &puzzle)
{
    const int n = puzzle.BoardSize();
    const int left = freeCount(puzzle);
    QStringList said{puzzle.PuzzleMode() == MaxPuzzle ? squaresLeft(left)
                                                      : squaresLeftToCover(left)};
    for (int r = 1; r <= n; ++r) {
        QList<int> columns;
        for (int c = 1; c <= n; ++c)
            if (puzzle.cell(c, r) == 0)
                columns << c;
        if (!columns.isEmpty())
            said << rowOfSquares(r, columns, n);
    }
    return said.join(QLatin1Char(' '));
}

// A line that does not end in a stop of its own gets one, in speech only.
QString Speech::resultLine(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.back().isPunct())
        return trimmed;
    return sentence(trimmed);
}

QString Speech::resultLines(const Verdict &verdict)
{
    return sentences(resultLine(verdict.ScoreLine), resultLine(verdict.VerdictLine));
}

QString Speech::takeBackAction()
{
    //: The name of a board square's action that takes the walk back to it.
    return tr("Take back");
}

QString Speech::takeBackDescription()
{
    return tr("Take back this move and every later one");
}

// The press is always there, as the mouse is; it says when it does nothing.
QString Speech::pressDescription(const PressEffect &press)
{
    //: What a board square's press action would do.
    switch (press.Kind) {
    case PressKind::Move: return tr("Move the knight to this square");
    case PressKind::PlaceKnight: return tr("Place a knight");
    case PressKind::RemoveKnight: return tr("Remove the knight");
    case PressKind::TakeBack:
    case PressKind::Nothing: break;
    }
    switch (press.Reason) {
    case Refusal::AlreadyVisited: return tr("Nothing: the knight has been here");
    case Refusal::NotAKnightMove: return tr("Nothing: not a knight move away");
    case Refusal::Threatened: return tr("Nothing: a knight here would be threatened");
    case Refusal::OtherButton:
    case Refusal::None: break;
    }
    return tr("Nothing");
}
