// What the board tells a listening screen reader: a name change on the cell
// of every square a rule writes, in the rule's order, the pressed square as
// the current cell, and one table reset for a new board.
//
// Qt passes accessibility events on only while a platform bridge is active,
// and the offscreen platform has none, so this runs on an X server with the
// AT-SPI bus (tests/accessibility/atspi-session.py). The events are caught
// in the process before they reach the bridge.

#include "boarddriver.h"

#include <QAccessible>
#include <QPointer>

using namespace veltrane;

namespace {

// One event the board raised, kept as plain values: the interfaces it
// names may be gone by the time the test looks.
struct BoardEvent
{
    QAccessible::Event type = QAccessible::InvalidEvent;
    Square square;   // the cell's square; (0, 0) for the board itself
    int change = -1; // the table change of a TableModelChanged
};

QObject *g_board = nullptr;
QList<BoardEvent> g_events;

void recordBoardEvent(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!iface || !g_board)
        return;
    BoardEvent seen;
    seen.type = event->type();
    if (iface->object() == g_board) {
        if (event->type() == QAccessible::TableModelChanged)
            seen.change = static_cast<QAccessibleTableModelChangeEvent *>(event)->modelChangeType();
    } else if (QAccessibleTableCellInterface *cell = iface->tableCellInterface()) {
        if (!cell->table() || cell->table()->object() != g_board)
            return;
        seen.square = squareOf(cell);
    } else {
        return;
    }
    g_events.append(seen);
}

QString typeName(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::Focus: return QStringLiteral("focus");
    case QAccessible::NameChanged: return QStringLiteral("name");
    case QAccessible::DescriptionChanged: return QStringLiteral("description");
    case QAccessible::TableModelChanged: return QStringLiteral("table");
    case QAccessible::ActiveDescendantChanged: return QStringLiteral("descendant");
    default: return QStringLiteral("event 0x%1").arg(int(type), 0, 16);
    }
}

// "focus (3,5) name (3,5) name (4,7)"; the board itself is "board".
QString logText(const QList<BoardEvent> &events)
{
    QStringList parts;
    for (const BoardEvent &e : events) {
        const QString where = e.square == Square{}
                                  ? QStringLiteral("board")
                                  : QStringLiteral("(%1,%2)").arg(e.square.col).arg(e.square.row);
        parts << typeName(e.type) + QLatin1Char(' ') + where;
    }
    return parts.isEmpty() ? QStringLiteral("nothing") : parts.join(QLatin1Char(' '));
}

// The notifications beside the board that announcements are spoken from,
// and how often one has been shown, that is, spoken, since they were watched.
class Announcements : public QObject
{
public:
    explicit Announcements(QWidget *window) : m_window(window) { watch(); }

    // What the shown notification says: the newest announcement.
    QString last()
    {
        watch();
        QAccessibleInterface *iface =
            m_lastShown ? QAccessible::queryAccessibleInterface(m_lastShown) : nullptr;
        return iface ? iface->text(QAccessible::Name) : QString();
    }
    int shown()
    {
        watch();
        return m_shown;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            ++m_shown;
            m_lastShown = qobject_cast<QWidget *>(watched);
        }
        return false;
    }

private:
    // The notifications are made with the first announcement.
    void watch()
    {
        if (!m_notes.isEmpty())
            return;
        m_notes = m_window->findChildren<QWidget *>(QStringLiteral("Announcement"));
        for (QWidget *note : std::as_const(m_notes)) {
            note->installEventFilter(this);
            if (note->isVisible()) {
                m_shown = 1;
                m_lastShown = note;
            }
        }
    }

    QWidget *m_window;
    QList<QWidget *> m_notes;
    QPointer<QWidget> m_lastShown;
    int m_shown = 0;
};

// The one notification that is shown, or null when none or several are.
QWidget *shownAnnouncement(QWidget *window)
{
    QWidget *shown = nullptr;
    for (QWidget *note : window->findChildren<QWidget *>(QStringLiteral("Announcement"))) {
        if (!note->isVisible())
            continue;
        if (shown)
            return nullptr;
        shown = note;
    }
    return shown;
}

Squares namedSquares(const QList<BoardEvent> &events)
{
    Squares out;
    for (const BoardEvent &e : events)
        if (e.type == QAccessible::NameChanged && e.square != Square{})
            out.append(e.square);
    return out;
}

} // namespace

class AccessibleEventsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void oneClickNamesTheReportedSquaresInOrder_data();
    void oneClickNamesTheReportedSquaresInOrder();
    void newBoardIsOneTableReset_data();
    void newBoardIsOneTableReset();
    void choosingThePuzzleShownChangesNothing();
    void aMiddlePressTellsNothing();
    void anAnnouncementReadLateKeepsItsWords();
    void cellsAfterAResetAreNewObjects();

private:
    void startGame();

    std::unique_ptr<GameFixture> m_game;
};

void AccessibleEventsTest::initTestCase()
{
    QVERIFY2(qgetenv("QT_QPA_PLATFORM") == "xcb",
             "run through tests/accessibility/atspi-session.py, which provides the AT-SPI bus");
    QAccessible::installUpdateHandler(recordBoardEvent);
    // The bridge turns on once it has found the AT-SPI bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 30000);
}

void AccessibleEventsTest::init()
{
    startGame();
}

// The current cell is the focus only in the active window.
void AccessibleEventsTest::startGame()
{
    m_game = std::make_unique<GameFixture>();
    QVERIFY(m_game->isValid());
    QVERIFY(m_game->start());
    m_game->form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_game->form(), 30000));
    g_board = m_game->board();
    g_events.clear();
}

void AccessibleEventsTest::cleanup()
{
    g_board = nullptr;
    m_game.reset();
}

void AccessibleEventsTest::cleanupTestCase()
{
    QAccessible::installUpdateHandler(nullptr);
}

void AccessibleEventsTest::oneClickNamesTheReportedSquaresInOrder_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<int>("size");
    QTest::addColumn<Squares>("before"); // left presses first, not looked at
    QTest::addColumn<Square>("square");  // then this press
    QTest::addColumn<bool>("rightButton");
    QTest::addColumn<bool>("byAction"); // the cell's action instead of the mouse
    QTest::addColumn<QString>("name");  // the pressed cell's name afterwards

    const int max = MaxPuzzle;
    const int min = MinPuzzle;
    const Squares walk = {{1, 1}, {3, 2}, {5, 1}, {4, 3}, {2, 4}};
    QTest::newRow("Max Knights: a move") << max << 8 << walk.mid(0, 2) << Square{5, 1} << false
                                         << false << "column 5, row 1, move 3";
    QTest::newRow("Max Knights: a move by the cell's action")
        << max << 8 << walk.mid(0, 2) << Square{5, 1} << false << true << "column 5, row 1, move 3";
    QTest::newRow("Max Knights: take-back, in board order")
        << max << 8 << walk << Square{3, 2} << true << false << "column 3, row 2, empty";
    QTest::newRow("Max Knights: take-back by the cell's action")
        << max << 8 << walk << Square{3, 2} << true << true << "column 3, row 2, empty";
    QTest::newRow("Max Knights: a square no knight move reaches")
        << max << 8 << walk.mid(0, 2) << Square{8, 8} << false << false << "column 8, row 8, empty";
    QTest::newRow("Min Knights: a knight and its threats")
        << min << 6 << Squares{} << Square{3, 3} << false << false << "column 3, row 3, knight";
    QTest::newRow("Min Knights: a knight placed by the cell's action")
        << min << 6 << Squares{{1, 1}} << Square{3, 3} << false << true
        << "column 3, row 3, knight";
    QTest::newRow("Min Knights: a knight removed")
        << min << 6 << Squares{{1, 1}, {3, 3}} << Square{3, 3} << false << false
        << "column 3, row 3, empty";
    QTest::newRow("Min Knights: a threatened square takes no knight")
        << min << 6 << Squares{{3, 3}} << Square{1, 2} << false << false
        << "column 1, row 2, threatened by 1 knight";
    QTest::newRow("Min Knights: a right press is ignored")
        << min << 6 << Squares{{3, 3}} << Square{3, 3} << true << false
        << "column 3, row 3, knight";
}

