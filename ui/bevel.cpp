#include "bevel.h"

#include "colours.h"

#include <QPainter>

// The palette's shadow and highlight colours, unless one of them would vanish
// against the margin it stands on (white on white in the light palette, a
// near-black shadow on a dark one) or stand on the wrong side of it.
void TBevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const QWidget *under = parentWidget() ? parentWidget() : this;
    const QColor margin = under->palette().color(under->backgroundRole());
    const QColor shadow = visibleLineColour(palette().color(QPalette::Dark), margin, true);
    const QColor highlight = visibleLineColour(palette().color(QPalette::Light), margin, false);
    painter.fillRect(0, 0, w - 1, 1, shadow);    // top
    painter.fillRect(0, 0, 1, h - 1, shadow);    // left
    painter.fillRect(0, h - 1, w, 1, highlight); // bottom
    painter.fillRect(w - 1, 0, 1, h, highlight); // right
}
