// What the board tells a listening screen reader: a name change on the cell
// of every square a rule writes, in the rule's order, and then on every cell
// whose onward moves changed with it; the pressed square as the current
// cell; one table reset for a new board; and what each press did and each
// key that tells the position asks for, as a notification beside the board.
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
    QString name;    // a cell's name as the event found it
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
        seen.name = iface->text(QAccessible::Name);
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

// The window's voice, and how often one of its notifications has been shown,
// that is, spoken, since it was watched: each announcement is a
// notification of its own, made as it is said.
class Announcements : public QObject
{
public:
    explicit Announcements(QWidget *window)
    {
        QWidget *voice = window->findChild<QWidget *>(QStringLiteral("Announcements"));
        if (!voice)
            return;
        voice->installEventFilter(this);
        for (QWidget *note : voice->findChildren<QWidget *>(QStringLiteral("Announcement"))) {
            note->installEventFilter(this);
            if (note->isVisible()) {
                m_shown = 1;
                m_lastShown = note;
            }
        }
    }

    // What the shown notification says: the newest announcement.
    QString last()
    {
        QAccessibleInterface *iface =
            m_lastShown ? QAccessible::queryAccessibleInterface(m_lastShown) : nullptr;
        return iface ? iface->text(QAccessible::Name) : QString();
    }
    int shown() const { return m_shown; }
    // What each notification said as it was shown, in turn.
    QStringList said() const { return m_said; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
        if (event->type() == QEvent::Show) {
            ++m_shown;
            m_lastShown = qobject_cast<QWidget *>(watched);
            // Its words as the widget holds them: asking its interface would
            // read it, and a read notification is let go of sooner.
            m_said << m_lastShown->accessibleName();
        }
        return false;
    }

private:
    QPointer<QWidget> m_lastShown;
    int m_shown = 0;
    QStringList m_said;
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
    void aSmallerBoardFocusesItsNearestCellWhateverListensFirst();
    void choosingThePuzzleShownChangesNothing();
    void aMiddlePressTellsNothing();
    void anAnnouncementReadLateKeepsItsWords();
    void cellsAfterAResetAreNewObjects();
    void eachKeyIsAnswered_data();
    void eachKeyIsAnswered();
    void eachPressIsAnnounced_data();
    void eachPressIsAnnounced();
    void theKeysAreSaidByF1AndTheQuestionMark();
    void theBoardIsNamedWhenItsWindowComesBack();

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
    // The board names its puzzle as its window becomes the active one.
    QTRY_VERIFY(shownAnnouncement(&m_game->form()));
    QCOMPARE(shownAnnouncement(&m_game->form())->accessibleName(),
             QStringLiteral("Max Knights, 8 by 8."));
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
        << max << 8 << walk << Square{3, 2} << true << false
        << "column 3, row 2, empty, 5 onward moves";
    QTest::newRow("Max Knights: take-back by the cell's action")
        << max << 8 << walk << Square{3, 2} << true << true
        << "column 3, row 2, empty, 5 onward moves";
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
// the rule reports them, once each; then every other cell whose name the
// press changed (its onward moves), each once. A screen reader that keeps
// the names it is told has every cell right afterwards. The press is
// announced.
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
    // What a screen reader that has read the whole board knows.
    QHash<int, QString> told;
    for (const Square s : allSquares(size))
        told.insert(s.col * 16 + s.row, cellName(*m_game, s));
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
        focus << BoardEvent{QAccessible::ActiveDescendantChanged, square, -1, {}}
              << BoardEvent{QAccessible::Focus, square, -1, {}};
    QCOMPARE(logText(events.mid(0, focus.size())), logText(focus));
    const Squares named = namedSquares(events);
    QVERIFY2(
        named.mid(0, squares.size()) == squares,
        qPrintable(
            QStringLiteral("reported %1, raised %2").arg(squaresText(squares), logText(events))));
    QCOMPARE(events.size(), named.size() + focus.size()); // nothing but names after the focus

