#include "paintbox.h"

#include "fonts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace veltrane;

namespace {

enum TileKind { PlainTile = 0, KnightTile = 1, MarkedTile = 2 };

} // namespace

TPaintBox::TPaintBox(QWidget *parent) : QWidget(parent), m_tiles(QStringLiteral(":/tiles.bmp"))
{
    setFont(fontFor(TextRole::MoveNumber));
    // Every paint covers the whole dirty region with tiles.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The board is played by keys too: it is in the tab order and takes clicks' focus.
    setFocusPolicy(Qt::StrongFocus);
    if (parent)
        parent->installEventFilter(this);
}

QRect TPaintBox::cellRect(Square square)
{
    return {(square.col - 1) * CellSize, (square.row - 1) * CellSize, CellSize, CellSize};
}

// A press belongs to the square that holds its exact position: on a HiDPI
// screen it may fall between logical pixels, and 47.5 is still in column 1.
// The position has come through the screen's scale factor, which Qt keeps in
// single precision: at 1.3 the left edge of column 2 arrives as 47.99999. A
// position that close to a whole pixel is that pixel; a device pixel is far
// wider than the margin at any ratio.
std::optional<Square> TPaintBox::squareAt(QPointF pos) const
{
    constexpr double ScaleRounding = 1e-3;
    const double x = std::floor(pos.x() + ScaleRounding);
    const double y = std::floor(pos.y() + ScaleRounding);
    if (!m_puzzle || x < 0 || y < 0)
        return std::nullopt;
    const Square square{int(x) / CellSize + 1, int(y) / CellSize + 1};
    // After the board shrinks, a press may still arrive beyond it before the next paint.
    if (!m_puzzle->isOnBoard(square))
        return std::nullopt;
    return square;
}

int TPaintBox::tileFor(PuzzleKind mode, std::uint8_t value, Square square)
{
    TileKind kind = PlainTile;
    if (value != 0)
        kind = (mode == MinPuzzle && value == 1) ? KnightTile : MarkedTile;
    const int parity = (square.col + square.row) % 2; // square (1, 1) is light
    return 2 * kind + parity;
}

TPaintBox::~TPaintBox()
{
    setPuzzle(nullptr);
}

void TPaintBox::setPuzzle(Puzzle *puzzle)
{
    if (m_puzzle)
        m_puzzle->removeListener(m_listener);
    m_puzzle = puzzle;
    if (m_puzzle)
        m_listener = m_puzzle->addListener([this](Square square) { DrawCell(square); },
                                           [this] { boardReset(); });
    boardReset();
}

// The square is on screen as the rule wrote it before anyone else hears of
// it.
void TPaintBox::DrawCell(Square square)
{
    repaint(cellRect(square));
    emit squareChanged(square);
}

// A new board is drawn whole. The cursor stays where it was, or goes to the
// nearest square of a smaller board, before anyone else hears of the board.
void TPaintBox::boardReset()
{
    update();
    if (!m_puzzle)
        return;
    const int n = m_puzzle->BoardSize();
    m_cursor = {std::min(m_cursor.col, n), std::min(m_cursor.row, n)};
    emit boardChanged();
}

// The one way a press reaches the rules, whether it came from the mouse, a
// key or a cell's accessible action. A middle press does nothing at all, so
// it does not take the cursor, or a screen reader's focus, anywhere either;
// it still goes to the rules, which ignore it as they ignore every press
// that breaks them.
void TPaintBox::pressSquare(MouseButton button, Square square)
{
    if (!m_puzzle || !m_puzzle->isOnBoard(square))
        return;
    if (button != MouseButton::Middle && square != m_cursor)
        moveCursorTo(square);
    const ClickOutcome outcome = m_puzzle->play(button, square);
    emit squarePlayed(button, square, outcome);
    if (outcome.Kind == OutcomeKind::Finished)
        emit puzzleFinished(outcome.Score);
}

