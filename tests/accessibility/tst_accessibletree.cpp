// The board and the text windows as a screen reader reads them through Qt's
// accessibility interfaces, in the game's own process: the table and its
// cells, their names and actions, a whole game played through the actions,
// and the names of the records and instructions texts.

#include "boarddriver.h"
#include "high.h"
#include "instr.h"
#include "msg.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

using namespace veltrane;

namespace {

// The squares of an n x n board in a table's child order: row by row.
Squares rowByRow(int n)
{
    Squares out;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            out.append({c, r});
    return out;
}

QString nameText(QAccessibleInterface *iface)
{
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

// The rectangle of every paint the board receives, in turn.
class PaintOrder : public QObject
{
public:
    explicit PaintOrder(QWidget *w) { w->installEventFilter(this); }
    QList<QRect> rects;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            rects << static_cast<QPaintEvent *>(e)->rect();
        return false;
    }
};

} // namespace

class AccessibleTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boardIsATableOfTheBoardSize_data();
    void boardIsATableOfTheBoardSize();
    void cellsLieOverTheirSquares();
    void cellNames_data();
    void cellNames();
    void actionsAreTheMouseButtons_data();
    void actionsAreTheMouseButtons();
    void pressActionRunsFromTheEventLoop();
    void pressActionRepaintsAsTheMouseDoes();
    void takeBackActionTakesTheWalkBack();
    void cellActionsPlayAWholeWalkToTheResultWindow();
    void noPressWhileAnotherWindowIsModal();
    void cursorCellIsTheFocusedCell();
    void noCellKeepsAPressSentence_data();
    void noCellKeepsAPressSentence();
    void aClosedWindowLeavesNoOldAnnouncement_data();
    void aClosedWindowLeavesNoOldAnnouncement();
    void recordsAreListsOfLinesWithTheirSizes();
    void instructionsPagesAreNamed();
    void tabGoesThroughTheInstructions_data();
    void tabGoesThroughTheInstructions();
    void aboutPicturesAreDecorative();
    void aboutLinesAreNamedForScreenReaders();

private:
    QAccessibleInterface *board() { return boardInterface(*m_game); }

    std::unique_ptr<GameFixture> m_game;
};

void AccessibleTreeTest::init()
{
    m_game = std::make_unique<GameFixture>();
    QVERIFY(m_game->isValid());
    QVERIFY(m_game->start());
}

void AccessibleTreeTest::cleanup()
{
    m_game.reset();
}

void AccessibleTreeTest::boardIsATableOfTheBoardSize_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<int>("n");
    for (int n = MinBoardSize; n <= MaxBoardSize; ++n)
        QTest::addRow("Max Knights %dx%d", n, n) << int(MaxPuzzle) << n;
    QTest::addRow("Min Knights 5x5") << int(MinPuzzle) << 5;
    QTest::addRow("Min Knights 12x12") << int(MinPuzzle) << 12;
}

void AccessibleTreeTest::boardIsATableOfTheBoardSize()
{
    QFETCH(int, puzzle);
    QFETCH(int, n);
    // Through another size first, so the table really follows a change.
    m_game->choose(PuzzleKind(puzzle), n == 12 ? 4 : 12);
    m_game->choose(PuzzleKind(puzzle), n);

    QAccessibleInterface *iface = board();
    QVERIFY(iface && iface->isValid());
    // A grid, not a table: a screen reader reads a table's whole row each
    // time the focus changes rows (see boardaccessible.cpp).
    QCOMPARE(iface->role(), QAccessible::LayeredPane);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Chessboard, %1 by %1").arg(n));
    QCOMPARE(iface->text(QAccessible::Description),
             puzzle == MinPuzzle ? QStringLiteral("Min Knights. F1 says the board's keys.")
                                 : QStringLiteral("Max Knights. F1 says the board's keys."));
    // N rows of N columns, each cell at its square's own row and column.
    QAccessibleTableInterface *table = iface->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), n);
    QCOMPARE(table->columnCount(), n);
    QCOMPARE(iface->childCount(), n * n);
    QCOMPARE(table->cellAt(n, 0), nullptr);
    QCOMPARE(table->cellAt(0, n), nullptr);
    QCOMPARE(iface->child(n * n), nullptr);

    const Squares order = rowByRow(n);
    for (int i = 0; i < order.size(); ++i) {
        const Square s = order.at(i);
        QAccessibleInterface *cell = iface->child(i);
        QVERIFY(cell && cell->isValid());
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name),
                 QStringLiteral("column %1, row %2, empty").arg(s.col).arg(s.row));
        QCOMPARE(cell, table->cellAt(s.row - 1, s.col - 1));
        QCOMPARE(iface->indexOfChild(cell), i);
        QCOMPARE(cell->parent(), iface);
        QAccessibleTableCellInterface *place = cell->tableCellInterface();
        QVERIFY(place);
        QCOMPARE(place->rowIndex(), s.row - 1);
        QCOMPARE(place->columnIndex(), s.col - 1);
        QCOMPARE(place->table(), iface);
    }
}

