// Max Knights: walking the knight, the end of a walk and take-back.
#include "enginetest.h"

#include <QTest>

using namespace veltrane;

namespace {

// The state of a walk that a refused click must leave alone. Tests take one before the click,
// build another after it and compare the two, so any new state of a walk has to be added here to
// be covered by those checks.
struct MaxState
{
    Puzzle::Cells board;
    int placed;
    Square current;

    // CurCol() and CurRow() are both 0 while no knight stands on the board, so current is then {0,
    // 0}, which is no square because columns and rows count from 1.
    explicit MaxState(const Puzzle &p)
        : board(p.Board()), placed(p.PlacedCount()), current{p.CurCol(), p.CurRow()}
    {
    }
    // Compares member by member, so two states match only when every cell, the count and the
    // knight's square agree.
    bool operator==(const MaxState &) const = default;
};

// Walks the knight over path on a fresh size x size board.
void walkOn(Puzzle &puzzle, int size, const Squares &path)
{
    // No puzzle is selected here or in the tests below: a new Puzzle already plays Max Knights.
    puzzle.SetBoardSize(std::uint8_t(size));
    // The outcomes are dropped, so a square that is not a legal move would be skipped without a
    // failure. Paths passed in must be legal walks.
    for (const Square &s : path)
        leftClick(puzzle, s);
}

// Tries every walk that continues the current one, by clicking each square
// and then taking the move back with a right click on it.
void exploreWalks(Puzzle &puzzle, int &longest, int &bestScore)
{
    // The invariant of the recursion is that each call leaves the walk as it found it. Without it
    // the remaining squares of the caller's loop would be tried from the wrong position.
    for (const Square &s : allSquares(puzzle.BoardSize())) {
        const ClickOutcome outcome = leftClick(puzzle, s);
        // An ignored click placed nothing, so there is nothing to count or take back.
        if (outcome.Kind == OutcomeKind::Ignored)
            continue;
        // longest counts unfinished walks too, while bestScore only grows when the engine declares
        // a walk ended. Comparing both at the end shows that the longest walk is also one that was
        // scored.
        longest = std::max<int>(longest, puzzle.PlacedCount());
        if (outcome.Kind == OutcomeKind::Finished)
            bestScore = std::max<int>(bestScore, outcome.Score);
        else if (puzzle.PlacedCount() < puzzle.BoardSize() * puzzle.BoardSize())
            exploreWalks(puzzle, longest, bestScore); // bounded even if a rule misbehaves
        // This square holds the latest move, so the right click undoes exactly one move. It also
        // runs after a finished walk, so the search relies on take-back working once the walk has
        // ended.
        puzzle.PlayMaxPuzzle(MouseButton::Right, s);
    }
}

} // namespace

// Qt Test runs every private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name. A renamed test therefore needs its _data slot renamed as well.
class TestMaxKnights : public QObject
{
    Q_OBJECT

private slots:
    void firstSquareMayBeAnywhere_data();
    void firstSquareMayBeAnywhere();
    void clickDuringWalk_data();
    void clickDuringWalk();
    void cornerBoxedInEndsEarly();
    void takeBackAfterTheEnd();
    void walkOfFifteenOnFourByFour();
    void noWalkCoversFourByFour();
    void fullTourScoresEverySquare_data();
    void fullTourScoresEverySquare();
    void takeBack_data();
    void takeBack();
};

void TestMaxKnights::firstSquareMayBeAnywhere_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Square>("square");

    // A Square is column first, then row, so {1, 4} is the bottom-left corner of a 4x4 board.
    QTest::newRow("top-left corner of 4x4") << 4 << Square{1, 1};
    QTest::newRow("bottom-left corner of 4x4") << 4 << Square{1, 4};
    QTest::newRow("bottom-right corner of 12x12") << 12 << Square{12, 12};
    QTest::newRow("middle of 8x8") << 8 << Square{5, 4};
}

