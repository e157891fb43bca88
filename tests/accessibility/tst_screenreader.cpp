// The game played by keys alone with a real screen reader listening, in
// English (tests/accessibility/screenreaderfixture.h has how: Orca on a
// private desktop, keys through xdotool, its speech read from its debug log).
//
// Each step waits for the line it expects, then checks that Orca said
// nothing else for that key (its echo of the key's own name aside). The
// figures a player cares about, keystrokes per move and the time from a key
// to Orca's speech (from the times Orca writes in its log), are printed.
//
// Two whole 8x8 puzzles are played by ear alone: the test learns the
// squares the knight can go to, and the squares left to cover, only from
// what Orca says.

#include "screenreaderfixture.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>

namespace {

QString place(Square s)
{
    return QStringLiteral("column %1, row %2").arg(s.col).arg(s.row);
}

// What a puzzle's presses are heard as, and when the player expects the
// result window: worked out as a player would, from the squares played.
struct PuzzleSpeech
{
    // The announcement of the k-th accepted press, on square s.
    std::function<QRegularExpression(int, Square)> accepted;
    // The announcement of the press that ends the puzzle, the k-th on s.
    std::function<QRegularExpression(int, Square)> last;
    QRegularExpression result; // the result window's score line
    std::function<bool(const Squares &)> finished;
};

// Any cell of the board as Orca reads it, "column 3, row 5, empty.".
const QRegularExpression AnyCell(QStringLiteral("^column (\\d+), row (\\d+), "));

const PuzzleSpeech MaxSpeech{
    [](int k, Square s) { return exactly(QStringLiteral("Move %1, %2.").arg(k).arg(place(s))); },
    [](int k, Square s) {
        return QRegularExpression(
            QLatin1Char('^') +
            QRegularExpression::escape(QStringLiteral("Move %1, %2. ").arg(k).arg(place(s))) +
            QStringLiteral("(No move left|Solved: all \\d+ squares visited)\\.$"));
    },
    QRegularExpression(QStringLiteral("You made \\d+ moves with your Knight!")),
    [](const Squares &walk) {
        const Squares next = knightSquares(walk.last());
        return std::all_of(next.begin(), next.end(), [&](Square s) { return walk.contains(s); });
    }};

const PuzzleSpeech MinSpeech{
    [](int, Square s) {
        return QRegularExpression(
            QLatin1Char('^') +
            QRegularExpression::escape(QStringLiteral("Knight placed, %1. ").arg(place(s))) +
            QStringLiteral("(\\d+ squares?|No square) left to cover\\.$"));
    },
    [](int k, Square s) {
        return exactly(
            QStringLiteral("Knight placed, %1. No square left to cover. Solved with %2 knights.")
                .arg(place(s))
                .arg(k));
    },
    QRegularExpression(QStringLiteral("You placed \\d+ Knights on the Chessboard")),
    [](const Squares &knights) {
        Squares covered = knights;
        for (const Square k : knights)
            covered += knightSquares(k);
        for (int c = 1; c <= 5; ++c)
            for (int r = 1; r <= 5; ++r)
                if (!covered.contains(Square{c, r}))
                    return false;
        return true;
    }};

// "no onward move", "1 onward move", "5 onward moves" as a number.
int onwardCount(const QRegularExpressionMatch &m, int group)
{
    const QString words = m.captured(group);
    if (words == QLatin1String("no onward move"))
        return 0;
    return words.section(QLatin1Char(' '), 0, 0).toInt();
}

// The squares M numbered, in its order, and for Max Knights their onward moves.
struct Candidates
{
    Squares squares;
    QList<int> onward;
};

Candidates heardCandidates(const QString &said)
{
    static const QRegularExpression item(QStringLiteral(
        "(\\d+): column (\\d+), row (\\d+)(?:, (no onward move|\\d+ onward moves?))?\\."));
    Candidates heard;
    for (auto it = item.globalMatch(said); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).toInt() != heard.squares.size() + 1)
            return {}; // numbered out of turn
        heard.squares << Square{m.captured(2).toInt(), m.captured(3).toInt()};
        heard.onward << (m.capturedLength(4) > 0 ? onwardCount(m, 4) : -1);
    }
    return heard;
}

// An 8x8 board's squares as bits, square (c, r) at bit (r - 1) * 8 + c - 1.
using Bits = std::uint64_t;

Bits bitOf(Square s)
{
    return Bits(1) << ((s.row - 1) * 8 + s.col - 1);
}

// What a knight on s covers: its square and its knight squares.
Bits coveredBy(Square s)
{
    Bits bits = bitOf(s);
    for (const Square t : knightSquares(s, 8))
        bits |= bitOf(t);
    return bits;
}