// Screen readers point at cells and find them under the pointer by their
// place on the screen.
void AccessibleTreeTest::cellsLieOverTheirSquares()
{
    m_game->choose(MaxPuzzle, 6);
    QAccessibleInterface *iface = board();
    for (const Square s : allSquares(6)) {
        QAccessibleInterface *cell = cellOf(iface, s);
        QVERIFY(cell);
        const QRect onScreen(m_game->board()->mapToGlobal(TPaintBox::cellRect(s).topLeft()),
                             QSize(TPaintBox::CellSize, TPaintBox::CellSize));
        QCOMPARE(cell->rect(), onScreen);
        QCOMPARE(iface->childAt(onScreen.center().x(), onScreen.center().y()), cell);
        QCOMPARE(iface->childAt(onScreen.right(), onScreen.bottom()), cell);
    }
    const QPoint beyond = m_game->board()->mapToGlobal(QPoint(6 * TPaintBox::CellSize, 3));
    QCOMPARE(iface->childAt(beyond.x(), beyond.y()), nullptr);
}

void AccessibleTreeTest::cellNames_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<int>("size");
    QTest::addColumn<Squares>("presses");   // left presses, in turn
    QTest::addColumn<Square>("rightPress"); // then a right press, unless (0, 0)
    QTest::addColumn<Square>("square");
    QTest::addColumn<QString>("name");

    const int max = MaxPuzzle;
    const int min = MinPuzzle;
    const Squares walk = {{1, 1}, {3, 2}, {5, 1}, {4, 3}, {2, 4}};
    QTest::newRow("empty") << max << 8 << Squares{} << Square{} << Square{8, 8}
                           << "column 8, row 8, empty";
    QTest::newRow("the first move")
        << max << 8 << walk << Square{} << Square{1, 1} << "column 1, row 1, move 1";
    QTest::newRow("the fifth move")
        << max << 8 << walk << Square{} << Square{2, 4} << "column 2, row 4, move 5";
    QTest::newRow("a square the walk missed")
        << max << 8 << walk << Square{} << Square{2, 2} << "column 2, row 2, empty";
    QTest::newRow("the last square of 12x12") << max << 12 << Squares{{12, 12}} << Square{}
                                              << Square{12, 12} << "column 12, row 12, move 1";
    // Back at (3, 2), the knight can go to (5, 1) and (2, 4) again.
    QTest::newRow("take-back empties the square clicked")
        << max << 8 << walk << Square{5, 1} << Square{5, 1}
        << "column 5, row 1, empty, 3 onward moves";
    QTest::newRow("take-back empties the later moves")
        << max << 8 << walk << Square{5, 1} << Square{2, 4}
        << "column 2, row 4, empty, 5 onward moves";
    QTest::newRow("take-back keeps the earlier moves")
        << max << 8 << walk << Square{5, 1} << Square{3, 2} << "column 3, row 2, move 2";
    // Where the knight can go next, each square says how far it leads on:
    // from (3, 2) of 4x4 to (1, 3), (2, 4) and (4, 4).
    const Squares start4 = {{1, 1}, {3, 2}};
    QTest::newRow("onward moves: several") << max << 4 << start4 << Square{} << Square{1, 3}
                                           << "column 1, row 3, empty, 2 onward moves";
    QTest::newRow("onward moves: one") << max << 4 << start4 << Square{} << Square{4, 4}
                                       << "column 4, row 4, empty, 1 onward move";
    QTest::newRow("onward moves: none") << max << 4 << LongWalk4.mid(0, 14) << Square{}
                                        << Square{4, 4} << "column 4, row 4, empty, no onward move";
    QTest::newRow("no onward moves where the knight cannot go")
        << max << 4 << start4 << Square{} << Square{2, 2} << "column 2, row 2, empty";
    QTest::newRow("no onward moves before the walk")
        << max << 12 << Squares{} << Square{} << Square{12, 12} << "column 12, row 12, empty";
    QTest::newRow("onward moves on 12x12")
        << max << 12 << Squares{{12, 12}} << Square{} << Square{11, 10}
        << "column 11, row 10, empty, 5 onward moves";

    // (1, 1) and (1, 3) both threaten (3, 2); (1, 1) alone threatens (2, 3).
    const Squares knights = {{1, 1}, {1, 3}};
    QTest::newRow("knight") << min << 6 << knights << Square{} << Square{1, 3}
                            << "column 1, row 3, knight";
    QTest::newRow("threatened by one knight") << min << 6 << knights << Square{} << Square{2, 3}
                                              << "column 2, row 3, threatened by 1 knight";
    QTest::newRow("threatened by two knights") << min << 6 << knights << Square{} << Square{3, 2}
                                               << "column 3, row 2, threatened by 2 knights";
    QTest::newRow("a knight removed leaves its threats to the other")
        << min << 6 << Squares{{1, 1}, {1, 3}, {1, 1}} << Square{} << Square{3, 2}
        << "column 3, row 2, threatened by 1 knight";
    QTest::newRow("a removed knight's square is empty")
        << min << 6 << Squares{{1, 1}, {1, 3}, {1, 1}} << Square{} << Square{1, 1}
        << "column 1, row 1, empty";
    QTest::newRow("a right press in Min Knights changes nothing")
        << min << 6 << knights << Square{1, 3} << Square{1, 3} << "column 1, row 3, knight";
}