    // Each later name is news, told once, and once all are told every cell
    // is right.
    const QList<BoardEvent> names = events.mid(focus.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const BoardEvent &e = names[i];
        const int key = e.square.col * 16 + e.square.row;
        if (i >= squares.size())
            QVERIFY2(e.name != told.value(key), qPrintable(e.name));
        told.insert(key, e.name);
    }
    const Squares later = named.mid(squares.size());
    for (const Square s : later)
        QCOMPARE(later.count(s), 1);
    for (const Square s : allSquares(size))
        QCOMPARE(told.value(s.col * 16 + s.row), cellName(*m_game, s));
    QCOMPARE(cellName(*m_game, square), name);

    // The announcement is a notification shown beside the board.
    QWidget *note = shownAnnouncement(&m_game->form());
    QVERIFY(note);
    QAccessibleInterface *noteIface = QAccessible::queryAccessibleInterface(note);
    QCOMPARE(noteIface->role(), QAccessible::Notification);
    QCOMPARE(noteIface->parent()->role(), QAccessible::StatusBar);
    const QString said = noteIface->text(QAccessible::Name);
    QVERIFY(!said.isEmpty());
    // No cell keeps it: a screen reader answering the focus late would read
    // the sentence with the cell, and hear it twice.
    QCOMPARE(cellOf(boardInterface(*m_game), square)->text(QAccessible::Description), QString());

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
        expected << BoardEvent{QAccessible::NameChanged, {}, -1, {}};
    if (descriptionChanges)
        expected << BoardEvent{QAccessible::DescriptionChanged, {}, -1, {}};
    const Square cursor = m_game->board()->cursorSquare();
    expected << BoardEvent{QAccessible::ActiveDescendantChanged, cursor, -1, {}}
             << BoardEvent{QAccessible::Focus, cursor, -1, {}};
    QCOMPARE(logText(g_events), logText(expected));
    QCOMPARE(g_events.first().change, int(QAccessibleTableModelChangeEvent::ModelReset));
    QCOMPARE(m_game->puzzle().PlacedCount(), 0);
    QCOMPARE(boardInterface(*m_game)->focusChild(), cellOf(boardInterface(*m_game), cursor));

    QTRY_COMPARE(announcements.last(), announcement);
    QCoreApplication::processEvents();
    QCOMPARE(announcements.shown(), shownBefore + 1);
    QCOMPARE(cellOf(boardInterface(*m_game), cursor)->text(QAccessible::Description), QString());
}

