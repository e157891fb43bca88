#include "look.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>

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

} // namespace

QPixmap LoadPicture(const QString &path, qreal ratio)
{
    if (ratio > 1.0) {
        const QFileInfo info(path);
        const QString twin =
            info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x.png");
        QPixmap sharp;
        if (QFileInfo::exists(twin) && sharp.load(twin)) {
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return QPixmap(path);
}

void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    // A disabled control still greys its text.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, colour);
    widget->setPalette(palette);
}

void MakeFlatMemo(QPlainTextEdit *memo)
{
    memo->setFrameShape(QFrame::NoFrame);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    memo->document()->setDocumentMargin(0);
    QPalette palette = memo->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Button));
    memo->setPalette(palette);
}

namespace {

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

// The first move comes before the window exists: a position given then is
// taken as the frame's, while one given from showEvent would place the inner
// area there and the title bar above it.
void TDialogForm::setVisible(bool visible)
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