// At most `limit` knights that cover every square of `uncovered`, each
// placed on a square of it (no other is free of threats), found from the
// rules of the knight alone: a search over the knights that could cover the
// first uncovered square, row by row.
std::optional<Squares> coverOf(Bits uncovered, int limit)
{
    if (uncovered == 0)
        return Squares{};
    if (limit == 0 || std::popcount(uncovered) > 9 * limit)
        return std::nullopt;
    const int first = std::countr_zero(uncovered);
    const Square s{first % 8 + 1, first / 8 + 1};
    Squares options{s};
    for (const Square t : knightSquares(s, 8))
        if (uncovered & bitOf(t))
            options << t;
    for (const Square knight : options)
        if (auto rest = coverOf(uncovered & ~coveredBy(knight), limit - 1)) {
            rest->prepend(knight);
            return rest;
        }
    return std::nullopt;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? -1 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

class ScreenReaderTest : public ScreenReaderFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startSaysTheBoardAndTheCursorCell();
    void aMoveARefusalAndATakeBackAreOneLineEach();
    void maxWalkToItsEndByNAndSpace();
    void maxWalkToItsEndByArrows();
    void minCoverByNAndSpace();
    void minCoverByArrows();
    void aNewBoardIsToldOnce_data();
    void aNewBoardIsToldOnce();
    void aClickSaysItsSentenceOnce_data();
    void aClickSaysItsSentenceOnce();
    void aMiddleClickIsNotHeard();
    void aClosedWindowSaysWhereTheFocusIs_data();
    void aClosedWindowSaysWhereTheFocusIs();
    void menusLeftByKeysGiveTheBoardBack_data();
    void menusLeftByKeysGiveTheBoardBack();
    void aFastDigitAndSpaceAreHeardOnce();
    void maxTourOnEightByEightByEar();
    void minCoverOnEightByEightByEar();
    void keyToSpeechTimes();

private:
    QString placeName(Square square) const override { return place(square); }
    // Clicks a square with a mouse button (1 left, 2 middle, 3 right).
    void click(Square square, int button);
    // The fixture's Where Am I, which says the cell's role too.
    QStringList settle(int from);
    void chooseFromMenu(const QList<Key> &keys, const QString &cursorCell, const QString &newBoard);
    void clearBoard(const QString &newBoard);
    void backToTheFirstSquare();
    void playByN(const PuzzleSpeech &speech, Squares &played, int &keys);
    void playByArrows(const PuzzleSpeech &speech, const Squares &squares, int &keys);
    void pressTheLastSquare(const QRegularExpression &sentence, const QRegularExpression &result);

    QList<Square> m_maxWalk;
    QList<Square> m_minCover;
};

void ScreenReaderTest::initTestCase()
{
    startOrca(QRegularExpression(QStringLiteral("^Screen reader on")));
    QVERIFY(!QTest::currentTestFailed());
    const int before = startGame();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY2(m_log->waitFor(before, exactly(QStringLiteral("column 1, row 1, empty."))),
             qPrintable(m_log->spokenFrom(before).join(QLatin1String(" | "))));
    QVERIFY2(m_log->waitFor(before, exactly(QStringLiteral("Max Knights, 8 by 8."))),
             qPrintable(m_log->spokenFrom(before).join(QLatin1String(" | "))));
}

void ScreenReaderTest::cleanupTestCase()
{
    stopGameAndOrca();
}

void ScreenReaderTest::init()
{
    beginFunction();
}

void ScreenReaderTest::cleanup()
{
    reportFailure();
}

// The board lies 8 pixels in from the window's left and bottom edges, below
// the menu bar; its side comes from the window's title, "(5x5)".
void ScreenReaderTest::click(Square square, int button)
{
    const auto ask = [](const QStringList &args) { return xdotool(args).value_or(QString()); };
    const QString window =
        ask({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
             QStringLiteral("^The Veltrane Problem \\(")})
            .section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(!window.isEmpty(), "the game's window was not found");
    static const QRegularExpression side(QStringLiteral("\\((\\d+)x"));
    const int n = side.match(ask({QStringLiteral("getwindowname"), window})).captured(1).toInt();
    static const QRegularExpression height(QStringLiteral("HEIGHT=(\\d+)"));
    const int h =
        height.match(ask({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}))
            .captured(1)
            .toInt();
    QVERIFY2(n > 0 && h > n * 48, "the game's window has no board");
    const int x = 8 + (square.col - 1) * 48 + 24;
    const int y = h - 8 - n * 48 + (square.row - 1) * 48 + 24;
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                     QString::number(x), QString::number(y), QStringLiteral("click"),
                     QString::number(button)}));
}

