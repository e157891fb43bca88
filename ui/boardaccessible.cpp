#include "boardaccessible.h"

#include "announcer.h"
#include "cellaccessible.h"
#include "speech.h"

#include <QPointer>

#include <utility>

using namespace veltrane;

BoardAccessible::BoardAccessible(TPaintBox *board)
    : QAccessibleWidget(board, QAccessible::LayeredPane)
{
    rememberShownBoard();
    followBoard();
}

BoardAccessible::~BoardAccessible()
{
    for (const QMetaObject::Connection &c : m_connections)
        QObject::disconnect(c);
    forgetCells();
}

BoardAccessible *BoardAccessible::of(TPaintBox *board)
{
    return dynamic_cast<BoardAccessible *>(QAccessible::queryAccessibleInterface(board));
}

bool BoardAccessible::isCurrent(Square square) const
{
    return square == board()->cursorSquare() && board()->hasFocus() &&
           board()->window()->isActiveWindow();
}

void BoardAccessible::nameTold(Square square, const QString &name) const
{
    m_told.insert(key(square), name);
}

QString BoardAccessible::text(QAccessible::Text t) const
{
    if (!board()->puzzle())
        return QAccessibleWidget::text(t);
    switch (t) {
    case QAccessible::Name: return Speech::boardName(size());
    case QAccessible::Description: return Speech::boardDescription(puzzle().PuzzleMode());
    case QAccessible::Help: return Speech::keysHelp();
    default: return QAccessibleWidget::text(t);
    }
}

// Children run row by row, as in every table: index = (row - 1) * N + column - 1.
QAccessibleInterface *BoardAccessible::child(int index) const
{
    const int n = size();
    if (index < 0 || index >= n * n)
        return nullptr;
    return cell({index % n + 1, index / n + 1});
}

int BoardAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *c = dynamic_cast<const BoardCellAccessible *>(child);
    if (!c || c->board() != board() || !c->isValid())
        return -1;
    return (c->square().row - 1) * size() + c->square().col - 1;
}

// x and y are on the screen.
QAccessibleInterface *BoardAccessible::childAt(int x, int y) const
{
    const std::optional<Square> square = board()->squareAt(board()->mapFromGlobal(QPoint(x, y)));
    return square ? cell(*square) : nullptr;
}

QAccessibleInterface *BoardAccessible::focusChild() const
{
    const Square cursor = board()->cursorSquare();
    if (isCurrent(cursor) && isOnBoard(cursor))
        return cell(cursor);
    return QAccessibleWidget::focusChild();
}

void *BoardAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessibleInterface *BoardAccessible::cellAt(int row, int column) const
{
    const Square square{column + 1, row + 1};
    return isOnBoard(square) ? cell(square) : nullptr;
}

QAccessibleInterface *BoardAccessible::cell(Square square) const
{
    if (const QAccessible::Id id = m_cells.value(key(square)))
        if (QAccessibleInterface *iface = QAccessible::accessibleInterface(id))
            return iface;
    auto *iface = new BoardCellAccessible(board(), square);
    m_cells.insert(key(square), QAccessible::registerAccessibleInterface(iface));
    return iface;
}

void BoardAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
        forgetCells();
}

void BoardAccessible::forgetCells()
{
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
    m_told.clear();
}

// Everything the grid says follows from the board's own signals, each sent
// once the board has drawn the change and moved its cursor for it.
void BoardAccessible::followBoard()
{
    TPaintBox *b = board();
    m_connections << QObject::connect(b, &TPaintBox::squareChanged, b,
                                      [this](Square s) { squareChanged(s); });
    m_connections << QObject::connect(b, &TPaintBox::boardChanged, b, [this] { boardWasReset(); });
    m_connections << QObject::connect(b, &TPaintBox::cursorMoved, b,
                                      [this](Square s) { focusCursor(s); });
    m_connections << QObject::connect(b, &TPaintBox::cursorFocused, b,
                                      [this](Square s) { focusCursor(s); });
    m_connections << QObject::connect(
        b, &TPaintBox::squarePlayed, b,
        [this](MouseButton button, Square s, const ClickOutcome &outcome) {
            pressWasPlayed(button, s, outcome);
        });
    m_connections << QObject::connect(b, &TPaintBox::noLiveSquare, b,
                                      [this] { announce(Speech::noLiveSquare(puzzle())); });
    m_connections << QObject::connect(b, &TPaintBox::questionAsked, b,
                                      [this](TPaintBox::Question q) { answer(q); });
    m_connections << QObject::connect(b, &TPaintBox::noSuchCandidate, b, [this](int count) {
        announce(Speech::noSuchCandidate(puzzle(), count));
    });
    // Nothing moves, so a screen reader would say nothing of the focus.
    m_connections << QObject::connect(b, &TPaintBox::cursorAskedAgain, b, [this](Square s) {
        announce(Speech::squareAgain(puzzle(), s));
    });
    // The player comes back to the game and hears which puzzle is on.
    m_connections << QObject::connect(b, &TPaintBox::windowReturned, b,
                                      [this] { announceNewBoardSoon(); });
}

