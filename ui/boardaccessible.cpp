#include "boardaccessible.h"

#include "paintbox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QPointer>

using namespace veltrane;

namespace {

const QString TakeBackAction = QStringLiteral("Take back");

QString puzzleName(PuzzleKind mode)
{
    return mode == MinPuzzle ? QStringLiteral("Min Knights") : QStringLiteral("Max Knights");
}

// Min Knights keeps a knight as 1 and an empty square threatened by t
// knights as 2 t.
QString contents(PuzzleKind mode, std::uint8_t value)
{
    if (value == 0)
        return QStringLiteral("empty");
    if (mode == MaxPuzzle)
        return QStringLiteral("move %1").arg(value);
    if (value == 1)
        return QStringLiteral("knight");
    const int knights = value / 2;
    if (knights == 1)
        return QStringLiteral("threatened by 1 knight");
    return QStringLiteral("threatened by %1 knights").arg(knights);
}

bool onBoard(const TPaintBox *board, Square square)
{
    const Puzzle *puzzle = board ? board->puzzle() : nullptr;
    if (!puzzle)
        return false;
    const int n = puzzle->BoardSize();
    return square.col >= 1 && square.col <= n && square.row >= 1 && square.row <= n;
}

// A press from assistive technology gets no further than a mouse press
// could: not while another window is modal, nor onto a hidden board.
bool takesPresses(const TPaintBox *board)
{
    return board->isVisible() && board->isEnabled() && !QApplication::activeModalWidget();
}

class BoardAccessible;
BoardAccessible *boardAccessible(TPaintBox *board);

// One square. It holds nothing of its own: name, actions and place are read
// from the board whenever they are asked for.
class BoardCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface
{
public:
    BoardCellAccessible(TPaintBox *board, Square square) : m_board(board), m_square(square) {}

    bool isValid() const override { return onBoard(m_board, m_square); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_square.col - 1; }
    int rowIndex() const override { return m_square.row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    QStringList actionNames() const override;
    QString localizedActionName(const QString &name) const override;
    QString localizedActionDescription(const QString &name) const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    const TPaintBox *board() const { return m_board; }
    Square square() const { return m_square; }

private:
    std::uint8_t value() const { return m_board->puzzle()->cell(m_square); }
    PuzzleKind mode() const { return m_board->puzzle()->PuzzleMode(); }

    QPointer<TPaintBox> m_board;
    Square m_square;
};

// The board's table. Cells are made when first asked for and kept until the
// board is reset, so a screen reader sees the same cell object across moves;
// after a reset every cell is new, and nothing it cached can be stale.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit BoardAccessible(TPaintBox *board) : QAccessibleWidget(board, QAccessible::Table)
    {
        rememberShownBoard();
    }

    QString text(QAccessible::Text t) const override;
    int childCount() const override { return size() * size(); }
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return size(); }
    int rowCount() const override { return size(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    QAccessibleInterface *cell(Square square) const;
    void setCurrent(Square square) { m_current = square; }
    bool isCurrent(Square square) const { return square == m_current && windowIsActive(); }
    bool windowIsActive() const { return board()->window()->isActiveWindow(); }
    void announceNewBoard();

protected:
    ~BoardAccessible() override { forgetCells(); }

private:
    TPaintBox *board() const { return static_cast<TPaintBox *>(widget()); }
    int size() const { return board()->puzzle() ? board()->puzzle()->BoardSize() : 0; }
    PuzzleKind mode() const { return board()->puzzle()->PuzzleMode(); }
    void forgetCells();
    void rememberShownBoard();

    mutable QHash<int, QAccessible::Id> m_cells; // by col * 16 + row
    Square m_current;                            // the square pressed last, or (0, 0)
    int m_shownSize = 0;
    PuzzleKind m_shownMode = MaxPuzzle;
};

BoardAccessible *boardAccessible(TPaintBox *board)
{
    return dynamic_cast<BoardAccessible *>(QAccessible::queryAccessibleInterface(board));
}

QWindow *BoardCellAccessible::window() const
{
    return m_board ? m_board->window()->windowHandle() : nullptr;
}

QAccessibleInterface *BoardCellAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_board.data());
}

QString BoardCellAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    return SquareName(mode(), m_square, value());
}

