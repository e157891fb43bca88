// The board surface: draws squares from the tile strip and hands presses to
// its owner. It keeps no state of its own; everything comes from the puzzle.
#pragma once

#include "engine.h"

#include <QPixmap>
#include <QStaticText>
#include <QWidget>

#include <vector>

class TPaintBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CellSize = 48;

    explicit TPaintBox(QWidget *parent = nullptr);

    void setPuzzle(const veltrane::Puzzle *puzzle) { m_puzzle = puzzle; }

    // Repaints one square now, before the rule writes the next one.
    void DrawCell(int col, int row);

    static QRect cellRect(int col, int row);
    static int tileFor(veltrane::PuzzleKind mode, std::uint8_t value, int col, int row);

signals:
    void mouseDown(Qt::MouseButton button, QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct MoveNumber
    {
        QStaticText text;
        int width = 0;
        int height = 0;
    };

    void paintCell(QPainter &painter, const QPixmap &strip, int col, int row);
    const QPixmap &tileStrip();
    const MoveNumber &moveNumber(std::uint8_t v);

    const veltrane::Puzzle *m_puzzle = nullptr;
    QPixmap m_tiles;
    QPixmap m_tiles2x;                 // loaded the first time a HiDPI screen asks for it
    std::vector<MoveNumber> m_numbers; // indexed by the move number
};

// The frame around the board: a one-pixel sunken outline.
class TBevel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