void AccessibleTreeTest::cellNames()
{
    QFETCH(int, puzzle);
    QFETCH(int, size);
    QFETCH(Squares, presses);
    QFETCH(Square, rightPress);
    QFETCH(Square, square);
    QFETCH(QString, name);

    m_game->choose(PuzzleKind(puzzle), size);
    m_game->play(presses);
    if (rightPress != Square{})
        m_game->press(rightPress, Qt::RightButton);
    QCOMPARE(cellName(*m_game, square), name);
}

void AccessibleTreeTest::actionsAreTheMouseButtons_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<Squares>("presses");
    QTest::addColumn<Square>("square");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("descriptions");

    const QString press = QAccessibleActionInterface::pressAction();
    const QString move = QStringLiteral("Move the knight to this square");
    const QString takeBack = QStringLiteral("Take back this move and every later one");
    QTest::newRow("Max Knights, the first square")
        << int(MaxPuzzle) << Squares{} << Square{2, 2} << QStringList{press} << QStringList{move};
    QTest::newRow("Max Knights, a knight move away")
        << int(MaxPuzzle) << Squares{{1, 1}} << Square{3, 2} << QStringList{press}
        << QStringList{move};
    QTest::newRow("Max Knights, an empty square no knight move reaches")
        << int(MaxPuzzle) << Squares{{1, 1}} << Square{2, 2} << QStringList{press}
        << QStringList{QStringLiteral("Nothing: not a knight move away")};
    QTest::newRow("Max Knights, numbered square")
        << int(MaxPuzzle) << Squares{{1, 1}} << Square{1, 1} << QStringList{press, TakeBack}
        << QStringList{QStringLiteral("Nothing: the knight has been here"), takeBack};
    QTest::newRow("Min Knights, empty square")
        << int(MinPuzzle) << Squares{} << Square{2, 2} << QStringList{press}
        << QStringList{QStringLiteral("Place a knight")};
    QTest::newRow("Min Knights, knight")
        << int(MinPuzzle) << Squares{{2, 2}} << Square{2, 2} << QStringList{press}
        << QStringList{QStringLiteral("Remove the knight")};
    QTest::newRow("Min Knights, threatened square")
        << int(MinPuzzle) << Squares{{2, 2}} << Square{3, 4} << QStringList{press}
        << QStringList{QStringLiteral("Nothing: a knight here would be threatened")};
}