QRect BoardCellAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = TPaintBox::cellRect(m_square);
    return {m_board->mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::State BoardCellAccessible::state() const
{
    QAccessible::State st;
    if (!isValid()) {
        st.invisible = true;
        return st;
    }
    st.invisible = !m_board->isVisible();
    st.focusable = true;
    if (BoardAccessible *table = boardAccessible(m_board))
        st.focused = table->isCurrent(m_square);
    return st;
}

void *BoardCellAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    if (t == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

// The mouse's buttons: the left one always, the right one where it takes a
// walk back.
QStringList BoardCellAccessible::actionNames() const
{
    if (!isValid())
        return {};
    if (mode() == MaxPuzzle && value() != 0)
        return {pressAction(), TakeBackAction};
    return {pressAction()};
}

QString BoardCellAccessible::localizedActionName(const QString &name) const
{
    if (name == TakeBackAction)
        return name;
    return QAccessibleActionInterface::localizedActionName(name);
}

QString BoardCellAccessible::localizedActionDescription(const QString &name) const
{
    if (!isValid())
        return {};
    if (name == TakeBackAction)
        return QStringLiteral("Take back this move and every later one");
    if (name != pressAction())
        return {};
    // The press is always there, as the mouse is; it says when it does nothing.
    if (mode() == MaxPuzzle)
        return value() == 0 ? QStringLiteral("Move the knight to this square")
                            : QStringLiteral("Nothing: the knight has been here");
    switch (value()) {
    case 0: return QStringLiteral("Place a knight");
    case 1: return QStringLiteral("Remove the knight");
    default: return QStringLiteral("Nothing: a knight here would be threatened");
    }
}

// The press goes through the event loop, as a mouse press does: a finishing
// move opens the modal result window, and whoever triggered the action (a
// screen reader, waiting on its call) must have its answer first.
void BoardCellAccessible::doAction(const QString &name)
{
    if (!actionNames().contains(name))
        return;
    const MouseButton button = name == TakeBackAction ? MouseButton::Right : MouseButton::Left;
    const QPointer<TPaintBox> board = m_board;
    const Square square = m_square;
    QMetaObject::invokeMethod(
        m_board,
        [board, square, button] {
            if (board && takesPresses(board))
                board->pressSquare(button, square);
        },
        Qt::QueuedConnection);
}

QString BoardAccessible::text(QAccessible::Text t) const
{
    if (!board()->puzzle())
        return QAccessibleWidget::text(t);
    switch (t) {
    case QAccessible::Name: return BoardName(size());
    case QAccessible::Description: return puzzleName(mode());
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
    if (isCurrent(m_current) && onBoard(board(), m_current))
        return cell(m_current);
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
    return onBoard(board(), square) ? cell(square) : nullptr;
}

QAccessibleInterface *BoardAccessible::cell(Square square) const
{
    const int key = square.col * 16 + square.row;
    if (const QAccessible::Id id = m_cells.value(key))
        if (QAccessibleInterface *iface = QAccessible::accessibleInterface(id))
            return iface;
    auto *iface = new BoardCellAccessible(board(), square);
    m_cells.insert(key, QAccessible::registerAccessibleInterface(iface));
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
    m_current = {};
}

void BoardAccessible::rememberShownBoard()
{
    if (!board()->puzzle())
        return;
    m_shownSize = size();
    m_shownMode = mode();
}

// Not every bridge passes a table reset on (AT-SPI drops it), so a new size
// or puzzle also changes the board's name or description as such.
void BoardAccessible::announceNewBoard()
{
    if (!board()->puzzle())
        return;
    const bool resized = m_shownSize != size();
    const bool newPuzzle = m_shownMode != mode();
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

} // namespace

QString BoardName(int size)
{
    return QStringLiteral("Chessboard, %1 by %1").arg(size);
}

QString SquareName(PuzzleKind mode, Square square, std::uint8_t value)
{
    return QStringLiteral("column %1, row %2, ").arg(square.col).arg(square.row) +
           contents(mode, value);
}

QAccessibleInterface *CreateBoardAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1String("TPaintBox"))
        return nullptr;
    if (auto *board = qobject_cast<TPaintBox *>(object))
        return new BoardAccessible(board);
    return nullptr;
}

void BoardSquarePressed(TPaintBox *board, Square square)
{
    if (!QAccessible::isActive())
        return;
    BoardAccessible *table = boardAccessible(board);
    if (!table)
        return;
    table->setCurrent(square);
    if (!table->windowIsActive())
        return;
    QAccessibleEvent event(table->cell(square), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void BoardSquareChanged(TPaintBox *board, Square square)
{
    if (!QAccessible::isActive())
        return;
    if (BoardAccessible *table = boardAccessible(board)) {
        QAccessibleEvent event(table->cell(square), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void BoardWasReset(TPaintBox *board)
{
    if (!QAccessible::isActive())
        return;
    BoardAccessible *table = boardAccessible(board);
    if (!table)
        return;
    // updateAccessibility hands the reset to the table first, which drops its cells.
    QAccessibleTableModelChangeEvent reset(board, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
    table->announceNewBoard();
}
