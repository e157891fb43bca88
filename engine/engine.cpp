#include "engine.h"

#include "check.h"

#include <algorithm>
#include <cstdlib>

namespace veltrane {

bool IsKnightMove(std::int8_t c1, std::int8_t r1, std::int8_t c2, std::int8_t r2)
{
    const int dc = std::abs(c1 - c2);
    const int dr = std::abs(r1 - r2);
    return (dc == 2 && dr == 1) || (dc == 1 && dr == 2);
}

// PlacedCount follows from the cells: the squares of the walk in Max
// Knights, the knights in Min Knights.
Puzzle::Puzzle(const Position &position)
    : m_boardSize(position.size), m_puzzleMode(position.mode), m_board(position.board),
      m_curCol(std::uint8_t(position.current.col)), m_curRow(std::uint8_t(position.current.row))
{
    expects(position.size >= MinBoardSize && position.size <= MaxBoardSize, "board size in 4..12");
    for (int c = 1; c <= MaxBoardSize; ++c)
        for (int r = 1; r <= MaxBoardSize; ++r) {
            const std::uint8_t v = cell(c, r);
            expects(v == 0 || isOnBoard({c, r}), "cells outside the board are 0");
            if (m_puzzleMode == MaxPuzzle ? v != 0 : v == 1)
                ++m_placedCount;
        }
}

std::uint8_t Puzzle::cell(Square square) const
{
    expects(square.col >= 1 && square.col <= MaxBoardSize && square.row >= 1 &&
                square.row <= MaxBoardSize,
            "square inside the 12 x 12 array");
    return m_board[square.col - 1][square.row - 1];
}

Puzzle::ListenerId Puzzle::addListener(SquareChanged onSquare, BoardReset onReset) const
{
    m_listeners.push_back({m_nextListener, std::move(onSquare), std::move(onReset)});
    return m_nextListener++;
}

void Puzzle::removeListener(ListenerId id) const
{
    std::erase_if(m_listeners, [id](const Listener &l) { return l.id == id; });
}

void Puzzle::ClearBoard()
{
    empty();
    reportReset();
}

void Puzzle::SetBoardSize(std::uint8_t n)
{
    expects(n >= MinBoardSize && n <= MaxBoardSize, "board size in 4..12");
    m_boardSize = n;
    empty();
    reportReset();
}

void Puzzle::SelectPuzzle(PuzzleKind mode)
{
    m_puzzleMode = mode;
    empty();
    reportReset();
}

void Puzzle::empty()
{
    m_board = {};
    m_placedCount = 0;
    m_curCol = 0;
    m_curRow = 0;
}

// A new board is told as a whole, never square by square: its views draw it
// all again anyway.
void Puzzle::reportReset() const
{
    // By index: a view may begin to listen while it hears (assistive
    // technology makes its view of the board when it first asks for it).
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        if (m_listeners[i].onReset)
            m_listeners[i].onReset();
}

bool Puzzle::HasFreeKnightMove() const
{
    for (int c = 1; c <= m_boardSize; ++c)
        for (int r = 1; r <= m_boardSize; ++r)
            if (cell(c, r) == 0 && IsKnightMove(m_curCol, m_curRow, c, r))
                return true;
    return false;
}

bool Puzzle::IsBoardCovered() const
{
    for (int c = 1; c <= m_boardSize; ++c)
        for (int r = 1; r <= m_boardSize; ++r)
            if (cell(c, r) == 0)
                return false;
    return true;
}

bool Puzzle::isOnBoard(Square square) const
{
    return square.col >= 1 && square.col <= m_boardSize && square.row >= 1 &&
           square.row <= m_boardSize;
}

int Puzzle::freeKnightSquares(Square square) const
{
    int free = 0;
    for (std::size_t i = 0; i < KnightDX.size(); ++i) {
        const Square t{square.col + KnightDX[i], square.row + KnightDY[i]};
        if (isOnBoard(t) && cell(t) == 0)
            ++free;
    }
    return free;
}

void Puzzle::write(Square square, std::uint8_t value)
{
    m_board[square.col - 1][square.row - 1] = value;
    for (std::size_t i = 0; i < m_listeners.size(); ++i) // by index, as in reportReset
        if (m_listeners[i].onSquare)
            m_listeners[i].onSquare(square);
}

PressEffect Puzzle::whatPressDoes(MouseButton button, Square square) const
{
    if (m_puzzleMode == MinPuzzle)
        return whatMinPressDoes(button, square);
    return whatMaxPressDoes(button, square);
}

// The tests run in this order, and the first that decides ends the press.
PressEffect Puzzle::whatMaxPressDoes(MouseButton button, Square square) const
{
    expects(isOnBoard(square), "square on the active board");
    const std::uint8_t v = cell(square);
    if (button == MouseButton::Right && v != 0)
        return {PressKind::TakeBack, Refusal::None, v};
    if (button != MouseButton::Left)
        return {PressKind::Nothing, Refusal::OtherButton, 0};
    if (v != 0)
        return {PressKind::Nothing, Refusal::AlreadyVisited, v};
    if (m_curCol * m_curRow != 0 && !IsKnightMove({m_curCol, m_curRow}, square))
        return {PressKind::Nothing, Refusal::NotAKnightMove, 0}; // the first square may be anywhere
    return {PressKind::Move, Refusal::None, std::uint8_t(m_placedCount + 1)};
}

PressEffect Puzzle::whatMinPressDoes(MouseButton button, Square square) const
{
    expects(isOnBoard(square), "square on the active board");
    if (button != MouseButton::Left)
        return {PressKind::Nothing, Refusal::OtherButton, 0};
    switch (const std::uint8_t v = cell(square)) {
    case 0: return {PressKind::PlaceKnight, Refusal::None, 0};
    case 1: return {PressKind::RemoveKnight, Refusal::None, 0};
    default: return {PressKind::Nothing, Refusal::Threatened, std::uint8_t(v / 2)};
    }
}

ClickOutcome Puzzle::play(MouseButton button, Square square)
{
    if (m_puzzleMode == MinPuzzle)
        return PlayMinPuzzle(button, square);
    return PlayMaxPuzzle(button, square);
}

ClickOutcome Puzzle::PlayMaxPuzzle(MouseButton button, Square square)
{
    expects(m_puzzleMode == MaxPuzzle, "Max Knights is the active puzzle");
    const PressEffect effect = whatMaxPressDoes(button, square);
    switch (effect.Kind) {
    case PressKind::TakeBack: takeBack(effect.Number); return {OutcomeKind::Changed, 0, effect};
    case PressKind::Move: break;
    default: return {OutcomeKind::Ignored, 0, effect};
    }

    m_placedCount = effect.Number;
    m_curCol = std::uint8_t(square.col);
    m_curRow = std::uint8_t(square.row);
    write(square, m_placedCount);

    if (HasFreeKnightMove())
        return {OutcomeKind::Changed, 0, effect};
    return {OutcomeKind::Finished, m_placedCount, effect};
}

// Take-back clears the clicked square and every later one. The scan runs
// column by column, so squares are reported in board order, not move order.
void Puzzle::takeBack(std::uint8_t from)
{
    for (int c = 1; c <= m_boardSize; ++c)
        for (int r = 1; r <= m_boardSize; ++r)
            if (cell(c, r) >= from)
                write({c, r}, 0);

    m_placedCount = from - 1;
    m_curCol = 0;
    m_curRow = 0;
    if (m_placedCount == 0)
        return;
    for (int c = 1; c <= m_boardSize; ++c)
        for (int r = 1; r <= m_boardSize; ++r)
            if (cell(c, r) == m_placedCount) {
                m_curCol = std::uint8_t(c);
                m_curRow = std::uint8_t(r);
            }
}

ClickOutcome Puzzle::PlayMinPuzzle(MouseButton button, Square square)
{
    expects(m_puzzleMode == MinPuzzle, "Min Knights is the active puzzle");
    const PressEffect effect = whatMinPressDoes(button, square);
    switch (effect.Kind) {
    case PressKind::PlaceKnight:
        ++m_placedCount;
        write(square, 1);
        addThreats(square, +2);
        if (IsBoardCovered())
            return {OutcomeKind::Finished, m_placedCount, effect};
        return {OutcomeKind::Changed, 0, effect};
    case PressKind::RemoveKnight:
        // The removed square is empty again, so the board cannot be covered.
        --m_placedCount;
        write(square, 0);
        addThreats(square, -2);
        return {OutcomeKind::Changed, 0, effect};
    default: return {OutcomeKind::Ignored, 0, effect}; // a threatened square takes no knight
    }
}

// Knights never threaten each other, so +2 never lands on a knight and -2
// never takes a cell below 0.
void Puzzle::addThreats(Square square, int delta)
{
    for (std::size_t i = 0; i < KnightDX.size(); ++i) {
        const Square t{square.col + KnightDX[i], square.row + KnightDY[i]};
        if (isOnBoard(t))
            write(t, static_cast<std::uint8_t>(cell(t) + delta));
    }
}

} // namespace veltrane