void AccessibleTreeTest::actionsAreTheMouseButtons()
{
    QFETCH(int, puzzle);
    QFETCH(Squares, presses);
    QFETCH(Square, square);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, descriptions);

    m_game->choose(PuzzleKind(puzzle), 8);
    m_game->play(presses);
    QAccessibleInterface *cell = cellOf(board(), square);
    QCOMPARE(actionsOf(cell), actions);
    QStringList described;
    for (const QString &action : actions)
        described << cell->actionInterface()->localizedActionDescription(action);
    QCOMPARE(described, descriptions);
    // The keys that press the buttons at the board's cursor.
    QCOMPARE(
        cell->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
        (QStringList{QStringLiteral("space"), QStringLiteral("Return")}));
    if (actions.contains(TakeBack))
        QCOMPARE(cell->actionInterface()->keyBindingsForAction(TakeBack),
                 (QStringList{QStringLiteral("BackSpace"), QStringLiteral("Delete")}));
}

// A finishing move opens the modal result window; the caller of the action
// must not be held inside it.
void AccessibleTreeTest::pressActionRunsFromTheEventLoop()
{
    QVERIFY(triggerCellAction(*m_game, {4, 4}, QAccessibleActionInterface::pressAction()));
    QCOMPARE(m_game->puzzle().PlacedCount(), 0);
    QTRY_COMPARE(m_game->puzzle().PlacedCount(), 1);
    QCOMPARE(m_game->puzzle().cell({4, 4}), 1);
    QCOMPARE(cellName(*m_game, {4, 4}), QStringLiteral("column 4, row 4, move 1"));
}

// The same squares, one by one, in the same order: the knight's square,
// then the squares it threatens in knight-table order.
void AccessibleTreeTest::pressActionRepaintsAsTheMouseDoes()
{
    m_game->choose(MinPuzzle, 6);
    QCoreApplication::processEvents(); // the whole board's repaint for the new size
    QList<QRect> byMouse;
    {
        PaintOrder paints(m_game->board());
        m_game->press({3, 3});
        byMouse = paints.rects;
    }
    m_game->action("cmClear")->trigger();
    QCoreApplication::processEvents(); // the whole board's repaint after Clear
    PaintOrder paints(m_game->board());
    QVERIFY(triggerCellAction(*m_game, {3, 3}, QAccessibleActionInterface::pressAction()));
    QTRY_COMPARE(m_game->puzzle().PlacedCount(), 1);

    QList<QRect> expected{TPaintBox::cellRect({3, 3})};
    for (const Square s : knightSquares(6, {3, 3}))
        expected << TPaintBox::cellRect(s);
    QCOMPARE(byMouse, expected);
    QCOMPARE(paints.rects, expected);
}

void AccessibleTreeTest::takeBackActionTakesTheWalkBack()
{
    const Squares walk = {{1, 1}, {3, 2}, {5, 1}, {4, 3}};
    m_game->play(walk);
    QVERIFY(triggerCellAction(*m_game, {3, 2}, TakeBack));
    QTRY_COMPARE(m_game->puzzle().PlacedCount(), 1);
    for (const Square s : walk.mid(1))
        QCOMPARE(m_game->puzzle().cell(s), 0);
    QCOMPARE(cellName(*m_game, {1, 1}), QStringLiteral("column 1, row 1, move 1"));
    QCOMPARE(actionsOf(cellOf(board(), {3, 2})),
             QStringList{QAccessibleActionInterface::pressAction()});
    // An empty Max Knights square offers no take-back.
    QVERIFY(!triggerCellAction(*m_game, {3, 2}, TakeBack));
}

