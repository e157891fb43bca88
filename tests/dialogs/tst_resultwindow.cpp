// The result window at the end of both puzzles, reached by playing on the
// board: its two lines, the record it keeps and the byte of the file that
// changes.

#include "dialogdriver.h"
#include "high.h"
#include "msg.h"

#include <QTemporaryDir>

using namespace veltrane;

namespace {

// Compares the width of the text on one line, in the label's own font, with the label's whole
// width. An equal width still fits.
bool fitsItsLabel(const QLabel *label)
{
    return label->fontMetrics().horizontalAdvance(label->text()) <= label->width();
}

// Both verdicts are compared whole with the text of Label2, so punctuation and capitals count.
const QString NewRecord = QStringLiteral("This is a NEW High Score!");
const QString Tied = QStringLiteral("You tied your previous High Score!");

// Every byte set, so a write to the wrong one shows.
QByteArray filledRecords(int index, int value)
{
    QByteArray bytes(RecordCount, '\0');
    // Byte i holds 30 + i, so byte 1 starts as 31 and byte 10 as 40, and no two neighbours are
    // alike.
    for (int i = 0; i < RecordCount; ++i)
        bytes[i] = char(30 + i);
    // The byte under test is set last, over its filler: filledRecords(1, 0) and filledRecords(1,
    // 4) differ in byte 1 alone.
    bytes[index] = char(value);
    return bytes;
}

} // namespace

// The table-driven verdicts() judges one finish per row against a stored file. The other two cases
// finish twice in one run, which shows whether the second finish is measured against the record
// the first one set.
class ResultWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() by name around every test function and every data row, so
    // no row sees the records of the one before.
    void init();
    void cleanup();

    void verdicts_data();
    void verdicts();
    void laterFinishIsJudgedAgainstTheNewRecord();
    void failedSaveStillKeepsTheNewRecord();

private:
    TMainForm &form() { return m_game->form(); }
    TResultDlg *resultDlg() { return m_game->child<TResultDlg>("ResultDlg"); }

    // Set by init() and released by cleanup(). form() and resultDlg() dereference it without a
    // check, so they may be used only between the two.
    std::unique_ptr<GameFixture> m_game;
};

// Each case plays in its own data directory, with its own records file.
void ResultWindowTest::init()
{
    m_game = std::make_unique<GameFixture>();
    QVERIFY(m_game->isValid());
}

void ResultWindowTest::cleanup()
{
    m_game.reset();
}

