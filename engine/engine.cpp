#include "engine.h"

#include <cstdlib>

namespace veltrane {

bool IsKnightMove(std::int8_t c1, std::int8_t r1, std::int8_t c2, std::int8_t r2)
{
    const int dc = std::abs(c1 - c2);
    const int dr = std::abs(r1 - r2);
    return (dc == 2 && dr == 1) || (dc == 1 && dr == 2);
}

void Puzzle::ClearBoard()
{
    Board = {};
    PlacedCount = 0;
    CurCol = 0;
    CurRow = 0;
}

void Puzzle::SetBoardSize(std::uint8_t n)
{
    BoardSize = n;
    ClearBoard();
}

void Puzzle::SelectPuzzle(PuzzleKind mode)
{
    PuzzleMode = mode;
    ClearBoard();
}

bool Puzzle::HasFreeKnightMove() const
{
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r)
            if (cell(c, r) == 0 && IsKnightMove(CurCol, CurRow, c, r))
                return true;
    return false;
}

bool Puzzle::IsBoardCovered() const
{
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r)
            if (cell(c, r) == 0)
                return false;
    return true;
}

void Puzzle::write(int col, int row, std::uint8_t value)
{
    Board[col - 1][row - 1] = value;
    if (SquareChanged)
        SquareChanged(col, row);
}

ClickOutcome Puzzle::PlayMaxPuzzle(MouseButton button, int col, int row)
{
    const std::uint8_t v = cell(col, row);
    if (button == MouseButton::Right && v != 0) {
        takeBack(v);
        return {OutcomeKind::Changed, 0};
    }
    if (button != MouseButton::Left || v != 0)
        return {};
    if (CurCol * CurRow != 0 && !IsKnightMove(CurCol, CurRow, col, row))
        return {}; // the first square of a walk may be anywhere

    ++PlacedCount;
    CurCol = col;
    CurRow = row;
    write(col, row, PlacedCount);

    if (HasFreeKnightMove())
        return {OutcomeKind::Changed, 0};
    return {OutcomeKind::Finished, PlacedCount};
}

// Take-back clears the clicked square and every later one. The scan runs
// column by column, so squares are reported in board order, not move order.
void Puzzle::takeBack(std::uint8_t from)
{
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r)
            if (cell(c, r) >= from)
                write(c, r, 0);

    PlacedCount = from - 1;
    CurCol = 0;
    CurRow = 0;
    if (PlacedCount == 0)
        return;
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r)
            if (cell(c, r) == PlacedCount) {
                CurCol = c;
                CurRow = r;
            }
}

ClickOutcome Puzzle::PlayMinPuzzle(MouseButton button, int col, int row)
{
    if (button != MouseButton::Left)
        return {};

    switch (cell(col, row)) {
    case 0:
        ++PlacedCount;
        write(col, row, 1);
        addThreats(col, row, +2);
        if (IsBoardCovered())
            return {OutcomeKind::Finished, PlacedCount};
        return {OutcomeKind::Changed, 0};
    case 1:
        // The removed square is empty again, so the board cannot be covered.
        --PlacedCount;
        write(col, row, 0);
        addThreats(col, row, -2);
        return {OutcomeKind::Changed, 0};
    default: return {}; // a threatened square takes no knight
    }
}

// Knights never threaten each other, so +2 never lands on a knight and -2
// never takes a cell below 0.
void Puzzle::addThreats(int col, int row, int delta)
{
    for (std::size_t i = 0; i < KnightDX.size(); ++i) {
        const int c = col + KnightDX[i];
        const int r = row + KnightDY[i];
        if (c >= 1 && c <= BoardSize && r >= 1 && r <= BoardSize)
            write(c, r, static_cast<std::uint8_t>(cell(c, r) + delta));
    }
}

} // namespace veltrane
