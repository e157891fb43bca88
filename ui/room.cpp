/*
 * Works out how much more room translated texts need and re-places a form's controls to provide
 * it. The measuring functions keep no state and return pixel counts, taken from font metrics, a
 * trial drawing or the style. FormRoom records the form's geometry once, in its constructor, and
 * give() computes the new places from that record, not from the widgets' current ones, so repeated
 * calls don't add up.
 */
#include "room.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <utility>

int textWidth(const QFontMetricsF &metrics, const QString &text)
{
    if (text.isEmpty())
        return 0;
    const qreal advance = metrics.horizontalAdvance(text);
    const QRectF ink = metrics.boundingRect(text);
    // The larger overhang counts on both sides, so centred text fits too: advance 50 with ink from
    // -2 to 51 gives overhang 2 and width 54.
    const qreal overhang = std::max({qreal(0), -ink.left(), ink.right() - advance});
    return int(std::ceil(advance + 2 * overhang));
}

int missingWidth(const QFontMetricsF &metrics, const QStringList &lines, int width)
{
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, textWidth(metrics, line));
    // Clamped, so an empty list or texts narrower than the box give 0, not a negative width.
    return std::max(0, widest - width);
}

namespace {

// The first and the last row of device pixels that `text` inks, counted
// from its baseline (above it negative), as a painter draws it at `ratio`.
std::pair<int, int> inkRows(const QFont &font, const QString &text, qreal ratio)
{
    const QFontMetrics metrics(font);
    // One font height is left free at either side and below the baseline, and two above it, so
    // that ink outside the font's usual bounds still lands on the canvas.
    const int margin = metrics.height();
    QImage canvas(QSize(metrics.horizontalAdvance(text) + 2 * margin, 3 * margin) * ratio,
                  QImage::Format_ARGB32_Premultiplied);
    // From here the painter works in logical pixels, while the scan lines read below are device
    // pixels.
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int baseline = 2 * margin;
    painter.drawText(margin, baseline, text);
    painter.end();
    int first = canvas.height();
    int last = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        if (std::any_of(row, row + canvas.width(), [](QRgb p) { return qAlpha(p) != 0; })) {
            first = std::min(first, y);
            last = y;
        }
    }
    // At ratio 2 with a font height of 16, the baseline is device row 64, so ink starting at row
    // 40 is reported as -24.
    const int origin = qRound(baseline * ratio);
    return {first - origin, last - origin};
}

} // namespace

InkBeyond inkBeyondEnglish(const QFont &font, const QStringList &lines, qreal ratio)
{
    // The tallest and the deepest letters the English texts have.
    const auto [englishTop, englishBottom] =
        inkRows(font, QStringLiteral("AHbdfhklgjpqy()!"), ratio);
    // Rows count downwards, so a higher top is a smaller number: at ratio 2, -27 against the
    // English -24 is 3 device pixels, returned as 1.5. Starting from 0 keeps shorter texts from
    // giving negative room.
    int above = 0;
    int below = 0;
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const auto [top, bottom] = inkRows(font, line, ratio);
        above = std::max(above, englishTop - top);
        below = std::max(below, bottom - englishBottom);
    }
    return {above / ratio, below / ratio};
}

// As QMenuBar lays out its entries: each the style's size for its caption,
// with the style's spacing before, between and after them, inside the bar's
// margins and frame.
int menuBarWidth(const QMenuBar *bar)
{
    const QStyle *style = bar->style();
    const int frame = style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar);
    const int margin = style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar);
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar);
    int width = 2 * frame + 2 * margin + spacing;
    for (const QAction *action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        QStyleOptionMenuItem option;
        option.initFrom(bar);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = action->text();
        // The mnemonic flag keeps the ampersand that marks a shortcut letter out of the measured
        // width.
        const QSize caption = bar->fontMetrics().size(Qt::TextShowMnemonic, action->text());
        width += style->sizeFromContents(QStyle::CT_MenuBarItem, &option, caption, bar).width() +
                 spacing;
    }
    return width;
}

namespace {

// The room all cuts before `at` put in.
int roomBefore(const QList<FormRoom::Cut> &cuts, int at)
{
    // A cut exactly at the given line counts too, and since extras are summed, the order of the
    // cuts doesn't matter.
    int room = 0;
    for (const FormRoom::Cut &cut : cuts)
        if (cut.at <= at)
            room += cut.extra;
    return room;
}

// A plain frame holds controls of the form; a tab widget or a scroll area
// holds only what it lays out itself.
bool holdsControls(const QWidget *widget)
{
    return !qobject_cast<const QTabWidget *>(widget) &&
           !qobject_cast<const QAbstractScrollArea *>(widget);
}

} // namespace

FormRoom::FormRoom(QWidget *form) : m_form(form), m_size(form->size())
{
    // The list grows while it is walked, hence the index instead of an iterator. Going level by
    // level puts parents ahead of their children in m_controls.
    QList<QWidget *> parents = {form};
    for (qsizetype i = 0; i < parents.size(); ++i) {
        for (QWidget *child :
             parents.at(i)->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // A child that is a window has its own place on the screen, not one in the form.
            if (child->isWindow())
                continue;
            m_controls << child;
            m_places.insert(child, QRect(child->mapTo(form, QPoint(0, 0)), child->size()));
            if (holdsControls(child))
                parents << child;
        }
    }
}

void FormRoom::give(const QList<Cut> &columns, const QList<Cut> &rows)
{
    // Each edge moves by itself: with a cut at 100 of 20 pixels, a control over 80 to 119 becomes
    // 80 to 139, one from 100 on moves whole, and one ending at 99 stays.
    const auto place = [&](const QRect &r) {
        const int left = r.left() + roomBefore(columns, r.left());
        const int top = r.top() + roomBefore(rows, r.top());
        const int right = r.right() + roomBefore(columns, r.right());
        const int bottom = r.bottom() + roomBefore(rows, r.bottom());
        return QRect(QPoint(left, top), QPoint(right, bottom));
    };
    for (QWidget *control : std::as_const(m_controls)) {
        const QWidget *parent = control->parentWidget();
        // Recorded places are in form coordinates but setGeometry() takes the parent's, so the
        // parent's new corner is subtracted. With that same cut, a child at 110 in a frame at 90
        // goes to 130, which is 40 inside the frame.
        const QPoint origin =
            parent == m_form ? QPoint(0, 0) : place(m_places.value(parent)).topLeft();
        control->setGeometry(place(m_places.value(control)).translated(-origin));
    }
    m_form->setFixedSize(
        m_size + QSize(roomBefore(columns, m_size.width()), roomBefore(rows, m_size.height())));
}