// The whole game, heard and played through the cells alone: every move is
// a cell's press action, and the last one brings up the result window.
void AccessibleTreeTest::cellActionsPlayAWholeWalkToTheResultWindow()
{
    m_game->choose(MaxPuzzle, 4);
    QString scoreLine, verdictLine;
    int placedWhenShown = -1;
    WhenShown closer(m_game->child<TResultDlg>("ResultDlg"), [&] {
        auto *dlg = m_game->child<TResultDlg>("ResultDlg");
        scoreLine = child<QLabel>(dlg, "Label1")->text();
        verdictLine = child<QLabel>(dlg, "Label2")->text();
        placedWhenShown = m_game->puzzle().PlacedCount();
        dlg->accept();
    });

    for (int i = 0; i < LongWalk4.size(); ++i) {
        const Square s = LongWalk4.at(i);
        QVERIFY(cellName(*m_game, s)
                    .startsWith(QStringLiteral("column %1, row %2, empty").arg(s.col).arg(s.row)));
        QVERIFY(triggerCellAction(*m_game, s, QAccessibleActionInterface::pressAction()));
        QTRY_COMPARE(m_game->puzzle().PlacedCount(), i + 1);
        QCOMPARE(cellName(*m_game, s),
                 QStringLiteral("column %1, row %2, move %3").arg(s.col).arg(s.row).arg(i + 1));
    }
    QTRY_VERIFY(closer.fired());
    QVERIFY(!closer.strayWindow());
    QVERIFY(!closer.leftOpen());
    QCOMPARE(placedWhenShown, 15);
    QCOMPARE(scoreLine, QStringLiteral("You made 15 moves with your Knight!"));
    QCOMPARE(verdictLine, QStringLiteral("This is a NEW High Score!"));
    QCOMPARE(int(std::uint8_t(m_game->readRecords().at(0))), 15);
    QCOMPARE(cellName(*m_game, {1, 4}), QStringLiteral("column 1, row 4, empty"));
}

// A mouse cannot reach the board while the records window is open, and
// neither can a cell's action.
void AccessibleTreeTest::noPressWhileAnotherWindowIsModal()
{
    WhenShown closer(m_game->child<THighDlg>("HighDlg"), [&] {
        QVERIFY(triggerCellAction(*m_game, {2, 2}, QAccessibleActionInterface::pressAction()));
        QCoreApplication::processEvents(); // the queued press runs here, and is refused
        m_game->child<THighDlg>("HighDlg")->accept();
    });
    m_game->action("cmHigh")->trigger();
    QVERIFY(closer.fired());
    QCoreApplication::processEvents();
    QCOMPARE(m_game->puzzle().PlacedCount(), 0);
    QCOMPARE(cellName(*m_game, {2, 2}), QStringLiteral("column 2, row 2, empty"));
}

// The board has the keyboard from the start: the table is focusable and
// focused, and its focused cell is the cursor's, wherever keys move it.
void AccessibleTreeTest::cursorCellIsTheFocusedCell()
{
    m_game->form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_game->form()));
    QTRY_VERIFY(m_game->board()->hasFocus());
    QAccessibleInterface *iface = board();
    QVERIFY(iface->state().focusable);
    QVERIFY(iface->state().focused);
    QCOMPARE(iface->focusChild(), cellOf(iface, {1, 1}));

    QTest::keyClick(m_game->board(), Qt::Key_Right);
    QTest::keyClick(m_game->board(), Qt::Key_Down);
    QAccessibleInterface *cursor = cellOf(iface, {2, 2});
    QCOMPARE(iface->focusChild(), cursor);
    QVERIFY(cursor->state().focusable && cursor->state().focused);
    QVERIFY(!cellOf(iface, {1, 1})->state().focused);
    QVERIFY(!iface->text(QAccessible::Help).isEmpty());
}

void AccessibleTreeTest::noCellKeepsAPressSentence_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<Squares>("before"); // left presses first
    QTest::addColumn<Square>("square");  // then a click here, away from the cursor
    QTest::addColumn<int>("button");

    const int max = MaxPuzzle;
    const int min = MinPuzzle;
    QTest::newRow("a move") << max << Squares{{1, 1}} << Square{3, 2} << int(Qt::LeftButton);
    QTest::newRow("a refusal") << max << Squares{{1, 1}} << Square{4, 4} << int(Qt::LeftButton);
    QTest::newRow("a take-back") << max << Squares{{1, 1}, {3, 2}} << Square{1, 1}
                                 << int(Qt::RightButton);
    QTest::newRow("a knight placed") << min << Squares{} << Square{5, 5} << int(Qt::LeftButton);
}

