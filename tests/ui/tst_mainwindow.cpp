// The main window driven as a player would: menu commands, F2 and mouse
// presses on the board, checked through the engine state and the pixels.

#include "gamefixture.h"
#include "xsession.h"

#include <QActionGroup>
#include <QApplication>
#include <QHash>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

using namespace veltrane;

namespace {

// Drives the game's main window through its menus, keys and mouse, then checks the engine's
// position, the pixels drawn and the records file. Every test works on a game held by a fixture
// that is built before the test and torn down after it, while one strip of tile images is loaded
// once and shared as the reference for drawing. Table-driven tests get their rows from the
// function with the same name plus "_data". Where painting matters, an event filter is put on the
// board after pending paints are flushed, so it sees just what the action under test causes. The
// last tests start games of their own, one of them the real program in a separate process.
constexpr int Cell = TPaintBox::CellSize;

// Collects the region of every paint event the board receives.
class PaintRecorder : public QObject
{
public:
    // Recording begins at once, so paints still queued would be counted too; callers run
    // processEvents() before they make a recorder. Qt drops the filter by itself when the recorder
    // is destroyed, so it may go out of scope while the widget lives on.
    explicit PaintRecorder(QWidget *w) { w->installEventFilter(this); }
    // A union, so a square painted twice looks the same here as one painted once. The order list
    // and the event count tell the two apart.
    QRegion painted;
    QList<QRect> order; // the bounding rectangle of each paint, in turn
    int events = 0;

protected:
    // Returning false lets the event go on to the widget. Returning true would swallow the paint
    // and leave the board undrawn.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(e)->region();
            order << static_cast<QPaintEvent *>(e)->rect();
            ++events;
        }
        return false;
    }
};

// The rectangles of a QRegion do not overlap, so adding their areas counts no pixel twice. Five
// separate 48-pixel squares give 5 * 48 * 48 = 11520. The cast comes before the multiplication so
// that the product is computed in 64 bits.
std::uint64_t area(const QRegion &region)
{
    std::uint64_t a = 0;
    for (const QRect &r : region)
        a += std::uint64_t(r.width()) * r.height();
    return a;
}

} // namespace

// Qt Test calls the private slots in the order they are declared, with initTestCase() once at the
// start and init() and cleanup() around each data row. A row therefore starts with a new game and
// cannot lean on what an earlier row did. Squares are given as column, then row, both counted from
// 1.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithEmpty8x8MaxBoard();
    void geometryFollowsBoardSize_data();
    void geometryFollowsBoardSize();
    void menuTree();
    void sharedMnemonicOnlyMovesTheHighlight_data();
    void sharedMnemonicOnlyMovesTheHighlight();
    void highlightedItemRunsOnEnterOrRight_data();
    void highlightedItemRunsOnEnterOrRight();
    void uniqueMnemonicRunsAtOnce_data();
    void uniqueMnemonicRunsAtOnce();
    void clearAndF2EmptyTheBoard_data();
    void clearAndF2EmptyTheBoard();
    void sizeCommandsClearAndKeepPuzzle();
    void puzzleCommands();
    void maxWalkOf15OnScreen();
    void minCoverOf4OnScreen();
    void takeBackRepaintsOnlyClearedSquares();
    void ignoredPressesPaintNothing_data();
    void ignoredPressesPaintNothing();
    void pressMapping_data();
    void pressMapping();
    void doubleClickIsTwoPresses();
    void keysMoveTheCursor_data();
    void keysMoveTheCursor();
    void middlePressLeavesTheCursor_data();
    void middlePressLeavesTheCursor();
    void keysPressTheButtons_data();
    void keysPressTheButtons();
    void aHeldKeyPressesOnce_data();
    void aHeldKeyPressesOnce();
    void cursorMoveRepaintsTwoSquares();
    void cursorIsDrawnOnlyAfterAKey();
    void keysPlayAWalkToTheResultWindow();
    void boardHasTheKeyboardAfterEveryCommand_data();
    void boardHasTheKeyboardAfterEveryCommand();
    void leavingTheMenuBarByKeysGivesTheBoardTheKeys_data();
    void leavingTheMenuBarByKeysGivesTheBoardTheKeys();
    void dialogsAreMadeWhenFirstAskedFor();
    void pendingFilesFollowTheFirstFrame();
    void commandBeforeTheFirstFrameOpensItsWindow();
    void exitEndsWithCodeZeroAndWritesNothing();
    void gameBinaryStarts_data();
    void gameBinaryStarts();

private:
    TMainForm &form() { return m_game->form(); }
    TPaintBox *board() { return m_game->board(); }
    QAction *action(const char *name) { return m_game->action(name); }
    QMenu *menu(const char *name) { return m_game->child<QMenu>(name); }
    // An item of a menu: a command, or the item that opens a submenu.
    QAction *item(const QString &name)
    {
        // Relies on the menu lookup giving null for a name that belongs to a plain command. A
        // submenu is represented in its parent by its menuAction(), which is what activeAction()
        // returns when that entry is highlighted, so "cmNumOfQ" has to be translated this way
        // while "cmClear" is found directly.
        QMenu *sub = menu(qPrintable(name));
        return sub ? sub->menuAction() : action(qPrintable(name));
    }
    QMenu *openPuzzleMenu();
    void click(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        m_game->press({col, row}, button);
    }
    // Comparing two QImages also compares their formats, so the grab is brought to the same RGB32
    // format as the tile strip. Without that, equal pixels could still compare as different.
    QImage boardImage() { return board()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Tiles lie side by side, so tile 5 starts at x = 5 * 48 = 240. The parity of column plus row
    // picks one of a pair: 0 and 1 are empty squares, 2 and 3 knights in Min Knights, 4 and 5
    // visited squares in Max Knights or threatened ones in Min Knights.
    QImage tile(int t) const { return m_strip.copy(t * Cell, 0, Cell, Cell); }
    void checkSquareShowsTile(const QImage &shot, int col, int row, int tile, bool number);

    // Loaded once in initTestCase() and only read after that, so it outlives the game of any
    // single test.
    QImage m_strip;
    // Replaced for each data row. The helpers above dereference it without a check, so they may be
    // used only between init() and cleanup().
    std::unique_ptr<GameFixture> m_game;
};

void MainWindowTest::initTestCase()
{
    m_strip = QImage(QStringLiteral(":/tiles.bmp")).convertToFormat(QImage::Format_RGB32);
    // An image that cannot be loaded is null and has size 0x0, so a missing resource stops the run
    // here instead of failing every pixel comparison later. The expected size is 288x48, six tiles
    // in a row.
    QCOMPARE(m_strip.size(), QSize(6 * Cell, Cell));
}

// Each test plays in a records directory of its own.
void MainWindowTest::init()
{
    // A failed check in init() makes Qt Test leave out the test function, so the tests can take a
    // started game for granted.
    m_game = std::make_unique<GameFixture>();
    QVERIFY(m_game->isValid());
    QVERIFY(m_game->start());
}

void MainWindowTest::cleanup()
{
    // Ends the old game before the next init(). Leaving it to the assignment there would build the
    // new fixture while the old one was still alive, because make_unique() runs before the old
    // pointer is released.
    m_game.reset();
}

void MainWindowTest::startsWithEmpty8x8MaxBoard()
{
    QCOMPARE(form().windowTitle(), QStringLiteral("The Veltrane Problem (8x8)"));
    QCOMPARE(form().puzzle().BoardSize(), 8);
    QCOMPARE(form().puzzle().PuzzleMode(), MaxPuzzle);
    QCOMPARE(form().puzzle().PlacedCount(), 0);
    QVERIFY(action("cmMaxQ")->isChecked());
    QVERIFY(!action("cmMinQ")->isChecked());
    // The records file exists after the first start, holding 18 zero bytes.
    QFile file(m_game->recordsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(18, '\0'));
}