// Qt tells assistive technology that the board took the focus after this
// handler returns; the cursor's square follows from the event loop, so it
// is the focus a screen reader ends on.
void TPaintBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    const bool windowReturned = event->reason() == Qt::ActiveWindowFocusReason;
    QMetaObject::invokeMethod(
        this,
        [this, windowReturned] {
            if (!hasFocus())
                return;
            emit cursorFocused(m_cursor);
            if (windowReturned)
                emit this->windowReturned();
        },
        Qt::QueuedConnection);
}

void TPaintBox::moveCursorTo(Square square)
{
    if (square == m_cursor)
        return;
    if (m_cursorShown) {
        update(cellRect(m_cursor));
        update(cellRect(square));
    }
    m_cursor = square;
    emit cursorMoved(square);
}

void TPaintBox::showCursor(bool shown)
{
    if (shown == m_cursorShown)
        return;
    m_cursorShown = shown;
    update(cellRect(m_cursor));
}

std::vector<Square> TPaintBox::liveSquares() const
{
    std::vector<Square> live;
    if (!m_puzzle)
        return live;
    const int n = m_puzzle->BoardSize();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (m_puzzle->whatPressDoes(MouseButton::Left, {c, r}).Kind != PressKind::Nothing)
                live.push_back({c, r});
    return live;
}

namespace {

// The squares in reading order, from the first after `from` round to `from`
// itself: the order N visits them in.
std::vector<Square> roundFrom(Square from, std::vector<Square> squares)
{
    const auto order = [](Square s) { return std::pair(s.row, s.col); };
    const auto after = std::find_if(squares.begin(), squares.end(),
                                    [&](Square s) { return order(s) > order(from); });
    std::rotate(squares.begin(), after, squares.end());
    return squares;
}

} // namespace

std::vector<Square> TPaintBox::candidates() const
{
    std::vector<Square> found;
    if (!m_puzzle)
        return found;
    for (const Square s : liveSquares()) {
        const PressKind kind = m_puzzle->whatPressDoes(MouseButton::Left, s).Kind;
        if (kind == PressKind::Move || kind == PressKind::PlaceKnight)
            found.push_back(s);
    }
    return roundFrom(m_cursor, std::move(found));
}

// Arrows stop at the edges rather than wrap, so a player counting presses
// knows where the cursor is.
void TPaintBox::moveCursorBy(int dcol, int drow)
{
    const int n = m_puzzle ? m_puzzle->BoardSize() : 1;
    moveCursorTo({std::clamp(m_cursor.col + dcol, 1, n), std::clamp(m_cursor.row + drow, 1, n)});
}

// N and Shift+N go round the live squares in reading order, from the cursor.
void TPaintBox::stepToLiveSquare(bool forward)
{
    const std::vector<Square> live = liveSquares();
    if (live.empty()) {
        emit noLiveSquare();
        return;
    }
    const auto order = [](Square s) { return std::pair(s.row, s.col); };
    if (forward) {
        for (const Square s : live)
            if (order(s) > order(m_cursor))
                return moveCursorTo(s);
        return moveCursorTo(live.front());
    }
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if (order(*it) < order(m_cursor))
            return moveCursorTo(*it);
    moveCursorTo(live.back());
}

// A digit goes to the square M gives that number: the same list, from the
// same cursor.
void TPaintBox::goToCandidate(int number)
{
    const std::vector<Square> squares = candidates();
    if (number > int(squares.size())) {
        emit noSuchCandidate(int(squares.size()));
        return;
    }
    moveCursorTo(squares[std::size_t(number - 1)]);
}

void TPaintBox::goHome()
{
    const Square home = homeSquare();
    if (home == m_cursor)
        emit cursorAskedAgain(home);
    else
        moveCursorTo(home);
}

// Max Knights: the knight's square once the walk has begun.
Square TPaintBox::homeSquare() const
{
    if (m_puzzle && m_puzzle->PuzzleMode() == MaxPuzzle && m_puzzle->PlacedCount() != 0)
        return {m_puzzle->CurCol(), m_puzzle->CurRow()};
    return {1, 1};
}