QStringList ScreenReaderTest::settle(int from)
{
    // "layered pane.", "table cell.", then the cell itself.
    const int asked = m_log->size();
    const QStringList said = ScreenReaderFixture::settle(from, AnyCell);
    if (!m_log->spokenFrom(asked).contains(QStringLiteral("table cell.")))
        QTest::qFail(qPrintable(QStringLiteral("Where Am I did not say the table cell: %1")
                                    .arg(joined(m_log->spokenFrom(asked)))),
                     __FILE__, __LINE__);
    return said;
}

// The first thing heard is the window; the board then has the focus, and
// its cursor cell is heard, then the puzzle and its size. The board's size
// is its name's, not a table's count of rows and columns.
void ScreenReaderTest::startSaysTheBoardAndTheCursorCell()
{
    const QStringList spoken = m_log->spokenFrom(0);
    QVERIFY2(spoken.contains(QStringLiteral("The Veltrane Problem (8x8) frame.")),
             qPrintable(joined(spoken)));
    const qsizetype board =
        spoken.indexOf(QRegularExpression(QStringLiteral("^Chessboard, 8 by 8\\.?$")));
    QVERIFY2(board >= 0, qPrintable(joined(spoken)));
    QCOMPARE(spoken.mid(board + 1), (QStringList{QStringLiteral("column 1, row 1, empty."),
                                                 QStringLiteral("Max Knights, 8 by 8.")}));
    QVERIFY2(std::none_of(spoken.begin(), spoken.end(),
                          [](const QString &line) { return line.startsWith("table with"); }),
             qPrintable(joined(spoken)));
    qInfo("start: %s", qPrintable(spoken.mid(board).join(QLatin1String(" | "))));

    // Where Am I gives the column and the row of the cursor's square.
    const QStringList where = settle(m_log->size());
    QVERIFY2(where.contains(QStringLiteral("column 1, row 1, empty.")), qPrintable(joined(where)));
    QVERIFY2(std::none_of(where.begin(), where.end(),
                          [](const QString &line) { return line.contains(" of "); }),
             qPrintable(joined(where)));
    qInfo("Where Am I: %s", qPrintable(joined(where)));
}

// Alt+P, then the menu's keys; the board has the keys again afterwards and
// Orca says the cursor cell, then the new board. A player hears both before
// going on, and so does the test: a key sent sooner would hear them too.
void ScreenReaderTest::chooseFromMenu(const QList<Key> &keys, const QString &cursorCell,
                                      const QString &newBoard)
{
    press({"alt+p", "p"}, QStringLiteral("Max Knights Problem checked."));
    for (qsizetype i = 0; i + 1 < keys.size(); ++i)
        press(keys[i], QRegularExpression(QStringLiteral(".")));
    const int from = m_log->size();
    press(keys.last(), cursorCell);
    QVERIFY2(m_log->waitFor(from, exactly(newBoard)), qPrintable(joined(m_log->spokenFrom(from))));
}

// F2: the cursor's cell of the new board is heard, then the new board.
void ScreenReaderTest::clearBoard(const QString &newBoard)
{
    const int from = m_log->size();
    press(F2, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(place(m_cursor))));
    QVERIFY2(m_log->waitFor(from, exactly(newBoard)), qPrintable(joined(m_log->spokenFrom(from))));
}

void ScreenReaderTest::backToTheFirstSquare()
{
    press(Home, QRegularExpression(QStringLiteral("^column 1, row 1, ")));
    m_cursor = {1, 1};
}

void ScreenReaderTest::aMoveARefusalAndATakeBackAreOneLineEach()
{
    chooseFromMenu({{"c", "c"}, Right, {"5", "5"}}, QStringLiteral("column 1, row 1, empty."),
                   QStringLiteral("Max Knights, 5 by 5."));

    const QStringList move = press(Space, QStringLiteral("Move 1, column 1, row 1."));
    QCOMPARE(move, QStringList{QStringLiteral("Move 1, column 1, row 1.")});
    const QStringList step = press(KeyN, QStringLiteral("column 3, row 2, empty, 5 onward moves."));
    QCOMPARE(step, QStringList{QStringLiteral("column 3, row 2, empty, 5 onward moves.")});
    press(Space, QStringLiteral("Move 2, column 3, row 2."));
    press(Left, QStringLiteral("column 2, row 2, empty."));
    const QStringList refusal = press(Space, QStringLiteral("Not a knight move."));
    QCOMPARE(refusal, QStringList{QStringLiteral("Not a knight move.")});
    const QStringList visited = press(Home, QStringLiteral("column 3, row 2, move 2."));
    QCOMPARE(press(Space, QStringLiteral("Already visited.")),
             QStringList{QStringLiteral("Already visited.")});
    const QStringList takeBack =
        press(BackSpace, QStringLiteral("Taken back to move 1, knight on column 1, row 1."));
    QCOMPARE(takeBack,
             QStringList{QStringLiteral("Taken back to move 1, knight on column 1, row 1.")});
    qInfo("a move: %s", qPrintable(move.join(QLatin1String(" | "))));
    qInfo("a step by N: %s", qPrintable(step.join(QLatin1String(" | "))));
    qInfo("a refusal: %s", qPrintable(refusal.join(QLatin1String(" | "))));
    qInfo("a take-back: %s", qPrintable(takeBack.join(QLatin1String(" | "))));

    // F2 empties the board, and the cursor cell of the new board is heard.
    m_cursor = {3, 2};
    clearBoard(QStringLiteral("Max Knights, 5 by 5."));
    backToTheFirstSquare();
}