// The pressed cell becomes the focus first, unless the cursor was on it
// already; then every square the rule reports is named anew, in the order
// the rule reports them, once each, and the press is announced.
void AccessibleEventsTest::oneClickNamesTheReportedSquaresInOrder()
{
    QFETCH(int, puzzle);
    QFETCH(int, size);
    QFETCH(Squares, before);
    QFETCH(Square, square);
    QFETCH(bool, rightButton);
    QFETCH(bool, byAction);
    QFETCH(QString, name);

    m_game->choose(PuzzleKind(puzzle), size);
    m_game->play(before);
    ReportLog reported(m_game->puzzle());
    const bool cursorMoves = m_game->board()->cursorSquare() != square;
    QCoreApplication::processEvents(); // the focus the board took at the start
    g_events.clear();

    if (byAction) {
        const QString action = rightButton ? TakeBack : QAccessibleActionInterface::pressAction();
        QVERIFY(triggerCellAction(*m_game, square, action));
        QTRY_VERIFY(!g_events.isEmpty()); // the press runs from the event loop
    } else {
        m_game->press(square, rightButton ? Qt::RightButton : Qt::LeftButton);
    }
    const QList<BoardEvent> events = g_events;
    const Squares squares = reported.take();

    QList<BoardEvent> focus;
    if (cursorMoves)
        focus << BoardEvent{QAccessible::ActiveDescendantChanged, square, -1}
              << BoardEvent{QAccessible::Focus, square, -1};
    QCOMPARE(logText(events.mid(0, focus.size())), logText(focus));
    QVERIFY2(
        namedSquares(events) == squares,
        qPrintable(
            QStringLiteral("reported %1, raised %2").arg(squaresText(squares), logText(events))));
    QCOMPARE(events.size(), squares.size() + focus.size()); // nothing else
    QCOMPARE(cellName(*m_game, square), name);

    // The announcement is a notification shown beside the board.
    QWidget *note = shownAnnouncement(&m_game->form());
    QVERIFY(note);
    QAccessibleInterface *noteIface = QAccessible::queryAccessibleInterface(note);
    QCOMPARE(noteIface->role(), QAccessible::Notification);
    QCOMPARE(noteIface->parent()->role(), QAccessible::StatusBar);
    const QString said = noteIface->text(QAccessible::Name);
    QVERIFY(!said.isEmpty());
    // The cell keeps it only when the press raised no focus event: a screen
    // reader answering that late would read the sentence with the cell.
    QCOMPARE(cellOf(boardInterface(*m_game), square)->text(QAccessible::Description),
             cursorMoves ? QString() : said);

    // The pressed cell stays the focus for a screen reader to read again.
    QAccessibleInterface *cell = cellOf(boardInterface(*m_game), square);
    QVERIFY(cell->state().focused);
    QCOMPARE(boardInterface(*m_game)->focusChild(), cell);
    QVERIFY(!cellOf(boardInterface(*m_game), {size, size - 1})->state().focused);
}

void AccessibleEventsTest::newBoardIsOneTableReset_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("nameChanges");
    QTest::addColumn<bool>("descriptionChanges");
    QTest::addColumn<QString>("announcement");

    QTest::newRow("Clear") << "cmClear" << false << false << "Max Knights, 8 by 8.";
    QTest::newRow("the size shown again") << "N8" << false << false << "Max Knights, 8 by 8.";
    QTest::newRow("another size") << "N6" << true << false << "Max Knights, 6 by 6.";
    QTest::newRow("the other puzzle") << "cmMinQ" << false << true << "Min Knights, 8 by 8.";
}

// A new board is one reset of the table, not a change per square; as the
// AT-SPI bridge passes no table reset on, a new name or description follows,
// and the cursor's cell of the new table becomes the focus. Then the puzzle
// and the size are announced, once, and no cell keeps that.
void AccessibleEventsTest::newBoardIsOneTableReset()
{
    QFETCH(QString, command);
    QFETCH(bool, nameChanges);
    QFETCH(bool, descriptionChanges);
    QFETCH(QString, announcement);

    m_game->play({{1, 1}, {3, 2}, {5, 1}});
    Announcements announcements(&m_game->form());
    const int shownBefore = announcements.shown();
    g_events.clear();
    m_game->action(qPrintable(command))->trigger();

    QList<BoardEvent> expected;
    BoardEvent reset;
    reset.type = QAccessible::TableModelChanged;
    reset.change = QAccessibleTableModelChangeEvent::ModelReset;
    expected << reset;
    if (nameChanges)
        expected << BoardEvent{QAccessible::NameChanged, {}, -1};
    if (descriptionChanges)
        expected << BoardEvent{QAccessible::DescriptionChanged, {}, -1};
    const Square cursor = m_game->board()->cursorSquare();
    expected << BoardEvent{QAccessible::ActiveDescendantChanged, cursor, -1}
             << BoardEvent{QAccessible::Focus, cursor, -1};
    QCOMPARE(logText(g_events), logText(expected));
    QCOMPARE(g_events.first().change, int(QAccessibleTableModelChangeEvent::ModelReset));
    QCOMPARE(m_game->puzzle().PlacedCount(), 0);
    QCOMPARE(boardInterface(*m_game)->focusChild(), cellOf(boardInterface(*m_game), cursor));

    QTRY_COMPARE(announcements.last(), announcement);
    QCoreApplication::processEvents();
    QCOMPARE(announcements.shown(), shownBefore + 1);
    QCOMPARE(cellOf(boardInterface(*m_game), cursor)->text(QAccessible::Description), QString());
}

