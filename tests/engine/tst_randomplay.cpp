// Seeded random play over every board size and both puzzles, with clears,
// size changes and puzzle switches in between. After every click the board
// must still be a position the rules can reach, the click must have
// reported exactly the squares it changed, each right after writing it, and
// it must have done what the puzzle said it would before it was made.
//
// A failure names its seed; VELTRANE_PLAY_SEED=<seed> replays just that one.
#include "enginetest.h"

#include <QTest>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

using namespace veltrane;

namespace {

// Starting size and puzzle repeat every 18 seeds, so 2000 seeds give each starting pair about 111
// sequences.
constexpr std::uint32_t SequenceCount = 2000;
constexpr char ReplayVariable[] = "VELTRANE_PLAY_SEED";

using Rng = std::mt19937;

// Both ends are included, and low must not exceed high. The standard fixes the output of mt19937
// but not that of the distribution, so a seed is sure to replay the same play only with the same
// standard library.
int pick(Rng &rng, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(rng);
}

// The list must not be empty, since the range would then run from 0 to -1.
template <typename T> T pickFrom(Rng &rng, const QList<T> &items)
{
    return items[pick(rng, 0, int(items.size()) - 1)];
}

QString squareText(Square s)
{
    return squaresText({s});
}

QString buttonText(MouseButton button)
{
    switch (button) {
    case MouseButton::Left: return QStringLiteral("left");
    case MouseButton::Right: return QStringLiteral("right");
    case MouseButton::Middle: return QStringLiteral("middle");
    }
    return QStringLiteral("?");
}

// A snapshot of the puzzle taken through its public accessors. Checks compare one taken before a
// click with one taken after it, so they need nothing from inside the puzzle.
struct State
{
    Puzzle::Cells board;
    std::uint8_t size;
    PuzzleKind mode;
    std::uint8_t placed;
    std::uint8_t curCol;
    std::uint8_t curRow;

    explicit State(const Puzzle &p)
        : board(p.Board()), size(p.BoardSize()), mode(p.PuzzleMode()), placed(p.PlacedCount()),
          curCol(p.CurCol()), curRow(p.CurRow())
    {
    }
    // Compares all six fields, cells outside the current board included, so equal states mean that
    // nothing visible here has changed.
    bool operator==(const State &) const = default;

    // Squares count from 1 and the array from 0, column first. The square (0, 0), which stands for
    // "no current square", must never be passed in.
    std::uint8_t at(Square s) const { return board[s.col - 1][s.row - 1]; }
};

// Every square of an n x n board, column by column, built once per size.
const Squares &boardSquares(int n)
{
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid. Entry 0 is an empty list, which lets a size be used as the index.
    static const auto lists = [] {
        std::array<Squares, MaxBoardSize + 1> out;
        for (int size = 1; size <= MaxBoardSize; ++size)
            out[size] = allSquares(size);
        return out;
    }();
    return lists[n];
}

// Counts cells holding 1, which are knights only in Min Knights; in the other puzzle a 1 is the
// first move of the walk.
int knightsAMoveAway(const State &state, Square s)
{
    int count = 0;
    for (std::size_t i = 0; i < KnightDX.size(); ++i) {
        const Square t(s.col + KnightDX[i], s.row + KnightDY[i]);
        // The bounds test has to come first, because at() indexes the array unchecked and t may
        // lie off the board.
        if (onBoard(state.size, t) && state.at(t) == 1)
            ++count;
    }
    return count;
}

// The predicate is given the cell's value, not its square. The result runs column by column, and
// expectMax relies on that order for the reports of a take-back.
Squares squaresHolding(const State &state, auto keep)
{
    Squares out;
    out.reserve(state.size * state.size);
    for (const Square &s : boardSquares(state.size))
        if (keep(state.at(s)))
            out.append(s);
    return out;
}

// Every cell of the 12x12 array whose value differs, column by column.
Squares changedCells(const State &before, const State &after)
{
    Squares out;
    for (const Square &s : boardSquares(MaxBoardSize))
        if (before.at(s) != after.at(s))
            out.append(s);
    return out;
}

struct Click
{
    MouseButton button;
    Square square;
};

// What a click reported: each square with the whole board as it stood then.
struct Reports
{
    // The two lists grow together: boards[k] is the board at the moment squares[k] was reported.
    Squares squares;
    std::vector<Puzzle::Cells> boards;

