// Min Knights: placing and removing knights, threat marks and covering.
#include "enginetest.h"

#include <QTest>

#include <algorithm>

using namespace veltrane;

namespace {

void startMin(Puzzle &puzzle, int size)
{
    puzzle.SetBoardSize(std::uint8_t(size));
    // Needed because a new Puzzle plays Max Knights.
    puzzle.SelectPuzzle(MinPuzzle);
}

bool boardOrder(Square a, Square b)
{
    // Column first, then row. This is a strict ordering, as std::next_permutation requires of its
    // comparison.
    return std::pair(a.col, a.row) < std::pair(b.col, b.row);
}

} // namespace

// A cell holds 1 for a knight, 0 when free, or 2 for each knight threatening it. Since a
// threatened square takes no knight, the values never mix and an odd value other than 1 should not
// appear in these tests.
class TestMinKnights : public QObject
{
    Q_OBJECT

private slots:
    void placeAndRemoveReportInTableOrder_data();
    void placeAndRemoveReportInTableOrder();
    void threatenedSquareTakesNoKnight();
    void onlyLeftClicksCount();
    void coverFourByFourInAnyOrder_data();
    void coverFourByFourInAnyOrder();
    void removingFromCoveredBoardReopensIt();
    void squareHoldingSixteen();
    void doubleThreatCountsDown();
};

void TestMinKnights::placeAndRemoveReportInTableOrder_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Square>("square");
    QTest::addColumn<Squares>("threatened");

    // The threatened squares are listed in the order of the knight's offsets, top row to bottom
    // row and left to right: (-1, -2), (1, -2), (-2, -1), (2, -1), (-2, 1), (2, 1), (-1, 2), (1,
    // 2). Offsets that leave the board are skipped, so from (1, 1) only the sixth and eighth
    // remain, (3, 2) and (2, 3).
    QTest::newRow("corner of 4x4") << 4 << Square{1, 1} << Squares{{3, 2}, {2, 3}};
    QTest::newRow("middle of 12x12")
        << 12 << Square{6, 6}
        << Squares{{5, 4}, {7, 4}, {4, 5}, {8, 5}, {4, 7}, {8, 7}, {5, 8}, {7, 8}};
    QTest::newRow("top edge next to the corner of 12x12")
        << 12 << Square{2, 1} << Squares{{4, 2}, {1, 3}, {3, 3}};
    QTest::newRow("top-right corner of 12x12") << 12 << Square{12, 1} << Squares{{10, 2}, {11, 3}};
    QTest::newRow("bottom-left corner of 12x12")
        << 12 << Square{1, 12} << Squares{{2, 10}, {3, 11}};
    QTest::newRow("bottom-right corner of 12x12")
        << 12 << Square{12, 12} << Squares{{11, 10}, {10, 11}};
    // On 5x5 the offsets reaching column 6 or row 6 must drop out, leaving four of the eight.
    QTest::newRow("next to the far edge of 5x5")
        << 5 << Square{4, 4} << Squares{{3, 2}, {5, 2}, {2, 3}, {2, 5}};
}

void TestMinKnights::placeAndRemoveReportInTableOrder()
{
    QFETCH(int, size);
    QFETCH(Square, square);
    QFETCH(Squares, threatened);

    Puzzle puzzle;
    startMin(puzzle, size);
    ReportLog log(puzzle);
    // The clicked square is reported first, then the squares it threatens.
    const Squares expected = Squares{square} + threatened;

    QCOMPARE(leftClick(puzzle, square).Kind, OutcomeKind::Changed);
    QCOMPARE(log.take(), expected);
    QCOMPARE(puzzle.cell(square), 1);
    for (const Square &s : threatened)
        QCOMPARE(puzzle.cell(s), 2);
    QCOMPARE(puzzle.PlacedCount(), 1);
    // Min Knights has no current square, so placing a knight leaves both at 0.
    QCOMPARE(puzzle.CurCol(), 0);
    QCOMPARE(puzzle.CurRow(), 0);

    QCOMPARE(leftClick(puzzle, square).Kind, OutcomeKind::Changed);
    // take() empties the log, so this holds only the removal, which reports the same squares in
    // the same order as the placing.
    QCOMPARE(log.take(), expected);
    QVERIFY(boardIsAllZero(puzzle));
    QCOMPARE(puzzle.PlacedCount(), 0);
}

void TestMinKnights::threatenedSquareTakesNoKnight()
{
    Puzzle puzzle;
    startMin(puzzle, 4);
    leftClick(puzzle, {1, 1});
    const Puzzle::Cells before = puzzle.Board();
    ReportLog log(puzzle);

    // (3, 2) holds 2 from the knight on (1, 1), and that alone refuses the click.
    QCOMPARE(leftClick(puzzle, {3, 2}).Kind, OutcomeKind::Ignored);
    QCOMPARE(log.take(), Squares{});
    QVERIFY(puzzle.Board() == before);
    QCOMPARE(puzzle.PlacedCount(), 1);
}