// The last press: its announcement first, then the result window with
// its score line; Enter closes it and the board's cursor cell is heard again,
// with the puzzle and its size.
void ScreenReaderTest::pressTheLastSquare(const QRegularExpression &sentence,
                                          const QRegularExpression &result)
{
    const int from = m_log->size();
    press(Space, sentence);
    QVERIFY2(m_log->waitFor(from, result), qPrintable(joined(m_log->spokenFrom(from))));
    const QStringList said = m_log->spokenFrom(from);
    QVERIFY2(sentence.match(said.first()).hasMatch(), qPrintable(joined(said)));
    qInfo("the last press and the result window: %s", qPrintable(joined(said)));
    // The window's close gives the board the keyboard again: Orca says the
    // window, the board and the cell, and the last move is old news.
    const int closing = m_log->size();
    press(Return,
          QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(place(m_cursor))));
    QVERIFY2(m_log->waitFor(closing, QRegularExpression(QStringLiteral("^(Max|Min) Knights, "))),
             qPrintable(joined(m_log->spokenFrom(closing))));
    const QStringList afterwards = settle(closing);
    QVERIFY2(std::none_of(afterwards.begin(), afterwards.end(),
                          [&](const QString &line) { return sentence.match(line).hasMatch(); }),
             qPrintable(joined(afterwards)));
}

// Space on the cursor's square, then N and Space until the result window:
// N goes to the next square where a press does something. Every key is
// heard as one line.
void ScreenReaderTest::playByN(const PuzzleSpeech &speech, Squares &played, int &keys)
{
    static const QRegularExpression cell(
        QStringLiteral("^column (\\d+), row (\\d+), empty(, .* onward moves?)?\\.$"));
    keys = 0;
    played = {m_cursor};
    while (!QTest::currentTestFailed()) {
        ++keys;
        if (speech.finished(played)) {
            pressTheLastSquare(speech.last(int(played.size()), m_cursor), speech.result);
            return;
        }
        const QStringList said = press(Space, speech.accepted(int(played.size()), m_cursor));
        QVERIFY2(said.size() == 1, qPrintable(said.join(QLatin1String(" | "))));
        const QStringList step = press(KeyN, cell);
        QVERIFY2(step.size() == 1, qPrintable(step.join(QLatin1String(" | "))));
        ++keys;
        const auto m = cell.match(step.first());
        m_cursor = {m.captured(1).toInt(), m.captured(2).toInt()};
        played << m_cursor;
    }
}

// The same squares again, reached with the arrows alone.
void ScreenReaderTest::playByArrows(const PuzzleSpeech &speech, const Squares &squares, int &keys)
{
    keys = 0;
    for (qsizetype i = 0; i < squares.size() && !QTest::currentTestFailed(); ++i) {
        const Square to = squares[i];
        walkTo(to, keys);
        ++keys;
        if (i + 1 == squares.size()) {
            pressTheLastSquare(speech.last(int(i + 1), to), speech.result);
            return;
        }
        const QStringList said = press(Space, speech.accepted(int(i + 1), to));
        QVERIFY2(said.size() == 1, qPrintable(said.join(QLatin1String(" | "))));
    }
}

void ScreenReaderTest::maxWalkToItsEndByNAndSpace()
{
    int keys = 0;
    playByN(MaxSpeech, m_maxWalk, keys);
    QVERIFY(!QTest::currentTestFailed());
    qInfo("Max Knights 5x5 by N and Space: %lld moves, %d keystrokes, %.2f a move",
          qlonglong(m_maxWalk.size()), keys, double(keys) / m_maxWalk.size());
    QVERIFY(keys <= 2 * m_maxWalk.size());
}