// The grid follows the board, which clamps its cursor to a smaller board
// before it tells anyone: so the cursor's cell of the new board is the focus
// even when the board begins to listen to the puzzle anew, after everything
// else that listens to it.
void AccessibleEventsTest::aSmallerBoardFocusesItsNearestCellWhateverListensFirst()
{
    QVERIFY(boardInterface(*m_game));
    m_game->board()->moveCursorTo({8, 8});
    QCoreApplication::processEvents();
    m_game->board()->setPuzzle(&m_game->game().puzzle);
    const Puzzle::ListenerId late = m_game->puzzle().addListener({}, [] {});
    g_events.clear();
    m_game->action("N4")->trigger();
    m_game->puzzle().removeListener(late);

    QCOMPARE(m_game->board()->cursorSquare(), (Square{4, 4}));
    QList<BoardEvent> focus;
    for (const BoardEvent &e : std::as_const(g_events))
        if (e.type == QAccessible::Focus)
            focus << e;
    QCOMPARE(logText(focus), QStringLiteral("focus (4,4)"));
    QCOMPARE(boardInterface(*m_game)->focusChild(), cellOf(boardInterface(*m_game), {4, 4}));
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
// each announcement is a notification of its own, which keeps its words
// until two newer ones have been read, however many come unread meanwhile.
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
    tell([&] { m_game->press({1, 1}); }, QStringLiteral("Already visited."));
    QVERIFY(!QTest::currentTestFailed());

    // Read only now, all four in turn, each has its own words.
    for (const auto &[note, sentence] : told) {
        QVERIFY(note);
        QCOMPARE(QAccessible::queryAccessibleInterface(note)->text(QAccessible::Name), sentence);
    }
    QCOMPARE(shownAnnouncement(&m_game->form()), told.last().first.data());

    // The next one lets go of those two newer read ones have passed.
    tell([&] { m_game->press({2, 2}); }, QStringLiteral("Not a knight move."));
    QVERIFY(!told[0].first && !told[1].first);
    QVERIFY(told[2].first && told[3].first && told[4].first);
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

namespace {

// A key as a test row writes it: "M", "S", "F", "F1", "?", "Home", "Space"
// or a digit.
std::pair<Qt::Key, Qt::KeyboardModifiers> keyNamed(const QString &name)
{
    if (name.size() == 1 && name.at(0).isDigit())
        return {Qt::Key(Qt::Key_0 + name.toInt()), Qt::NoModifier};
    static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> named = {
        {"M", {Qt::Key_M, Qt::NoModifier}},           {"S", {Qt::Key_S, Qt::NoModifier}},
        {"F", {Qt::Key_F, Qt::NoModifier}},           {"F1", {Qt::Key_F1, Qt::NoModifier}},
        {"?", {Qt::Key_Question, Qt::ShiftModifier}}, {"Home", {Qt::Key_Home, Qt::NoModifier}},
        {"Space", {Qt::Key_Space, Qt::NoModifier}}};
    return named.value(name, {Qt::Key_unknown, Qt::NoModifier});
}

// "row 4: every column. row 5: every column." for the rows from `first` to `last`.
QString fullRows(int first, int last)
{
    QStringList rows;
    for (int r = first; r <= last; ++r)
        rows << QStringLiteral("row %1: every column.").arg(r);
    return rows.join(QLatin1Char(' '));
}

} // namespace

void AccessibleEventsTest::eachKeyIsAnswered_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<int>("size");
    QTest::addColumn<Squares>("before"); // left presses first; the cursor ends on the last
    QTest::addColumn<Square>("cursor");  // then the cursor goes here, unless (0, 0)
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("answer");

    const int max = MaxPuzzle;
    const int min = MinPuzzle;
    const Square stay;
    // From (3, 2) of 4x4 the knight goes on to (1, 3), (2, 4) or (4, 4).
    const Squares start4 = {{1, 1}, {3, 2}};
    // After 13 squares of the longest 4x4 walk the knight, on (3, 1), has
    // one move left, to (2, 3); after 14 it can go to (4, 4), a dead end.
    const Squares thirteen = LongWalk4.mid(0, 13);
    const Squares fourteen = LongWalk4.mid(0, 14);
    const Squares tour5 = someFullTour(5);
    const QString lastOf5 =
        QStringLiteral("column %1, row %2").arg(tour5.last().col).arg(tour5.last().row);
    // Three knights of the 4x4 cover, and all four but (1, 1).
    const Squares three = {{1, 2}, {1, 3}, {2, 2}};
    const Squares fourAllButOne = {{1, 3}, {1, 4}, {2, 4}, {2, 3}};

    // M: where the knight can go, numbered as the digits count.
    QTest::newRow("M before the walk") << max << 8 << Squares{} << stay << "M"
                                       << "The first move can go on any square.";
    QTest::newRow("M: moves numbered from the cursor, with their onward moves")
        << max << 4 << start4 << stay << "M"
        << "3 moves. 1: column 1, row 3, 2 onward moves. 2: column 2, row 4, 2 onward moves. "
           "3: column 4, row 4, 1 onward move.";
    QTest::newRow("M: the numbers follow the cursor round")
        << max << 8 << Squares{{1, 1}} << Square{3, 2} << "M"
        << "2 moves. 1: column 2, row 3, 5 onward moves. 2: column 3, row 2, 5 onward moves.";
    QTest::newRow("M: one move") << max << 4 << thirteen << stay << "M"
                                 << "1 move. 1: column 2, row 3, 1 onward move.";
    QTest::newRow("M: a move with no onward move") << max << 4 << fourteen << stay << "M"
                                                   << "1 move. 1: column 4, row 4, no onward move.";
    QTest::newRow("M: the walk has ended") << max << 4 << LongWalk4 << stay << "M"
                                           << "No move left.";
    QTest::newRow("M on 12x12")
        << max << 12 << Squares{{12, 12}} << stay << "M"
        << "2 moves. 1: column 11, row 10, 5 onward moves. 2: column 10, row 11, 5 onward moves.";
    QTest::newRow("M in Min Knights before the first knight")
        << min << 8 << Squares{} << stay << "M"
        << "The first knight can go on any square.";
    QTest::newRow("M in Min Knights: the squares left to cover")
        << min << 4 << three << stay << "M"
        << "4 squares left to cover. 1: column 4, row 2. 2: column 2, row 3. 3: column 4, row 4. "
           "4: column 1, row 1.";
    QTest::newRow("M in Min Knights: one square left")
        << min << 4 << fourAllButOne << stay << "M"
        << "1 square left to cover. 1: column 4, row 1.";

    // A digit beyond the squares M numbers.
    QTest::newRow("a digit beyond two moves") << max << 8 << Squares{{1, 1}} << stay << "3"
                                              << "Only 2 moves.";
    QTest::newRow("a digit beyond one move") << max << 4 << thirteen << stay << "2"
                                             << "Only 1 move.";
    QTest::newRow("a digit after the walk has ended") << max << 4 << LongWalk4 << stay << "1"
                                                      << "No move left.";
    QTest::newRow("a digit beyond the squares left to cover") << min << 4 << three << stay << "5"
                                                              << "Only 4 squares left to cover.";
    QTest::newRow("a digit beyond the one square left to cover")
        << min << 4 << fourAllButOne << stay << "2"
        << "Only 1 square left to cover.";

    // S: how the puzzle stands.
    QTest::newRow("S before the walk") << max << 8 << Squares{} << stay << "S"
                                       << "No move yet, 64 squares left.";
    QTest::newRow("S: the first move") << max << 8 << Squares{{1, 1}} << stay << "S"
                                       << "Move 1, 63 squares left. Knight on column 1, row 1, "
                                          "with 2 moves.";
    QTest::newRow("S: one move left") << max << 4 << thirteen << stay << "S"
                                      << "Move 13, 3 squares left. Knight on column 3, row 1, "
                                         "with 1 move.";
    QTest::newRow("S: the walk has ended, one square left")
        << max << 4 << LongWalk4 << stay << "S"
        << "Move 15, 1 square left. Knight on column 4, row 4, with no move left.";
    QTest::newRow("S: a full tour") << max << 5 << tour5 << stay << "S"
                                    << "Move 25, no square left. Knight on " + lastOf5 +
                                           ", with no move left. Solved: all 25 squares visited.";
    QTest::newRow("S on 12x12") << max << 12 << Squares{{12, 12}} << stay << "S"
                                << "Move 1, 143 squares left. Knight on column 12, row 12, with 2 "
                                   "moves.";
    QTest::newRow("S in Min Knights before the first knight")
        << min << 4 << Squares{} << stay << "S"
        << "No knight placed. 16 squares left to cover.";
    QTest::newRow("S in Min Knights: one knight") << min << 4 << Squares{{1, 1}} << stay << "S"
                                                  << "1 knight placed. 13 squares left to cover.";
    QTest::newRow("S in Min Knights: one square left")
        << min << 4 << fourAllButOne << stay << "S"
        << "4 knights placed. 1 square left to cover.";
    QTest::newRow("S in Min Knights: covered") << min << 4 << three + Squares{{2, 3}} << stay << "S"
                                               << "4 knights placed. No square left to cover. "
                                                  "Solved with 4 knights.";

    // F: the free squares, row by row.
    QTest::newRow("F: the squares not visited")
        << max << 4 << thirteen << stay << "F"
        << "3 squares left. row 3: column 2. row 4: columns 1, 4.";
    QTest::newRow("F: one square left") << max << 4 << LongWalk4 << stay << "F"
                                        << "1 square left. row 4: column 1.";
    QTest::newRow("F: a full tour") << max << 5 << tour5 << stay << "F"
                                    << "No square left.";
    QTest::newRow("F: whole rows")
        << max << 8 << Squares{{1, 1}} << stay << "F"
        << "63 squares left. row 1: columns 2, 3, 4, 5, 6, 7, 8. " + fullRows(2, 8);
    QTest::newRow("F in Min Knights: the squares left to cover")
        << min << 4 << three << stay << "F"
        << "4 squares left to cover. row 1: column 1. row 2: column 4. row 3: column 2. "
           "row 4: column 4.";
    QTest::newRow("F in Min Knights on 12x12")
        << min << 12 << Squares{{1, 1}} << stay << "F"
        << "141 squares left to cover. row 1: columns 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12. "
           "row 2: columns 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12. "
           "row 3: columns 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12. " +
               fullRows(4, 12);

    // Home where the cursor already is says its square again.
    QTest::newRow("Home on the first square") << max << 8 << Squares{} << stay << "Home"
                                              << "column 1, row 1, empty.";
    QTest::newRow("Home on the knight") << max << 8 << start4 << stay << "Home"
                                        << "column 3, row 2, move 2.";
    QTest::newRow("Home in Min Knights") << min << 8 << Squares{{1, 1}} << stay << "Home"
                                         << "column 1, row 1, knight.";

    // The press that ends a walk, or covers the board.
    QTest::newRow("the last move of a walk") << max << 4 << fourteen << Square{4, 4} << "Space"
                                             << "Move 15, column 4, row 4. No move left.";
    QTest::newRow("the last move of a full tour")
        << max << 5 << tour5.mid(0, 24) << tour5.last() << "Space"
        << "Move 25, " + lastOf5 + ". Solved: all 25 squares visited.";
    QTest::newRow("the knight that covers the board")
        << min << 4 << three << Square{2, 3} << "Space"
        << "Knight placed, column 2, row 3. No square left to cover. Solved with 4 knights.";
}