void MainWindowTest::geometryFollowsBoardSize_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("caption");
    // Covers all nine sizes the menu offers, 4x4 to 12x12, which is also what makes the index n -
    // 4 in the test valid.
    for (int n = 4; n <= 12; ++n)
        QTest::addRow("%dx%d", n, n) << n << QStringLiteral("The Veltrane Problem (%1x%1)").arg(n);
}

void MainWindowTest::geometryFollowsBoardSize()
{
    QFETCH(int, n);
    QFETCH(QString, caption);
    // Go through a different size first, so the command really resizes.
    form().SetBoardSize(n == 12 ? 4 : 12);
    const auto sizeActions = menu("cmNumOfQ")->actions();
    // The size commands stand in ascending order, 4x4 at index 0 and 12x12 at index 8, so n = 10
    // triggers the entry at index 6. menuTree() checks that order.
    sizeActions.at(n - 4)->trigger();
    // Lets resize and layout events that are still queued be delivered before the geometry is
    // read.
    QCoreApplication::processEvents();

    // For n = 8 the board is 384 pixels wide, the bevel 392 and the central widget 400. That
    // leaves a margin of 4 pixels around the bevel and another 4 between bevel and board. The
    // window adds the height of the menu bar and nothing else.
    const int side = n * Cell;
    QCOMPARE(form().windowTitle(), caption);
    QCOMPARE(form().centralWidget()->size(), QSize(side + 16, side + 16));
    QCOMPARE(m_game->child<QWidget>("Bevel1")->geometry(), QRect(4, 4, side + 8, side + 8));
    QCOMPARE(board()->geometry(), QRect(8, 8, side, side));
    QCOMPARE(form().size(), QSize(side + 16, side + 16 + form().menuBar()->height()));
}

void MainWindowTest::menuTree()
{
    // Keeps the ampersands, since the letters they mark are part of what is checked: the mnemonic
    // tests further down depend on which letters are shared and which are unique. A separator has
    // no text of its own to compare, so it is written as "-".
    auto captions = [](const QList<QAction *> &actions) {
        QStringList list;
        for (QAction *a : actions)
            list << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return list;
    };
    const QStringList bar = captions(form().menuBar()->actions());
    QCOMPARE(bar, (QStringList{"&Puzzle", "&Records", "&Help"}));
    QVERIFY(action("cmHigh")->menu() == nullptr); // a command on the bar itself

    QCOMPARE(captions(menu("Puzzle1")->actions()),
             (QStringList{"Ma&x Knights Problem", "Mi&n Knights Problem", "-",
                          "&Chessboard dimensions", "&Clear", "-", "E&xit"}));
    // Positions count the separators as well, so index 3 is the entry after the two puzzles and
    // the first separator.
    QCOMPARE(menu("Puzzle1")->actions().at(3)->menu(), menu("cmNumOfQ"));
    // The marked digits run 4 to 9, then 0, 1 and 2, so no two sizes share one and a single digit
    // is enough to choose a size.
    QCOMPARE(captions(menu("cmNumOfQ")->actions()),
             (QStringList{"&4x4", "&5x5", "&6x6", "&7x7", "&8x8", "&9x9", "1&0x10", "1&1x11",
                          "1&2x12"}));
    QCOMPARE(captions(menu("cmHelp")->actions()), (QStringList{"&Instructions", "-", "&About"}));

    QCOMPARE(action("cmClear")->shortcut(), QKeySequence(Qt::Key_F2));
    // A checkable entry would show a mark beside it; the board size is told by the window title
    // instead, and only the two puzzle commands carry a check mark.
    for (QAction *a : menu("cmNumOfQ")->actions())
        QVERIFY2(!a->isCheckable(), qPrintable(a->text()));
    QVERIFY(action("cmMaxQ")->isCheckable() && action("cmMinQ")->isCheckable());
    QCOMPARE(menu("Puzzle1")->actions().at(2)->objectName(), QStringLiteral("N2"));
    QCOMPARE(menu("Puzzle1")->actions().at(5)->objectName(), QStringLiteral("N1"));
    QCOMPARE(menu("cmHelp")->actions().at(1)->objectName(), QStringLiteral("N3"));
}

// Opened with the mouse, so no item is highlighted yet.
QMenu *MainWindowTest::openPuzzleMenu()
{
    QMenu *puzzle = menu("Puzzle1");
    QMenuBar *bar = form().menuBar();
    // The title's rectangle is asked of the menu bar itself, so the click lands on it whatever the
    // font or style makes of its width.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(puzzle->menuAction()).center());
    // Gives null if the menu has not appeared before the wait runs out. The callers test for that
    // with QVERIFY, which cannot be used here because it returns without a value.
    return QTest::qWaitFor([puzzle] { return puzzle->isVisible(); }) ? puzzle : nullptr;
}

void MainWindowTest::sharedMnemonicOnlyMovesTheHighlight_data()
{
    QTest::addColumn<int>("letter");
    // Listed in the order the highlight reaches them, which is their order in the menu.
    QTest::addColumn<QStringList>("items");
    QTest::newRow("C: Chessboard dimensions and Clear")
        << int(Qt::Key_C) << QStringList{"cmNumOfQ", "cmClear"};
    QTest::newRow("X: Max Knights Problem and Exit")
        << int(Qt::Key_X) << QStringList{"cmMaxQ", "cmExit"};
}

// Each press moves the highlight to the next item with that letter, round
// and round, and opens or runs nothing.
void MainWindowTest::sharedMnemonicOnlyMovesTheHighlight()
{
    QFETCH(int, letter);
    QFETCH(QStringList, items);
    // Puts down one knight as a witness: a Clear or a change of puzzle run by mistake would empty
    // the board, and the count of 1 at the end would fail.
    click(1, 1);
    QMenu *puzzle = openPuzzleMenu();
    QVERIFY(puzzle);
    QSignalSpy ran(puzzle, &QMenu::triggered);
    // Four presses go round the two items twice: first, second, first, second. The third press
    // shows that the highlight wraps back instead of stopping on the last item.
    for (int press = 0; press < 4; ++press) {
        QTest::keyClick(puzzle, Qt::Key(letter));
        QCOMPARE(puzzle->activeAction(), item(items.at(press % 2)));
        QVERIFY(puzzle->isVisible());
        QVERIFY(!menu("cmNumOfQ")->isVisible());
    }
    QCOMPARE(ran.count(), 0);
    QCOMPARE(form().puzzle().PlacedCount(), 1);
    QVERIFY(form().isVisible());
    // No command has run, so nothing has closed the menu yet.
    puzzle->close();
}

void MainWindowTest::highlightedItemRunsOnEnterOrRight_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("key");
    // Exactly one of the last two columns is filled in each row, and the test takes its branch by
    // whether this one is empty.
    QTest::addColumn<QString>("opens"); // the submenu that opens, or none
    QTest::addColumn<QString>("runs");  // the command that runs, or none
    QTest::newRow("C, Enter: the board sizes open")
        << "C" << int(Qt::Key_Return) << "cmNumOfQ" << QString();
    QTest::newRow("C, Right: the board sizes open")
        << "C" << int(Qt::Key_Right) << "cmNumOfQ" << QString();
    QTest::newRow("C C, Enter: Clear runs")
        << "CC" << int(Qt::Key_Return) << QString() << "cmClear";
    QTest::newRow("X, Enter: Max Knights runs")
        << "X" << int(Qt::Key_Return) << QString() << "cmMaxQ";
}

