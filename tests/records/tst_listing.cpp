// The nine lines per puzzle that the records window shows.
#include "listing.h"

#include <QTest>

using namespace veltrane;

namespace {

// A table that holds best at (puzzle, size) and junk in the other puzzle's
// half, which must not reach this puzzle's lines.
RecordTable tableWith(PuzzleKind puzzle, int size, std::uint8_t best)
{
    RecordTable records;
    const PuzzleKind other = puzzle == MaxPuzzle ? MinPuzzle : MaxPuzzle;
    // 7 would show up as "7 Knights" or, on 4x4, "7 / 16", so a line read from the wrong half
    // cannot pass for "Not Solved".
    for (int s = MinBoardSize; s <= MaxBoardSize; ++s)
        records.at(other, s) = 7;
    records.at(puzzle, size) = best;
    return records;
}

void compareLines(const QStringList &lines, int size, const QString &expected)
{
    QCOMPARE(lines.size(), 9);
    for (int s = MinBoardSize; s <= MaxBoardSize; ++s) {
        const QString line = lines.at(s - MinBoardSize);
        QCOMPARE(line, s == size ? expected : QStringLiteral("Not Solved"));
    }
}

} // namespace

// Each test runs once per row of its _data function: the row's best goes into an otherwise empty
// half of a table, and the listing made from it is compared line by line.
class TestListing : public QObject
{
    Q_OBJECT

private slots:
    void maxMemoLines_data();
    void maxMemoLines();
    void minMemoLines_data();
    void minMemoLines();
};

void TestListing::maxMemoLines_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("best");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no record anywhere") << 8 << 0 << "Not Solved";
    QTest::newRow("15 of 16 on 4x4") << 4 << 15 << "15 / 16";
    QTest::newRow("one short on 12x12") << 12 << 143 << "143 / 144";
    // More than the board's 16 squares, yet neither cut down to 16 nor taken for solved.
    QTest::newRow("200 on 4x4 from the file is shown as it is") << 4 << 200 << "200 / 16";
    // The largest value, 12 * 12 = 144, still fits the std::uint8_t of a record.
    for (int size = MinBoardSize; size <= MaxBoardSize; ++size) {
        QTest::addRow("every square of %dx%d is solved", size, size)
            << size << size * size << "Solved!!!";
    }
}

void TestListing::maxMemoLines()
{
    QFETCH(int, size);
    QFETCH(int, best);
    QFETCH(QString, expected);

    compareLines(veltrane::maxMemoLines(tableWith(MaxPuzzle, size, std::uint8_t(best))), size,
                 expected);
}

void TestListing::minMemoLines_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("best");
    QTest::addColumn<QString>("expected");

    // 0 stands for no record, so it must not come out as "0 Knights".
    QTest::newRow("no record anywhere") << 8 << 0 << "Not Solved";
    QTest::newRow("12 knights") << 8 << 12 << "12 Knights";
    QTest::newRow("one knight stays plural") << 4 << 1 << "1 Knights";
    QTest::newRow("first line is 4x4") << 4 << 4 << "4 Knights";
    // 255 is the most a std::uint8_t holds and exceeds the 144 squares, so the listing must not
    // limit it to the board.
    QTest::newRow("last line is 12x12") << 12 << 255 << "255 Knights";
}

void TestListing::minMemoLines()
{
    QFETCH(int, size);
    QFETCH(int, best);
    QFETCH(QString, expected);

    compareLines(veltrane::minMemoLines(tableWith(MinPuzzle, size, std::uint8_t(best))), size,
                 expected);
}

// Needs no application object, as the tests only build tables and compare strings.
QTEST_APPLESS_MAIN(TestListing)
#include "tst_listing.moc"