// Each key that tells the position answers once, as a notification, and
// changes nothing on the board; the presses that end a puzzle say so before
// the result window opens.
void AccessibleEventsTest::eachKeyIsAnswered()
{
    QFETCH(int, puzzle);
    QFETCH(int, size);
    QFETCH(Squares, before);
    QFETCH(Square, cursor);
    QFETCH(QString, key);
    QFETCH(QString, answer);

    m_game->choose(PuzzleKind(puzzle), size);
    ModalCloser closer; // the result window of a finish, before the key or by it
    m_game->play(before);
    if (cursor != Square{})
        m_game->board()->moveCursorTo(cursor);
    QCoreApplication::processEvents();
    const auto cells = m_game->puzzle().Board();
    const Square at = m_game->board()->cursorSquare();
    Announcements announcements(&m_game->form());
    const int shownBefore = announcements.shown();

    const auto [code, modifiers] = keyNamed(key);
    QVERIFY2(code != Qt::Key_unknown, qPrintable(key));
    QTest::keyClick(m_game->board(), code, modifiers);
    QTRY_VERIFY(announcements.shown() > shownBefore);
    QCOMPARE(announcements.said().value(0), answer);
    if (key != QLatin1String("Space")) {
        QCOMPARE(m_game->puzzle().Board(), cells);
        QCOMPARE(m_game->board()->cursorSquare(), at);
    }
}