void MainWindowTest::highlightedItemRunsOnEnterOrRight()
{
    QFETCH(QString, letters);
    QFETCH(int, key);
    QFETCH(QString, opens);
    QFETCH(QString, runs);
    click(1, 1);
    QMenu *puzzle = openPuzzleMenu();
    QVERIFY(puzzle);
    QSignalSpy ran(puzzle, &QMenu::triggered);
    QTest::keyClicks(puzzle, letters);
    // The letters alone must run nothing; only the key that follows may act. For "CC" the
    // highlight is on Clear by now, having passed the board sizes.
    QCOMPARE(ran.count(), 0);
    QTest::keyClick(puzzle, Qt::Key(key));
    if (!opens.isEmpty()) {
        // The submenu may appear a little after the key, so its visibility is waited for. Opening
        // it must not count as a command.
        QVERIFY(QTest::qWaitFor([&] { return menu(qPrintable(opens))->isVisible(); }));
        QCOMPARE(ran.count(), 0);
        puzzle->close();
        // What follows is about a command that ran, and in these rows none did.
        return;
    }
    QCOMPARE(ran.count(), 1);
    // The signal carries the action that was run, so this tells the right command from a neighbour
    // that happened to run once as well.
    QCOMPARE(ran.at(0).at(0).value<QAction *>(), action(qPrintable(runs)));
    QVERIFY(!puzzle->isVisible());
    // Clear empties the board; Max Knights is the puzzle already chosen.
    QCOMPARE(form().puzzle().PlacedCount(), runs == "cmClear" ? 0 : 1);
}

void MainWindowTest::uniqueMnemonicRunsAtOnce_data()
{
    QTest::addColumn<bool>("inBoardSizes");
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("runs");
    QTest::newRow("N in the Puzzle menu: Min Knights") << false << int(Qt::Key_N) << "cmMinQ";
    QTest::newRow("4 in the board sizes: 4x4") << true << int(Qt::Key_4) << "N4";
}

void MainWindowTest::uniqueMnemonicRunsAtOnce()
{
    QFETCH(bool, inBoardSizes);
    QFETCH(int, letter);
    QFETCH(QString, runs);
    QMenu *puzzle = openPuzzleMenu();
    QVERIFY(puzzle);
    // The menu that will receive the letter: the Puzzle menu itself, or the board sizes once they
    // are open.
    QMenu *typedIn = puzzle;
    if (inBoardSizes) {
        // C is shared with Clear, so it only highlights the board sizes; Right then opens them. In
        // the submenu the digit 4 is unique and acts at once.
        QTest::keyClick(puzzle, Qt::Key_C);
        QTest::keyClick(puzzle, Qt::Key_Right);
        typedIn = menu("cmNumOfQ");
        QVERIFY(QTest::qWaitFor([typedIn] { return typedIn->isVisible(); }));
    }
    // Made after the submenu is open, so the keys that led there are not part of the count.
    QSignalSpy ran(typedIn, &QMenu::triggered);
    QTest::keyClick(typedIn, Qt::Key(letter));
    QCOMPARE(ran.count(), 1);
    QCOMPARE(ran.at(0).at(0).value<QAction *>(), action(qPrintable(runs)));
    // Running a command from the submenu has to close its parent as well, not just the menu the
    // letter was typed in.
    QVERIFY(!puzzle->isVisible());
    if (inBoardSizes)
        QCOMPARE(form().puzzle().BoardSize(), 4);
    else
        QCOMPARE(form().puzzle().PuzzleMode(), MinPuzzle);
}

void MainWindowTest::clearAndF2EmptyTheBoard_data()
{
    QTest::addColumn<bool>("useF2");
    QTest::addColumn<bool>("minPuzzle");
    QTest::newRow("Clear in Max Knights") << false << false;
    QTest::newRow("F2 in Max Knights") << true << false;
    QTest::newRow("F2 in Min Knights") << true << true;
}

void MainWindowTest::clearAndF2EmptyTheBoard()
{
    QFETCH(bool, useF2);
    QFETCH(bool, minPuzzle);
    if (minPuzzle)
        action("cmMinQ")->trigger();
    // Comes after the puzzle has been chosen and before the presses, because both kinds of command
    // empty the board.
    action("N6")->trigger();
    click(1, 1);
    click(3, 2);
    // Only asks for more than none, since the two presses mean different things in the two
    // puzzles. It makes sure that the checks for an empty board below have something to prove.
    QVERIFY(form().puzzle().PlacedCount() > 0);

    if (useF2) {
        // A window shortcut is matched only while its window is active, so without this the key
        // could be ignored.
        form().activateWindow();
        QTest::keyClick(&form(), Qt::Key_F2);
    } else {
        action("cmClear")->trigger();
    }
    QCOMPARE(form().puzzle().PlacedCount(), 0);
    // Compares every stored cell with zero, not just those on the 6x6 board, so a leftover outside
    // the visible part would show too.
    QCOMPARE(form().puzzle().Board(), Puzzle::Cells{});
    QCOMPARE(form().puzzle().BoardSize(), 6);
    QCOMPARE(form().puzzle().PuzzleMode(), minPuzzle ? MinPuzzle : MaxPuzzle);
    QCOMPARE(form().windowTitle(), QStringLiteral("The Veltrane Problem (6x6)"));

    // The next paint draws every square empty again.
    const QImage shot = boardImage();
    // These are the two squares pressed earlier. (1, 1) has the even sum 2 and so tile 0; (3, 2)
    // has the odd sum 5 and so tile 1, and its corner is at pixel (96, 48).
    QCOMPARE(shot.copy(0, 0, Cell, Cell), tile(0));
    QCOMPARE(shot.copy(2 * Cell, Cell, Cell, Cell), tile(1));
}

void MainWindowTest::sizeCommandsClearAndKeepPuzzle()
{
    action("cmMinQ")->trigger();
    click(2, 2);
    const QSize before = form().size();
    action("N8")->trigger(); // the size already shown still clears
    QCOMPARE(form().puzzle().PlacedCount(), 0);
    QCOMPARE(form().size(), before);
    QCOMPARE(form().puzzle().PuzzleMode(), MinPuzzle);
    QVERIFY(action("cmMinQ")->isChecked());

    action("N121")->trigger();
    // This corner exists on the 12x12 board alone. After the change to 4x4 it is out of sight, so
    // only comparing all the cells can show that it was emptied.
    click(12, 12);
    action("N4")->trigger();
    QCOMPARE(form().puzzle().Board(), Puzzle::Cells{}); // nothing of the 12x12 position is left
    QVERIFY(action("cmMinQ")->isChecked() && !action("cmMaxQ")->isChecked());
}

void MainWindowTest::puzzleCommands()
{
    // One pick-one pair, which the style marks as such rather than as two check boxes.
    const QActionGroup *choice = action("cmMaxQ")->actionGroup();
    QVERIFY(choice && choice == action("cmMinQ")->actionGroup());
    QVERIFY(choice->isExclusive());

    click(1, 1);
    click(3, 2);
    action("cmMaxQ")->trigger(); // already checked: nothing changes
    QCOMPARE(form().puzzle().PlacedCount(), 2);
    // The count alone would not show a lost position; the column shows that the knight still
    // stands on (3, 2), where the second press put it.
    QCOMPARE(form().puzzle().CurCol(), 3);
    QVERIFY(action("cmMaxQ")->isChecked());
    QVERIFY(!action("cmMinQ")->isChecked());

    // Going to the other puzzle empties the board and moves the check mark but keeps the size.
    // Choosing the same puzzle again, tried before and after this, must leave the position alone.
    action("cmMinQ")->trigger();
    QCOMPARE(form().puzzle().PuzzleMode(), MinPuzzle);
    QCOMPARE(form().puzzle().PlacedCount(), 0);
    QVERIFY(action("cmMinQ")->isChecked());
    QVERIFY(!action("cmMaxQ")->isChecked());
    QCOMPARE(form().puzzle().BoardSize(), 8);

    click(4, 4);
    action("cmMinQ")->trigger();
    QCOMPARE(form().puzzle().PlacedCount(), 1);
    QVERIFY(action("cmMinQ")->isChecked());
}

