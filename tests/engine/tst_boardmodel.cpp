// The board model, knight geometry, the predicates and the three operations
// that empty the board.
#include "check.h"
#include "enginetest.h"

#include <QTest>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

using namespace veltrane;

namespace {

// The ways of emptying a board that operationsEmptyTheBoard tries. SameSize sets the size already
// in use, so a shortcut for an unchanged size that kept the old squares would show.
enum class Operation { Clear, SameSize, OtherSize, OtherPuzzle };

// A position no game need reach: every listed square non-zero, like a walk
// would leave it, and the knight on current.
veltrane::Puzzle::Position positionWith(int size, PuzzleKind mode, const Squares &squares,
                                        Square current = {})
{
    // The braces follow the member order of Position: size, puzzle, cells, knight. The empty
    // braces zero the cells, so a square that isn't listed counts as free.
    veltrane::Puzzle::Position position{std::uint8_t(size), mode, {}, current};
    std::uint8_t next = 1;
    // Squares count from 1 and the array from 0, so {1,1} lands in board[0][0]. Values follow the
    // list order from 1; a full 12x12 list ends at 144, which still fits a uint8_t.
    for (const Square &s : squares)
        position.board[s.col - 1][s.row - 1] = next++;
    return position;
}

} // namespace

// Lets the type travel through a QVariant, which is how addColumn and QFETCH carry a data table's
// values.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(std::function<void(veltrane::Puzzle &)>)

class TestBoardModel : public QObject
{
    Q_OBJECT

private slots:
    void startsEmptyOnEightByEightMax();
    void isKnightMove_data();
    void isKnightMove();
    void knightTableOrder_data();
    void knightTableOrder();
    void hasFreeKnightMove_data();
    void hasFreeKnightMove();
    void isBoardCovered_data();
    void isBoardCovered();
    void operationsEmptyTheBoard_data();
    void operationsEmptyTheBoard();
    void shrinkingLeavesNoOldValue_data();
    void shrinkingLeavesNoOldValue();
    void everyListenerHearsEachSquare();
    void brokenPreconditionStops_data();
    void brokenPreconditionStops();
};

void TestBoardModel::startsEmptyOnEightByEightMax()
{
    const Puzzle puzzle;
    QCOMPARE(puzzle.BoardSize(), 8);
    QCOMPARE(puzzle.PuzzleMode(), MaxPuzzle);
    QVERIFY(boardIsAllZero(puzzle));
    QCOMPARE(puzzle.PlacedCount(), 0);
    QCOMPARE(puzzle.CurCol(), 0);
    QCOMPARE(puzzle.CurRow(), 0);
}

void TestBoardModel::isKnightMove_data()
{
    QTest::addColumn<int>("c1");
    QTest::addColumn<int>("r1");
    QTest::addColumn<int>("c2");
    QTest::addColumn<int>("r2");
    QTest::addColumn<bool>("expected");

    QTest::newRow("one across, two down") << 1 << 1 << 2 << 3 << true;
    QTest::newRow("two across, one down") << 1 << 1 << 3 << 2 << true;
    QTest::newRow("backwards is a move too") << 2 << 3 << 1 << 1 << true;
    QTest::newRow("up and left from the middle") << 6 << 6 << 5 << 4 << true;
    QTest::newRow("same square") << 1 << 1 << 1 << 1 << false;
    QTest::newRow("diagonal step") << 1 << 1 << 2 << 2 << false;
    QTest::newRow("two diagonal steps") << 1 << 1 << 3 << 3 << false;
    QTest::newRow("three across, one down") << 1 << 1 << 4 << 2 << false;
    QTest::newRow("two straight down") << 1 << 1 << 1 << 3 << false;
    QTest::newRow("two straight across") << 1 << 1 << 3 << 1 << false;
    // Only the distance between the two squares decides. No range is checked, so (0,0), which the
    // model uses for no current square, still counts as a knight move from (1,2).
    QTest::newRow("from the no-square origin") << 0 << 0 << 1 << 2 << true;
    // The columns lie 127 - (-128) = 255 apart, the largest distance two int8_t values can have
    // and too large for an int8_t itself.
    QTest::newRow("widest signed span") << -128 << 0 << 127 << 1 << false;
    QTest::newRow("negative squares") << -1 << -2 << 0 << 0 << true;
}

