#include "fixeddialog.h"

#include "framehints.h"

#include <QEvent>
#include <QScreen>

namespace {

QScreen *screenOf(const QWidget *dialog)
{
    const QWidget *owner = dialog->parentWidget() ? dialog->parentWidget() : dialog;
    return owner->screen();
}

// A window's frame is known only after the window system has shown it; the
// main window's frame is the best guess for a dialog about to be shown.
QMargins guessFrameMargins(const QWidget *dialog)
{
    const QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return {};
    const QRect inner = owner->geometry();
    const QRect outer = owner->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void moveToScreenCentre(QWidget *dialog)
{
    const QRect area = screenOf(dialog)->availableGeometry();
    const QSize frame = dialog->size().grownBy(guessFrameMargins(dialog));
    dialog->move(area.x() + (area.width() - frame.width()) / 2,
                 area.y() + (area.height() - frame.height()) / 2);
}

void moveToScreenPosition(QWidget *dialog, QPoint topLeft)
{
    dialog->move(screenOf(dialog)->geometry().topLeft() + topLeft);
}

} // namespace

void FixedDialog::setUpFrame(TitleBar titleBar)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (titleBar == TitleBar::CloseOnly)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setFixedSize(size());
    m_titleBar = titleBar;
}

// Every native window the dialog gets is told what its frame may offer, before
// the window manager first sees it.
bool FixedDialog::event(QEvent *event)
{
    if (event->type() == QEvent::WinIdChange && internalWinId())
        setDialogFrameHints(this, m_titleBar == TitleBar::CloseOnly);
    return QDialog::event(event);
}

// A window manager may still minimise a dialog (openbox offers it whatever the
// hints say), and minimising a modal dialog takes the main window with it:
// with no task bar nothing would bring the game back. Both come straight back.
void FixedDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QMetaObject::invokeMethod(this, &FixedDialog::restoreFromMinimised, Qt::QueuedConnection);
    QDialog::changeEvent(event);
}

void FixedDialog::restoreFromMinimised()
{
    if (!isVisible() || !isMinimized())
        return;
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr)
        owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    activateWindow();
}

// The first move comes before the window exists: a position given then is
// taken as the frame's, while one given from showEvent would place the inner
// area there and the title bar above it.
void FixedDialog::setVisible(bool visible)
{
    if (visible && !m_placed) {
        if (m_firstPlace)
            moveToScreenPosition(this, *m_firstPlace);
        else
            moveToScreenCentre(this);
        m_placed = true;
    }
    QDialog::setVisible(visible);
}