void ScreenReaderTest::maxWalkToItsEndByArrows()
{
    QVERIFY(!m_maxWalk.isEmpty());
    clearBoard(QStringLiteral("Max Knights, 5 by 5."));
    backToTheFirstSquare();
    int keys = 0;
    playByArrows(MaxSpeech, m_maxWalk, keys);
    QVERIFY(!QTest::currentTestFailed());
    qInfo("Max Knights 5x5 by the arrows and Space: %lld moves, %d keystrokes, %.2f a move",
          qlonglong(m_maxWalk.size()), keys, double(keys) / m_maxWalk.size());
    QVERIFY(keys <= 5 * m_maxWalk.size());
}

void ScreenReaderTest::minCoverByNAndSpace()
{
    chooseFromMenu({{"n", "n"}}, QStringLiteral("%1, empty.").arg(place(m_cursor)),
                   QStringLiteral("Min Knights, 5 by 5."));
    backToTheFirstSquare();
    int keys = 0;
    playByN(MinSpeech, m_minCover, keys);
    QVERIFY(!QTest::currentTestFailed());
    qInfo("Min Knights 5x5 by N and Space: %lld knights, %d keystrokes, %.2f a knight",
          qlonglong(m_minCover.size()), keys, double(keys) / m_minCover.size());
    QVERIFY(keys <= 2 * m_minCover.size());
}

void ScreenReaderTest::minCoverByArrows()
{
    QVERIFY(!m_minCover.isEmpty());
    clearBoard(QStringLiteral("Min Knights, 5 by 5."));
    backToTheFirstSquare();
    int keys = 0;
    playByArrows(MinSpeech, m_minCover, keys);
    QVERIFY(!QTest::currentTestFailed());
    qInfo("Min Knights 5x5 by the arrows and Space: %lld knights, %d keystrokes, %.2f a knight",
          qlonglong(m_minCover.size()), keys, double(keys) / m_minCover.size());
}

// From the end of the Min Knights cover (5x5). Each new board is told once,
// by its puzzle and size, after the board and the cursor's cell.
void ScreenReaderTest::aNewBoardIsToldOnce_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("announcement");

    QTest::newRow("Clear") << QStringList{"F2"} << "Min Knights, 5 by 5.";
    QTest::newRow("another size") << QStringList{"alt+p", "c", "Right", "6"}
                                  << "Min Knights, 6 by 6.";
    QTest::newRow("the size shown again")
        << QStringList{"alt+p", "c", "Right", "6"} << "Min Knights, 6 by 6.";
    QTest::newRow("back to 5x5") << QStringList{"alt+p", "c", "Right", "5"}
                                 << "Min Knights, 5 by 5.";
    // The menu opens on Max Knights Problem, the first item.
    QTest::newRow("the other puzzle") << QStringList{"alt+p", "Return"} << "Max Knights, 5 by 5.";
}

void ScreenReaderTest::aNewBoardIsToldOnce()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, announcement);

    const int from = m_log->size();
    pressKeys(keys, exactly(announcement));
    QVERIFY(m_log->waitFor(from, QRegularExpression(AnyCell.pattern() + QStringLiteral("empty"))));
    const QStringList said = settle(from);
    QVERIFY2(timesSaid(said, announcement) == 1, qPrintable(joined(said)));
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(joined(said)));
}

// On the empty Max Knights board. A click takes the focus to its square,
// which Orca reads, and the press's sentence is heard once, as by keys.
void ScreenReaderTest::aClickSaysItsSentenceOnce_data()
{
    QTest::addColumn<Square>("square");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("the first move") << Square{3, 3} << 1 << "Move 1, column 3, row 3.";
    QTest::newRow("a move") << Square{5, 4} << 1 << "Move 2, column 5, row 4.";
    QTest::newRow("a refusal") << Square{4, 4} << 1 << "Not a knight move.";
    QTest::newRow("a take-back") << Square{5, 4} << 3
                                 << "Taken back to move 1, knight on column 3, row 3.";
}

void ScreenReaderTest::aClickSaysItsSentenceOnce()
{
    QFETCH(Square, square);
    QFETCH(int, button);
    QFETCH(QString, sentence);

    const int from = m_log->size();
    click(square, button);
    QVERIFY2(m_log->waitFor(from, exactly(sentence)), qPrintable(joined(m_log->spokenFrom(from))));
    const QRegularExpression cell(QLatin1Char('^') +
                                  QRegularExpression::escape(place(square) + QStringLiteral(", ")));
    QVERIFY2(m_log->waitFor(from, cell), qPrintable(joined(m_log->spokenFrom(from))));
    const QStringList said = settle(from);
    QVERIFY2(timesSaid(said, sentence) == 1, qPrintable(joined(said)));
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(joined(said)));
    m_cursor = square;
}