void TestBoardModel::isKnightMove()
{
    QFETCH(int, c1);
    QFETCH(int, r1);
    QFETCH(int, c2);
    QFETCH(int, r2);
    QFETCH(bool, expected);

    // The table holds plain ints, while the call under test gets int8_t values; each number in the
    // rows must therefore lie in -128..127.
    const auto s8 = [](int v) { return static_cast<std::int8_t>(v); };
    QCOMPARE(IsKnightMove(s8(c1), s8(r1), s8(c2), s8(r2)), expected);
    // The same pair with its ends swapped must give the same answer, so each row checks both
    // directions.
    QCOMPARE(IsKnightMove(s8(c2), s8(r2), s8(c1), s8(r1)), expected);
}

// Min Knights reports threatened squares in this order, so the order itself
// is part of the game.
void TestBoardModel::knightTableOrder_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Square>("from");
    QTest::addColumn<Squares>("expected");

    // The order runs by row from the top, and from left to right within a row: (5,4) and (7,4) in
    // row 4, then (4,5) and (8,5) in row 5, and so on down to row 8.
    QTest::newRow("all eight from (6,6)")
        << 12 << Square{6, 6}
        << Squares{{5, 4}, {7, 4}, {4, 5}, {8, 5}, {4, 7}, {8, 7}, {5, 8}, {7, 8}};
    QTest::newRow("top-left corner has two") << 12 << Square{1, 1} << Squares{{3, 2}, {2, 3}};
    QTest::newRow("bottom-right corner has two")
        << 12 << Square{12, 12} << Squares{{11, 10}, {10, 11}};
    // Squares off the board drop out and the rest keep their order. From (2,1), row 2 offers
    // columns 0 and 4, of which only 4 exists; row 3 then gives columns 1 and 3.
    QTest::newRow("top edge next to corner has three")
        << 12 << Square{2, 1} << Squares{{4, 2}, {1, 3}, {3, 3}};
    // The board size sets the edge, not the array: on a 12x12 board (4,4) would have all eight
    // squares.
    QTest::newRow("far corner of a 4x4 board") << 4 << Square{4, 4} << Squares{{3, 2}, {2, 3}};
}

void TestBoardModel::knightTableOrder()
{
    QFETCH(int, size);
    QFETCH(Square, from);
    QFETCH(Squares, expected);

    const Squares squares = knightSquares(size, from);
    // Comparing whole lists checks the order as well as the members; a sorted or set comparison
    // would let a changed order through.
    QCOMPARE(squares, expected);
    for (const Square &s : squares)
        QVERIFY(IsKnightMove(from, s));
}

void TestBoardModel::hasFreeKnightMove_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Square>("current");
    QTest::addColumn<Squares>("visited");
    QTest::addColumn<bool>("expected");

    // Both exits of the corner, (2,3) and (3,2), are taken, while 13 of the 16 squares are still
    // zero. Looking for just any free square would wrongly give true.
    QTest::newRow("corner boxed in while other squares are free")
        << 4 << Square{1, 1} << Squares{{1, 1}, {2, 3}, {3, 2}} << false;
    QTest::newRow("corner with one knight square free")
        << 4 << Square{1, 1} << Squares{{1, 1}, {2, 3}} << true;
    QTest::newRow("no square at zero") << 4 << Square{2, 2} << allSquares(4) << false;
    // From (4,4) four exits are on the 5x5 board and all are visited. The other four, such as
    // (6,5), are past the edge but still zero in the array, so they must be ruled out by size.
    QTest::newRow("free squares beyond the edge do not count")
        << 5 << Square{4, 4} << Squares{{4, 4}, {3, 2}, {5, 2}, {2, 3}, {2, 5}} << false;
    // (8,7) is two across and one down from (6,6), so the single zero left can be reached. The
    // next row leaves (12,12) instead, which is six away both ways.
    QTest::newRow("last free square of 12x12 a knight move away")
        << 12 << Square{6, 6} << allSquaresBut(12, {{8, 7}}) << true;
    QTest::newRow("last free square of 12x12 elsewhere")
        << 12 << Square{6, 6} << allSquaresBut(12, {{12, 12}}) << false;
}

