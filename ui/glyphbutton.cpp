/*
 * Paints a push button whose face is a picture and a caption laid out by hand on the style's
 * bevel. The setters that affect the look only store a value and ask for a repaint; positions are
 * worked out afresh in each paint, and the picture is loaded there when the ratio it was loaded
 * for no longer matches the screen's. The width calculation mirrors the cases of the placement
 * function, so the two must be changed together.
 */
#include "glyphbutton.h"

#include "look.h"

#include <QDialog>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

bool isOlive(QRgb pixel)
{
    // Only this exact colour matches, whatever its alpha; an olive pixel one step off stays
    // opaque.
    return qRed(pixel) == 128 && qGreen(pixel) == 128 && qBlue(pixel) == 0;
}

QImage withOliveTransparent(const QImage &picture)
{
    // This format has an alpha channel and lets setPixel take a colour, where an indexed image
    // would take a palette index.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isOlive(image.pixel(x, y)))
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
}

} // namespace

TBitBtn::TBitBtn(QWidget *parent) : QPushButton(parent)
{
    // Connected first, so slots added to clicked later run after the dialog has been ended.
    connect(this, &QPushButton::clicked, this, &TBitBtn::endDialog);
}

void TBitBtn::setGlyph(const QString &path)
{
    m_glyphPath = path;
    // No screen has ratio 0, so the next paint is bound to load the new picture.
    m_loadedRatio = 0;
    update();
}

void TBitBtn::setMargin(int margin)
{
    m_margin = margin;
    update();
}

void TBitBtn::setSpacing(int spacing)
{
    m_spacing = spacing;
    update();
}

TBitBtn::Placement TBitBtn::placeGlyphAndCaption(QSize button, QSize glyph, QSize caption,
                                                 int margin, int spacing)
{
    // An absent part may come as QSize(), which is -1 by -1 and would upset the sums below.
    if (glyph.isEmpty())
        glyph = QSize(0, 0);
    if (caption.isEmpty())
        caption = QSize(0, 0);
    // With only one of the two there is nothing to keep apart.
    if (glyph.width() == 0 || caption.width() == 0)
        spacing = 0;

    const int width = button.width();
    if (margin == -1 && spacing == -1) {
        // Three equal gaps: left of the glyph, between, right of the caption.
        margin = (width - glyph.width() - caption.width()) / 3;
        spacing = margin;
    } else if (margin == -1) {
        // The added 1 rounds an odd remainder up: with 7 pixels over, the margin is 3 without it
        // and 4 with it.
        margin = (width - glyph.width() - spacing - caption.width() + 1) / 2;
    } else if (spacing == -1) {
        // In a width of 100 with margin 5 and an 18-pixel glyph, 77 remain; a 41-pixel caption
        // then has 18 on either side.
        const int room = width - margin - glyph.width();
        spacing = (room - caption.width()) / 2;
    }

    Placement place;
    place.glyph = {margin, (button.height() - glyph.height() + 1) / 2};
    place.caption = {margin + glyph.width() + spacing,
                     (button.height() - caption.height() + 1) / 2};
    return place;
}

int TBitBtn::widthForCaption() const
{
    constexpr int face = 3; // the frame and a pixel of the face beside it
    const int glyph = m_glyphPath.isEmpty() ? 0 : GlyphSize;
    const int caption = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    const int gap = glyph == 0 || caption == 0 ? 0 : m_spacing;
    // The spare 9 pixels are split by the placement into three gaps of 3.
    if (m_margin == -1 && m_spacing == -1)
        return glyph + caption + 3 * face;
    if (m_margin == -1)
        return glyph + gap + caption + 2 * face;
    if (m_spacing == -1)
        return m_margin + glyph + caption + 2 * face;
    return m_margin + glyph + gap + caption + face;
}

void TBitBtn::loadGlyph()
{
    // Noted before the early returns, so an empty path or a failed load is not tried again at
    // every paint.
    m_loadedRatio = devicePixelRatioF();
    m_normal = QPixmap();
    m_greyed = QPixmap();
    if (m_glyphPath.isEmpty())
        return;
    const QPixmap picture = loadPicture(m_glyphPath, m_loadedRatio);
    if (picture.isNull())
        return;

    const QImage image = withOliveTransparent(picture.toImage());
    // Counted in device pixels: a picture 72 wide at ratio 2 gives halves of 36, each drawn 18
    // wide once the ratio is set on it.
    const int half = image.width() / 2;
    m_normal = QPixmap::fromImage(image.copy(0, 0, half, image.height()));
    m_greyed = QPixmap::fromImage(image.copy(half, 0, half, image.height()));
    m_normal.setDevicePixelRatio(picture.devicePixelRatio());
    m_greyed.setDevicePixelRatio(picture.devicePixelRatio());
}

QPixmap TBitBtn::glyphImage()
{
    // The button may have moved to a screen of another density since the last paint.
    if (m_loadedRatio != devicePixelRatioF())
        loadGlyph();
    return isEnabled() ? m_normal : m_greyed;
}

void TBitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The bevel alone is drawn, since the full control would also draw the caption in the style's
    // own place.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QPixmap image = glyphImage();
    const QSize glyphSize = image.isNull() ? QSize() : QSize(GlyphSize, GlyphSize);
    const QSize captionSize =
        text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, text());
    Placement place = placeGlyphAndCaption(size(), glyphSize, captionSize, m_margin, m_spacing);

    // A pressed button's face moves the way the style moves a plain button's label.
    if (isDown() || isChecked()) {
        const QPoint shift(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        place.glyph += shift;
        place.caption += shift;
    }

    if (!image.isNull())
        painter.drawPixmap(place.glyph, image);
    if (!text().isEmpty())
        painter.drawItemText(QRect(place.caption, captionSize),
                             Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                             QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void TBitBtn::endDialog()
{
    if (m_modalResult == mrNone)
        return;
    // In a window that is not a QDialog the click has no further effect here.
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->done(m_modalResult);
}