// Compares one square of a board image with its tile. Without a number the match must be exact;
// with one, the digits depend on the font, so only their presence and the untouched corners are
// tested. A failed check returns from this helper alone: the calling loop goes on, and the test is
// still marked as failed.
void MainWindowTest::checkSquareShowsTile(const QImage &shot, int col, int row, int t, bool number)
{
    // Squares count from 1 and pixels from 0, so (3, 2) starts at x = 96, y = 48.
    const QImage square = shot.copy((col - 1) * Cell, (row - 1) * Cell, Cell, Cell);
    const QImage expected = tile(t);
    const QString where = QStringLiteral("square (%1, %2) tile %3").arg(col).arg(row).arg(t);
    if (!number) {
        QVERIFY2(square == expected, qPrintable(where));
        return;
    }
    // A number: white glyph pixels in the middle, the tile untouched in the corners.
    int white = 0;
    // Looks at a box of 36 by 24 pixels in the middle of the square. Pixels that are white in the
    // bare tile are left out, so white parts of the picture cannot pass for a digit.
    for (int y = 12; y < 36; ++y)
        for (int x = 6; x < 42; ++x)
            if (square.pixel(x, y) == qRgb(255, 255, 255) &&
                expected.pixel(x, y) != qRgb(255, 255, 255))
                ++white;
    // Asks for at least 16 white pixels, and the message gives the number found.
    QVERIFY2(white > 15, qPrintable(where + QStringLiteral(": %1 white pixels").arg(white)));
    // One pixel in from each corner of a square whose pixels run from 0 to 47.
    for (QPoint p : {QPoint(1, 1), QPoint(46, 1), QPoint(1, 46), QPoint(46, 46)})
        QVERIFY2(square.pixel(p) == expected.pixel(p), qPrintable(where));
}

void MainWindowTest::maxWalkOf15OnScreen()
{
    action("N4")->trigger();
    // Each step is a knight's move. The walk ends on (4, 4), whose only knight squares on 4x4 are
    // (2, 3) and (3, 2), both visited, so it stops at 15 of 16 squares with (1, 4) left over.
    const QPoint walk[] = {{1, 1}, {3, 2}, {1, 3}, {2, 1}, {4, 2}, {3, 4}, {2, 2}, {4, 1},
                           {3, 3}, {1, 2}, {2, 4}, {4, 3}, {3, 1}, {2, 3}, {4, 4}};
    // Has to exist before the presses, because the last one finishes the walk and brings up the
    // result window, which something must close.
    ModalCloser closer;
    for (QPoint p : walk)
        click(p.x(), p.y());
    QCOMPARE(form().puzzle().PlacedCount(), 15);

    const QImage shot = boardImage();
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 4; ++r) {
            const bool visited = form().puzzle().cell(c, r) != 0;
            QCOMPARE(visited, !(c == 1 && r == 4));
            // A visited square takes tile 4 or 5 and shows its number, an empty one takes 0 or 1
            // and shows none. So (1, 1) is tile 4 with a number, and (1, 4) is tile 1 without.
            checkSquareShowsTile(shot, c, r, (visited ? 4 : 0) + (c + r) % 2, visited);
        }
    // The finish stored the walk as the new 4x4 record: byte 0 of the file.
    QFile file(m_game->recordsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The byte is read as unsigned because a plain char may be signed, and a count above 127,
    // possible on a 12x12 board with its 144 squares, would come out negative.
    QCOMPARE(int(std::uint8_t(file.readAll().at(0))), 15);
}

void MainWindowTest::minCoverOf4OnScreen()
{
    action("cmMinQ")->trigger();
    action("N4")->trigger();
    ModalCloser closer;
    // Knights on these four squares leave no square of the 4x4 board uncovered, so the fourth
    // press finishes the puzzle and saves a record.
    for (QPoint p : {QPoint(1, 2), QPoint(1, 3), QPoint(2, 2), QPoint(2, 3)})
        click(p.x(), p.y());
    QCOMPARE(form().puzzle().PlacedCount(), 4);
    QVERIFY(form().puzzle().IsBoardCovered());

    const QImage shot = boardImage();
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 4; ++r) {
            // The value 1 marks a knight; since the board is covered, any other square is a
            // threatened one. (1, 2) holds a knight and shows tile 2 + 1 = 3, while (1, 1) is
            // threatened and shows tile 4 + 0 = 4. Min Knights draws no numbers, so the match is
            // exact.
            const int kind = form().puzzle().cell(c, r) == 1 ? 1 : 2;
            checkSquareShowsTile(shot, c, r, 2 * kind + (c + r) % 2, false);
        }
    QFile file(m_game->recordsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte 9 is the 4x4 record of Min Knights, as byte 0 is that of Max Knights; the nine sizes
    // from 4x4 to 12x12 fit between the two.
    QCOMPARE(int(std::uint8_t(file.readAll().at(9))), 4);
}

void MainWindowTest::takeBackRepaintsOnlyClearedSquares()
{
    action("N5")->trigger();
    QCoreApplication::processEvents();
    for (QPoint p : {QPoint(3, 3), QPoint(1, 2), QPoint(3, 1), QPoint(5, 2), QPoint(4, 4)})
        click(p.x(), p.y());
    // Flushes the paints of the five moves, so that none of them reaches the recorder made next.
    QCoreApplication::processEvents();

    PaintRecorder recorder(board());
    // (3, 3) is where the walk began, so taking back from there removes all five squares.
    click(3, 3, Qt::RightButton);
    QCoreApplication::processEvents();

    // Cleared column by column, each square painted as soon as it is reported.
    QRegion cleared;
    QList<QRect> inOrder;
    for (QPoint p : {QPoint(1, 2), QPoint(3, 1), QPoint(3, 3), QPoint(4, 4), QPoint(5, 2)}) {
        cleared += TPaintBox::cellRect({p.x(), p.y()});
        inOrder << TPaintBox::cellRect({p.x(), p.y()});
    }
    QCOMPARE(recorder.painted, cleared);
    QCOMPARE(area(recorder.painted), area(cleared));
    // The stricter check: one paint per square, each with that square's exact rectangle, in column
    // order and not in the order of the walk. Several squares merged into one paint would pass the
    // region check above but fail here.
    QCOMPARE(recorder.order, inOrder);
    QCOMPARE(form().puzzle().PlacedCount(), 0);
}

void MainWindowTest::ignoredPressesPaintNothing_data()
{
    QTest::addColumn<bool>("minPuzzle");
    QTest::addColumn<int>("button");
    QTest::newRow("middle in Max Knights") << false << int(Qt::MiddleButton);
    QTest::newRow("right on an empty square in Max Knights") << false << int(Qt::RightButton);
    QTest::newRow("right in Min Knights") << true << int(Qt::RightButton);
    QTest::newRow("middle in Min Knights") << true << int(Qt::MiddleButton);
}

void MainWindowTest::ignoredPressesPaintNothing()
{
    QFETCH(bool, minPuzzle);
    QFETCH(int, button);
    if (minPuzzle)
        action("cmMinQ")->trigger();
    click(2, 2);
    QCoreApplication::processEvents();
    const auto before = form().puzzle().Board();

    PaintRecorder recorder(board());
    // Presses (5, 5) in Max Knights and (2, 5) in Min Knights. Neither square is occupied or a
    // knight's move away from (2, 2).
    click(minPuzzle ? 2 : 5, 5, Qt::MouseButton(button));
    QCoreApplication::processEvents();
    // Counts events rather than comparing pictures, since repainting the same pixels would leave
    // no visible trace.
    QCOMPARE(recorder.events, 0);
    QCOMPARE(form().puzzle().Board(), before);
}

void MainWindowTest::pressMapping_data()
{
    // A pixel belongs to square pixel / 48 + 1 in whole numbers: 47 gives 1 and 48 gives 2. The
    // last pixel of 8x8 is 8 * 48 - 1 = 383, and (100, 200) gives (3, 5).
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("square");
    QTest::newRow("(47, 47) is (1, 1)") << QPoint(47, 47) << 0 << QPoint(1, 1);
    QTest::newRow("(48, 0) is (2, 1)") << QPoint(48, 0) << 0 << QPoint(2, 1);
    QTest::newRow("(0, 48) is (1, 2)") << QPoint(0, 48) << 0 << QPoint(1, 2);
    QTest::newRow("last pixel of 8x8") << QPoint(383, 383) << 0 << QPoint(8, 8);
    QTest::newRow("shift ctrl alt change nothing")
        << QPoint(100, 200) << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)
        << QPoint(3, 5);
}