void TestBoardModel::hasFreeKnightMove()
{
    QFETCH(int, size);
    QFETCH(Square, current);
    QFETCH(Squares, visited);
    QFETCH(bool, expected);

    // Building the puzzle straight from a position allows visited squares that no legal walk would
    // produce, such as a full board with the knight in the middle.
    const Puzzle puzzle(positionWith(size, MaxPuzzle, visited, current));
    QCOMPARE(puzzle.HasFreeKnightMove(), expected);
}

void TestBoardModel::isBoardCovered_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Squares>("filled");
    QTest::addColumn<bool>("expected");

    // Cells outside the 4x4 corner stay zero here, so a scan that ran over the whole array would
    // report the board as not covered.
    QTest::newRow("all sixteen set, the rest of the array zero") << 4 << allSquares(4) << true;
    // This row and the next put the only zero at either end of the board, so a scan that starts
    // late or stops early gives the wrong answer.
    QTest::newRow("first of sixteen at zero") << 4 << allSquaresBut(4, {{1, 1}}) << false;
    QTest::newRow("last of sixteen at zero") << 4 << allSquaresBut(4, {{4, 4}}) << false;
    QTest::newRow("empty board") << 4 << Squares{} << false;
    QTest::newRow("all of 12x12") << 12 << allSquares(12) << true;
    QTest::newRow("last of 12x12 at zero") << 12 << allSquaresBut(12, {{12, 12}}) << false;
}

void TestBoardModel::isBoardCovered()
{
    QFETCH(int, size);
    QFETCH(Squares, filled);
    QFETCH(bool, expected);

    const Puzzle puzzle(positionWith(size, MinPuzzle, filled));
    QCOMPARE(puzzle.IsBoardCovered(), expected);
}

void TestBoardModel::operationsEmptyTheBoard_data()
{
    QTest::addColumn<PuzzleKind>("mode");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("expectedSize");
    QTest::addColumn<PuzzleKind>("expectedMode");

    QTest::newRow("clear mid-walk keeps size and puzzle")
        << MaxPuzzle << Operation::Clear << 6 << MaxPuzzle;
    QTest::newRow("clear with knights keeps size and puzzle")
        << MinPuzzle << Operation::Clear << 6 << MinPuzzle;
    QTest::newRow("same size still empties a walk")
        << MaxPuzzle << Operation::SameSize << 6 << MaxPuzzle;
    QTest::newRow("same size still empties the knights")
        << MinPuzzle << Operation::SameSize << 6 << MinPuzzle;
    QTest::newRow("new size keeps the puzzle")
        << MinPuzzle << Operation::OtherSize << 9 << MinPuzzle;
    QTest::newRow("switch to Min mid-walk keeps the size")
        << MaxPuzzle << Operation::OtherPuzzle << 6 << MinPuzzle;
    QTest::newRow("switch to Max with knights keeps the size")
        << MinPuzzle << Operation::OtherPuzzle << 6 << MaxPuzzle;
}