void TestMaxKnights::firstSquareMayBeAnywhere()
{
    QFETCH(int, size);
    QFETCH(Square, square);

    Puzzle puzzle;
    puzzle.SetBoardSize(size);
    // Attached after the board is sized, so the log can only hold what the click itself reports.
    ReportLog log(puzzle);

    const ClickOutcome outcome = leftClick(puzzle, square);
    QCOMPARE(outcome.Kind, OutcomeKind::Changed);
    QCOMPARE(log.take(), Squares{square});
    QCOMPARE(puzzle.cell(square), 1);
    QCOMPARE(puzzle.PlacedCount(), 1);
    QCOMPARE(currentSquare(puzzle), square);
}

void TestMaxKnights::clickDuringWalk_data()
{
    QTest::addColumn<MouseButton>("button");
    QTest::addColumn<Square>("square");
    QTest::addColumn<bool>("accepted");

    // The walk so far: (3, 3) then (4, 5) on 8x8.
    QTest::newRow("left a knight move on") << MouseButton::Left << Square{5, 3} << true;
    // From (4, 5) this is two columns left and one row down.
    QTest::newRow("left a knight move towards the edge")
        << MouseButton::Left << Square{2, 6} << true;
    QTest::newRow("left not a knight move away") << MouseButton::Left << Square{4, 4} << false;
    // (1, 2) is a knight move from (3, 3) but three columns and three rows from (4, 5), so the row
    // fails if moves are measured from any square but the current one.
    QTest::newRow("left a knight move from the first square only")
        << MouseButton::Left << Square{1, 2} << false;
    QTest::newRow("left on the current square") << MouseButton::Left << Square{4, 5} << false;
    // (3, 3) is a knight move from (4, 5), so only the visited rule can refuse it.
    QTest::newRow("left on a visited knight square") << MouseButton::Left << Square{3, 3} << false;
    QTest::newRow("right on an unvisited square") << MouseButton::Right << Square{5, 3} << false;
    QTest::newRow("middle on an unvisited knight square")
        << MouseButton::Middle << Square{5, 3} << false;
    QTest::newRow("middle on a visited square") << MouseButton::Middle << Square{3, 3} << false;
}

void TestMaxKnights::clickDuringWalk()
{
    QFETCH(MouseButton, button);
    QFETCH(Square, square);
    QFETCH(bool, accepted);

    Puzzle puzzle;
    walkOn(puzzle, 8, {{3, 3}, {4, 5}});
    const MaxState before(puzzle);
    ReportLog log(puzzle);

    const ClickOutcome outcome = puzzle.play(button, square);
    // A refused click must be silent as well as harmless: no square is reported and the board,
    // count and current square stay equal to the snapshot.
    if (!accepted) {
        QCOMPARE(outcome.Kind, OutcomeKind::Ignored);
        QCOMPARE(log.take(), Squares{});
        QVERIFY(MaxState(puzzle) == before);
        return;
    }
    QCOMPARE(outcome.Kind, OutcomeKind::Changed);
    QCOMPARE(log.take(), Squares{square});
    // Two squares were walked before, so the accepted one gets number 3.
    QCOMPARE(puzzle.cell(square), 3);
    QCOMPARE(puzzle.PlacedCount(), 3);
    QCOMPARE(currentSquare(puzzle), square);
}

// Both knight squares of the corner are used up on the way in, so the walk
// ends after four squares with 140 still empty.
// The last square, (1, 1), is left for the test to click.
static void boxInTheCorner(Puzzle &puzzle)
{
    // From (1, 1) a knight reaches only (3, 2) and (2, 3), which are moves 3 and 1 here.
    walkOn(puzzle, 12, {{2, 3}, {4, 4}, {3, 2}});
}