void MainWindowTest::pressMapping()
{
    QFETCH(QPoint, pixel);
    QFETCH(int, modifiers);
    QFETCH(QPoint, square);
    QTest::mouseClick(board(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers), pixel);
    // The walk numbers its squares from 1, so the first press stores 1 there. The count of 1 rules
    // out a second square having been pressed.
    QCOMPARE(form().puzzle().cell(square.x(), square.y()), 1);
    QCOMPARE(form().puzzle().PlacedCount(), 1);
}

void MainWindowTest::doubleClickIsTwoPresses()
{
    action("cmMinQ")->trigger();
    // Through the window, as the window system delivers it: press, release,
    // then a press that Qt turns into a double-click event.
    const QPoint at = board()->mapTo(&form(), squareCentre({3, 3}));
    // The command above emptied the board, and its repaint must be over before recording starts or
    // it would add to the count of 18.
    QCoreApplication::processEvents();
    PaintRecorder recorder(board());
    QTest::mouseDClick(form().windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    // The second press removes the knight the first one placed: nine squares
    // drawn each time, (3, 3) and its eight knight squares.
    QCOMPARE(recorder.events, 18);
    QCOMPARE(form().puzzle().PlacedCount(), 0);
    QCOMPARE(form().puzzle().Board(), Puzzle::Cells{});
}

namespace {

// Keys as a test row writes them: "Right", "Down", "Home", "N", "Shift+N",
// "Space", "Return", "Enter", "Backspace", "Delete", "M", "S", "F", "F1",
// "?" and the digits.
void typeKeys(QWidget *target, const QStringList &keys)
{
    // Built on the first call and kept. Some entries need a modifier to look like the real key:
    // Enter carries the keypad flag that sets it apart from Return, and the question mark carries
    // Shift.
    static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> named = {
        {"1", {Qt::Key_1, Qt::NoModifier}},
        {"2", {Qt::Key_2, Qt::NoModifier}},
        {"3", {Qt::Key_3, Qt::NoModifier}},
        {"5", {Qt::Key_5, Qt::NoModifier}},
        {"9", {Qt::Key_9, Qt::NoModifier}},
        {"M", {Qt::Key_M, Qt::NoModifier}},
        {"S", {Qt::Key_S, Qt::NoModifier}},
        {"F", {Qt::Key_F, Qt::NoModifier}},
        {"F1", {Qt::Key_F1, Qt::NoModifier}},
        {"?", {Qt::Key_Question, Qt::ShiftModifier}},
        {"Left", {Qt::Key_Left, Qt::NoModifier}},
        {"Right", {Qt::Key_Right, Qt::NoModifier}},
        {"Up", {Qt::Key_Up, Qt::NoModifier}},
        {"Down", {Qt::Key_Down, Qt::NoModifier}},
        {"Home", {Qt::Key_Home, Qt::NoModifier}},
        {"N", {Qt::Key_N, Qt::NoModifier}},
        {"Shift+N", {Qt::Key_N, Qt::ShiftModifier}},
        {"Space", {Qt::Key_Space, Qt::NoModifier}},
        {"Return", {Qt::Key_Return, Qt::NoModifier}},
        {"Enter", {Qt::Key_Enter, Qt::KeypadModifier}},
        {"Backspace", {Qt::Key_Backspace, Qt::NoModifier}},
        {"Delete", {Qt::Key_Delete, Qt::NoModifier}},
        {"Ctrl+Right", {Qt::Key_Right, Qt::ControlModifier}}};
    for (const QString &key : keys) {
        // A name missing from the table fails the test by that name. The return leaves only this
        // function, so the caller's own checks still run afterwards.
        QVERIFY2(named.contains(key), qPrintable(key));
        const auto [code, modifiers] = named.value(key);
        QTest::keyClick(target, code, modifiers);
    }
}

} // namespace

void MainWindowTest::keysMoveTheCursor_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<int>("size");
    QTest::addColumn<Squares>("clicks"); // mouse presses first
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<Square>("cursor");

    // Kept as int because the column is declared as int and Qt Test requires a streamed value to
    // have the column's type. The test casts it back to PuzzleKind.
    const int max = MaxPuzzle;
    const int min = MinPuzzle;
    QTest::newRow("the cursor starts on the first square")
        << max << 8 << Squares{} << QStringList{} << Square{1, 1};
    QTest::newRow("arrows move it a square each")
        << max << 8 << Squares{} << QStringList{"Right", "Right", "Down"} << Square{3, 2};
    QTest::newRow("arrows stop at the left and top edges")
        << max << 8 << Squares{} << QStringList{"Left", "Up", "Right", "Left", "Left"}
        << Square{1, 1};
    // Three arrows reach the edge of a 4x4 board from the first square; the fourth in each
    // direction must change nothing.
    QTest::newRow("arrows stop at the right and bottom edges")
        << max << 4 << Squares{}
        << QStringList{"Right", "Right", "Right", "Right", "Down", "Down", "Down", "Down"}
        << Square{4, 4};
    QTest::newRow("Ctrl with an arrow is not the board's")
        << max << 8 << Squares{} << QStringList{"Ctrl+Right"} << Square{1, 1};
    QTest::newRow("a mouse press takes the cursor along")
        << max << 8 << Squares{{5, 6}} << QStringList{"Right"} << Square{6, 6};
    QTest::newRow("Home goes to the first square before a walk")
        << max << 8 << Squares{} << QStringList{"Right", "Down", "Home"} << Square{1, 1};
    // The arrows lead from (3, 2) to (3, 3) and (2, 3), so Home has a real way back to the knight.
    QTest::newRow("Home goes to the knight") << max << 8 << Squares{{1, 1}, {3, 2}}
                                             << QStringList{"Down", "Left", "Home"} << Square{3, 2};
    QTest::newRow("Home in Min Knights goes to the first square")
        << min << 8 << Squares{{3, 2}} << QStringList{"Home"} << Square{1, 1};
    // From (1, 1) the knight reaches (3, 2) and (2, 3), in reading order.
    QTest::newRow("N goes to the knight's next move")
        << max << 8 << Squares{{1, 1}} << QStringList{"N"} << Square{3, 2};
    QTest::newRow("N again goes to the one after")
        << max << 8 << Squares{{1, 1}} << QStringList{"N", "N"} << Square{2, 3};
    QTest::newRow("N goes round to the first")
        << max << 8 << Squares{{1, 1}} << QStringList{"N", "N", "N"} << Square{3, 2};
    QTest::newRow("Shift+N goes back round to the last")
        << max << 8 << Squares{{1, 1}} << QStringList{"Shift+N"} << Square{2, 3};
    QTest::newRow("Shift+N steps back")
        << max << 8 << Squares{{1, 1}} << QStringList{"N", "N", "Shift+N"} << Square{3, 2};
    QTest::newRow("N before a walk goes to the next square")
        << max << 8 << Squares{} << QStringList{"N", "N"} << Square{3, 1};
    // A knight on (1, 1) of 4x4 threatens (3, 2) and (2, 3): N passes them by.
    QTest::newRow("Min Knights: N passes threatened squares")
        << min << 4 << Squares{{1, 1}} << QStringList{"N", "N", "N", "N", "N"} << Square{2, 2};
    QTest::newRow("Min Knights: N stops on a knight")
        << min << 4 << Squares{{1, 1}} << QStringList{"Right", "Shift+N"} << Square{1, 1};
    // The first press goes back from (1, 1) to (4, 4), the second from there to (3, 4).
    QTest::newRow("Min Knights: Shift+N goes back round to the last square")
        << min << 4 << Squares{{1, 1}} << QStringList{"Shift+N", "Shift+N"} << Square{3, 4};
    // A digit goes to the square M gives that number: the knight's moves in
    // N's order from the cursor, or in Min Knights the squares left to cover.
    QTest::newRow("1 goes to the first of the knight's moves")
        << max << 8 << Squares{{1, 1}} << QStringList{"1"} << Square{3, 2};
    QTest::newRow("2 goes to the second")
        << max << 8 << Squares{{1, 1}} << QStringList{"2"} << Square{2, 3};
    // N puts the cursor on (3, 2), the first of the two moves. Counting on from there, number 1 is
    // the other one, (2, 3).
    QTest::newRow("digits count from the cursor")
        << max << 8 << Squares{{1, 1}} << QStringList{"N", "1"} << Square{2, 3};
    // From the corner the knight has two moves, so there is no third to go to.
    QTest::newRow("a digit beyond the moves leaves the cursor")
        << max << 8 << Squares{{1, 1}} << QStringList{"3"} << Square{1, 1};
    // Seven steps from (1, 1) reach (8, 1), the eighth goes on to (1, 2) and the ninth to (2, 2).
    QTest::newRow("a digit before the walk goes that many squares on")
        << max << 8 << Squares{} << QStringList{"9"} << Square{2, 2};
    // From (1, 1), 5 counts (2, 1), (3, 1), (4, 1), (1, 2) and (2, 2). From there, 2 skips the
    // threatened (3, 2), counts (4, 2) and lands on (1, 3).
    QTest::newRow("Min Knights: a digit passes knights and threatened squares")
        << min << 4 << Squares{{1, 1}} << QStringList{"5", "2"} << Square{1, 3};
    QTest::newRow("the keys that tell the position leave the cursor")
        << max << 8 << Squares{{1, 1}, {3, 2}} << QStringList{"M", "S", "F", "F1", "?"}
        << Square{3, 2};
}

