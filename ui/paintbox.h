// The board surface: draws squares from the tile strip and turns presses into
// squares. It keeps no state of its own; everything comes from the puzzle.
#pragma once

#include "engine.h"

#include <QPixmap>
#include <QStaticText>
#include <QWidget>

#include <optional>
#include <vector>

class TPaintBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CellSize = 48;

    explicit TPaintBox(QWidget *parent = nullptr);

    void setPuzzle(const veltrane::Puzzle *puzzle) { m_puzzle = puzzle; }
    const veltrane::Puzzle *puzzle() const { return m_puzzle; }

    // Repaints one square now, before the rule writes the next one, and
    // tells assistive technology that it changed.
    void DrawCell(veltrane::Square square);
    // The board was emptied, resized or given another puzzle: repaints it
    // all, and tells assistive technology once.
    void boardReset();

    // A press on a square of the active board, from the mouse or from a
    // cell's accessible action: the same signal either way, so the same
    // rule, repaints and result window follow. Squares off the board are
    // dropped.
    void pressSquare(veltrane::MouseButton button, veltrane::Square square);

    // The pixels of a square, and the square of the active board under a
    // point (none in the margins or beyond the board).
    static QRect cellRect(veltrane::Square square);
    std::optional<veltrane::Square> squareAt(QPointF pos) const;

    static int tileFor(veltrane::PuzzleKind mode, std::uint8_t value, veltrane::Square square);

signals:
    // A press of the left, right or middle button on a square of the board.
    void squarePressed(veltrane::MouseButton button, veltrane::Square square);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pressAt(Qt::MouseButton button, QPointF pos);

    struct MoveNumber
    {
        QStaticText text;
        int width = 0;
        int height = 0;
    };

    void paintCell(QPainter &painter, const QPixmap &strip, veltrane::Square square);
    const QPixmap &tileStrip();
    const MoveNumber &moveNumber(std::uint8_t v);

    const veltrane::Puzzle *m_puzzle = nullptr;
    QPixmap m_tiles;
    QPixmap m_tiles2x;                 // loaded the first time a HiDPI screen asks for it
    std::vector<MoveNumber> m_numbers; // indexed by the move number
};