void TestBoardModel::operationsEmptyTheBoard()
{
    QFETCH(PuzzleKind, mode);
    QFETCH(Operation, operation);
    QFETCH(int, expectedSize);
    QFETCH(PuzzleKind, expectedMode);

    Puzzle puzzle;
    puzzle.SetBoardSize(6);
    puzzle.SelectPuzzle(mode);
    // The log starts listening after the size and puzzle are set.
    ReportLog log(puzzle);
    // The two lists suit their rules: each walk square is a knight move from the one before, as
    // (1,1), (2,3), (4,4), while no two of the knights are a knight move apart.
    const Squares walk{{1, 1}, {2, 3}, {4, 4}};
    const Squares knights{{1, 1}, {2, 2}, {4, 4}};
    for (const Square &s : mode == MaxPuzzle ? walk : knights)
        QCOMPARE(leftClick(puzzle, s).Kind, OutcomeKind::Changed);
    // Draining both records here leaves only what the operation itself reports for the checks
    // below.
    log.take();
    log.takeResets();
    // The new board is told once it is there to be drawn.
    bool newBoardWhenHeard = false;
    // The empty first handler ignores squares; the second runs when a whole new board is
    // announced. It reads the puzzle at that moment, so an announcement made before the cells,
    // size or puzzle were updated leaves the flag false.
    const auto id = puzzle.addListener({}, [&] {
        newBoardWhenHeard = boardIsAllZero(puzzle) && puzzle.BoardSize() == expectedSize &&
                            puzzle.PuzzleMode() == expectedMode;
    });

    switch (operation) {
    case Operation::Clear: puzzle.ClearBoard(); break;
    case Operation::SameSize: puzzle.SetBoardSize(6); break;
    case Operation::OtherSize: puzzle.SetBoardSize(9); break;
    case Operation::OtherPuzzle:
        puzzle.SelectPuzzle(mode == MaxPuzzle ? MinPuzzle : MaxPuzzle);
        break;
    }

    // One new board, told as a whole: no square of it is reported.
    QCOMPARE(log.takeResets(), 1);
    QCOMPARE(log.take(), Squares{});
    QVERIFY(newBoardWhenHeard);
    // The listener refers to locals declared after the puzzle, which are destroyed before it, so
    // it is taken off once its flag has been read.
    puzzle.removeListener(id);
    QVERIFY(boardIsAllZero(puzzle));
    QCOMPARE(puzzle.PlacedCount(), 0);
    QCOMPARE(puzzle.CurCol(), 0);
    QCOMPARE(puzzle.CurRow(), 0);
    QCOMPARE(puzzle.BoardSize(), expectedSize);
    QCOMPARE(puzzle.PuzzleMode(), expectedMode);

    // A new walk may start anywhere, not only a knight move from the old one.
    QCOMPARE(leftClick(puzzle, {6, 6}).Kind, OutcomeKind::Changed);
    // An old walk would stand on (4,4), two diagonal steps from (6,6), and refuse this click. The
    // square exists on both the 6x6 and the 9x9 board, and its cell starts again at 1 in either
    // puzzle.
    QCOMPARE(puzzle.cell(6, 6), 1);
    QCOMPARE(puzzle.PlacedCount(), 1);
    QCOMPARE(log.takeResets(), 0); // a rule tells squares only
}

void TestBoardModel::shrinkingLeavesNoOldValue_data()
{
    QTest::addColumn<PuzzleKind>("mode");
    QTest::addColumn<Squares>("clicks");

    // Both reach the far columns and rows that a 4x4 board no longer shows.
    QTest::newRow("Max walk to the far corner")
        << MaxPuzzle
        << Squares{{1, 1}, {3, 2}, {5, 3}, {7, 4}, {9, 5}, {11, 6}, {12, 8}, {11, 10}, {12, 12}};
    QTest::newRow("Min knights along the far edges")
        << MinPuzzle << Squares{{12, 12}, {12, 1}, {1, 12}, {6, 6}, {3, 3}, {12, 6}, {6, 12}};
}

void TestBoardModel::shrinkingLeavesNoOldValue()
{
    QFETCH(PuzzleKind, mode);
    QFETCH(Squares, clicks);

    Puzzle puzzle;
    puzzle.SetBoardSize(12);
    puzzle.SelectPuzzle(mode);
    // Each click must be accepted, or the far squares would never be filled and the check after
    // shrinking would prove nothing. A new Max row therefore needs squares that are knight moves
    // apart.
    for (const Square &s : clicks)
        QCOMPARE(leftClick(puzzle, s).Kind, OutcomeKind::Changed);

    // Squares such as (12,12) now lie outside the board but still inside the array, where an old
    // value would come back if the board grew again.
    puzzle.SetBoardSize(4);
    QVERIFY(boardIsAllZero(puzzle));
    QCOMPARE(puzzle.PlacedCount(), 0);
}