// After the rule wrote a square, and the board repainted it: its name changed.
void BoardAccessible::squareChanged(Square square)
{
    if (!QAccessible::isActive())
        return;
    nameTold(square, Speech::squareName(puzzle(), square));
    QAccessibleEvent event(cell(square), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// A cell's name also tells its onward moves, which follow the whole walk:
// once a press is over, every cell a screen reader knows and whose name is
// no longer what it was told hears of it. (Orca speaks no name change of a
// cell, but keeps the names it was told.)
void BoardAccessible::tellRenamedCells()
{
    if (!QAccessible::isActive())
        return;
    const QList<int> keys = m_cells.keys();
    for (const int k : keys) {
        const Square square{k / 16, k % 16};
        if (!isOnBoard(square) || !m_told.contains(k))
            continue;
        const QString name = Speech::squareName(puzzle(), square);
        if (name == m_told.value(k))
            continue;
        nameTold(square, name);
        QAccessibleEvent event(cell(square), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// The keys that tell the position answer as a press is told, and no cell
// keeps the answer: a second press of the key says it again.
void BoardAccessible::answer(TPaintBox::Question question)
{
    switch (question) {
    case TPaintBox::Question::Candidates:
        announce(Speech::candidates(puzzle(), board()->candidates()));
        break;
    case TPaintBox::Question::State: announce(Speech::state(puzzle())); break;
    case TPaintBox::Question::FreeSquares: announce(Speech::freeSquares(puzzle())); break;
    case TPaintBox::Question::Keys: announce(Speech::keysHelp()); break;
    }
}

// A new board is one reset of the whole grid, after which the cursor's cell,
// where the board has put it, is the focus.
void BoardAccessible::boardWasReset()
{
    if (!QAccessible::isActive())
        return;
    // updateAccessibility hands the reset to the grid first, which drops its cells.
    QAccessibleTableModelChangeEvent reset(board(), QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
    nameNewBoard();
    focusCursor(board()->cursorSquare());
    announceNewBoardSoon();
}

// The new board is announced as a press is, and no cell keeps it. It waits
// for the event loop: a menu command runs as its menu closes, and the board
// hears that it has the focus again only after the command; a screen reader
// says the board and the cursor's cell first, then what is new about them.
void BoardAccessible::announceNewBoardSoon()
{
    if (std::exchange(m_newBoardPending, true))
        return;
    QMetaObject::invokeMethod(
        board(),
        [board = QPointer<TPaintBox>(board())] {
            BoardAccessible *grid = board ? BoardAccessible::of(board) : nullptr;
            if (!grid)
                return;
            grid->m_newBoardPending = false;
            if (board->puzzle())
                grid->announce(Speech::newBoard(*board->puzzle()));
        },
        Qt::QueuedConnection);
}

// The cursor's cell becomes the grid's active descendant and the focus.
void BoardAccessible::focusCursor(Square square)
{
    if (!QAccessible::isActive() || !isCurrent(square) || !isOnBoard(square))
        return;
    QAccessibleInterface *focused = cell(square);
    QAccessibleEvent descendant(this, QAccessible::ActiveDescendantChanged);
    descendant.setChild(indexOfChild(focused));
    QAccessible::updateAccessibility(&descendant);
    QAccessibleEvent event(focused, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

// One short sentence for each press, said once by the window's voice and
// kept by no cell: a screen reader answers a focus event late, reading the
// cell as it is by then, and a cell that held the sentence too (a click
// elsewhere, or a digit and Space typed fast) would have it heard twice.
void BoardAccessible::pressWasPlayed(MouseButton button, Square square, const ClickOutcome &outcome)
{
    if (!isOnBoard(square))
        return;
    tellRenamedCells();
    announce(Speech::press(puzzle(), button, square, outcome.Effect));
}

// Said by the window's voice, which the board knows.
void BoardAccessible::announce(const QString &text)
{
    if (!QAccessible::isActive())
        return;
    if (Announcer *voice = board()->announcer())
        voice->announce(text);
}

void BoardAccessible::rememberShownBoard()
{
    if (!board()->puzzle())
        return;
    m_shownSize = size();
    m_shownMode = puzzle().PuzzleMode();
}

// Not every bridge passes a table reset on (AT-SPI drops it), so a new size
// or puzzle also changes the board's name or description as such.
void BoardAccessible::nameNewBoard()
{
    if (!board()->puzzle())
        return;
    const bool resized = m_shownSize != size();
    const bool newPuzzle = m_shownMode != puzzle().PuzzleMode();
    rememberShownBoard();
    if (resized) {
        QAccessibleEvent event(board(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (newPuzzle) {
        QAccessibleEvent event(board(), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QAccessibleInterface *createBoardAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1String("TPaintBox"))
        return nullptr;
    if (auto *board = qobject_cast<TPaintBox *>(object))
        return new BoardAccessible(board);
    return nullptr;
}