void MainWindowTest::keysMoveTheCursor()
{
    QFETCH(int, puzzle);
    QFETCH(int, size);
    QFETCH(Squares, clicks);
    QFETCH(QStringList, keys);
    QFETCH(Square, cursor);

    m_game->choose(PuzzleKind(puzzle), size);
    m_game->play(clicks);
    // The local name hides the helper function board(), which is why the lines below call it
    // through this.
    const auto board = form().puzzle().Board();
    typeKeys(this->board(), keys);
    QCOMPARE(this->board()->cursorSquare(), cursor);
    QCOMPARE(form().puzzle().Board(), board); // moving presses nothing
}

void MainWindowTest::middlePressLeavesTheCursor_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<Squares>("clicks"); // left presses first
    QTest::addColumn<Square>("middle");  // then a middle press here

    const int max = MaxPuzzle;
    const int min = MinPuzzle;
    QTest::newRow("Max Knights, an empty square") << max << Squares{{1, 1}} << Square{5, 5};
    QTest::newRow("Max Knights, a knight move away") << max << Squares{{1, 1}} << Square{3, 2};
    QTest::newRow("Max Knights, the walk") << max << Squares{{1, 1}, {3, 2}} << Square{1, 1};
    QTest::newRow("Min Knights, an empty square") << min << Squares{{1, 1}} << Square{5, 5};
    QTest::newRow("Min Knights, a knight") << min << Squares{{1, 1}, {4, 4}} << Square{1, 1};
}

// A middle press does nothing at all: the keys go on from where they were,
// as if it had not been.
void MainWindowTest::middlePressLeavesTheCursor()
{
    QFETCH(int, puzzle);
    QFETCH(Squares, clicks);
    QFETCH(Square, middle);

    m_game->choose(PuzzleKind(puzzle), 8);
    m_game->play(clicks);
    // Moves the cursor by key off the last square clicked, so a middle press that took the cursor
    // along would be noticed. The check two lines down makes sure that the square about to be
    // pressed is a different one.
    typeKeys(board(), {"Down"});
    const Square cursor = board()->cursorSquare();
    QVERIFY(cursor != middle);
    const auto cells = form().puzzle().Board();
    // Made after the Down key, whose own move would otherwise be counted.
    QSignalSpy moves(board(), &TPaintBox::cursorMoved);
    click(middle.col, middle.row, Qt::MiddleButton);
    QCOMPARE(moves.count(), 0);
    QCOMPARE(board()->cursorSquare(), cursor);
    QCOMPARE(form().puzzle().Board(), cells);
    typeKeys(board(), {"Right"});
    QCOMPARE(board()->cursorSquare(), (Square{cursor.col + 1, cursor.row}));
}

void MainWindowTest::keysPressTheButtons_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<Squares>("clicks");
    QTest::addColumn<Square>("cursor");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("button"); // the mouse button the key stands for

    const int max = MaxPuzzle;
    const int min = MinPuzzle;
    const int left = Qt::LeftButton;
    const int right = Qt::RightButton;
    // A walk on the 5x5 board that ends on (4, 4). From there (2, 5) is a free knight's move and
    // (1, 1) is not, which is what the rows for a good and an ignored press use.
    const Squares walk = {{3, 3}, {1, 2}, {3, 1}, {5, 2}, {4, 4}};
    QTest::newRow("Space moves the knight") << max << walk << Square{2, 5} << "Space" << left;
    QTest::newRow("Return moves the knight") << max << walk << Square{2, 5} << "Return" << left;
    QTest::newRow("Enter moves the knight") << max << walk << Square{2, 5} << "Enter" << left;
    QTest::newRow("Space on no knight move does nothing")
        << max << walk << Square{1, 1} << "Space" << left;
    QTest::newRow("Backspace takes the walk back")
        << max << walk << Square{3, 3} << "Backspace" << right;
    QTest::newRow("Delete takes the walk back") << max << walk << Square{3, 1} << "Delete" << right;
    QTest::newRow("Backspace off the walk does nothing")
        << max << walk << Square{1, 1} << "Backspace" << right;
    QTest::newRow("Min Knights: Space places a knight")
        << min << Squares{{1, 1}} << Square{5, 5} << "Space" << left;
    QTest::newRow("Min Knights: Space removes a knight")
        << min << Squares{{1, 1}, {5, 5}} << Square{5, 5} << "Space" << left;
    QTest::newRow("Min Knights: Backspace does nothing")
        << min << Squares{{1, 1}} << Square{1, 1} << "Backspace" << right;
}

// A key does exactly what its mouse button does on the cursor's square:
// the same position after it and the same squares repainted in the same
// order.
void MainWindowTest::keysPressTheButtons()
{
    QFETCH(int, puzzle);
    QFETCH(Squares, clicks);
    QFETCH(Square, cursor);
    QFETCH(QString, key);
    QFETCH(int, button);

    // Plays the same position from the start, presses once by key or by mouse, and returns the
    // cells with the list of paints. Choosing the puzzle and size anew gives both runs the same
    // starting point, and the paints from setting up and moving the cursor are flushed before the
    // recorder is made.
    const auto playOnce = [&](bool byKey) {
        m_game->choose(PuzzleKind(puzzle), 5);
        m_game->play(clicks);
        board()->moveCursorTo(cursor);
        QCoreApplication::processEvents();
        PaintRecorder recorder(board());
        if (byKey)
            typeKeys(board(), {key});
        else
            click(cursor.col, cursor.row, Qt::MouseButton(button));
        // Taken right after the press with no processEvents() in between, so it is about the
        // squares painted as part of the press.
        return std::pair(form().puzzle().Board(), recorder.order);
    };
    // The mouse run comes first and serves as the reference for the key run.
    const auto [byMouse, mousePaints] = playOnce(false);
    const auto [byKey, keyPaints] = playOnce(true);
    QCOMPARE(byKey, byMouse);
    QCOMPARE(keyPaints, mousePaints);
}

void MainWindowTest::aHeldKeyPressesOnce_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<Squares>("clicks");
    QTest::addColumn<Square>("cursor");
    QTest::addColumn<int>("key");

    const int max = MaxPuzzle;
    const int min = MinPuzzle;
    // Repeated, the press would take the knight away again.
    QTest::newRow("Min Knights: Space") << min << Squares{} << Square{2, 2} << int(Qt::Key_Space);
    QTest::newRow("Min Knights: Return") << min << Squares{} << Square{2, 2} << int(Qt::Key_Return);
    // Repeated, the right button would go on pressing the square the first
    // press emptied, and a screen reader would say each time that there is
    // nothing to take back.
    QTest::newRow("Max Knights: Backspace")
        << max << Squares{{1, 1}, {3, 2}, {5, 3}} << Square{3, 2} << int(Qt::Key_Backspace);
    QTest::newRow("Max Knights: Delete")
        << max << Squares{{1, 1}, {3, 2}, {5, 3}} << Square{3, 2} << int(Qt::Key_Delete);
}

