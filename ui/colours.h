// The colours of the texts that the windows give a fixed colour (navy, blue,
// red, black) and of the board's frame, chosen against the palette so that
// they read on a dark desktop as well as on the light one they were drawn for.
#pragma once

#include <QColor>

class QPalette;
class QWidget;

// The least contrast a text must reach against its background (WCAG AA).
inline constexpr double ReadableContrast = 4.5;
// The least contrast each line of the board's frame keeps against the margin.
inline constexpr double VisibleLineContrast = 1.5;

// WCAG 2 contrast ratio of two opaque colours: 1 (none) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// A dark palette draws light text on a dark window.
bool isDarkPalette(const QPalette &palette);

// The colour a text meant to be `colour` is drawn in on `background`. Under a
// light palette that is the colour itself. Under a dark one a colour that does
// not stand out is given the mirrored lightness of the same hue (dark ink
// becomes light ink) and is lightened further until it reaches ReadableContrast
// with a little to spare for antialiased edges.
QColor readableColour(const QColor &colour, const QColor &background, bool darkPalette);

// Text drawn in one fixed colour whatever the widget's state, made readable as
// above against what it is drawn on: labels on the window colour, memo text on
// the memo's background, captions on the button face as the style paints it.
// The colours are chosen again whenever the palette or the style changes.
void setTextColour(QWidget *widget, const QColor &colour);

// A line of the board's sunken frame in the palette's colour `line`, kept on
// its side of the margin around it: a shadow darker than the margin and a
// highlight lighter, each moved until it reaches VisibleLineContrast. Where
// its side has no such shade, a shadow is as dark as it gets, and a highlight
// on a white margin is greyed instead.
QColor visibleLineColour(const QColor &line, const QColor &margin, bool shadow);