    void clear()
    {
        squares.clear();
        boards.clear();
    }
};

// ---- Invariants of a position between clicks ----

QString checkOutsideIsZero(const State &state)
{
    // Goes over the largest board whatever the current size, so values left behind by a bigger
    // board, or written past the edge of a smaller one, are found.
    for (const Square &s : boardSquares(MaxBoardSize))
        if (!onBoard(state.size, s) && state.at(s) != 0)
            return QStringLiteral("%1 outside the board holds %2")
                .arg(squareText(s))
                .arg(state.at(s));
    return {};
}

// The walk must carry the numbers 1 to PlacedCount, each on one square, with successive numbers a
// knight move apart and the current square on the last. With three moves placed, the board holds
// 1, 2 and 3 once each and zeros elsewhere.
QString checkMaxPosition(const State &state)
{
    // One entry more than there are moves, so that a move number is its own index; entry 0 is
    // unused.
    std::vector<Square> squareOf(state.placed + 1);
    std::vector<int> times(state.placed + 1, 0);
    for (const Square &s : squaresHolding(state, [](std::uint8_t v) { return v != 0; })) {
        const int k = state.at(s);
        // Must precede the writes below, which would run past the end of both vectors for a larger
        // number.
        if (k > state.placed)
            return QStringLiteral("%1 holds %2 beyond the walk of %3")
                .arg(squareText(s))
                .arg(k)
                .arg(state.placed);
        squareOf[k] = s;
        ++times[k];
    }
    // Comes before the distance check, which needs squareOf filled with one definite square for
    // every move.
    for (int k = 1; k <= state.placed; ++k)
        if (times[k] != 1)
            return QStringLiteral("move %1 stands on %2 squares").arg(k).arg(times[k]);
    for (int k = 1; k < state.placed; ++k)
        if (!IsKnightMove(squareOf[k], squareOf[k + 1]))
            return QStringLiteral("moves %1 and %2 are not a knight move apart").arg(k).arg(k + 1);
    const Square current(state.curCol, state.curRow);
    const Square expected = state.placed == 0 ? Square{0, 0} : squareOf[state.placed];
    if (current != expected)
        return QStringLiteral("current square %1, expected %2")
            .arg(squareText(current), squareText(expected));
    return {};
}

// A knight's cell holds 1 and any other cell twice the number of knights a move away, so three
// knights give 6 and none gives 0. Threat values are thus even and cannot be mistaken for a
// knight.
QString checkMinPosition(const State &state)
{
    const int n = state.size;
    int knights = 0;
    for (const Square &s : boardSquares(n)) {
        const int neighbours = knightsAMoveAway(state, s);
        if (state.at(s) == 1) {
            ++knights;
            // Two knights a move apart would each count the other, so this also shows that no
            // knight threatens another.
            if (neighbours != 0)
                return QStringLiteral("knight on %1 is threatened").arg(squareText(s));
        } else if (state.at(s) != 2 * neighbours) {
            return QStringLiteral("%1 holds %2 with %3 knights a move away")
                .arg(squareText(s))
                .arg(state.at(s))
                .arg(neighbours);
        }
    }
    if (state.placed != knights)
        return QStringLiteral("PlacedCount %1 with %2 knights").arg(state.placed).arg(knights);
    if (state.curCol != 0 || state.curRow != 0)
        return QStringLiteral("Min Knights has a current square");
    return {};
}

QString checkPosition(const State &state)
{
    QString error = checkOutsideIsZero(state);
    if (error.isEmpty())
        error = state.mode == MaxPuzzle ? checkMaxPosition(state) : checkMinPosition(state);
    return error;
}

// ---- What one click must do, worked out from the position before it ----

// The outcome and the squares to be reported, in order.
struct Expected
{
    // The defaults describe an ignored click with no reports, which is what the bare "return {}"
    // in the two functions below yields.
    OutcomeKind kind = OutcomeKind::Ignored;
    Squares reports;
};

Expected expectMax(const State &before, Click click)
{
    const Square s = click.square;
    const std::uint8_t v = before.at(s);
    // Taking back a move takes back all later ones too. In a walk of 10, a right click on move 7
    // clears 7 to 10 and reports those four squares column by column, not in walk order.
    if (click.button == MouseButton::Right && v != 0)
        return {OutcomeKind::Changed,
                squaresHolding(before, [v](std::uint8_t x) { return x >= v; })};
    if (click.button != MouseButton::Left || v != 0)
        return {};
    const Square current(before.curCol, before.curRow);
    // The first move may go anywhere; only later ones must be a knight move from the current
    // square.
    if (before.placed != 0 && !IsKnightMove(current, s))
        return {};
    // The walk goes on if an empty square lies a knight move from s. The board before the click is
    // enough for this, since the click writes only s and s is not a knight move from itself.
    for (const Square &t : knightSquares(before.size, s))
        if (before.at(t) == 0)
            return {OutcomeKind::Changed, {s}};
    return {OutcomeKind::Finished, {s}};
}

Expected expectMin(const State &before, Click click)
{
    const Square s = click.square;
    // Values above 1 mark threatened squares, where no knight may stand. That leaves 0, where a
    // click places a knight, and 1, where it removes one.
    if (click.button != MouseButton::Left || before.at(s) > 1)
        return {};
    // Placing and removing report the same squares: the clicked one first, then each square a
    // knight move away, whose value rises or falls by 2.
    const Squares reports = Squares{s} + knightSquares(before.size, s);
    if (before.at(s) == 1)
        return {OutcomeKind::Changed, reports};
    // The puzzle ends when every square still empty is either the clicked one or one it will
    // threaten. If five squares are empty and the click accounts for four, the outcome is only
    // Changed.
    const Squares stillFree = squaresHolding(before, [](std::uint8_t x) { return x == 0; });
    const bool covers = std::all_of(stillFree.begin(), stillFree.end(),
                                    [&](Square t) { return reports.contains(t); });
    return {covers ? OutcomeKind::Finished : OutcomeKind::Changed, reports};
}

// Each reported square already holds its new value, and no square reported
// later has changed yet.
QString checkReportTiming(const State &before, const State &after, const Reports &reports)
{
    // Starts as the old board and receives one final value per report, so after k reports it is
    // the only board the listener may have seen at that point.
    State expected = before;
    for (std::size_t k = 0; k < reports.boards.size(); ++k) {
        const Square s = reports.squares[qsizetype(k)];
        expected.board[s.col - 1][s.row - 1] = after.at(s);
        if (reports.boards[k] != expected.board)
            return QStringLiteral("when %1 was reported, the board was not the one before "
                                  "with the squares reported so far written")
                .arg(squareText(s));
    }
    return {};
}

// Compares the click with the prediction first, then the reports with the real differences, then
// the new position with the rules. The first disagreement is returned; an empty string means that
// all agree.
QString checkClick(const State &before, Click click, ClickOutcome outcome, const State &after,
                   const Reports &reports)
{
    const Expected expected =
        before.mode == MaxPuzzle ? expectMax(before, click) : expectMin(before, click);
    if (outcome.Kind != expected.kind)
        return QStringLiteral("outcome %1, expected %2")
            .arg(outcomeName(outcome.Kind), outcomeName(expected.kind));
    if (outcome.Kind == OutcomeKind::Finished && outcome.Score != after.placed)
        return QStringLiteral("Score %1 with PlacedCount %2").arg(outcome.Score).arg(after.placed);
    if (outcome.Kind == OutcomeKind::Ignored && !(after == before))
        return QStringLiteral("an ignored click changed the state");
    // Order matters here: the lists must match square by square, not merely hold the same squares.
    if (reports.squares != expected.reports)
        return QStringLiteral("reported %1, expected %2")
            .arg(squaresText(reports.squares), squaresText(expected.reports));

    // Sorted as a copy, because changedCells lists squares column by column while the timing check
    // still needs the order of reporting. Sorting also puts duplicates side by side for
    // adjacent_find.
    Squares reported = reports.squares;
    std::sort(reported.begin(), reported.end(),
              [](Square a, Square b) { return std::pair(a.col, a.row) < std::pair(b.col, b.row); });
    if (std::adjacent_find(reported.begin(), reported.end()) != reported.end())
        return QStringLiteral("a square was reported twice");
    if (reported != changedCells(before, after))
        return QStringLiteral("the reported squares are not the changed ones");
    if (after.size != before.size || after.mode != before.mode)
        return QStringLiteral("a click changed the board size or the puzzle");

    // Runs once the reports are known to match the changed cells without repeats, so each square
    // has a single new value to be written.
    QString error = checkReportTiming(before, after, reports);
    if (error.isEmpty())
        error = checkPosition(after);
    return error;
}

// What the press was said to do, before it was made, against what it did.
QString checkEffect(const State &before, Click click, PressEffect effect, const State &after)
{
    const Square s = click.square;
    const bool ignored = after == before;
    // Two pairs must agree: the kind is Nothing exactly when the state stayed the same, and a
    // reason for refusal is given exactly when the kind is Nothing.
    if ((effect.Kind == PressKind::Nothing) != ignored ||
        (effect.Reason == Refusal::None) != (effect.Kind != PressKind::Nothing))
        return QStringLiteral("the press was said to %1, and it %2")
            .arg(effect.Kind == PressKind::Nothing ? "do nothing" : "change something",
                 ignored ? "did nothing" : "changed something");
    bool agrees = true;
    switch (effect.Kind) {
    case PressKind::Move:
        // Number is that of the new move. With four moves placed it must be 5, the clicked square
        // must then hold 5 and PlacedCount must be 5.
        agrees = before.mode == MaxPuzzle && after.placed == before.placed + 1 &&
                 after.at(s) == effect.Number && after.placed == effect.Number;
        break;
    case PressKind::TakeBack:
        // Number is the clicked move, which goes too: taking back move 7 leaves 6 placed.
        agrees = before.mode == MaxPuzzle && before.at(s) == effect.Number &&
                 after.placed == effect.Number - 1;
        break;
    case PressKind::PlaceKnight:
        agrees = before.mode == MinPuzzle && before.at(s) == 0 && after.at(s) == 1;
        break;
    case PressKind::RemoveKnight:
        agrees = before.mode == MinPuzzle && before.at(s) == 1 && after.at(s) == 0;
        break;
    case PressKind::Nothing:
        switch (effect.Reason) {
        case Refusal::OtherButton: agrees = click.button != MouseButton::Left; break;
        case Refusal::AlreadyVisited:
            // Number tells which move already stands on the square, so it must equal the cell's
            // value.
            agrees = before.mode == MaxPuzzle && click.button == MouseButton::Left &&
                     before.at(s) != 0 && before.at(s) == effect.Number;
            break;
        case Refusal::NotAKnightMove:
            agrees = before.mode == MaxPuzzle && click.button == MouseButton::Left &&
                     before.at(s) == 0 && before.placed != 0 &&
                     !IsKnightMove(Square(before.curCol, before.curRow), s);
            break;
        case Refusal::Threatened:
            // Number counts the threatening knights, half the cell's value: a 6 means 3 knights.
            agrees = before.mode == MinPuzzle && click.button == MouseButton::Left &&
                     before.at(s) >= 2 && before.at(s) == 2 * effect.Number;
            break;
        // Cannot be reached, as Nothing without a reason was already turned away above; it keeps
        // the switch complete.
        case Refusal::None: agrees = false; break;
        }
        break;
    }
    if (!agrees)
        return QStringLiteral("the press was said to be of kind %1, reason %2, number %3")
            .arg(int(effect.Kind))
            .arg(int(effect.Reason))
            .arg(effect.Number);
    return {};
}

// ---- Choosing clicks: mostly legal ones, so walks get long and boards get covered ----

Click chooseMaxClick(const State &state, Rng &rng)
{
    // Rolls up to 80 try a legal move, up to 92 a take-back, and the rest click anywhere. A walk
    // with no free square ahead falls through to the take-back, so it is soon opened up again.
    const int roll = pick(rng, 1, 100);
    const Square current(state.curCol, state.curRow);
    if (roll <= 80) {
        const Squares legal = state.placed == 0
                                  ? squaresHolding(state, [](std::uint8_t v) { return v == 0; })
                                  : knightSquares(state.size, current);
        Squares free;
        for (const Square &s : legal)
            if (state.at(s) == 0)
                free.append(s);
        if (!free.isEmpty())
            return {MouseButton::Left, pickFrom(rng, free)};
    }
    if (roll <= 92 && state.placed > 0) {
        // Mostly a short take-back, now and then a long one.
        const int back = pick(rng, 1, 4) < 4 ? pick(rng, 1, std::min<int>(3, state.placed))
                                             : pick(rng, 1, state.placed);
        // The earliest move to drop: with 10 placed and 3 to take back it is 8, and a right click
        // there clears 8, 9 and 10. It lies between 1 and placed, so in a valid position exactly
        // one square holds it and first() has something to return.
        const int from = state.placed - back + 1;
        return {MouseButton::Right,
                squaresHolding(state, [from](std::uint8_t v) { return v == from; }).first()};
    }
    const MouseButton button = pickFrom(
        rng, QList<MouseButton>{MouseButton::Left, MouseButton::Right, MouseButton::Middle});
    // Any button on any square of the board, so that refused clicks are played as well.
    return {button, Square(pick(rng, 1, state.size), pick(rng, 1, state.size))};
}

Click chooseMinClick(const State &state, Rng &rng)
{
    // Rolls up to 75 place a knight and up to 88 remove one; the rest click anywhere. Once no
    // square is empty, the first group removes a knight too, which reopens a finished board.
    const int roll = pick(rng, 1, 100);
    const Squares empty = squaresHolding(state, [](std::uint8_t v) { return v == 0; });
    const Squares knights = squaresHolding(state, [](std::uint8_t v) { return v == 1; });
    if (roll <= 75 && !empty.isEmpty())
        return {MouseButton::Left, pickFrom(rng, empty)};
    if (roll <= 88 && !knights.isEmpty())
        return {MouseButton::Left, pickFrom(rng, knights)};
    const MouseButton button = pickFrom(
        rng, QList<MouseButton>{MouseButton::Left, MouseButton::Right, MouseButton::Middle});
    return {button, Square(pick(rng, 1, state.size), pick(rng, 1, state.size))};
}

// ---- One sequence ----

struct Tally
{
    int clicks = 0;
    // Indexed by puzzle and then by board size itself, so entries below MinBoardSize stay 0.
    int finished[2][MaxBoardSize + 1] = {};
};

// Plays one seed from start to end on a puzzle of its own. A single generator decides the number
// of steps and every choice in them, so adding or removing a draw changes all that follows for
// every seed.
class Sequence
{
public:
    Sequence(std::uint32_t seed, Tally &tally) : rng(seed), tally(tally)
    {
        // The remainder picks one of nine sizes and the quotient's parity the puzzle: seeds 1 and
        // 10 both start on MinBoardSize + 1, the first with Max and the second with Min.
        puzzle.SetBoardSize(MinBoardSize + seed % 9);
        puzzle.SelectPuzzle((seed / 9) % 2 == 0 ? MaxPuzzle : MinPuzzle);
        puzzle.addListener([this](Square s) {
            reports.squares.append(s);
            // The board is saved inside the callback because checkReportTiming needs it as it
            // stood at this report, not after the click.
            reports.boards.push_back(puzzle.Board());
        });
    }
    // The listener holds this object's address, so the object must stay where it was built.
    // Deleting the copy operations rules out moves as well.
    Sequence(const Sequence &) = delete;
    Sequence &operator=(const Sequence &) = delete;