// A key held down sends one press and then repeats; only the first presses.
void MainWindowTest::aHeldKeyPressesOnce()
{
    QFETCH(int, puzzle);
    QFETCH(Squares, clicks);
    QFETCH(Square, cursor);
    QFETCH(int, key);

    m_game->choose(PuzzleKind(puzzle), 5);
    m_game->play(clicks);
    board()->moveCursorTo(cursor);
    QSignalSpy presses(board(), &TPaintBox::squarePlayed);
    // The order a held key produces: one genuine press, then presses flagged as auto-repeat.
    // QTest::keyClick() would release the key in between, so the events are built by hand and sent
    // straight to the board.
    for (const bool repeat : {false, true, true, true}) {
        QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(board(), &held);
    }
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(board(), &release);
    // Counts the presses that got through to the board. The position below is checked as well.
    QCOMPARE(presses.count(), 1);
    // In Min Knights the knight must still stand, which an even number of presses would have
    // undone. In Max Knights taking back from (3, 2) also removes (5, 3) after it and leaves (1,
    // 1), hence a count of 1.
    if (puzzle == MinPuzzle)
        QCOMPARE(form().puzzle().cell(cursor), 1);
    else
        QCOMPARE(form().puzzle().PlacedCount(), 1);
}

void MainWindowTest::cursorMoveRepaintsTwoSquares()
{
    // Brings the cursor into view on (2, 1) first. The move that is recorded then has just the
    // square it leaves and the square it enters to draw.
    typeKeys(board(), {"Right"});
    QCoreApplication::processEvents();
    PaintRecorder recorder(board());
    typeKeys(board(), {"Down"});
    QCoreApplication::processEvents();
    QCOMPARE(recorder.painted, QRegion(TPaintBox::cellRect({2, 1})) + TPaintBox::cellRect({2, 2}));
}

// A mouse player's board is the tiles and numbers alone; a key shows the
// cursor, and the next mouse press hides it again.
void MainWindowTest::cursorIsDrawnOnlyAfterAKey()
{
    action("N4")->trigger();
    for (QPoint p : {QPoint(1, 1), QPoint(3, 2)})
        click(p.x(), p.y());
    // Checks all 16 squares against the bare tiles and numbers, so any trace of a cursor shows up.
    // The helper's message names the square but not the moment, so a warning adds which of the two
    // rounds failed.
    const auto checkOnlyTiles = [this](const char *when) {
        const QImage shot = boardImage();
        for (int c = 1; c <= 4; ++c)
            for (int r = 1; r <= 4; ++r) {
                const bool visited = form().puzzle().cell(c, r) != 0;
                checkSquareShowsTile(shot, c, r, (visited ? 4 : 0) + (c + r) % 2, visited);
                if (QTest::currentTestFailed())
                    qWarning("%s", when);
            }
    };
    checkOnlyTiles("after the mouse presses");
    QVERIFY(!board()->cursorShown());

    typeKeys(board(), {"Down"});
    QVERIFY(board()->cursorShown());
    const QImage shot = boardImage();
    // Taken from the board's own palette, so the check does not depend on the colour theme in use.
    const QRgb highlight = board()->palette().color(QPalette::Highlight).rgb();
    // The cursor went down from (3, 2) to (3, 3), whose corner is at pixel 96. The point looked at
    // is (97, 120), halfway down the left side.
    QCOMPARE(shot.pixel(48 * 2 + 1, 48 * 2 + 24), highlight); // (3, 3), one pixel in
    QCOMPARE(shot.copy(0, 0, Cell, Cell), boardImage().copy(0, 0, Cell, Cell));

    click(4, 4, Qt::MiddleButton); // a press that changes nothing still hides it
    QVERIFY(!board()->cursorShown());
    checkOnlyTiles("after the next mouse press");
}

// The keys alone, through the same rule and result window as the mouse.
void MainWindowTest::keysPlayAWalkToTheResultWindow()
{
    action("N4")->trigger();
    const QPoint walk[] = {{1, 1}, {3, 2}, {1, 3}, {2, 1}, {4, 2}, {3, 4}, {2, 2}, {4, 1},
                           {3, 3}, {1, 2}, {2, 4}, {4, 3}, {3, 1}, {2, 3}, {4, 4}};
    // Stays at -1 if the window is never shown, a value that no count of squares can have.
    int shownAt = -1;
    WhenShown closer(m_game->child<QDialog>("ResultDlg"), [&] {
        // Read while the window is up, before it is accepted, so it shows that the whole walk was
        // on the board when the result appeared.
        shownAt = form().puzzle().PlacedCount();
        m_game->child<QDialog>("ResultDlg")->accept();
    });
    for (QPoint p : walk) {
        // N until the cursor is on the square, then Space.
        for (int steps = 0; board()->cursorSquare() != Square{p.x(), p.y()} && steps < 16; ++steps)
            typeKeys(board(), {"N"});
        // The loop above gives up after 16 presses of N, as many as the board has squares, so a
        // square that N cannot reach fails here instead of hanging the test.
        QCOMPARE(board()->cursorSquare(), (Square{p.x(), p.y()}));
        typeKeys(board(), {"Space"});
    }
    QTRY_VERIFY(closer.fired());
    QCOMPARE(shownAt, 15);
    QCOMPARE(int(std::uint8_t(m_game->readRecords().at(0))), 15);
    QCOMPARE(form().focusWidget(), board());
}

void MainWindowTest::boardHasTheKeyboardAfterEveryCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog"); // the window it opens, closed at once
    QTest::newRow("Clear") << "cmClear"
                           << "";
    QTest::newRow("a board size") << "N6"
                                  << "";
    QTest::newRow("the other puzzle") << "cmMinQ"
                                      << "";
    QTest::newRow("Records") << "cmHigh"
                             << "HighDlg";
    QTest::newRow("Instructions") << "cmInstructions"
                                  << "InstrDlg";
    QTest::newRow("About") << "cmAbout"
                           << "AboutBox";
}

void MainWindowTest::boardHasTheKeyboardAfterEveryCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    form().activateWindow();
    // A widget has the focus only while its window is active, so the wait has to come before the
    // check on the board.
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    QTRY_VERIFY(board()->hasFocus());
    QCOMPARE(board()->focusPolicy(), Qt::StrongFocus);

    // Filled only for commands that open a window. It must be in place before the command is
    // triggered, since by the time trigger() returns the window is expected to have come and gone.
    std::unique_ptr<WhenShown> closer;
    if (!dialog.isEmpty())
        closer = std::make_unique<WhenShown>(m_game->child<QDialog>(qPrintable(dialog)), [&] {
            m_game->child<QDialog>(qPrintable(dialog))->reject();
        });
    action(qPrintable(command))->trigger();
    if (closer)
        QVERIFY(closer->fired());
    // The window's focus goes to the board; it has the keys once the window
    // is active again.
    QCOMPARE(form().focusWidget(), board());
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    QTRY_VERIFY(board()->hasFocus());
}

void MainWindowTest::leavingTheMenuBarByKeysGivesTheBoardTheKeys_data()
{
    QTest::addColumn<QList<int>>("keys"); // Qt::Key | modifiers, as typed
    // Key and modifier share one int, as Qt allows, and the test splits them again with the
    // modifier mask.
    const int altP = int(Qt::AltModifier) | Qt::Key_P;
    const int altH = int(Qt::AltModifier) | Qt::Key_H;
    const int esc = Qt::Key_Escape;
    // The first Escape closes the open menu and leaves the keyboard with the menu bar; the second
    // leaves the bar.
    QTest::newRow("Alt+P, Esc, Esc") << QList<int>{altP, esc, esc};
    QTest::newRow("Alt+P, Esc, Alt+P, Esc, Esc") << QList<int>{altP, esc, altP, esc, esc};
    QTest::newRow("Alt+P, Esc, Alt+H, Esc, Esc") << QList<int>{altP, esc, altH, esc, esc};
}