void ResultWindowTest::verdicts_data()
{
    // Column names and types must match the QFETCH lines in verdicts(). The puzzle travels as an
    // int and is cast back to PuzzleKind there.
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<int>("size");
    QTest::addColumn<Squares>("squares");
    QTest::addColumn<QByteArray>("stored"); // empty: no file at start-up
    QTest::addColumn<QString>("scoreLine");
    QTest::addColumn<QString>("verdictLine");
    QTest::addColumn<QByteArray>("fileAfter");

    const QString made15 = QStringLiteral("You made 15 moves with your Knight!");
    const QString placed4 = QStringLiteral("You placed 4 Knights on the Chessboard");
    // Ten squares, the first coordinate 1 or 4 and the second running from 1 to 5. The expected 10
    // Knights and the stored value 10 come from this count.
    const Squares cover5 = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
                            {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}};

    QTest::newRow("max: first walk on a new machine is a record")
        << int(MaxPuzzle) << 4 << LongWalk4 << QByteArray() << made15 << NewRecord
        << recordBytes({{0, 15}});
    QTest::newRow("max: longer walk beats the record")
        << int(MaxPuzzle) << 4 << LongWalk4 << recordBytes({{0, 4}}) << made15 << NewRecord
        << recordBytes({{0, 15}});
    // The stored and the expected bytes are the same, which makes verdicts() also demand that the
    // file's time has not moved.
    QTest::newRow("max: equal walk ties and writes nothing")
        << int(MaxPuzzle) << 4 << LongWalk4 << recordBytes({{0, 15}}) << made15 << Tied
        << recordBytes({{0, 15}});
    QTest::newRow("max: shorter walk names the record")
        << int(MaxPuzzle) << 4 << ShortWalk4 << recordBytes({{0, 15}})
        << QStringLiteral("You made 4 moves with your Knight!")
        << QStringLiteral("This isn't a new record. High Score is 15.") << recordBytes({{0, 15}});
    // A 4x4 board has only 16 squares, yet the stored 200 must be taken as it is: 15 is less than
    // 200, so it is no record and the file stays.
    QTest::newRow("max: 200 on 4x4 can never be beaten")
        << int(MaxPuzzle) << 4 << LongWalk4 << recordBytes({{0, 200}}) << made15
        << QStringLiteral("This isn't a new record. High Score is 200.") << recordBytes({{0, 200}});
    // The longest walks take the first bytes, one per size from 4x4 on: size 5 gives 5 - 4 = 1.
    QTest::newRow("max: 5x5 record goes to byte 1")
        << int(MaxPuzzle) << 5 << Squares{{2, 3}, {4, 2}, {3, 4}, {1, 5}} << filledRecords(1, 0)
        << QStringLiteral("You made 4 moves with your Knight!") << NewRecord << filledRecords(1, 4);

    // Fewer is better here, so comparing 4 with 0 alone would call it worse. A stored 0 has to
    // count as no record.
    QTest::newRow("min: no record yet (0) is beaten by any cover")
        << int(MinPuzzle) << 4 << Cover4 << recordBytes({{9, 0}}) << placed4 << NewRecord
        << recordBytes({{9, 4}});
    QTest::newRow("min: fewer knights beat the record")
        << int(MinPuzzle) << 4 << Cover4 << recordBytes({{9, 8}}) << placed4 << NewRecord
        << recordBytes({{9, 4}});
    QTest::newRow("min: as many knights tie")
        << int(MinPuzzle) << 4 << Cover4 << recordBytes({{9, 4}}) << placed4 << Tied
        << recordBytes({{9, 4}});
    // The wording differs between the puzzles: "Best Score" here, "High Score" for the longest
    // walk.
    QTest::newRow("min: more knights name the best score")
        << int(MinPuzzle) << 4 << Cover4 << recordBytes({{9, 3}}) << placed4
        << QStringLiteral("This isn't a new record. Best Score is 3.") << recordBytes({{9, 3}});
    // The cover records follow the nine walk records: size 5 gives 9 + (5 - 4) = 10.
    QTest::newRow("min: 5x5 record goes to byte 10")
        << int(MinPuzzle) << 5 << cover5 << filledRecords(10, 0)
        << QStringLiteral("You placed 10 Knights on the Chessboard") << NewRecord
        << filledRecords(10, 10);
}

void ResultWindowTest::verdicts()
{
    QFETCH(int, puzzle);
    QFETCH(int, size);
    QFETCH(Squares, squares);
    QFETCH(QByteArray, stored);
    QFETCH(QString, scoreLine);
    QFETCH(QString, verdictLine);
    QFETCH(QByteArray, fileAfter);

    if (!stored.isEmpty())
        QVERIFY(m_game->writeRecords(stored));
    QVERIFY(m_game->start());
    m_game->choose(PuzzleKind(puzzle), size);

    QString line1, line2;
    bool linesFit = false;
    QByteArray fileWhileShown;
    TResultDlg *dlg = resultDlg();
    // Must be in place before play(), because the finishing square opens the window while play()
    // is still running. The handler reads everything first and closes the window last.
    WhenShown closer(dlg, [&] {
        line1 = child<QLabel>(dlg, "Label1")->text();
        line2 = child<QLabel>(dlg, "Label2")->text();
        linesFit = fitsItsLabel(child<QLabel>(dlg, "Label1")) &&
                   fitsItsLabel(child<QLabel>(dlg, "Label2"));
        fileWhileShown = m_game->readRecords();
        QTest::mouseClick(child<QPushButton>(dlg, "BitBtn1"), Qt::LeftButton);
    });
    m_game->play(squares);

    // Checked first: had the window not opened, the lines below would be compared with empty
    // strings.
    QVERIFY(closer.fired());
    QVERIFY(!closer.strayWindow());
    QCOMPARE(line1, scoreLine);
    QCOMPARE(line2, verdictLine);
    QVERIFY2(linesFit, "a result line is wider than its label");
    // A new record is on disk before the window opens, not after it closes.
    QCOMPARE(fileWhileShown, fileAfter);
    QCOMPARE(m_game->readRecords(), fileAfter);
    // Equal bytes cannot tell an untouched file from one rewritten with the same content, but its
    // modification time can. A stored 15 that stays 15 must keep the old time, while 4 becoming 15
    // must change it. Without a file at start-up there is no old time to compare.
    if (!stored.isEmpty()) {
        const bool unchanged = fileAfter == stored;
        QCOMPARE(QFileInfo(m_game->recordsPath()).lastModified() == oldFileTime(), unchanged);
    }
    QVERIFY(!closer.leftOpen());
    QCOMPARE(int(form().puzzle().PlacedCount()), squares.size()); // the finished board stays
}