void AccessibleEventsTest::eachPressIsAnnounced_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<int>("size");
    QTest::addColumn<Squares>("before"); // left presses first
    QTest::addColumn<Square>("square");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("announcement");

    const int max = MaxPuzzle;
    const int min = MinPuzzle;
    const int left = Qt::LeftButton;
    const int right = Qt::RightButton;
    const Squares walk = {{1, 1}, {3, 2}, {5, 1}, {4, 3}, {2, 4}};
    QTest::newRow("the first move")
        << max << 8 << Squares{} << Square{5, 4} << left << "Move 1, column 5, row 4.";
    QTest::newRow("a move") << max << 8 << walk.mid(0, 2) << Square{5, 1} << left
                            << "Move 3, column 5, row 1.";
    QTest::newRow("a square no knight move reaches")
        << max << 8 << walk.mid(0, 1) << Square{2, 2} << left << "Not a knight move.";
    QTest::newRow("a square of the walk")
        << max << 8 << walk << Square{3, 2} << left << "Already visited.";
    QTest::newRow("the knight's own square")
        << max << 8 << walk << Square{2, 4} << left << "Already visited.";
    QTest::newRow("a take-back") << max << 8 << walk << Square{5, 1} << right
                                 << "Taken back to move 2, knight on column 3, row 2.";
    QTest::newRow("a take-back of the whole walk")
        << max << 8 << walk << Square{1, 1} << right << "Taken back to the start.";
    QTest::newRow("a right press off the walk")
        << max << 8 << walk << Square{8, 8} << right << "Nothing to take back.";
    QTest::newRow("a middle press says nothing")
        << max << 8 << walk << Square{8, 8} << int(Qt::MiddleButton) << "";
    // On 5x5 a corner knight threatens two squares: 25 - 1 - 2 are left.
    QTest::newRow("a knight placed") << min << 5 << Squares{} << Square{1, 1} << left
                                     << "Knight placed, column 1, row 1. 22 squares left to cover.";
    QTest::newRow("a knight removed")
        << min << 5 << Squares{{1, 1}} << Square{1, 1} << left
        << "Knight removed, column 1, row 1. 25 squares left to cover.";
    QTest::newRow("threatened by one knight") << min << 6 << Squares{{1, 1}} << Square{2, 3} << left
                                              << "Threatened by the knight on column 1, row 1.";
    QTest::newRow("threatened by two knights")
        << min << 6 << Squares{{1, 1}, {1, 3}} << Square{3, 2} << left
        << "Threatened by 2 knights: column 1, row 1; column 1, row 3.";
    QTest::newRow("a right press in Min Knights")
        << min << 6 << Squares{{1, 1}} << Square{1, 1} << right << "Nothing to take back.";
}