// However a player goes in and out of the menus by keys, the last Escape
// gives the board the keys again, and the next arrow moves its cursor.
void MainWindowTest::leavingTheMenuBarByKeysGivesTheBoardTheKeys()
{
    QFETCH(QList<int>, keys);
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    QTRY_VERIFY(board()->hasFocus());
    for (const int key : keys) {
        // Where the keyboard's keys go: an open menu, else the focus.
        QWidget *target = QApplication::activePopupWidget();
        // Worked out anew for each key, because the key before it may have opened a menu, closed
        // one or moved the focus.
        if (!target)
            target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
        // Lets a menu finish opening or closing before the target of the next key is looked up.
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTRY_VERIFY(board()->hasFocus());
    const Square before = board()->cursorSquare();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(board()->cursorSquare(), (Square{before.col + 1, before.row}));
}

// The first frame waits for no dialog: each is made when a command first
// asks for it, and the same window is shown again after that.
void MainWindowTest::dialogsAreMadeWhenFirstAskedFor()
{
    // A separate game, so nothing the fixture did with its own window can have made a dialog here.
    Game game;
    const QStringList dialogs = {"AboutBox", "HighDlg", "InstrDlg", "ResultDlg"};
    // Attached before show(), so the very first paint is caught. The dialogs are looked for only
    // after that paint and the events that follow it.
    PaintRecorder painted(game.MainForm.findChild<TPaintBox *>(QStringLiteral("PaintBox1")));
    game.MainForm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&game.MainForm));
    QTRY_VERIFY(painted.events > 0);
    QCoreApplication::processEvents();
    for (const QString &name : dialogs)
        QVERIFY2(!game.MainForm.findChild<QDialog *>(name), qPrintable(name));

    QList<QWidget *> shown;
    ModalCloser closer([&shown](QWidget *modal) { shown << modal; });
    QAction *records = game.MainForm.findChild<QAction *>(QStringLiteral("cmHigh"));
    records->trigger();
    records->trigger();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0]->objectName(), QStringLiteral("HighDlg"));
    // The same pointer both times means that the window was reused, not built again. The total of
    // one dialog below shows that asking for this one did not make the others.
    QCOMPARE(shown[1], shown[0]);
    QCOMPARE(game.MainForm.findChildren<QDialog *>().size(), 1);
}

// Records that another copy left waiting in a pending file are merged only
// once the window's first frame is out, so however many wait, none holds
// the window back.
void MainWindowTest::pendingFilesFollowTheFirstFrame()
{
    // The pending file must be found by the game made below, so the fixture's game is ended before
    // the file is written. The records directory remains in use.
    m_game->stop();
    const QString pending = QFileInfo(m_game->recordsPath())
                                .dir()
                                .filePath(QStringLiteral(".VELTRANE.INI.pending-Ab3xYz"));
    QByteArray tour(RecordCount, '\0');
    // A walk of 30 squares on the 8x8 board of Max Knights. The other records stay zero, so the
    // merged file must equal this array byte for byte.
    tour[RecordTable::index(MaxPuzzle, 8)] = 30;
    {
        // The inner block closes the file, which writes out its buffer before the game is created.
        QFile file(pending);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(tour) == RecordCount);
    }
    Game game;
    TMainForm &window = game.MainForm;
    // Creating the game must not merge anything yet: the pending file is still there and the
    // records are still empty.
    QVERIFY(QFileInfo::exists(pending));
    QCOMPARE(m_game->readRecords(), QByteArray(RecordCount, '\0'));
    PaintRecorder painted(window.findChild<TPaintBox *>(QStringLiteral("PaintBox1")));
    bool boardPaintedFirst = false;
    window.show();
    // Polls until the pending file is gone and notes in that same poll whether the board had been
    // painted. Looking only after the wait would lose the order of the two, since by then both
    // have happened.
    QVERIFY(QTest::qWaitFor([&] {
        if (QFileInfo::exists(pending))
            return false;
        boardPaintedFirst = painted.events > 0;
        return true;
    }));
    QVERIFY(boardPaintedFirst);
    QCOMPARE(m_game->readRecords(), tour);
}

// A command given before the window was ever shown opens its window as always.
void MainWindowTest::commandBeforeTheFirstFrameOpensItsWindow()
{
    Game game;
    QString shown;
    // Copies the name while the window is open, so nothing is read from the widget afterwards.
    ModalCloser closer([&shown](QWidget *modal) { shown = modal->objectName(); });
    game.MainForm.findChild<QAction *>(QStringLiteral("cmHigh"))->trigger();
    QCOMPARE(shown, QStringLiteral("HighDlg"));
}

void MainWindowTest::exitEndsWithCodeZeroAndWritesNothing()
{
    const QString name = m_game->recordsPath();
    const QDateTime written = QFileInfo(name).lastModified();
    // Leaves a walk unfinished, which exiting must not save.
    click(1, 1);
    // The command has to run inside the event loop started on the next line, so it is queued
    // rather than triggered directly. If it did not end the loop, exec() would not return.
    QTimer::singleShot(0, action("cmExit"), &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form().isVisible());
    // An equal time shows that the file was not rewritten, which its unchanged size of 18 bytes
    // could not show alone.
    QCOMPARE(QFileInfo(name).lastModified(), written);
    QCOMPARE(QFileInfo(name).size(), 18);
}

void MainWindowTest::gameBinaryStarts_data()
{
    QTest::addColumn<int>("fileSizeLimit"); // -1: none
    QTest::newRow("as a player starts it") << -1;
    // The first start writes the empty records file; a limit must fail that
    // save silently, not end the game with SIGXFSZ.
    QTest::newRow("under a file size limit of 0 bytes") << 0;
}

// The game as a player starts it, on an X server with a window manager: it
// has started once its main window is on screen, and it must still be
// running then, its records saved (or, under the limit, not) on the way.
void MainWindowTest::gameBinaryStarts()
{
    QFETCH(int, fileSizeLimit);
    XSession session;
    // Without a usable X server there is nothing to run the program on, so the test is skipped
    // with the reason instead of failing.
    if (!session.isRunning())
        QSKIP(qPrintable(session.whyNot()));
    QTemporaryDir home; // no records file yet, so the start saves one
    QVERIFY(home.isValid());
    QProcess game;
    QProcessEnvironment env = session.environment();
    // Sends the program's data to the temporary directory, away from the files of whoever runs the
    // tests.
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    // The modifier runs in the child process just before the program is started, so the limit
    // binds the game and not the test, which still has files to write.
    if (fileSizeLimit >= 0)
        game.setChildProcessModifier([fileSizeLimit] {
            // Sets the soft and the hard limit to the same value.
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    QVERIFY2(session.startUntilWindow(game, QStringLiteral(VELTRANE_BINARY), env,
                                      QStringLiteral("The Veltrane Problem (8x8)")),
             qPrintable(QStringLiteral("the game ended by itself, exit status %1: %2")
                            .arg(game.exitStatus() == QProcess::CrashExit ? "crash" : "normal",
                                 QString::fromLocal8Bit(game.readAll()))));
    // QFileInfo gives size 0 for a file that does not exist as well as for an empty one, so under
    // the limit either outcome is accepted.
    QCOMPARE(QFileInfo(home.filePath(QStringLiteral("Veltrane/VELTRANE.INI"))).size(),
             fileSizeLimit < 0 ? 18 : 0);
    // Ends the program without its own exit path, then waits, because destroying a QProcess that
    // is still running gives a warning and blocks until the process ends.
    game.kill();
    game.waitForFinished();
}

// Supplies main() with a QApplication and runs the class above. The moc file is included
// afterwards because a class with Q_OBJECT declared in a source file needs its generated code in
// the same unit.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