void AccessibleEventsTest::choosingThePuzzleShownChangesNothing()
{
    m_game->play({{1, 1}, {3, 2}});
    Announcements announcements(&m_game->form());
    const int shownBefore = announcements.shown();
    QCoreApplication::processEvents(); // the focus the board took at the start
    g_events.clear();
    m_game->action("cmMaxQ")->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(logText(g_events), QStringLiteral("nothing"));
    QCOMPARE(announcements.shown(), shownBefore);
    QCOMPARE(cellName(*m_game, {3, 2}), QStringLiteral("column 3, row 2, move 2"));
}

// The game ignores a middle press altogether: the cursor, and with it the
// focus, stays where it was, and nothing is announced.
void AccessibleEventsTest::aMiddlePressTellsNothing()
{
    m_game->play({{1, 1}, {3, 2}});
    Announcements announcements(&m_game->form());
    const int shownBefore = announcements.shown();
    QCoreApplication::processEvents();
    g_events.clear();
    for (const Square s : {Square{5, 5}, Square{1, 1}, Square{3, 2}})
        m_game->press(s, Qt::MiddleButton);
    QCoreApplication::processEvents();
    QCOMPARE(logText(g_events), QStringLiteral("nothing"));
    QCOMPARE(announcements.shown(), shownBefore);
    QCOMPARE(m_game->board()->cursorSquare(), (Square{3, 2}));
    QCOMPARE(boardInterface(*m_game)->focusChild(), cellOf(boardInterface(*m_game), {3, 2}));
}

// A screen reader asks a shown notification for its name when it gets round
// to the event, which on a busy machine may be after the next announcements:
// each announcement is a notification of its own, which keeps its words.
void AccessibleEventsTest::anAnnouncementReadLateKeepsItsWords()
{
    QList<std::pair<QPointer<QWidget>, QString>> told;
    const auto tell = [&](const std::function<void()> &act, const QString &sentence) {
        Announcements announcements(&m_game->form());
        const int shownBefore = announcements.shown();
        act();
        QTRY_COMPARE(announcements.shown(), shownBefore + 1);
        QWidget *note = shownAnnouncement(&m_game->form());
        QVERIFY(note);
        QCOMPARE(note->accessibleName(), sentence);
        told.append({note, sentence});
    };
    tell([&] { m_game->action("N6")->trigger(); }, QStringLiteral("Max Knights, 6 by 6."));
    tell([&] { m_game->press({1, 1}); }, QStringLiteral("Move 1, column 1, row 1."));
    tell([&] { m_game->press({2, 2}); }, QStringLiteral("Not a knight move."));
    QVERIFY(!QTest::currentTestFailed());

    for (const auto &[note, sentence] : told) {
        QVERIFY(note);
        QCOMPARE(note->accessibleName(), sentence);
        QCOMPARE(QAccessible::queryAccessibleInterface(note)->text(QAccessible::Name), sentence);
    }
    QCOMPARE(shownAnnouncement(&m_game->form()), told.last().first.data());
}

// A screen reader that kept a cell from before a reset holds a dead object,
// never one that names a square of the old board.
void AccessibleEventsTest::cellsAfterAResetAreNewObjects()
{
    m_game->choose(MaxPuzzle, 12);
    m_game->press({12, 12});
    QAccessibleInterface *old = cellOf(boardInterface(*m_game), {12, 12});
    QVERIFY(old);
    const QAccessible::Id oldId = QAccessible::uniqueId(old);
    QCOMPARE(old->text(QAccessible::Name), QStringLiteral("column 12, row 12, move 1"));

    m_game->choose(MaxPuzzle, 4);
    QCOMPARE(QAccessible::accessibleInterface(oldId), nullptr);
    QCOMPARE(cellOf(boardInterface(*m_game), {12, 12}), nullptr);
    QCOMPARE(boardInterface(*m_game)->childCount(), 16);
    QCOMPARE(cellName(*m_game, {4, 4}), QStringLiteral("column 4, row 4, empty"));
}

QTEST_MAIN(AccessibleEventsTest)
#include "tst_accessibleevents.moc"