void TestMaxKnights::cornerBoxedInEndsEarly()
{
    Puzzle puzzle;
    boxInTheCorner(puzzle);
    QCOMPARE(puzzle.PlacedCount(), 3);

    const ClickOutcome outcome = leftClick(puzzle, {1, 1});
    // The click that leaves the knight without a free square is itself the one that reports the
    // end, with the number of squares walked as score.
    QCOMPARE(outcome.Kind, OutcomeKind::Finished);
    QCOMPARE(outcome.Score, 4);

    const MaxState ended(puzzle);
    ReportLog log(puzzle);
    // The end is reported once. Later left clicks on any of the 144 squares are ignored rather
    // than finishing the walk again.
    for (const Square &s : allSquares(12))
        QCOMPARE(leftClick(puzzle, s).Kind, OutcomeKind::Ignored);
    QCOMPARE(log.take(), Squares{});
    QVERIFY(MaxState(puzzle) == ended);
}

void TestMaxKnights::takeBackAfterTheEnd()
{
    Puzzle puzzle;
    boxInTheCorner(puzzle);
    QCOMPARE(leftClick(puzzle, {1, 1}).Kind, OutcomeKind::Finished);
    ReportLog log(puzzle);

    // (3, 2) is move 3 of 4, so moves 3 and 4 are both cleared and two remain.
    QCOMPARE(puzzle.PlayMaxPuzzle(MouseButton::Right, {3, 2}).Kind, OutcomeKind::Changed);
    QCOMPARE(log.take(), (Squares{{1, 1}, {3, 2}})); // board order, not move order
    QCOMPARE(puzzle.PlacedCount(), 2);
    QCOMPARE(currentSquare(puzzle), (Square{4, 4}));
    QCOMPARE(puzzle.cell(1, 1), 0);
    QCOMPARE(puzzle.cell(3, 2), 0);

    // (1, 1) is empty again, but it is three columns and three rows from the knight on (4, 4), so
    // it is still refused.
    QCOMPARE(leftClick(puzzle, {1, 1}).Kind, OutcomeKind::Ignored);
    // Changed and not Finished: with (1, 1) free again the knight on (3, 2) has somewhere to go.
    QCOMPARE(leftClick(puzzle, {3, 2}).Kind, OutcomeKind::Changed);
    QCOMPARE(puzzle.cell(3, 2), 3);
}

void TestMaxKnights::walkOfFifteenOnFourByFour()
{
    // The last square, (4, 4), leads only to (3, 2) and (2, 3), visited as moves 2 and 14. The one
    // empty square, (1, 4), is out of its reach.
    const Squares path{{1, 1}, {3, 2}, {1, 3}, {2, 1}, {4, 2}, {3, 4}, {2, 2}, {4, 1},
                       {3, 3}, {1, 2}, {2, 4}, {4, 3}, {3, 1}, {2, 3}, {4, 4}};
    Puzzle puzzle;
    puzzle.SetBoardSize(4);

    // Stops one short of the end, because the last click has a different outcome. A Finished
    // before that would mean the walk was ended too early.
    for (qsizetype i = 0; i + 1 < path.size(); ++i)
        QCOMPARE(leftClick(puzzle, path[i]).Kind, OutcomeKind::Changed);
    const ClickOutcome last = leftClick(puzzle, path.last());
    QCOMPARE(last.Kind, OutcomeKind::Finished);
    QCOMPARE(last.Score, 15);
    QCOMPARE(puzzle.cell(1, 4), 0);
}

void TestMaxKnights::noWalkCoversFourByFour()
{
    Puzzle puzzle;
    puzzle.SetBoardSize(4);
    int longest = 0;
    int bestScore = 0;

    // Starts on an empty board, so every square is tried as the first one and the search covers
    // all walks on 4x4.
    exploreWalks(puzzle, longest, bestScore);

    // A walk over the whole board would give 16 here.
    QCOMPARE(longest, 15);
    QCOMPARE(bestScore, 15);
    QVERIFY(boardIsAllZero(puzzle)); // every move was taken back again
    QCOMPARE(puzzle.PlacedCount(), 0);
}