// A middle click does nothing at all: the keys go on from where the cursor
// was, and Orca says nothing of the square clicked.
void ScreenReaderTest::aMiddleClickIsNotHeard()
{
    QCOMPARE(m_cursor, (Square{5, 4}));
    const int from = m_log->size();
    click({2, 2}, 2);
    press(Left, AnyCell);
    QCOMPARE(m_log->spokenFrom(from), QStringList{QStringLiteral("column 4, row 4, empty.")});
    press(F2, QStringLiteral("Max Knights, 5 by 5."));
    backToTheFirstSquare();
}

// Space first, so there is a sentence that could come back. Closing the
// window gives the board the keyboard again, and Orca says where the focus
// is: the cursor's cell, mostly after the window and the board. Whether it
// names those two depends on the order in which Orca takes the window's
// activation and the cell's focus, which come from two processes; now and
// then it goes straight to the cell, so only the cell is required.
void ScreenReaderTest::aClosedWindowSaysWhereTheFocusIs_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("window"); // the start of what Orca says as it opens
    QTest::addColumn<QString>("line");   // a line it must say among the window's

    QTest::newRow("Records") << QStringList{"alt+r"} << "Records dialog"
                             << "";
    QTest::newRow("Instructions") << QStringList{"alt+h", "i"} << "Instructions dialog"
                                  << "";
    QTest::newRow("About") << QStringList{"alt+h", "a"} << "About Veltrane dialog"
                           << "Mail address: veltrane@example.org";
}

void ScreenReaderTest::aClosedWindowSaysWhereTheFocusIs()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, window);
    QFETCH(QString, line);

    const QStringList pressed = press(Space, QRegularExpression(QStringLiteral(".")));
    QCOMPARE(pressed.size(), 1);
    const QString sentence = pressed.first();
    const QStringList opened =
        pressKeys(keys, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(window)));
    QVERIFY2(joined(opened).contains(line), qPrintable(joined(opened)));
    qInfo("%s opens: %s", QTest::currentDataTag(), qPrintable(joined(opened)));

    const int from = m_log->size();
    press(Escape, QRegularExpression(AnyCell.pattern()));
    const QString named = QStringLiteral("Max Knights, 5 by 5.");
    QVERIFY2(m_log->waitFor(from, exactly(named)), qPrintable(joined(m_log->spokenFrom(from))));
    const QStringList said = settle(from);
    QVERIFY2(said.contains(QStringLiteral("column 1, row 1, move 1.")), qPrintable(joined(said)));
    QVERIFY2(!said.contains(sentence), qPrintable(joined(said)));
    QVERIFY2(timesSaid(said, named) == 1, qPrintable(joined(said)));
    qInfo("%s closed: %s", QTest::currentDataTag(), qPrintable(joined(said)));
}

// In and out of the menus by keys, a menu opened again from the menu bar
// among them: the last Escape gives the board the keys, Orca says the cell,
// and the board's keys answer.
void ScreenReaderTest::menusLeftByKeysGiveTheBoardBack_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("the Puzzle menu twice")
        << QStringList{"alt+p", "Escape", "alt+p", "Escape", "Escape"};
    QTest::newRow("the Puzzle menu, then Help")
        << QStringList{"alt+p", "Escape", "alt+h", "Escape", "Escape"};
}

void ScreenReaderTest::menusLeftByKeysGiveTheBoardBack()
{
    QFETCH(QStringList, keys);
    clearBoard(QStringLiteral("Max Knights, 5 by 5."));
    backToTheFirstSquare();
    const QStringList said = pressKeys(keys, AnyCell);
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(joined(said)));
    press(KeyS, QStringLiteral("No move yet, 25 squares left."));
}

// A digit and Space typed fast, the press coming before Orca has read the
// focus the digit gave, on a busy machine: the move is heard once, whenever
// Orca reads the cell. S afterwards: Orca says the game's sentences in the
// order the game gave them, so by S's answer it has said the move's.
void ScreenReaderTest::aFastDigitAndSpaceAreHeardOnce()
{
    clearBoard(QStringLiteral("Max Knights, 5 by 5."));
    backToTheFirstSquare();
    press(Space, QStringLiteral("Move 1, column 1, row 1."));
    const QStringList moves = press(KeyM, QRegularExpression(QStringLiteral("^2 moves\\. ")));
    const QRegularExpressionMatch first =
        QRegularExpression(QStringLiteral("1: column (\\d), row (\\d), ")).match(joined(moves));
    QVERIFY2(first.hasMatch(), qPrintable(joined(moves)));
    const Square to{first.captured(1).toInt(), first.captured(2).toInt()};
    const QString sentence = QStringLiteral("Move 2, %1.").arg(place(to));

    const int from = m_log->size();
    QProcess typing;
    typing.start(QStringLiteral("xdotool"),
                 {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("10"),
                  QStringLiteral("1"), QStringLiteral("space")});
    QVERIFY(typing.waitForFinished(Deadline) && typing.exitCode() == 0);
    m_cursor = to;
    QVERIFY2(m_log->waitFor(from, exactly(sentence)), qPrintable(joined(m_log->spokenFrom(from))));
    press(KeyS, QRegularExpression(QStringLiteral("^Move 2, \\d+ squares left\\. ")));
    const QStringList said = m_log->spokenFrom(from);
    qInfo("1 and Space, 10 ms apart, then S: %s", qPrintable(joined(said)));
    QVERIFY2(timesSaid(said, sentence) == 1, qPrintable(joined(said)));
}

