#include "cellaccessible.h"

#include "boardaccessible.h"
#include "paintbox.h"
#include "speech.h"

#include <QApplication>

using namespace veltrane;

namespace {

// The action's name on the bus, which tools and tests ask for; the name a
// player hears is Speech::takeBackAction().
const QString TakeBackAction = QStringLiteral("Take back");

// A press from assistive technology gets no further than a mouse press
// could: not while another window is modal, nor onto a hidden board.
bool takesPresses(const TPaintBox *board)
{
    return board->isVisible() && board->isEnabled() && !QApplication::activeModalWidget();
}

} // namespace

BoardCellAccessible::BoardCellAccessible(TPaintBox *board, Square square)
    : m_board(board), m_square(square)
{
}

bool BoardCellAccessible::isValid() const
{
    return m_board && m_board->puzzle() && m_board->puzzle()->isOnBoard(m_square);
}

QWindow *BoardCellAccessible::window() const
{
    return m_board ? m_board->window()->windowHandle() : nullptr;
}

QAccessibleInterface *BoardCellAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_board.data());
}

PressEffect BoardCellAccessible::effect(MouseButton button) const
{
    return m_board->puzzle()->whatPressDoes(button, m_square);
}

// A cell's name says all of it; what a press did is said once, by the
// window's voice.
QString BoardCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid() || t != QAccessible::Name)
        return {};
    const QString name = Speech::squareName(*m_board->puzzle(), m_square);
    if (BoardAccessible *grid = BoardAccessible::of(m_board))
        grid->nameTold(m_square, name);
    return name;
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
    if (BoardAccessible *grid = BoardAccessible::of(m_board))
        st.focused = grid->isCurrent(m_square);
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
    if (effect(MouseButton::Right).Kind == PressKind::TakeBack)
        return {pressAction(), TakeBackAction};
    return {pressAction()};
}

QString BoardCellAccessible::localizedActionName(const QString &name) const
{
    if (name == TakeBackAction)
        return Speech::takeBackAction();
    return QAccessibleActionInterface::localizedActionName(name);
}

QString BoardCellAccessible::localizedActionDescription(const QString &name) const
{
    if (!isValid())
        return {};
    if (name == TakeBackAction)
        return Speech::takeBackDescription();
    if (name != pressAction())
        return {};
    return Speech::pressDescription(effect(MouseButton::Left));
}

// The keys that press the left and the right button at the board's cursor.
QStringList BoardCellAccessible::keyBindingsForAction(const QString &name) const
{
    if (!actionNames().contains(name))
        return {};
    if (name == TakeBackAction)
        return {QStringLiteral("BackSpace"), QStringLiteral("Delete")};
    return {QStringLiteral("space"), QStringLiteral("Return")};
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