    QString run()
    {
        const int steps = pick(rng, 20, 200);
        for (int step = 1; step <= steps; ++step) {
            // About two steps in a hundred empty the board, rare enough for most walks and
            // coverings to grow in between.
            const QString error = pick(rng, 1, 100) <= 2 ? emptyTheBoard() : playOneClick();
            if (!error.isEmpty())
                return QStringLiteral("step %1 on %2x%2 %3: %4")
                    .arg(step)
                    .arg(puzzle.BoardSize())
                    .arg(puzzle.PuzzleMode() == MaxPuzzle ? "Max" : "Min", error);
        }
        return {};
    }

private:
    QString playOneClick()
    {
        const State before(puzzle);
        const Click chosen =
            before.mode == MaxPuzzle ? chooseMaxClick(before, rng) : chooseMinClick(before, rng);
        // Cleared before the question rather than before the click, so that a report made while
        // merely asking is caught too.
        reports.clear();
        const PressEffect effect = puzzle.whatPressDoes(chosen.button, chosen.square);
        if (!reports.squares.isEmpty() || !(State(puzzle) == before))
            return QStringLiteral("asking what a press does changed the position");
        const ClickOutcome outcome = puzzle.play(chosen.button, chosen.square);
        ++tally.clicks;
        // Counted under the puzzle and size the click was made on.
        if (outcome.Kind == OutcomeKind::Finished)
            ++tally.finished[before.mode][before.size];

        QString error = checkClick(before, chosen, outcome, State(puzzle), reports);
        if (error.isEmpty())
            error = checkEffect(before, chosen, effect, State(puzzle));
        if (error.isEmpty())
            return {};
        return QStringLiteral("%1 click on %2: %3")
            .arg(buttonText(chosen.button), squareText(chosen.square), error);
    }