// The window, a screen reader and a test's log can all follow one board; a
// listener that leaves hears nothing more.
void TestBoardModel::everyListenerHearsEachSquare()
{
    Puzzle puzzle;
    puzzle.SetBoardSize(4);
    puzzle.SelectPuzzle(MinPuzzle);
    ReportLog first(puzzle);
    Squares heard;
    const auto id = puzzle.addListener([&heard](Square s) { heard.append(s); });

    leftClick(puzzle, {1, 1});
    // The clicked square comes first, then the threatened ones in the order of the knight table:
    // (3,2) in row 2 before (2,3) in row 3.
    const Squares placed{{1, 1}, {3, 2}, {2, 3}};
    QCOMPARE(first.take(), placed);
    QCOMPARE(heard, placed);

    puzzle.removeListener(id);
    // A second click on the same square reports the same three squares again. The log hears them,
    // while the removed listener keeps its first three; had it stayed, it would hold six.
    leftClick(puzzle, {1, 1});
    QCOMPARE(first.take(), placed);
    QCOMPARE(heard, placed);
}

using Misuse = std::function<void(Puzzle &)>;

void TestBoardModel::brokenPreconditionStops_data()
{
    QTest::addColumn<Misuse>("misuse");

    // (12,12) lies inside the 12x12 array, so an array bounds check alone would let it pass; the
    // check has to use the current board size.
    QTest::newRow("Max Knights square beyond a 4x4 board") << Misuse([](Puzzle &p) {
        p.SetBoardSize(4);
        p.PlayMaxPuzzle(MouseButton::Left, {12, 12});
    });
    // The puzzle is selected first so that the rule matches the mode and the square is the only
    // thing wrong; column 5 is one past the edge.
    QTest::newRow("Min Knights square beyond a 4x4 board") << Misuse([](Puzzle &p) {
        p.SelectPuzzle(MinPuzzle);
        p.SetBoardSize(4);
        p.PlayMinPuzzle(MouseButton::Left, {5, 1});
    });
    // Each rule reads the cells in its own encoding: Min Knights' threat
    // counts written into a walk would be taken for move numbers.
    QTest::newRow("Min Knights rule while Max Knights is played") << Misuse([](Puzzle &p) {
        // An ordinary first move puts a walk on the board. (4,4) is a valid square of the starting
        // 8x8 board, so only the choice of rule is at fault.
        p.play(MouseButton::Left, {1, 1});
        p.PlayMinPuzzle(MouseButton::Left, {4, 4});
    });
    QTest::newRow("Max Knights rule while Min Knights is played") << Misuse([](Puzzle &p) {
        p.SelectPuzzle(MinPuzzle);
        p.PlayMaxPuzzle(MouseButton::Left, {4, 4});
    });
    QTest::newRow("column 0") << Misuse([](Puzzle &p) { p.play(MouseButton::Left, {0, 3}); });
    // Sizes 3 and 13 lie just outside the limits; 4 and 12 are accepted throughout these tests.
    QTest::newRow("board size 3") << Misuse([](Puzzle &p) { p.SetBoardSize(3); });
    QTest::newRow("board size 13") << Misuse([](Puzzle &p) { p.SetBoardSize(13); });
    QTest::newRow("cell outside the array") << Misuse([](Puzzle &p) { (void)p.cell(13, 1); });
}

// Where the checks are built in, a caller that breaks a precondition is
// stopped at once rather than writing outside the board.
void TestBoardModel::brokenPreconditionStops()
{
    QFETCH(Misuse, misuse);
    if (!ChecksEnabled)
        QSKIP("precondition checks are built into debug and sanitizer builds only");

    // A failed check aborts the process, so the misuse runs in a forked child and the parent reads
    // from its exit status how it died.
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGABRT, SIG_DFL); // not QtTest's crash report, which would go on to a debugger
        Puzzle puzzle;
        // If the misuse returns, _exit ends the child with status 0, without running the exit
        // handlers or flushing the buffers copied from the parent, and the parent then fails the
        // case.
        misuse(puzzle);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // Only death by SIGABRT counts. A normal exit means that no check fired, and another signal,
    // such as a segmentation fault, means that the bad access went ahead.
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT, "the misuse went on");
}

// No application object is created, as these tests use neither windows nor an event loop.
QTEST_APPLESS_MAIN(TestBoardModel)
#include "tst_boardmodel.moc"