// Right and middle clicks do nothing anywhere: on knights, on threatened
// squares and on free ones.
void TestMinKnights::onlyLeftClicksCount()
{
    Puzzle puzzle;
    startMin(puzzle, 6);
    // None of these three threatens another, so each is accepted and the board has knights,
    // threatened squares and free squares to press.
    for (const Square &s : Squares{{1, 1}, {3, 1}, {6, 6}})
        QCOMPARE(leftClick(puzzle, s).Kind, OutcomeKind::Changed);
    const Puzzle::Cells before = puzzle.Board();
    ReportLog log(puzzle);

    for (const MouseButton button : {MouseButton::Right, MouseButton::Middle})
        for (const Square &s : allSquares(6))
            QCOMPARE(puzzle.play(button, s).Kind, OutcomeKind::Ignored);
    QCOMPARE(log.take(), Squares{});
    QVERIFY(puzzle.Board() == before);
    QCOMPARE(puzzle.PlacedCount(), 3);
}

void TestMinKnights::coverFourByFourInAnyOrder_data()
{
    QTest::addColumn<Squares>("order");

    // Listed in board order, so the loop meets all 24 orders.
    Squares order{{1, 2}, {1, 3}, {2, 2}, {2, 3}};
    // The starting order is added before the first permutation. next_permutation returns false
    // once it wraps round to sorted order, so a list that did not start sorted would miss some
    // orders.
    do {
        QTest::newRow(qPrintable(squaresText(order))) << order;
    } while (std::next_permutation(order.begin(), order.end(), boardOrder));
}

void TestMinKnights::coverFourByFourInAnyOrder()
{
    QFETCH(Squares, order);

    Puzzle puzzle;
    startMin(puzzle, 4);
    // No two of these knights threaten each other, so the square of the one not yet placed is
    // still free and unthreatened. The board therefore cannot be covered before the fourth click,
    // whatever the order.
    for (qsizetype i = 0; i < 3; ++i)
        QCOMPARE(leftClick(puzzle, order[i]).Kind, OutcomeKind::Changed);
    const ClickOutcome last = leftClick(puzzle, order[3]);
    QCOMPARE(last.Kind, OutcomeKind::Finished);
    // The score is the number of knights, so here a lower score is the better one.
    QCOMPARE(last.Score, 4);
    QVERIFY(puzzle.IsBoardCovered());
}

void TestMinKnights::removingFromCoveredBoardReopensIt()
{
    Puzzle puzzle;
    startMin(puzzle, 4);
    for (const Square &s : Squares{{1, 2}, {1, 3}, {2, 2}, {2, 3}})
        leftClick(puzzle, s);
    QVERIFY(puzzle.IsBoardCovered());

    // Removing a knight from a covered board is an ordinary change, and its own square becomes
    // free and unthreatened.
    QCOMPARE(leftClick(puzzle, {2, 2}).Kind, OutcomeKind::Changed);
    QCOMPARE(puzzle.PlacedCount(), 3);
    QCOMPARE(puzzle.cell(2, 2), 0);

    const ClickOutcome again = leftClick(puzzle, {2, 2});
    QCOMPARE(again.Kind, OutcomeKind::Finished); // a covered board is judged again
    QCOMPARE(again.Score, 4);
}

void TestMinKnights::squareHoldingSixteen()
{
    Puzzle puzzle;
    startMin(puzzle, 5);
    // These are all eight squares a knight reaches from (3, 3). A knight move always changes the
    // parity of column plus row, and that sum is odd for all eight, so none threatens another.
    const Squares ring{{2, 1}, {4, 1}, {1, 2}, {5, 2}, {1, 4}, {5, 4}, {2, 5}, {4, 5}};
    // Never Finished, even after the eighth knight: (1, 1) can only be threatened from (3, 2) or
    // (2, 3), which are empty.
    for (const Square &s : ring)
        QCOMPARE(leftClick(puzzle, s).Kind, OutcomeKind::Changed);

    // Eight knights at 2 each. A cell type or a mask too narrow for 16 would break here.
    QCOMPARE(puzzle.cell(3, 3), 16);
    QCOMPARE(puzzle.PlacedCount(), 8);
    for (const Square &s : ring)
        QCOMPARE(puzzle.cell(s), 1);
    QCOMPARE(leftClick(puzzle, {3, 3}).Kind, OutcomeKind::Ignored);
}

void TestMinKnights::doubleThreatCountsDown()
{
    Puzzle puzzle;
    startMin(puzzle, 6);
    leftClick(puzzle, {1, 1});
    leftClick(puzzle, {3, 1});
    // Threatened by both knights, 2 + 2. Marks are added up rather than set, so that removing one
    // knight cannot clear the threat of the other.
    QCOMPARE(puzzle.cell(2, 3), 4);

    leftClick(puzzle, {1, 1});
    QCOMPARE(puzzle.cell(2, 3), 2);
    QCOMPARE(leftClick(puzzle, {2, 3}).Kind, OutcomeKind::Ignored); // still threatened

    // The last threat goes and the square falls to 0, like the rest of the board.
    leftClick(puzzle, {3, 1});
    QCOMPARE(puzzle.cell(2, 3), 0);
    QVERIFY(boardIsAllZero(puzzle));
}

QTEST_APPLESS_MAIN(TestMinKnights)
#include "tst_minknights.moc"