// A click elsewhere makes its square the focus before the rules run, and a
// screen reader answers that focus only later (as it does a digit's, with
// Space typed right after it): had the cell kept the sentence as its
// description, the screen reader would read it with the cell, and then again
// from the notification. A second press there, with the focus in place,
// keeps nothing either.
void AccessibleTreeTest::noCellKeepsAPressSentence()
{
    QFETCH(int, puzzle);
    QFETCH(Squares, before);
    QFETCH(Square, square);
    QFETCH(int, button);

    m_game->choose(PuzzleKind(puzzle), 8);
    QVERIFY(board());
    m_game->play(before);
    QVERIFY(m_game->board()->cursorSquare() != square);
    m_game->press(square, Qt::MouseButton(button));
    QCOMPARE(m_game->board()->cursorSquare(), square);
    QCOMPARE(cellOf(board(), square)->text(QAccessible::Description), QString());
    m_game->press(square, Qt::MouseButton(button));
    QCOMPARE(cellOf(board(), square)->text(QAccessible::Description), QString());
}

void AccessibleTreeTest::aClosedWindowLeavesNoOldAnnouncement_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("command"); // empty: the window a finish opens

    QTest::newRow("Records") << "HighDlg"
                             << "cmHigh";
    QTest::newRow("Instructions") << "InstrDlg"
                                  << "cmInstructions";
    QTest::newRow("About") << "AboutBox"
                           << "cmAbout";
    QTest::newRow("the result window") << "ResultDlg"
                                       << "";
}

// When the board has the keyboard again after a window, the cursor's cell
// is the focus once more; a screen reader reads it anew, and the last
// press's sentence is no longer news.
void AccessibleTreeTest::aClosedWindowLeavesNoOldAnnouncement()
{
    QFETCH(QString, window);
    QFETCH(QString, command);

    m_game->form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_game->form()));
    m_game->choose(MaxPuzzle, 4);
    QVERIFY(board());
    const Square last = LongWalk4.last();
    m_game->play(command.isEmpty() ? LongWalk4.mid(0, LongWalk4.size() - 1) : Squares{});
    m_game->board()->moveCursorTo(last);

    auto *dlg = m_game->child<QDialog>(qPrintable(window));
    QString whileOpen;
    WhenShown closer(dlg, [&] {
        whileOpen = cellOf(board(), last)->text(QAccessible::Description);
        dlg->accept();
    });
    // Space presses the cursor's square; on the walk's last square it opens
    // the result window at once.
    QTest::keyClick(m_game->board(), Qt::Key_Space);
    if (!command.isEmpty())
        m_game->action(qPrintable(command))->trigger();
    QTRY_VERIFY(closer.fired());
    QCOMPARE(whileOpen, QString());
    // The window manager hands the main window the keyboard again.
    m_game->form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_game->form()));
    QTRY_VERIFY(m_game->board()->hasFocus());
    QAccessibleInterface *cell = cellOf(board(), last);
    QCOMPARE(board()->focusChild(), cell);
    QCOMPARE(cell->text(QAccessible::Description), QString());
}

namespace {

QStringList itemNames(QAccessibleInterface *list)
{
    QStringList names;
    for (int i = 0; list && i < list->childCount(); ++i)
        names << list->child(i)->text(QAccessible::Name);
    return names;
}

} // namespace

