// The puzzle engine: one square board of byte cells, the active puzzle and
// size, and the rules of Max Knights and Min Knights. It has no window, no
// file and no text; the board view draws it and feeds clicks in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace veltrane {

constexpr int MinBoardSize = 4;
constexpr int MaxBoardSize = 12;

// The numeric values index the records table and its file.
enum PuzzleKind : std::uint8_t { MaxPuzzle = 0, MinPuzzle = 1 };

enum class MouseButton { Left, Right, Middle };

enum class OutcomeKind { Ignored, Changed, Finished };

struct ClickOutcome
{
    OutcomeKind Kind = OutcomeKind::Ignored;
    std::uint8_t Score = 0; // set only with Finished: PlacedCount at the end
};

// Knight moves in table order, sorted by row offset and then column offset.
// Min Knights updates and reports the knight squares of a square in this order.
// Indexed 0..7 here; entry i is the move numbered i + 1.
inline constexpr std::array<std::int8_t, 8> KnightDX = {-1, +1, -2, +2, -2, +2, -1, +1};
inline constexpr std::array<std::int8_t, 8> KnightDY = {-2, -2, -1, -1, +1, +1, +2, +2};

bool IsKnightMove(std::int8_t c1, std::int8_t r1, std::int8_t c2, std::int8_t r2);

// The whole game state. There is one of it for a run of the game; tests make
// as many as they like.
//
// Board[c - 1][r - 1] is the square in column c, row r (both from 1); use cell().
// Max Knights: 0 = not visited, k = the k-th square of the walk.
// Min Knights: 0 = empty, 1 = knight, 2 * t = empty and threatened by t knights.
// Cells outside the active BoardSize x BoardSize board are always 0.
class Puzzle
{
public:
    using Cells = std::array<std::array<std::uint8_t, MaxBoardSize>, MaxBoardSize>;

    std::uint8_t BoardSize = 8;
    PuzzleKind PuzzleMode = MaxPuzzle;
    Cells Board{};
    std::uint8_t PlacedCount = 0;
    std::uint8_t CurCol = 0; // Max Knights: the knight's square; 0, 0 before the first move
    std::uint8_t CurRow = 0;

    // Called right after each square a rule writes, in the rule's order. The
    // handler may read the state but must not call back into the rules.
    std::function<void(int col, int row)> SquareChanged;

    std::uint8_t cell(int col, int row) const { return Board[col - 1][row - 1]; }

    void ClearBoard();
    void SetBoardSize(std::uint8_t n);  // n in 4..12; also empties the board
    void SelectPuzzle(PuzzleKind mode); // also empties the board

    bool HasFreeKnightMove() const;
    bool IsBoardCovered() const;

    // col, row in 1..BoardSize.
    ClickOutcome PlayMaxPuzzle(MouseButton button, int col, int row);
    ClickOutcome PlayMinPuzzle(MouseButton button, int col, int row);

private:
    void write(int col, int row, std::uint8_t value);
    void takeBack(std::uint8_t from);
    void addThreats(int col, int row, int delta);
};

} // namespace veltrane
