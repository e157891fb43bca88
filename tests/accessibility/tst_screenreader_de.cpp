// The game heard in German with Orca listening, as on a German desktop: the
// game and Orca start with LANGUAGE=de and LANG=de_DE.UTF-8 (C.UTF-8 where
// that locale is not generated, which the output says). The machinery is the
// English suite's (tests/accessibility/screenreaderfixture.h).
//
// Orca speaks its own words in its own German, which comes with it; the test
// listens only for the game's sentences, written out here as a German player
// hears them, and never for Orca's words around them.

#include "screenreaderfixture.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

#include <locale.h>

namespace {

QString place(Square s)
{
    return QStringLiteral("Spalte %1, Zeile %2").arg(s.col).arg(s.row);
}

// Any cell of the board as Orca reads it, "Spalte 3, Zeile 5, leer.".
const QRegularExpression AnyCell(QStringLiteral("^Spalte (\\d+), Zeile (\\d+), "));

// What a Min Knights press says of the squares still to cover.
QString leftToCover(int count)
{
    return count == 1 ? QStringLiteral("Noch ein Feld abzudecken.")
                      : QStringLiteral("Noch %1 Felder abzudecken.").arg(count);
}

// The squares of the 5x5 board that the knights stand on or threaten.
int coveredCount(const Squares &knights)
{
    Squares covered = knights;
    for (const Square k : knights)
        for (const Square s : knightSquares(k))
            if (!covered.contains(s))
                covered << s;
    return int(covered.size());
}

bool localeIsGenerated(const char *name)
{
    const locale_t locale = newlocale(LC_ALL_MASK, name, locale_t(nullptr));
    if (locale == locale_t(nullptr))
        return false;
    freelocale(locale);
    return true;
}

} // namespace

class GermanScreenReaderTest : public ScreenReaderFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { stopGameAndOrca(); }
    void init() { beginFunction(); }
    void cleanup() { reportFailure(); }

    void startSaysTheBoardAndTheCursorCell();
    void aNewBoardIsToldOnce_data();
    void aNewBoardIsToldOnce();
    void aPressIsOneLine_data();
    void aPressIsOneLine();
    void theResultWindowSaysBothLines_data();
    void theResultWindowSaysBothLines();
    void theGameSaidNothingInEnglish();

private:
    QString placeName(Square square) const override { return place(square); }

    QString m_puzzle = QStringLiteral("Max-Springer");
};

void GermanScreenReaderTest::initTestCase()
{
    qputenv("LANGUAGE", "de");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    const bool generated = localeIsGenerated("de_DE.UTF-8");
    qputenv("LANG", generated ? "de_DE.UTF-8" : "C.UTF-8");
    qInfo("LANGUAGE=de LANG=%s%s", generated ? "de_DE.UTF-8" : "C.UTF-8",
          generated ? "" : " (the locale de_DE.UTF-8 is not generated here)");

    // Orca's first words say it listens, in whichever language it has.
    startOrca(QRegularExpression(QStringLiteral(".")));
    QVERIFY(!QTest::currentTestFailed());
    qInfo("Orca's first words: %s", qPrintable(joined(m_log->spokenFrom(0))));
    const int before = startGame();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY2(m_log->waitFor(before, exactly(QStringLiteral("Spalte 1, Zeile 1, leer."))),
             qPrintable(joined(m_log->spokenFrom(before))));
    QVERIFY2(m_log->waitFor(before, exactly(QStringLiteral("Max-Springer, 8 mal 8."))),
             qPrintable(joined(m_log->spokenFrom(before))));
}

// The window first, by its German title; then the board by its name, the
// cursor's cell and the puzzle with its size.
void GermanScreenReaderTest::startSaysTheBoardAndTheCursorCell()
{
    const QStringList spoken = m_log->spokenFrom(0);
    QVERIFY2(std::any_of(spoken.begin(), spoken.end(),
                         [](const QString &line) {
                             return line.startsWith(QLatin1String("Das Veltrane-Problem (8x8)"));
                         }),
             qPrintable(joined(spoken)));
    const qsizetype board =
        spoken.indexOf(QRegularExpression(QStringLiteral("^Schachbrett, 8 mal 8\\.?$")));
    QVERIFY2(board >= 0, qPrintable(joined(spoken)));
    QCOMPARE(spoken.mid(board + 1), (QStringList{QStringLiteral("Spalte 1, Zeile 1, leer."),
                                                 QStringLiteral("Max-Springer, 8 mal 8.")}));
    qInfo("start: %s", qPrintable(joined(spoken)));
}