void TPaintBox::keyPressEvent(QKeyEvent *event)
{
    if (!m_puzzle || !actOnKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    showCursor(true);
}

// Space and Enter are the left button at the cursor, Backspace and Delete the
// right one. A held key presses once: a second Space would undo a knight.
// The keys that ask about the board answer once too, rather than start
// their answer again and again while held.
bool TPaintBox::actOnKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods & ~Qt::ShiftModifier)
        return false; // Ctrl, Alt and Meta belong to the menus and the desktop
    const bool shift = mods & Qt::ShiftModifier;
    const auto ask = [this, event](Question question) {
        if (!event->isAutoRepeat())
            emit questionAsked(question);
        return true;
    };
    if (event->key() >= Qt::Key_1 && event->key() <= Qt::Key_9) {
        goToCandidate(event->key() - Qt::Key_0);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Left: moveCursorBy(-1, 0); return true;
    case Qt::Key_Right: moveCursorBy(+1, 0); return true;
    case Qt::Key_Up: moveCursorBy(0, -1); return true;
    case Qt::Key_Down: moveCursorBy(0, +1); return true;
    case Qt::Key_Home: goHome(); return true;
    case Qt::Key_N: stepToLiveSquare(!shift); return true;
    case Qt::Key_M: return ask(Question::Candidates);
    case Qt::Key_S: return ask(Question::State);
    case Qt::Key_F: return ask(Question::FreeSquares);
    case Qt::Key_F1:
    case Qt::Key_Question: return ask(Question::Keys);
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            pressSquare(MouseButton::Left, m_cursor);
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (!event->isAutoRepeat())
            pressSquare(MouseButton::Right, m_cursor);
        return true;
    default: return false;
    }
}

// On a screen of more than one device pixel per point the tiles come from
// the strip drawn at double resolution, so they stay sharp.
const QPixmap &TPaintBox::tileStrip()
{
    if (devicePixelRatioF() <= 1.0)
        return m_tiles;
    if (m_tiles2x.isNull()) {
        m_tiles2x.load(QStringLiteral(":/tiles@2x.bmp"));
        m_tiles2x.setDevicePixelRatio(2.0);
    }
    return m_tiles2x.isNull() ? m_tiles : m_tiles2x;
}

void TPaintBox::paintEvent(QPaintEvent *event)
{
    if (!m_puzzle)
        return;
    const QPixmap &strip = tileStrip();
    QPainter painter(this);
    // Only a fractional ratio (1.25, 1.5) scales the tiles; 1x and 2x copy them.
    const qreal ratio = devicePixelRatioF();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != strip.devicePixelRatio());
    // Numbered squares come from the number layer where the squares lie on
    // whole device pixels; on other screens each is drawn afresh.
    const bool fromLayer = CellSize * ratio == std::floor(CellSize * ratio);
    // Squares are copied as they are, not blended: one mode for all of them,
    // set once, as switching it costs more than a tile's copy.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Only the squares the region meets; a region of one rectangle (the
    // whole board, one square) needs no look at each square.
    const int n = m_puzzle->BoardSize();
    const QRegion &region = event->region();
    const QRect bounds = region.boundingRect();
    const bool simple = region.rectCount() == 1;
    const int firstCol = std::max(1, bounds.left() / CellSize + 1);
    const int lastCol = std::min(n, bounds.right() / CellSize + 1);
    const int firstRow = std::max(1, bounds.top() / CellSize + 1);
    const int lastRow = std::min(n, bounds.bottom() / CellSize + 1);
    const auto wanted = [&](Square s) { return simple || region.intersects(cellRect(s)); };
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol;) {
            if (!wanted({c, r})) {
                ++c;
            } else if (fromLayer && isNumbered({c, r})) {
                // The numbered squares side by side in this row: one copy.
                const int first = c;
                while (c <= lastCol && isNumbered({c, r}) && wanted({c, r}))
                    ++c;
                copyNumberedRun(painter, strip, r, first, c - 1);
            } else {
                paintCell(painter, strip, {c, r});
                ++c;
            }
        }
    }
    if (m_cursorShown && m_cursor.col <= n && m_cursor.row <= n && wanted(m_cursor))
        drawCursor(painter, cellRect(m_cursor));
}