void TestMaxKnights::fullTourScoresEverySquare_data()
{
    QTest::addColumn<int>("size");
    // Starts at 5 because the search above finds no walk over all 16 squares of 4x4.
    for (int n = 5; n <= MaxBoardSize; ++n)
        QTest::addRow("%dx%d", n, n) << n;
}

void TestMaxKnights::fullTourScoresEverySquare()
{
    QFETCH(int, size);
    const Squares tour = someFullTour(size);
    // Guards the tour before it is played. A repeated or unreachable square would then show up as
    // an ignored click in the loop below.
    QCOMPARE(tour.size(), size * size);

    Puzzle puzzle;
    puzzle.SetBoardSize(size);
    for (qsizetype i = 0; i + 1 < tour.size(); ++i)
        QCOMPARE(leftClick(puzzle, tour[i]).Kind, OutcomeKind::Changed);
    const ClickOutcome last = leftClick(puzzle, tour.last());
    QCOMPARE(last.Kind, OutcomeKind::Finished);
    QCOMPARE(last.Score, size * size);
    // Squares are numbered from 1 in the order walked, so tour[0] must hold 1 and the last square
    // size * size.
    for (qsizetype i = 0; i < tour.size(); ++i)
        QCOMPARE(puzzle.cell(tour[i]), i + 1);
}

void TestMaxKnights::takeBack_data()
{
    QTest::addColumn<Square>("square");
    QTest::addColumn<Squares>("reported");
    QTest::addColumn<Square>("current");
    QTest::addColumn<Square>("next");

    // The walk: (3, 3), (1, 2), (3, 1), (5, 2), (4, 4) on 5x5.
    QTest::newRow("from move 1 clears the walk column by column")
        << Square{3, 3} << Squares{{1, 2}, {3, 1}, {3, 3}, {4, 4}, {5, 2}} << Square{0, 0}
        << Square{5, 5};
    QTest::newRow("from the middle clears that move and every later one")
        << Square{3, 1} << Squares{{3, 1}, {4, 4}, {5, 2}} << Square{1, 2} << Square{3, 1};
    QTest::newRow("from the current square undoes one move")
        << Square{4, 4} << Squares{{4, 4}} << Square{5, 2} << Square{4, 4};
}

void TestMaxKnights::takeBack()
{
    QFETCH(Square, square);
    QFETCH(Squares, reported);
    QFETCH(Square, current);
    QFETCH(Square, next);

    const Squares walk{{3, 3}, {1, 2}, {3, 1}, {5, 2}, {4, 4}};
    Puzzle puzzle;
    walkOn(puzzle, 5, walk);
    // Read before the take-back, which sets the square to 0.
    const int from = puzzle.cell(square);
    ReportLog log(puzzle);

    QCOMPARE(puzzle.PlayMaxPuzzle(MouseButton::Right, {square.col, square.row}).Kind,
             OutcomeKind::Changed);
    QCOMPARE(log.take(), reported);
    QCOMPARE(puzzle.PlacedCount(), from - 1);
    QCOMPARE(currentSquare(puzzle), current);
    // Earlier moves keep their numbers and the rest are cleared. Taking back (3, 1), move 3,
    // leaves 1, 2, 0, 0, 0 along the walk.
    for (int k = 1; k <= walk.size(); ++k)
        QCOMPARE(puzzle.cell(walk[k - 1]), k < from ? k : 0);

    // The walk goes on from the new current square, or anywhere if none is left.
    QCOMPARE(leftClick(puzzle, next).Kind, OutcomeKind::Changed);
    // The number freed by the take-back is used again, so numbering has no gaps.
    QCOMPARE(puzzle.cell(next), from);
}

// Gives a main without an application object, as these tests need no event loop. The .moc include
// after it is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_APPLESS_MAIN(TestMaxKnights)
#include "tst_maxknights.moc"