// Taking one knight off and putting it back finishes the board again; the
// record that the first finish stored is the one it is measured against. The
// window opens centred the first time and where it was left the second.
void ResultWindowTest::laterFinishIsJudgedAgainstTheNewRecord()
{
    QVERIFY(m_game->start());
    m_game->choose(MinPuzzle, 4);
    TResultDlg *dlg = resultDlg();
    const QPoint leftAt(40, 50);

    QString first;
    QPoint firstPlace, expectedFirstPlace;
    WhenShown closeFirst(dlg, [&] {
        first = child<QLabel>(dlg, "Label2")->text();
        firstPlace = dlg->frameGeometry().topLeft();
        // Worked out while the window is open, and before the move below changes its place.
        expectedFirstPlace = centredFramePosition(dlg);
        dlg->move(leftAt);
        QTest::keyClick(dlg, Qt::Key_Return);
    });
    m_game->play(Cover4);
    QVERIFY(closeFirst.fired());
    QCOMPARE(first, NewRecord);
    // The distances in x and y are added, so one pixel of rounding in each direction still passes.
    QVERIFY2((firstPlace - expectedFirstPlace).manhattanLength() <= 2,
             qPrintable(QStringLiteral("opened at %1,%2 instead of %3,%4")
                            .arg(firstPlace.x())
                            .arg(firstPlace.y())
                            .arg(expectedFirstPlace.x())
                            .arg(expectedFirstPlace.y())));

    QString second;
    QPoint secondPlace;
    WhenShown closeSecond(dlg, [&] {
        second = child<QLabel>(dlg, "Label2")->text();
        // For a window, pos() includes the frame just as move() does, so it can be compared
        // directly with leftAt.
        secondPlace = dlg->pos();
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    m_game->play({{2, 3}, {2, 3}}); // off, and on again
    QVERIFY(closeSecond.fired());
    QVERIFY(!closeSecond.strayWindow());
    QVERIFY(!closeFirst.leftOpen() && !closeSecond.leftOpen());
    // Four knights meet the four just stored. Measured against the empty start-up record, this
    // would be a new record again.
    QCOMPARE(second, Tied);
    QCOMPARE(secondPlace, leftAt);
    QCOMPARE(m_game->readRecords(), recordBytes({{9, 4}}));
}

// A directory where the records file belongs makes every save fail. The
// record still counts for the rest of the run and the records window shows it.
void ResultWindowTest::failedSaveStillKeepsTheNewRecord()
{
    // Done before start(), so the game finds no readable records and the first walk counts as a
    // record.
    QVERIFY(QDir().mkpath(m_game->recordsPath()));
    QVERIFY(m_game->start());
    m_game->choose(MaxPuzzle, 4);

    QStringList verdicts;
    // Used for both finishes; the verdicts are appended in the order in which the windows open.
    auto closeResult = [&] {
        verdicts << child<QLabel>(resultDlg(), "Label2")->text();
        child<QPushButton>(resultDlg(), "BitBtn1")->click();
    };
    {
        WhenShown closer(resultDlg(), closeResult);
        m_game->play(LongWalk4);
        QVERIFY(closer.fired());
    }

    QString firstLine;
    THighDlg *high = m_game->child<THighDlg>("HighDlg");
    WhenShown closeRecords(high, [&] {
        // The first line belongs to the 4x4 board.
        firstLine =
            child<QPlainTextEdit>(high, "MaxMemo")->toPlainText().section(QLatin1Char('\n'), 0, 0);
        child<QPushButton>(high, "OKBtn")->click();
    });
    m_game->action("cmHigh")->trigger();
    QVERIFY(closeRecords.fired());

    {
        WhenShown closer(resultDlg(), closeResult);
        // The finished walk is still on the board, so it is cleared before the same walk is played
        // again.
        m_game->action("cmClear")->trigger();
        m_game->play(LongWalk4);
        QVERIFY(closer.fired());
    }

    // The second walk ties only if the 15 was kept in memory, since nothing could be saved.
    QCOMPARE(verdicts, QStringList({NewRecord, Tied}));
    QCOMPARE(firstLine, QStringLiteral("15 / 16"));
    // The failed saves must not have replaced the directory with a file.
    QVERIFY(QFileInfo(m_game->recordsPath()).isDir());
}

QTEST_MAIN(ResultWindowTest)
#include "tst_resultwindow.moc"
