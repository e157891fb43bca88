// The puzzle engine: one square board of byte cells, the active puzzle and
// size, and the rules of Max Knights and Min Knights. It has no window, no
// file and no text; the board widget hands it each press and draws what it
// reports.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace veltrane {

constexpr int MinBoardSize = 4;
constexpr int MaxBoardSize = 12;
constexpr int BoardSizeCount = MaxBoardSize - MinBoardSize + 1; // the sizes 4 to 12

// The numeric values index the records table and its file.
enum PuzzleKind : std::uint8_t { MaxPuzzle = 0, MinPuzzle = 1 };

enum class MouseButton { Left, Right, Middle };

enum class OutcomeKind { Ignored, Changed, Finished };

// What one press on a square does to the position, told before it is made.
enum class PressKind : std::uint8_t {
    Nothing,      // the press is ignored; the reason says why
    Move,         // Max Knights: the knight goes there (the first square of a walk too)
    TakeBack,     // Max Knights: the walk goes back to just before the square
    PlaceKnight,  // Min Knights
    RemoveKnight, // Min Knights
};

// Why a press does nothing.
enum class Refusal : std::uint8_t {
    None,           // the press does something
    OtherButton,    // a middle press; a right press off the walk, or any in Min Knights
    AlreadyVisited, // Max Knights: a left press on a square of the walk
    NotAKnightMove, // Max Knights: an unvisited square the knight cannot reach
    Threatened,     // Min Knights: an empty square that a knight threatens
};

struct PressEffect
{
    PressKind Kind = PressKind::Nothing;
    Refusal Reason = Refusal::None;
    // Move: the number the square gets. TakeBack and AlreadyVisited: the number
    // the square holds, so a take-back leaves Number - 1 moves. Threatened: the
    // knights that threaten the square. Otherwise 0.
    std::uint8_t Number = 0;

    bool operator==(const PressEffect &) const = default;
};

// What one press did: whether it changed the position and ended the puzzle,
// and the effect it had, as whatPressDoes told it beforehand.
struct ClickOutcome
{
    OutcomeKind Kind = OutcomeKind::Ignored;
    std::uint8_t Score = 0; // set only with Finished: PlacedCount at the end
    PressEffect Effect;
};

// A square by column and row, both counted from 1; column 1 is drawn
// leftmost, row 1 topmost. (0, 0) stands for "no square".
struct Square
{
    int col = 0;
    int row = 0;

    bool operator==(const Square &) const = default;
};

// Knight moves in table order, sorted by row offset and then column offset.
// Min Knights updates and reports the knight squares of a square in this order.
// Indexed 0..7 here; entry i is the move numbered i + 1.
inline constexpr std::array<std::int8_t, 8> KnightDX = {-1, +1, -2, +2, -2, +2, -1, +1};
inline constexpr std::array<std::int8_t, 8> KnightDY = {-2, -2, -1, -1, +1, +1, +2, +2};

bool IsKnightMove(std::int8_t c1, std::int8_t r1, std::int8_t c2, std::int8_t r2);
inline bool IsKnightMove(Square a, Square b)
{
    return IsKnightMove(std::int8_t(a.col), std::int8_t(a.row), std::int8_t(b.col),
                        std::int8_t(b.row));
}

// The whole game state. There is one of it for a run of the game; tests make
// as many as they like.
//
// Max Knights: 0 = not visited, k = the k-th square of the walk.
// Min Knights: 0 = empty, 1 = knight, 2 * t = empty and threatened by t knights.
// Cells outside the active BoardSize x BoardSize board are always 0.
//
// Only the operations and the rules below change the state, and each change
// is reported to every listener: a square a rule writes right after the
// write, in the rule's order; a new board (emptied, resized or given another
// puzzle) once the operation has made it. A listener may read the state but
// must not call back into the operations or the rules.
class Puzzle
{
public:
    // Indexed [column - 1][row - 1], so the cells of one column lie together.
    using Cells = std::array<std::array<std::uint8_t, MaxBoardSize>, MaxBoardSize>;
    using SquareChanged = std::function<void(Square)>;
    using BoardReset = std::function<void()>;
    using ListenerId = int;

    // A position set up directly instead of played, for tests of the
    // predicates on boards the rules cannot reach. Cells outside the size x
    // size board must be 0; current is the knight's square, or (0, 0).
    struct Position
    {
        std::uint8_t size = 8;
        PuzzleKind mode = MaxPuzzle;
        Cells board{};
        Square current;
    };

    Puzzle() = default;
    explicit Puzzle(const Position &position);

    // Listeners are views of this one board (the window, a test's log); a
    // copy would go on reporting to them.
    Puzzle(const Puzzle &) = delete;
    Puzzle &operator=(const Puzzle &) = delete;

    std::uint8_t BoardSize() const { return m_boardSize; }
    PuzzleKind PuzzleMode() const { return m_puzzleMode; }
    std::uint8_t PlacedCount() const { return m_placedCount; }
    std::uint8_t CurCol() const { return m_curCol; } // Max Knights: 0 before the first move
    std::uint8_t CurRow() const { return m_curRow; }
    const Cells &Board() const { return m_board; }

    // @pre square lies in the 12 x 12 array.
    std::uint8_t cell(Square square) const;
    std::uint8_t cell(int col, int row) const { return cell(Square{col, row}); }

    // Listening changes nothing of the game, so views that only read the
    // puzzle may listen too. A listener that cares only for squares gives no
    // onReset.
    ListenerId addListener(SquareChanged onSquare, BoardReset onReset = {}) const;
    void removeListener(ListenerId id) const;

    // Each empties the board and reports the new one once.
    void ClearBoard();
    void SetBoardSize(std::uint8_t n); // @pre n in 4..12
    void SelectPuzzle(PuzzleKind mode);

    bool HasFreeKnightMove() const;
    bool IsBoardCovered() const;

    // Whether square lies on the active BoardSize x BoardSize board.
    bool isOnBoard(Square square) const;
    // How many squares holding 0 are one knight move from square: in Max
    // Knights the unvisited squares a knight there could go on to.
    int freeKnightSquares(Square square) const;

    // What play(button, square) would do, without doing it. The rules decide
    // through it too, so a view that asks can never disagree with them.
    // @pre square on the active board.
    PressEffect whatPressDoes(MouseButton button, Square square) const;

    // One press on the board, handed to the rule of the active puzzle; the
    // outcome says what it did.
    // @pre square on the active board.
    ClickOutcome play(MouseButton button, Square square);
    // The two rules. @pre square on the active board, and the rule's puzzle
    // is the active one: each reads the cells in its own encoding.
    ClickOutcome PlayMaxPuzzle(MouseButton button, Square square);
    ClickOutcome PlayMinPuzzle(MouseButton button, Square square);

private:
    PressEffect whatMaxPressDoes(MouseButton button, Square square) const;
    PressEffect whatMinPressDoes(MouseButton button, Square square) const;
    void empty();
    void reportReset() const;
    void write(Square square, std::uint8_t value);
    void takeBack(std::uint8_t from);
    void addThreats(Square square, int delta);

    std::uint8_t m_boardSize = 8;
    PuzzleKind m_puzzleMode = MaxPuzzle;
    Cells m_board{};
    std::uint8_t m_placedCount = 0;
    std::uint8_t m_curCol = 0;
    std::uint8_t m_curRow = 0;

    struct Listener
    {
        ListenerId id;
        SquareChanged onSquare;
        BoardReset onReset;
    };
    mutable std::vector<Listener> m_listeners;
    mutable ListenerId m_nextListener = 1;
};

} // namespace veltrane