    // Clear, a new size (sometimes the same one) or the other puzzle.
    QString emptyTheBoard()
    {
        // Starts from the present values and alters only what is chosen below, so the last check
        // also shows that the other setting was left alone.
        std::uint8_t size = puzzle.BoardSize();
        PuzzleKind mode = puzzle.PuzzleMode();
        reports.clear();
        switch (pick(rng, 1, 3)) {
        case 1: puzzle.ClearBoard(); break;
        case 2:
            size = std::uint8_t(pick(rng, MinBoardSize, MaxBoardSize));
            puzzle.SetBoardSize(size);
            break;
        default:
            mode = mode == MaxPuzzle ? MinPuzzle : MaxPuzzle;
            puzzle.SelectPuzzle(mode);
            break;
        }
        // Emptying the board is silent: listeners hear of squares changed by clicks, not of a
        // clear, a new size or a puzzle switch.
        if (!reports.squares.isEmpty())
            return QStringLiteral("emptying the board reported squares");
        if (!boardIsAllZero(puzzle) || puzzle.PlacedCount() != 0 || puzzle.CurCol() != 0 ||
            puzzle.CurRow() != 0)
            return QStringLiteral("the board was not emptied");
        if (puzzle.BoardSize() != size || puzzle.PuzzleMode() != mode)
            return QStringLiteral("size or puzzle not as chosen");
        return {};
    }