// A whole 8x8 tour from a corner, by ear: before each move M says where the
// knight can go, each square with its onward moves; the test goes, by its
// number, to the square with the fewest (the first of them M names) and
// presses Space. Warnsdorff's rule, with that tie-break, tours the board
// from (1, 1).
void ScreenReaderTest::maxTourOnEightByEightByEar()
{
    chooseFromMenu({{"c", "c"}, Right, {"8", "8"}},
                   QStringLiteral("%1, empty.").arg(place(m_cursor)),
                   QStringLiteral("Max Knights, 8 by 8."));
    if (m_cursor != Square{1, 1})
        backToTheFirstSquare();
    static const QRegularExpression moves(QStringLiteral("^(\\d+ moves|1 move)\\. "));
    int keys = 1;
    int knowing = 1; // the keys of a player who knew each square: N to it, or its digit
    int knowingByN = 1;
    QStringList step = press(Space, QStringLiteral("Move 1, column 1, row 1."));
    QCOMPARE(step.size(), 1);
    for (int k = 2; k <= 64 && !QTest::currentTestFailed(); ++k) {
        step = press(KeyM, moves);
        ++keys;
        QVERIFY2(step.size() == 1, qPrintable(joined(step)));
        const Candidates heard = heardCandidates(step.first());
        QVERIFY2(!heard.squares.isEmpty() && !heard.onward.contains(-1), qPrintable(step.first()));
        const auto fewest = std::min_element(heard.onward.begin(), heard.onward.end());
        const int number = int(fewest - heard.onward.begin()) + 1;
        QVERIFY2(number <= 9, qPrintable(step.first()));
        const Square to = heard.squares[number - 1];
        knowing += 2;
        knowingByN += number + 1;
        const int fewestCount = *fewest;
        const QString onward = fewestCount == 0 ? QStringLiteral("no onward move")
                               : fewestCount == 1
                                   ? QStringLiteral("1 onward move")
                                   : QStringLiteral("%1 onward moves").arg(fewestCount);
        step = press(Digits[number - 1], QStringLiteral("%1, empty, %2.").arg(place(to), onward));
        ++keys;
        QVERIFY2(step.size() == 1, qPrintable(joined(step)));
        m_cursor = to;
        ++keys;
        if (k == 64) {
            pressTheLastSquare(
                exactly(
                    QStringLiteral("Move 64, %1. Solved: all 64 squares visited.").arg(place(to))),
                QRegularExpression(QStringLiteral("You made 64 moves with your Knight!")));
            break;
        }
        step = press(Space, QStringLiteral("Move %1, %2.").arg(k).arg(place(to)));
        QVERIFY2(step.size() == 1, qPrintable(joined(step)));
    }
    QVERIFY(!QTest::currentTestFailed());
    qInfo("Max Knights 8x8 tour by ear (M, a digit, Space): 64 squares, %d keystrokes, %.2f a move",
          keys, keys / 64.0);
    qInfo("the same tour knowing each square: %d keystrokes with its digit and Space, %d with N "
          "and Space",
          knowing, knowingByN);
    QVERIFY(keys <= 4 * 64);
}