// What a press did is said once the rules have handled it: one new
// notification of the window's voice with the sentence, none for a middle
// press.
void AccessibleEventsTest::eachPressIsAnnounced()
{
    QFETCH(int, puzzle);
    QFETCH(int, size);
    QFETCH(Squares, before);
    QFETCH(Square, square);
    QFETCH(int, button);
    QFETCH(QString, announcement);

    m_game->choose(PuzzleKind(puzzle), size);
    QVERIFY(boardInterface(*m_game)); // the table follows the board from now on
    m_game->play(before);
    m_game->board()->moveCursorTo(square); // where the keys would have taken it
    QCoreApplication::processEvents();        // the new board's announcement
    Announcements announcements(&m_game->form());
    m_game->press(square, Qt::MouseButton(button));
    QCoreApplication::processEvents();
    QCOMPARE(announcements.said(),
             announcement.isEmpty() ? QStringList() : QStringList{announcement});
}

// The keys are there to be learnt: the board's description names the key
// that says them, and F1 and the question mark say the board's help text.
void AccessibleEventsTest::theKeysAreSaidByF1AndTheQuestionMark()
{
    QAccessibleInterface *board = boardInterface(*m_game);
    QVERIFY(board->text(QAccessible::Description).contains(QLatin1String("F1")));
    for (const QString &key : {QStringLiteral("F1"), QStringLiteral("?")}) {
        Announcements announcements(&m_game->form());
        const int shownBefore = announcements.shown();
        const auto [code, modifiers] = keyNamed(key);
        QTest::keyClick(m_game->board(), code, modifiers);
        QTRY_VERIFY(announcements.shown() > shownBefore);
        QCOMPARE(announcements.said().value(0), board->text(QAccessible::Help));
    }
}

// Another window and back: the puzzle and the size are said once the board
// has the keyboard again.
void AccessibleEventsTest::theBoardIsNamedWhenItsWindowComesBack()
{
    m_game->choose(MinPuzzle, 6);
    QCoreApplication::processEvents();
    Announcements announcements(&m_game->form());
    const int shownBefore = announcements.shown();
    auto *dlg = m_game->child<QDialog>("AboutBox");
    WhenShown closer(dlg, [dlg] { dlg->accept(); });
    m_game->action("cmAbout")->trigger();
    QVERIFY(closer.fired());
    m_game->form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_game->form(), 30000));
    QTRY_VERIFY(announcements.shown() > shownBefore);
    QCOMPARE(announcements.said(), QStringList{QStringLiteral("Min Knights, 6 by 6.")});
}

QTEST_MAIN(AccessibleEventsTest)
#include "tst_accessibleevents.moc"