// Through the German menu's own keys: &Rätsel, &Schachbrettgröße (the only
// item with its letter, so the letter opens it), &5x5, Ma&x- and
// Mi&n-Springer-Problem. Each new board is told once, after the cursor's cell.
void GermanScreenReaderTest::aNewBoardIsToldOnce_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("announcement");

    QTest::newRow("another size") << QStringList{"alt+r", "s", "5"} << "Max-Springer, 5 mal 5.";
    QTest::newRow("Clear") << QStringList{"F2"} << "Max-Springer, 5 mal 5.";
    QTest::newRow("the other puzzle") << QStringList{"alt+r", "n"} << "Min-Springer, 5 mal 5.";
    QTest::newRow("back to the first") << QStringList{"alt+r", "x"} << "Max-Springer, 5 mal 5.";
}

void GermanScreenReaderTest::aNewBoardIsToldOnce()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, announcement);

    const int from = m_log->size();
    pressKeys(keys, exactly(announcement));
    QVERIFY(m_log->waitFor(from, exactly(QStringLiteral("Spalte 1, Zeile 1, leer."))));
    const QStringList said = settle(from, AnyCell);
    QVERIFY2(timesSaid(said, announcement) == 1, qPrintable(joined(said)));
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(joined(said)));
}

// On the empty 5x5 Max Knights board, the cursor on the first square: each
// key in turn, and the one line Orca says for it.
void GermanScreenReaderTest::aPressIsOneLine_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("a move") << "space"
                            << "Zug 1, Spalte 1, Zeile 1.";
    QTest::newRow("N to a knight move") << "n"
                                        << "Spalte 3, Zeile 2, leer, 5 Folgezüge.";
    QTest::newRow("the second move") << "space"
                                     << "Zug 2, Spalte 3, Zeile 2.";
    QTest::newRow("an arrow") << "Left"
                              << "Spalte 2, Zeile 2, leer.";
    QTest::newRow("not a knight move") << "space"
                                       << "Kein Springerzug.";
    QTest::newRow("Home to the knight") << "Home"
                                        << "Spalte 3, Zeile 2, Zug 2.";
    QTest::newRow("a visited square") << "space"
                                      << "Schon besucht.";
    QTest::newRow("a take-back") << "BackSpace"
                                 << "Zurückgenommen bis Zug 1, Springer in Spalte 1, Zeile 1.";
    QTest::newRow("Home to the first move") << "Home"
                                            << "Spalte 1, Zeile 1, Zug 1.";
    QTest::newRow("a take-back to the start") << "BackSpace"
                                              << "Zurückgenommen bis zum Anfang.";
    QTest::newRow("nothing to take back") << "BackSpace"
                                          << "Nichts zurückzunehmen.";
}

void GermanScreenReaderTest::aPressIsOneLine()
{
    QFETCH(QString, key);
    QFETCH(QString, sentence);

    const QByteArray name = key.toLatin1();
    const QStringList said = press({name.constData(), name.constData()}, sentence);
    QCOMPARE(said, QStringList{sentence});
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(joined(said)));
}