// Each records memo is a list of its nine lines, each with its board size
// and its own place on the screen; the column of sizes says nothing.
void AccessibleTreeTest::recordsAreListsOfLinesWithTheirSizes()
{
    m_game->stop();
    // 15 on 4x4, 25 on 5x5 (solved), 63 on 8x8; 4 knights on 4x4, 1 on 5x5.
    QByteArray bytes(RecordCount, '\0');
    bytes[0] = 15;
    bytes[1] = 25;
    bytes[4] = 63;
    bytes[9] = 4;
    bytes[10] = 1;
    QVERIFY(m_game->writeRecords(bytes));
    QVERIFY(m_game->start());

    QString maxName, minName;
    QStringList maxLines, minLines;
    QList<QRect> rects;
    QList<QAccessible::Role> roles;
    QStringList focusedByArrows;
    auto *dlg = m_game->child<THighDlg>("HighDlg");
    WhenShown closer(dlg, [&] {
        auto *maxMemo = child<QPlainTextEdit>(dlg, "MaxMemo");
        QAccessibleInterface *maxList = QAccessible::queryAccessibleInterface(maxMemo);
        QAccessibleInterface *minList =
            QAccessible::queryAccessibleInterface(child<QPlainTextEdit>(dlg, "MinMemo"));
        roles << maxList->role() << maxList->child(0)->role()
              << QAccessible::queryAccessibleInterface(child<QPlainTextEdit>(dlg, "Memo1"))->role();
        maxName = nameText(maxList);
        minName = nameText(minList);
        maxLines = itemNames(maxList);
        minLines = itemNames(minList);
        for (int i = 0; i < maxList->childCount(); ++i)
            rects << maxList->child(i)->rect();
        // Tab from OK reaches the records, then the arrows go line by line.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == maxMemo)
            for (int i = 0; i < 3; ++i) {
                QAccessibleInterface *focus = maxList->focusChild();
                focusedByArrows << (focus ? focus->text(QAccessible::Name) : QStringLiteral("-"));
                QTest::keyClick(maxMemo, Qt::Key_Down);
            }
        dlg->accept();
    });
    m_game->action("cmHigh")->trigger();
    QVERIFY(closer.fired());

    QCOMPARE(roles, (QList<QAccessible::Role>{QAccessible::List, QAccessible::ListItem,
                                              QAccessible::Whitespace}));
    QCOMPARE(maxName, QStringLiteral("Max Knights records"));
    QCOMPARE(minName, QStringLiteral("Min Knights records"));
    QCOMPARE(maxLines.size(), 9);
    QCOMPARE(minLines.size(), 9);
    QCOMPARE(maxLines.at(0), QStringLiteral("4 by 4: 15 / 16"));
    QCOMPARE(maxLines.at(1), QStringLiteral("5 by 5: Solved!!!"));
    QCOMPARE(maxLines.at(4), QStringLiteral("8 by 8: 63 / 64"));
    QCOMPARE(maxLines.at(8), QStringLiteral("12 by 12: Not Solved"));
    QCOMPARE(minLines.at(0), QStringLiteral("4 by 4: 4 Knights"));
    QCOMPARE(minLines.at(1), QStringLiteral("5 by 5: 1 Knights"));
    QCOMPARE(minLines.at(2), QStringLiteral("6 by 6: Not Solved"));
    // One line below the other, as they are drawn.
    for (qsizetype i = 1; i < rects.size(); ++i) {
        QVERIFY2(rects[i].top() >= rects[i - 1].bottom(), qPrintable(QString::number(i)));
        QCOMPARE(rects[i].left(), rects[0].left());
    }
    QCOMPARE(focusedByArrows,
             (QStringList{QStringLiteral("4 by 4: 15 / 16"), QStringLiteral("5 by 5: Solved!!!"),
                          QStringLiteral("6 by 6: Not Solved")}));

    // A record set in this run is listed at the next showing.
    m_game->choose(MaxPuzzle, 7);
    {
        ModalCloser resultCloser;
        m_game->play(someFullTour(7));
    }
    QCOMPARE(m_game->puzzle().PlacedCount(), 49);
    WhenShown again(dlg, [&] {
        maxLines =
            itemNames(QAccessible::queryAccessibleInterface(child<QPlainTextEdit>(dlg, "MaxMemo")));
        dlg->accept();
    });
    m_game->action("cmHigh")->trigger();
    QVERIFY(again.fired());
    QCOMPARE(maxLines.at(3), QStringLiteral("7 by 7: Solved!!!"));
}

void AccessibleTreeTest::instructionsPagesAreNamed()
{
    auto *dlg = m_game->child<TInstrDlg>("InstrDlg");
    QCOMPARE(nameText(QAccessible::queryAccessibleInterface(child<QTextEdit>(dlg, "Memo1"))),
             QStringLiteral("Max Knights instructions"));
    QCOMPARE(nameText(QAccessible::queryAccessibleInterface(child<QTextEdit>(dlg, "Memo2"))),
             QStringLiteral("Min Knights instructions"));
}