// A minimum cover of 8x8 by ear: before each knight M says which squares
// are left to cover; the test finds knights that cover them from the rules
// of the knight, goes to one (by its number, or with the arrows) and presses
// Space. No fewer than 14 knights cover 8x8 where none may stand on a
// threatened square.
void ScreenReaderTest::minCoverOnEightByEightByEar()
{
    chooseFromMenu({{"n", "n"}}, QStringLiteral("%1, empty.").arg(place(m_cursor)),
                   QStringLiteral("Min Knights, 8 by 8."));
    static const QRegularExpression left(QStringLiteral(
        "^((\\d+ squares?) left to cover|The first knight can go on any square)\\."));
    int keys = 0;
    int placed = 0;
    Squares plan; // the knights still to place, as the last search found them
    while (!QTest::currentTestFailed()) {
        QStringList step = press(KeyM, left);
        ++keys;
        QVERIFY2(step.size() == 1, qPrintable(joined(step)));
        // The squares left to cover, in M's numbering: on an empty board
        // every square, numbered from the cursor as N goes.
        Squares numbered = heardCandidates(step.first()).squares;
        if (step.first().startsWith(QLatin1String("The first knight"))) {
            const int from = (m_cursor.row - 1) * 8 + m_cursor.col;
            for (int i = 0; i < 64; ++i)
                numbered << Square{(from + i) % 64 % 8 + 1, (from + i) % 64 / 8 + 1};
        }
        QVERIFY2(!numbered.isEmpty(), qPrintable(step.first()));
        Bits uncovered = 0;
        for (const Square s : std::as_const(numbered))
            uncovered |= bitOf(s);
        // The plan holds while its knights still cover what is left.
        Bits planned = 0;
        for (const Square k : std::as_const(plan))
            planned |= (uncovered & bitOf(k)) ? coveredBy(k) : 0;
        if ((uncovered & ~planned) != 0 || placed + plan.size() > 14) {
            const std::optional<Squares> found = coverOf(uncovered, 14 - placed);
            QVERIFY2(found, qPrintable(step.first()));
            plan = *found;
        }
        // The planned knight M numbers first, else the nearest.
        const auto number = [&](Square s) { return int(numbered.indexOf(s)) + 1; };
        const auto distance = [&](Square s) {
            return std::abs(s.col - m_cursor.col) + std::abs(s.row - m_cursor.row);
        };
        const auto next = std::min_element(plan.begin(), plan.end(), [&](Square a, Square b) {
            const bool aNear = number(a) <= 9, bNear = number(b) <= 9;
            if (aNear != bNear)
                return aNear;
            return aNear ? number(a) < number(b) : distance(a) < distance(b);
        });
        const Square to = *next;
        plan.erase(next);
        if (number(to) <= 9) {
            press(Digits[number(to) - 1], QStringLiteral("%1, empty.").arg(place(to)));
            ++keys;
            m_cursor = to;
        } else {
            walkTo(to, keys);
        }
        ++placed;
        const int stillLeft = std::popcount(uncovered & ~coveredBy(to));
        ++keys;
        if (stillLeft == 0) {
            pressTheLastSquare(
                MinSpeech.last(placed, to),
                QRegularExpression(QStringLiteral("You placed 14 Knights on the Chessboard\\.")));
            break;
        }
        step = press(Space, QStringLiteral("Knight placed, %1. %2 left to cover.")
                                .arg(place(to), stillLeft == 1
                                                    ? QStringLiteral("1 square")
                                                    : QStringLiteral("%1 squares").arg(stillLeft)));
        QVERIFY2(step.size() == 1, qPrintable(joined(step)));
    }
    QVERIFY(!QTest::currentTestFailed());
    qInfo("Min Knights 8x8 cover by ear (M, a digit or arrows, Space): %d knights, %d keystrokes, "
          "%.2f a knight",
          placed, keys, double(keys) / placed);
    QCOMPARE(placed, 14);
}

// The time from each key to what Orca says for it, over every press of the
// run and twenty more of the keys that tell the position: printed, not
// judged, since a loaded machine slows Orca more than the game.
void ScreenReaderTest::keyToSpeechTimes()
{
    for (int i = 0; i < 20 && !QTest::currentTestFailed(); ++i) {
        press(KeyN, AnyCell);
        press(KeyS, QRegularExpression(QStringLiteral("^\\d+ knights placed\\. ")));
        press(KeyF, exactly(QStringLiteral("No square left to cover.")));
        press(F1, QRegularExpression(QStringLiteral("^Arrow keys move the cursor")));
        press(Question, QRegularExpression(QStringLiteral("^Arrow keys move the cursor")));
    }
    QList<double> digits;
    for (const Key &digit : Digits)
        digits += m_keyToSpeech.value(QString::fromLatin1(digit.orca));
    const QList<std::pair<const char *, QList<double>>> keys = {
        {"Space", m_keyToSpeech.value("space")}, {"N", m_keyToSpeech.value("n")},
        {"M", m_keyToSpeech.value("m")},         {"1 to 9", digits},
        {"S", m_keyToSpeech.value("s")},         {"F", m_keyToSpeech.value("f")},
        {"F1", m_keyToSpeech.value("F1")},       {"?", m_keyToSpeech.value("?")}};
    for (const auto &[name, times] : keys) {
        qInfo("key to speech, %s: median %.1f ms over %lld presses", name, median(times),
              qlonglong(times.size()));
        QVERIFY2(times.size() >= 20, name);
    }
}

QTEST_MAIN(ScreenReaderTest)
#include "tst_screenreader.moc"
