#include "colours.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>
#include <optional>

namespace {

// What a replaced colour aims at: a little above ReadableContrast, since a
// thin stem is antialiased and never shows quite the full colour on screen.
constexpr double AimedContrast = ReadableContrast * 10 / 9;

double channelLuminance(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channelLuminance(rgb.red()) + 0.7152 * channelLuminance(rgb.green()) +
           0.0722 * channelLuminance(rgb.blue());
}

// The colour of the same hue and saturation at another lightness, rounded to
// the 8-bit channels it will be drawn with, so its contrast is the one shown.
QColor atLightness(const QColor &colour, double lightness)
{
    const float hue = std::max(colour.hslHueF(), 0.0f); // grey has no hue (-1)
    const QColor shade = QColor::fromHslF(hue, colour.hslSaturationF(), float(lightness));
    return QColor(shade.rgb());
}

// The shade between lightness `from` and `to` closest to `from` that reaches
// `ratio` against `background`; none if even `to` does not.
std::optional<QColor> nearestReaching(const QColor &colour, double from, double to,
                                      const QColor &background, double ratio)
{
    const auto reaches = [&](double lightness) {
        return contrastRatio(atLightness(colour, lightness), background) >= ratio;
    };
    if (reaches(from))
        return atLightness(colour, from);
    if (!reaches(to))
        return std::nullopt;
    for (int step = 0; step < 24; ++step) {
        const double middle = (from + to) / 2;
        (reaches(middle) ? to : from) = middle;
    }
    return atLightness(colour, to);
}

// The lightest colour the style paints a push button's face in where the
// caption goes, at rest and under the mouse. Styles shade the face (Fusion
// draws a gradient a good deal lighter than the palette's button colour), so
// the palette alone does not tell what a light caption must stand out from.
QColor lightestButtonFace(const QWidget *widget)
{
    const auto *button = qobject_cast<const QPushButton *>(widget);
    const QSize size = button && !button->size().isEmpty() ? button->size() : QSize(77, 27);
    QColor lightest = widget->palette().color(QPalette::Button);
    for (const bool hovered : {false, true}) {
        QImage face(size, QImage::Format_ARGB32);
        face.fill(Qt::transparent);
        QStyleOptionButton option;
        option.initFrom(widget);
        option.rect = QRect(QPoint(0, 0), size);
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        if (hovered)
            option.state |= QStyle::State_MouseOver;
        if (button && button->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        {
            QPainter painter(&face);
            widget->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, button);
        }
        // The caption's band: the middle third of the height, clear of the frame.
        for (int y = size.height() / 3; y < size.height() * 2 / 3; ++y)
            for (int x = size.width() / 4; x < size.width() * 3 / 4; ++x) {
                const QRgb pixel = face.pixel(x, y);
                if (qAlpha(pixel) == 255 && relativeLuminance(pixel) > relativeLuminance(lightest))
                    lightest = QColor(pixel);
            }
    }
    return lightest;
}

// Where a widget's Text role is drawn: a memo's text on its viewport.
QColor textBackground(const QWidget *widget)
{
    // The viewport takes its colours from the memo, which may not have passed
    // a new palette on to it yet.
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(widget))
        return area->palette().color(area->viewport()->backgroundRole());
    return widget->palette().color(QPalette::Base);
}

// Keeps one widget's fixed text colour readable: it chooses the colours when
// set and again whenever the palette or the style changes under it.
class TextColour : public QObject
{
public:
    TextColour(QWidget *widget, const QColor &colour) : QObject(widget), m_colour(colour)
    {
        widget->installEventFilter(this);
    }

    void setColour(const QColor &colour)
    {
        m_colour = colour;
        apply();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
            if (!m_applying)
                apply();
            break;
        case QEvent::ApplicationPaletteChange:
            // The widget takes its new palette after this event; choose then.
            QMetaObject::invokeMethod(this, &TextColour::apply, Qt::QueuedConnection);
            break;
        default: break;
        }
        return false;
    }

private:
    void apply()
    {
        auto *widget = static_cast<QWidget *>(parent());
        const bool dark = isDarkPalette(QApplication::palette(widget));
        QPalette palette = widget->palette();
        const QColor onWindow = readableColour(m_colour, palette.color(QPalette::Window), dark);
        const QColor onBase = readableColour(m_colour, textBackground(widget), dark);
        const QColor onButton =
            dark ? readableColour(m_colour, lightestButtonFace(widget), dark) : m_colour;
        // A disabled control still greys its text.
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::WindowText, onWindow);
            palette.setColor(group, QPalette::Text, onBase);
            palette.setColor(group, QPalette::ButtonText, onButton);
        }
        m_applying = true;
        widget->setPalette(palette);
        m_applying = false;
    }

    QColor m_colour;
    bool m_applying = false;
};

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isDarkPalette(const QPalette &palette)
{
    return relativeLuminance(palette.color(QPalette::Window)) <
           relativeLuminance(palette.color(QPalette::WindowText));
}

QColor readableColour(const QColor &colour, const QColor &background, bool darkPalette)
{
    if (!darkPalette || contrastRatio(colour, background) >= AimedContrast)
        return colour;
    const double mirrored = 1.0 - colour.lightnessF();
    if (auto lighter = nearestReaching(colour, mirrored, 1.0, background, AimedContrast))
        return *lighter;
    // A button face lighter than the window: dark ink reads there.
    if (auto darker = nearestReaching(colour, colour.lightnessF(), 0.0, background, AimedContrast))
        return *darker;
    return relativeLuminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    for (QObject *child : widget->children())
        if (auto *keeper = dynamic_cast<TextColour *>(child)) {
            keeper->setColour(colour);
            return;
        }
    (new TextColour(widget, colour))->setColour(colour);
}

QColor visibleLineColour(const QColor &line, const QColor &margin, bool shadow)
{
    const double own = line.lightnessF();
    const double edge = margin.lightnessF();
    if (shadow) {
        // On a near-black margin no darker shade reaches the contrast; the
        // darkest there is still reads as a shadow, where a lighter line would
        // turn the sunken frame into a raised one.
        return nearestReaching(line, std::min(own, edge), 0.0, margin, VisibleLineContrast)
            .value_or(atLightness(line, 0.0));
    }
    if (auto lighter = nearestReaching(line, std::max(own, edge), 1.0, margin, VisibleLineContrast))
        return *lighter;
    // Nothing is lighter than a white margin: the highlight is greyed until it
    // shows, and stays lighter than the shadow.
    return nearestReaching(line, own, 0.0, margin, VisibleLineContrast).value_or(Qt::white);
}
