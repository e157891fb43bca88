// Room for texts longer than the English ones the windows were laid out
// for. Every form places its controls for the English texts, to the pixel;
// a translation may need more. A window measures its texts against their
// boxes and, only where one does not fit, widens its form at vertical lines
// of its choosing (or makes it taller at horizontal ones): whatever such a
// line crosses is stretched, whatever lies beyond it moves along, and the
// window grows by as much. With texts that fit, nothing moves.
#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>

class QFont;
class QFontMetrics;
class QFontMetricsF;
class QMenuBar;
class QWidget;

// The width a box must give `text` so that all of it shows: its advance,
// and on either side as much again as any glyph's ink reaches past it.
int textWidth(const QFontMetricsF &metrics, const QString &text);

// How many pixels wider than `width` a box must be for the widest of
// `lines`; 0 when every one fits.
int missingWidth(const QFontMetricsF &metrics, const QStringList &lines, int width);

// How far the ink of `lines` reaches above and below what the English
// letters reach in the same face (an accent over a capital, a mark under
// one), in pixels: the boxes were made for the English, so only ink beyond
// theirs needs more room. Measured as the text is drawn on a screen of
// `ratio` device pixels per pixel, where a glyph can reach a device pixel
// further than at 1 (a cedilla at 2), so the reach may be half a pixel.
struct InkBeyond
{
    qreal above = 0;
    qreal below = 0;
};
InkBeyond inkBeyondEnglish(const QFont &font, const QStringList &lines, qreal ratio);

// The width a menu bar needs to show all its entries in one row; in less,
// the last ones go behind an extension arrow.
int menuBarWidth(const QMenuBar *bar);

// A form's own geometry, kept when it is made, and the same form laid out
// again with room put in. Controls inside plain frames are moved with them;
// a tab widget or a memo lays out its insides itself.
class FormRoom
{
public:
    struct Cut
    {
        int at;    // a line of the form as laid out (x for columns, y for rows)
        int extra; // pixels put in there, 0 or more
    };

    // Call once the form's controls are in place and its size is fixed.
    explicit FormRoom(QWidget *form);

    // A control's size in the form as laid out, before any room.
    QSize formSize(const QWidget *control) const { return m_places.value(control).size(); }

    // Lays the form out from its own geometry with the given room, which
    // replaces any given before; no room at all restores the form.
    void give(const QList<Cut> &columns, const QList<Cut> &rows = {});

private:
    QWidget *m_form;
    QSize m_size;
    QList<QWidget *> m_controls;            // parents before their children
    QHash<const QWidget *, QRect> m_places; // in the form's coordinates
};