    Rng rng;
    // Shared by all sequences of a run and owned by the test function, so it must outlive this
    // object.
    Tally &tally;
    Puzzle puzzle;
    Reports reports;
};

// Gives no seed when the variable is unset, empty or not an unsigned number, and the full run
// takes place instead.
std::optional<std::uint32_t> replaySeed()
{
    bool ok = false;
    const std::uint32_t seed = qEnvironmentVariable(ReplayVariable).toUInt(&ok);
    return ok ? std::optional(seed) : std::nullopt;
}

} // namespace

class TestRandomPlay : public QObject
{
    Q_OBJECT

private slots:
    void randomPlayKeepsTheRules();
};

void TestRandomPlay::randomPlayKeepsTheRules()
{
    Tally tally;
    const std::optional<std::uint32_t> replay = replaySeed();
    // A replay sets both ends of the range to the given seed; otherwise it runs from 1 to
    // SequenceCount.
    const std::uint32_t first = replay.value_or(1);
    const std::uint32_t last = replay.value_or(SequenceCount);

    for (std::uint32_t seed = first; seed <= last; ++seed) {
        const QString error = Sequence(seed, tally).run();
        // The first arg fills both places marked %1, so a failure of seed 17 reads "seed 17
        // (replay with VELTRANE_PLAY_SEED=17)". The test stops at the first failing seed.
        QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("seed %1 (replay with %2=%1): %3")
                                                 .arg(seed)
                                                 .arg(ReplayVariable, error)));
    }
    // One sequence cannot finish both puzzles on every size, so the coverage check below applies
    // to full runs only.
    if (replay)
        return;

    // The bias towards legal clicks must really end puzzles, on every size.
    for (int mode : {MaxPuzzle, MinPuzzle})
        for (int n = MinBoardSize; n <= MaxBoardSize; ++n)
            QVERIFY2(tally.finished[mode][n] > 0,
                     qPrintable(QStringLiteral("no %1 puzzle finished on %2x%2")
                                    .arg(mode == MaxPuzzle ? "Max" : "Min")
                                    .arg(n)));
    int finishedMax = 0;
    int finishedMin = 0;
    for (int n = MinBoardSize; n <= MaxBoardSize; ++n) {
        finishedMax += tally.finished[MaxPuzzle][n];
        finishedMin += tally.finished[MinPuzzle][n];
    }
    qInfo("%d clicks, %d Max and %d Min puzzles finished", tally.clicks, finishedMax, finishedMin);
}

QTEST_APPLESS_MAIN(TestRandomPlay)
#include "tst_randomplay.moc"
