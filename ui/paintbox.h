// The board surface: draws squares from the tile strip, turns presses into
// squares and hands them to the puzzle's rules. Everything it draws comes
// from the puzzle, but for the keyboard's cursor: a square of its own, drawn
// once a key has been used.
#pragma once

#include "engine.h"

#include <QImage>
#include <QPixmap>
#include <QStaticText>
#include <QWidget>

#include <optional>
#include <vector>

class Announcer;

class TPaintBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CellSize = 48;

    explicit TPaintBox(QWidget *parent = nullptr);
    ~TPaintBox() override;

    // The board plays this puzzle from here on: it hands it each press, and
    // draws each square a rule writes at once and each new board as a
    // whole. The puzzle outlives the board.
    void setPuzzle(veltrane::Puzzle *puzzle);
    const veltrane::Puzzle *puzzle() const { return m_puzzle; }

    // Repaints one square now, before the rule writes the next one.
    void DrawCell(veltrane::Square square);

    // The voice of the window the board is in, through which the board's
    // view for assistive technology speaks; null where there is none.
    void setAnnouncer(Announcer *announcer) { m_announcer = announcer; }
    Announcer *announcer() const { return m_announcer; }

    // A press on a square of the active board, from the mouse, a key or a
    // cell's accessible action, handed to the rules: the same way each time,
    // so the same repaints, signals and result window follow. A left or
    // right press takes the cursor to its square; a middle press, which the
    // game ignores, leaves it where it is. Squares off the board are dropped.
    void pressSquare(veltrane::MouseButton button, veltrane::Square square);

    // The keyboard's square. It is drawn only after a key has moved or
    // pressed it, and hidden again by the next mouse press, so the mouse
    // player's board stays exactly the tiles.
    veltrane::Square cursorSquare() const { return m_cursor; }
    bool cursorShown() const { return m_cursorShown; }
    void moveCursorTo(veltrane::Square square);
    // The squares a left press would change, in reading order (row by row).
    std::vector<veltrane::Square> liveSquares() const;
    // The squares M numbers and the digits go to: where a left press moves
    // the knight (Max Knights) or places a knight (Min Knights), in the
    // order N goes round them from the cursor.
    std::vector<veltrane::Square> candidates() const;

    // What the keys that tell the position ask for.
    enum class Question {
        Candidates,  // M
        State,       // S
        FreeSquares, // F
        Keys,        // F1, ?
    };
    Q_ENUM(Question)

    // The pixels of a square, and the square of the active board under a
    // point (none in the margins or beyond the board).
    static QRect cellRect(veltrane::Square square);
    std::optional<veltrane::Square> squareAt(QPointF pos) const;

    static int tileFor(veltrane::PuzzleKind mode, std::uint8_t value, veltrane::Square square);

signals:
    // Whoever follows the board hears of each change once it is drawn: a
    // square the rule wrote, and a new board (emptied, resized or given the
    // other puzzle) with the cursor already on it.
    void squareChanged(veltrane::Square square);
    void boardChanged();
    // What a press did, once the rules have handled it and before any
    // result window opens.
    void squarePlayed(veltrane::MouseButton button, veltrane::Square square,
                      const veltrane::ClickOutcome &outcome);
    // The press just played ended the puzzle with this score.
    void puzzleFinished(std::uint8_t score);
    // The board took the keyboard focus: the cursor square is the focus now.
    void cursorFocused(veltrane::Square square);
    // The cursor went to another square, by a key or a press. (On a new
    // board it stays, or goes to the nearest square of a smaller board.)
    void cursorMoved(veltrane::Square square);
    // N or Shift+N found no square where a left press would change anything.
    void noLiveSquare();
    // A key asked what the board holds; the board itself changes nothing.
    void questionAsked(TPaintBox::Question question);
    // A digit beyond the squares M numbers: there are `count` of them.
    void noSuchCandidate(int count);
    // Home found the cursor already on its square.
    void cursorAskedAgain(veltrane::Square square);
    // The board's window is the active one again, with the keyboard on the
    // board: at start, after another window, or after another program.
    void windowReturned();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void boardReset();
    bool pressAt(Qt::MouseButton button, QPointF pos);
    bool actOnKey(const QKeyEvent *event);
    void moveCursorBy(int dcol, int drow);
    void stepToLiveSquare(bool forward);
    void goToCandidate(int number);
    void goHome();
    veltrane::Square homeSquare() const;
    void showCursor(bool shown);
    void drawCursor(QPainter &painter, const QRect &dest) const;

    struct MoveNumber
    {
        QStaticText text;
        int width = 0;
        int height = 0;
    };

    bool isNumbered(veltrane::Square square) const;
    void paintCell(QPainter &painter, const QPixmap &strip, veltrane::Square square);
    void paintTile(QPainter &painter, const QPixmap &strip, const QRect &dest, int tile) const;
    void paintNumber(QPainter &painter, const QRect &dest, std::uint8_t v);
    void fitNumberLayer(qreal ratio);
    void copyNumberedRun(QPainter &painter, const QPixmap &strip, int row, int first, int last);
    const QPixmap &tileStrip();
    const MoveNumber &moveNumber(std::uint8_t v);

    veltrane::Puzzle *m_puzzle = nullptr;
    veltrane::Puzzle::ListenerId m_listener = 0;
    Announcer *m_announcer = nullptr;
    veltrane::Square m_cursor{1, 1};
    bool m_cursorShown = false;
    QPixmap m_tiles;
    QPixmap m_tiles2x;                 // loaded the first time a HiDPI screen asks for it
    std::vector<MoveNumber> m_numbers; // indexed by the move number
    // The numbered squares as last drawn, each at its place on the board,
    // made when the first one is shown; and the number the layer holds for
    // each square (row by row; 0 for none).
    QImage m_numberLayer;
    std::vector<std::uint8_t> m_layerNumbers;
};