bool TPaintBox::isNumbered(Square square) const
{
    return m_puzzle->PuzzleMode() == MaxPuzzle && m_puzzle->cell(square) != 0;
}

void TPaintBox::paintCell(QPainter &painter, const QPixmap &strip, Square square)
{
    const std::uint8_t v = m_puzzle->cell(square);
    const QRect dest = cellRect(square);
    paintTile(painter, strip, dest, tileFor(m_puzzle->PuzzleMode(), v, square));
    if (isNumbered(square))
        paintNumber(painter, dest, v);
}

// @pre the painter copies (CompositionMode_Source).
void TPaintBox::paintTile(QPainter &painter, const QPixmap &strip, const QRect &dest,
                          int tile) const
{
    // The source rectangle is in the strip's own pixels.
    const qreal px = strip.devicePixelRatio() * CellSize;
    const QRectF source(tile * px, 0, px, px);
    painter.drawPixmap(QRectF(dest), strip, source);
}

// The number is blended onto the tile; the painter goes back to copying.
void TPaintBox::paintNumber(QPainter &painter, const QRect &dest, std::uint8_t v)
{
    const MoveNumber &number = moveNumber(v);
    // An odd leftover pixel goes right of and below the text.
    const int x = dest.left() + (CellSize - number.width) / 2;
    const int y = dest.top() + (CellSize - number.height) / 2;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(Qt::white);
    painter.drawStaticText(x, y, number.text);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
}

// A number's antialiased text costs several times a tile's plain copy, so
// each numbered square is drawn once, the same way the board would draw it,
// into an image of the board's size at the square's own place: the number
// layer. A paint copies the numbered squares of a row from it in one go, for
// the same pixels at about the cost of copying tiles.
void TPaintBox::fitNumberLayer(qreal ratio)
{
    const int side = m_puzzle->BoardSize() * CellSize;
    if (ratio == m_numberLayer.devicePixelRatio() &&
        m_numberLayer.size() == QSize(side, side) * ratio)
        return;
    // A new board size or another screen: nothing drawn so far fits.
    m_numberLayer = QImage(QSize(side, side) * ratio, QImage::Format_RGB32);
    m_numberLayer.setDevicePixelRatio(ratio);
    m_layerNumbers.assign(std::size_t(m_puzzle->BoardSize()) * m_puzzle->BoardSize(), 0);
}

// Columns `first` to `last` of `row` are numbered squares: each is drawn
// into the layer if the layer does not hold its number yet, and then the
// whole run is copied.
// @pre the painter copies (CompositionMode_Source).
void TPaintBox::copyNumberedRun(QPainter &painter, const QPixmap &strip, int row, int first,
                                int last)
{
    fitNumberLayer(devicePixelRatioF());
    std::optional<QPainter> layer; // opened only when a square needs drawing
    for (int c = first; c <= last; ++c) {
        const Square square{c, row};
        std::uint8_t &held =
            m_layerNumbers[std::size_t(row - 1) * m_puzzle->BoardSize() + std::size_t(c - 1)];
        if (held == m_puzzle->cell(square))
            continue;
        if (!layer) {
            layer.emplace(&m_numberLayer);
            layer->setRenderHint(QPainter::SmoothPixmapTransform,
                                 m_numberLayer.devicePixelRatio() != strip.devicePixelRatio());
            layer->setFont(font());
            layer->setCompositionMode(QPainter::CompositionMode_Source);
        }
        paintCell(*layer, strip, square);
        held = m_puzzle->cell(square);
    }
    layer.reset();
    const QRect run = cellRect({first, row}) | cellRect({last, row});
    const qreal ratio = m_numberLayer.devicePixelRatio(); // the layer's pixels are device pixels
    painter.drawImage(QRectF(run), m_numberLayer,
                      QRectF(QPointF(run.topLeft()) * ratio, QSizeF(run.size()) * ratio));
}

