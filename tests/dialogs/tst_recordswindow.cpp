// The records window reached through the Records command: nine lines per
// puzzle beside the fixed size column, refilled at every showing.

#include "dialogdriver.h"
#include "high.h"
#include "msg.h"

#include <QScrollBar>
#include <QTemporaryDir>

using namespace veltrane;

namespace {

QStringList linesOf(const QPlainTextEdit *memo)
{
    return memo->toPlainText().split(QLatin1Char('\n'));
}

QStringList notSolved()
{
    return QStringList(9, QStringLiteral("Not Solved"));
}

// What one showing of the window held.
struct RecordsShown
{
    QStringList max, min, maxSizes, minSizes;
    bool allLinesVisible = false;
    bool okHasFocus = false;
    bool opened = false; // shown modally, and no other window with it
};

} // namespace

class RecordsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsTheStoredRecords_data();
    void listsTheStoredRecords();
    void refillsAtEveryShowing();
    void showsWhatAnotherCopySaved();

private:
    RecordsShown showRecords(const std::function<void()> &whileOpen = {});
    TMainForm &form() { return m_game->form(); }
    THighDlg *highDlg() { return m_game->child<THighDlg>("HighDlg"); }

    std::unique_ptr<GameFixture> m_game;
};

// Each case plays in its own data directory, with its own records file.
void RecordsWindowTest::init()
{
    m_game = std::make_unique<GameFixture>();
    QVERIFY(m_game->isValid());
}

void RecordsWindowTest::cleanup()
{
    m_game.reset();
}

// Runs the Records command and reads the window while it is open.
RecordsShown RecordsWindowTest::showRecords(const std::function<void()> &whileOpen)
{
    RecordsShown shown;
    THighDlg *dlg = highDlg();
    WhenShown closer(dlg, [&] {
        shown.max = linesOf(child<QPlainTextEdit>(dlg, "MaxMemo"));
        shown.min = linesOf(child<QPlainTextEdit>(dlg, "MinMemo"));
        shown.maxSizes = linesOf(child<QPlainTextEdit>(dlg, "Memo1"));
        shown.minSizes = linesOf(child<QPlainTextEdit>(dlg, "Memo3"));
        // No scroll bars: a memo whose ninth line does not fit would hide it.
        shown.allLinesVisible = true;
        for (const char *name : {"Memo1", "MaxMemo", "Memo3", "MinMemo"})
            shown.allLinesVisible &=
                child<QPlainTextEdit>(dlg, name)->verticalScrollBar()->maximum() == 0;
        shown.okHasFocus = QApplication::focusWidget() == child<QPushButton>(dlg, "OKBtn");
        if (whileOpen)
            whileOpen();
        QTest::keyClick(dlg, Qt::Key_Return);
    });
    m_game->action("cmHigh")->trigger();
    shown.opened = closer.fired() && !closer.strayWindow() && !closer.leftOpen();
    return shown;
}

void RecordsWindowTest::listsTheStoredRecords_data()
{
    QTest::addColumn<QByteArray>("stored"); // empty: no file at start-up
    QTest::addColumn<QStringList>("maxLines");
    QTest::addColumn<QStringList>("minLines");

    QTest::newRow("no file: nothing solved") << QByteArray() << notSolved() << notSolved();

    QStringList max = notSolved();
    max[0] = QStringLiteral("15 / 16");
    max[1] = QStringLiteral("Solved!!!");
    max[4] = QStringLiteral("63 / 64");
    max[8] = QStringLiteral("Solved!!!");
    QStringList min = notSolved();
    min[0] = QStringLiteral("4 Knights");
    min[1] = QStringLiteral("1 Knights");
    min[4] = QStringLiteral("14 Knights");
    min[8] = QStringLiteral("255 Knights");
    QTest::newRow("records from the file, one per size")
        << recordBytes({{0, 15}, {1, 25}, {4, 63}, {8, 144}, {9, 4}, {10, 1}, {13, 14}, {17, 255}})
        << max << min;

    QStringList over = notSolved();
    over[0] = QStringLiteral("200 / 16");
    QTest::newRow("more than the board holds is shown as it is")
        << recordBytes({{0, 200}}) << over << notSolved();
}

void RecordsWindowTest::listsTheStoredRecords()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, maxLines);
    QFETCH(QStringList, minLines);

    if (!stored.isEmpty())
        QVERIFY(m_game->writeRecords(stored));
    QVERIFY(m_game->start());
    const RecordsShown shown = showRecords();

    QVERIFY(shown.opened);
    QCOMPARE(shown.max, maxLines);
    QCOMPARE(shown.min, minLines);
    const QStringList sizes = {"4.", "5.", "6.", "7.", "8.", "9.", "10.", "11.", "12."};
    QCOMPARE(shown.maxSizes, sizes);
    QCOMPARE(shown.minSizes, sizes);
    QVERIFY(shown.allLinesVisible);
    QVERIFY(shown.okHasFocus);
}

// A record set during the run shows at the next showing; showing again gives
// the same nine lines, not eighteen; OK has the focus each time, wherever the
// player left it.
void RecordsWindowTest::refillsAtEveryShowing()
{
    QVERIFY(m_game->start());
    const RecordsShown before =
        showRecords([this] { child<QPlainTextEdit>(highDlg(), "MaxMemo")->setFocus(); });
    QVERIFY(before.opened);
    QCOMPARE(before.max, notSolved());

    WhenShown closeResult(m_game->child<TResultDlg>("ResultDlg"), [this] {
        child<QPushButton>(m_game->child<TResultDlg>("ResultDlg"), "BitBtn1")->click();
    });
    m_game->choose(MaxPuzzle, 4);
    m_game->play(LongWalk4);
    QVERIFY(closeResult.fired());

    const RecordsShown after = showRecords();
    QVERIFY(after.opened);
    QStringList expected = notSolved();
    expected[0] = QStringLiteral("15 / 16");
    QCOMPARE(after.max, expected);
    QCOMPARE(after.min, notSolved());
    QVERIFY(after.okHasFocus);

    const RecordsShown again = showRecords();
    QVERIFY(again.opened);
    QCOMPARE(again.max, expected);
    QCOMPARE(again.min, notSolved());
}

// Another copy of the game, running at the same time, saves a 5x5 tour
// after this one has started: the window lists it, and keeps this copy's
// own records.
void RecordsWindowTest::showsWhatAnotherCopySaved()
{
    QVERIFY(m_game->writeRecords(recordBytes({{0, 15}})));
    QVERIFY(m_game->start());
    QVERIFY(m_game->writeRecords(recordBytes({{1, 25}}))); // the other copy's save

    const RecordsShown shown = showRecords();
    QVERIFY(shown.opened);
    QStringList expected = notSolved();
    expected[0] = QStringLiteral("15 / 16");
    expected[1] = QStringLiteral("Solved!!!");
    QCOMPARE(shown.max, expected);
}

QTEST_MAIN(RecordsWindowTest)
#include "tst_recordswindow.moc"