void AccessibleTreeTest::tabGoesThroughTheInstructions_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("order"); // from the tabs on
    QTest::newRow("Max Knights page, Tab")
        << 0 << false << QStringList{"qt_tabwidget_tabbar", "Memo1", "OKBtn", "CancelBtn"};
    QTest::newRow("Min Knights page, Tab")
        << 1 << false << QStringList{"qt_tabwidget_tabbar", "Memo2", "OKBtn", "CancelBtn"};
    QTest::newRow("Max Knights page, Shift+Tab")
        << 0 << true << QStringList{"qt_tabwidget_tabbar", "CancelBtn", "OKBtn", "Memo1"};
}

// The page's text and the two buttons are reached from the tabs by Tab,
// and Tab comes round to the tabs again.
void AccessibleTreeTest::tabGoesThroughTheInstructions()
{
    QFETCH(int, page);
    QFETCH(bool, backwards);
    QFETCH(QStringList, order);
    auto *dlg = m_game->child<TInstrDlg>("InstrDlg");
    QStringList seen;
    WhenShown closer(dlg, [&] {
        auto *tabs = child<QTabWidget>(dlg, "TabbedNotebook1");
        tabs->setCurrentIndex(page);
        tabs->tabBar()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i <= order.size(); ++i) {
            QWidget *focus = QApplication::focusWidget();
            seen << (focus ? focus->objectName() : QStringLiteral("(none)"));
            QTest::keyClick(focus ? focus : dlg, Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
        }
        dlg->accept();
    });
    m_game->action("cmInstructions")->trigger();
    QVERIFY(closer.fired());
    QCOMPARE(seen, order + QStringList{order.first()});
}

void AccessibleTreeTest::aboutPicturesAreDecorative()
{
    auto *dlg = m_game->child<QDialog>("AboutBox");
    WhenShown closer(dlg, [&] {
        for (const char *name : {"ProgramIcon", "Image1"}) {
            auto *picture = child<QLabel>(dlg, name);
            QVERIFY2(!picture->pixmap().isNull(), name);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(picture);
            QVERIFY2(iface, name);
            QCOMPARE(iface->role(), QAccessible::Whitespace);
            QCOMPARE(iface->text(QAccessible::Name), QString());
            QCOMPARE(iface->text(QAccessible::Description), QString());
            QCOMPARE(iface->childCount(), 0);
            QVERIFY2(actionsOf(iface).isEmpty(), name);
        }
        // The lines beside them still speak.
        QCOMPARE(nameText(QAccessible::queryAccessibleInterface(child<QLabel>(dlg, "ProductName"))),
                 QStringLiteral("The Veltrane Problem"));
        dlg->accept();
    });
    m_game->action("cmAbout")->trigger();
    QVERIFY(closer.fired());
}

// Orca reads the lines of a dialog only where they have three words or
// more: a shorter one it takes for a control's caption, and skips. Each line
// still shows as it always has.
void AccessibleTreeTest::aboutLinesAreNamedForScreenReaders()
{
    auto *dlg = m_game->child<QDialog>("AboutBox");
    const QList<std::pair<const char *, QString>> lines = {
        {"ProductName", QStringLiteral("The Veltrane Problem")},
        {"AuthorLine", QStringLiteral("Written by the Veltrane authors")},
        {"RightsLine", QStringLiteral("Copyright (C) 2026 The Veltrane authors")},
        {"ContactLine", QStringLiteral("Mail address: veltrane@example.org")}};
    for (const auto &[name, spoken] : lines) {
        auto *label = child<QLabel>(dlg, name);
        QVERIFY2(label, name);
        QCOMPARE(nameText(QAccessible::queryAccessibleInterface(label)), spoken);
        QVERIFY2(spoken.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3, name);
    }
    QCOMPARE(child<QLabel>(dlg, "ContactLine")->text(),
             QStringLiteral("Mail: veltrane@example.org"));
}

QTEST_MAIN(AccessibleTreeTest)
#include "tst_accessibletree.moc"
