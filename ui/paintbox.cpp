#include "paintbox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

using namespace veltrane;

namespace {

enum TileKind { PlainTile = 0, KnightTile = 1, MarkedTile = 2 };

QFont moveNumberFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")});
    font.setPixelSize(24);
    font.setBold(true);
    return font;
}

} // namespace

TPaintBox::TPaintBox(QWidget *parent) : QWidget(parent), m_tiles(QStringLiteral(":/tiles.bmp"))
{
    setFont(moveNumberFont());
    // Every paint covers the whole dirty region with tiles.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TPaintBox::cellRect(int col, int row)
{
    return {(col - 1) * CellSize, (row - 1) * CellSize, CellSize, CellSize};
}

int TPaintBox::tileFor(PuzzleKind mode, std::uint8_t value, int col, int row)
{
    TileKind kind = PlainTile;
    if (value != 0)
        kind = (mode == MinPuzzle && value == 1) ? KnightTile : MarkedTile;
    const int parity = (col + row) % 2; // square (1, 1) is light
    return 2 * kind + parity;
}

void TPaintBox::DrawCell(int col, int row)
{
    repaint(cellRect(col, row));
}

void TPaintBox::paintEvent(QPaintEvent *event)
{
    if (!m_puzzle)
        return;
    QPainter painter(this);
    const int n = m_puzzle->BoardSize;
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            if (event->region().intersects(cellRect(c, r)))
                paintCell(painter, c, r);
}

void TPaintBox::paintCell(QPainter &painter, int col, int row) const
{
    const std::uint8_t v = m_puzzle->cell(col, row);
    const QRect dest = cellRect(col, row);
    const int tile = tileFor(m_puzzle->PuzzleMode, v, col, row);

    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(dest, m_tiles, QRect(tile * CellSize, 0, CellSize, CellSize));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    if (m_puzzle->PuzzleMode != MaxPuzzle || v == 0)
        return;
    const QString s = QString::number(v);
    const QFontMetrics fm(font());
    const int w = fm.horizontalAdvance(s);
    const int h = fm.height();
    // An odd leftover pixel goes right of and below the text.
    const int x = dest.left() + (CellSize - w) / 2;
    const int y = dest.top() + (CellSize - h) / 2;
    painter.setPen(Qt::white);
    painter.drawText(x, y + fm.ascent(), s);
}

void TPaintBox::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button(), event->position().toPoint());
}

void TBevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}