// A frame inside the square's edge: the palette's highlight colour between a
// black and a white line, so that one of the three stands out on every tile,
// the pale marble as well as the blue, whatever the palette's highlight is.
void TPaintBox::drawCursor(QPainter &painter, const QRect &dest) const
{
    const QColor colours[] = {Qt::black, palette().color(QPalette::Highlight),
                              palette().color(QPalette::Highlight), Qt::white};
    QRect ring = dest;
    for (const QColor &colour : colours) {
        painter.fillRect(ring.left(), ring.top(), ring.width(), 1, colour);
        painter.fillRect(ring.left(), ring.bottom(), ring.width(), 1, colour);
        painter.fillRect(ring.left(), ring.top(), 1, ring.height(), colour);
        painter.fillRect(ring.right(), ring.top(), 1, ring.height(), colour);
        ring.adjust(1, 1, -1, -1);
    }
}

// A number is laid out and measured once, the first time it is drawn; the
// board's font never changes.
const TPaintBox::MoveNumber &TPaintBox::moveNumber(std::uint8_t v)
{
    if (m_numbers.size() <= v)
        m_numbers.resize(v + 1);
    MoveNumber &number = m_numbers[v];
    if (number.width == 0) {
        const QString s = QString::number(v);
        const QFontMetrics fm(font());
        number.text = QStaticText(s);
        number.text.prepare(QTransform(), font());
        number.width = fm.horizontalAdvance(s);
        number.height = fm.height();
    }
    return number;
}

namespace {

// Where exactly a press fell on `receiver`. On the way from the window to a
// widget Qt rounds the position to whole logical pixels: on a screen of 2
// device pixels per point, device pixel 95 (47.5, column 1) arrives as 48,
// column 2. The position within the window keeps its fraction. An event sent
// to the widget alone, not through its window, carries the widget's own
// position in place of the window's; that one is taken as it is.
QPointF exactPosition(const QMouseEvent *event, const QWidget *receiver)
{
    const QPointF inWindow =
        event->scenePosition() - QPointF(receiver->mapTo(receiver->window(), QPoint(0, 0)));
    const QPointF rounding = inWindow - event->position();
    if (std::abs(rounding.x()) <= 0.5 && std::abs(rounding.y()) <= 0.5)
        return inWindow;
    return event->position();
}

} // namespace

// Other buttons and presses off the board change nothing; modifiers are not looked at.
bool TPaintBox::pressAt(Qt::MouseButton qtButton, QPointF pos)
{
    MouseButton button;
    switch (qtButton) {
    case Qt::LeftButton: button = MouseButton::Left; break;
    case Qt::RightButton: button = MouseButton::Right; break;
    case Qt::MiddleButton: button = MouseButton::Middle; break;
    default: return false;
    }
    const std::optional<Square> square = squareAt(pos);
    if (!square)
        return false;
    showCursor(false);
    pressSquare(button, *square);
    return true;
}

void TPaintBox::mousePressEvent(QMouseEvent *event)
{
    pressAt(event->button(), exactPosition(event, this));
}

// A press less than half a pixel beyond the board's right or bottom edge is
// rounded off it, onto the frame or the margin: it still belongs to the board.
// (A double click's second press comes as a double click; it is a press too.)
bool TPaintBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && (event->type() == QEvent::MouseButtonPress ||
                                      event->type() == QEvent::MouseButtonDblClick)) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QPointF onBoard = exactPosition(press, parentWidget()) - QPointF(pos());
        if (pressAt(press->button(), onBoard))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