// Whole 5x5 puzzles, by the arrows and Space, each on a cleared board and
// in turn, so the records make each verdict: the last press's sentence,
// then the result window's two lines, as its button's description, read
// after its name and the button's.
void GermanScreenReaderTest::theResultWindowSaysBothLines_data()
{
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<Squares>("squares");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("lines");

    const Squares five{{1, 1}, {3, 2}, {2, 4}, {4, 3}, {5, 1}};
    QTest::newRow("a new record")
        << "Max-Springer" << five << "Zug 5, Spalte 5, Zeile 1. Kein Zug mehr möglich."
        << "Sie haben mit Ihrem Springer 5 Züge gemacht! Das ist ein NEUER Rekord!";
    QTest::newRow("short of the record")
        << "Max-Springer" << Squares{{2, 3}, {4, 4}, {3, 2}, {1, 1}}
        << "Zug 4, Spalte 1, Zeile 1. Kein Zug mehr möglich."
        << "Sie haben mit Ihrem Springer 4 Züge gemacht! Kein neuer Rekord. Der Rekord liegt bei "
           "5 Zügen.";
    QTest::newRow("the record tied")
        << "Max-Springer" << five << "Zug 5, Spalte 5, Zeile 1. Kein Zug mehr möglich."
        << "Sie haben mit Ihrem Springer 5 Züge gemacht! Sie haben Ihren bisherigen Rekord "
           "eingestellt!";
    // The score line has no stop of its own; spoken, it gets one.
    QTest::newRow("a new fewest")
        << "Min-Springer" << Squares{{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}
        << "Springer gesetzt, Spalte 3, Zeile 5. Kein Feld mehr abzudecken. Gelöst mit 5 "
           "Springern."
        << "Sie haben 5 Springer auf das Schachbrett gesetzt. Das ist ein NEUER Rekord!";
    QTest::newRow("more than the fewest")
        << "Min-Springer" << Squares{{2, 1}, {3, 1}, {4, 1}, {3, 2}, {3, 4}, {2, 5}, {3, 5}, {4, 5}}
        << "Springer gesetzt, Spalte 4, Zeile 5. Kein Feld mehr abzudecken. Gelöst mit 8 "
           "Springern."
        << "Sie haben 8 Springer auf das Schachbrett gesetzt. Kein neuer Rekord. Die "
           "Bestleistung liegt bei 5 Springern.";
}

void GermanScreenReaderTest::theResultWindowSaysBothLines()
{
    QFETCH(QString, puzzle);
    QFETCH(Squares, squares);
    QFETCH(QString, last);
    QFETCH(QString, lines);

    const QString newBoard = puzzle + QStringLiteral(", 5 mal 5.");
    const int cleared = m_log->size();
    if (puzzle == m_puzzle)
        press(F2, QRegularExpression(AnyCell.pattern()));
    else
        pressKeys({QStringLiteral("alt+r"), puzzle.startsWith(QLatin1String("Min"))
                                                ? QStringLiteral("n")
                                                : QStringLiteral("x")},
                  QRegularExpression(AnyCell.pattern()));
    m_puzzle = puzzle;
    QVERIFY2(m_log->waitFor(cleared, exactly(newBoard)),
             qPrintable(joined(m_log->spokenFrom(cleared))));

    int keys = 0;
    for (qsizetype i = 0; i + 1 < squares.size() && !QTest::currentTestFailed(); ++i) {
        walkTo(squares[i], keys);
        const QString sentence =
            puzzle == QLatin1String("Max-Springer")
                ? QStringLiteral("Zug %1, %2.").arg(i + 1).arg(place(squares[i]))
                : QStringLiteral("Springer gesetzt, %1. %2")
                      .arg(place(squares[i]),
                           leftToCover(25 - coveredCount(squares.mid(0, i + 1))));
        QCOMPARE(press(Space, sentence), QStringList{sentence});
    }
    walkTo(squares.last(), keys);
    QVERIFY(!QTest::currentTestFailed());

    const int from = m_log->size();
    press(Space, last);
    QVERIFY2(m_log->waitFor(from, exactly(lines)), qPrintable(joined(m_log->spokenFrom(from))));
    const QStringList said = m_log->spokenFrom(from);
    QCOMPARE(said.first(), last);
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(joined(said)));

    // Enter closes the window; the board has the keys again, and the last
    // press is old news.
    const int closing = m_log->size();
    press(Return,
          QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(place(m_cursor))));
    QVERIFY2(m_log->waitFor(closing, exactly(newBoard)),
             qPrintable(joined(m_log->spokenFrom(closing))));
    const QStringList afterwards = settle(closing, AnyCell);
    QVERIFY2(!afterwards.contains(last) && !afterwards.contains(lines),
             qPrintable(joined(afterwards)));
}

// Every line the game gave Orca in this run: none of the English words of
// its sentences, its window titles or its board came through.
void GermanScreenReaderTest::theGameSaidNothingInEnglish()
{
    static const QRegularExpression english(QStringLiteral(
        "\\b(column|row|empty|Move|Knights?|knights?|Chessboard|onward|squares?|Solved|Taken|"
        "visited|Score|You made|You placed|The Veltrane Problem|Veltrane Result)\\b"));
    const QStringList spoken = m_log->spokenFrom(0);
    QStringList heardInEnglish;
    for (const QString &line : spoken)
        if (english.match(line).hasMatch())
            heardInEnglish << line;
    QVERIFY2(heardInEnglish.isEmpty(), qPrintable(joined(heardInEnglish)));
}

QTEST_MAIN(GermanScreenReaderTest)
#include "tst_screenreader_de.moc"
