// The board on a HiDPI screen. CTest runs this suite once per device pixel
// ratio (QT_SCALE_FACTOR); the layout must be the 1x layout in logical
// pixels, and the pictures must be drawn at the screen's own density.

#include "colours.h"
#include "gamefixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QTest>
#include <QWindow>

using namespace veltrane;

namespace {

constexpr int Cell = TPaintBox::CellSize;

// True when every aligned 2x2 block of the image is one colour: what a 1x
// picture looks like when it is simply doubled.
bool looksPixelDoubled(const QImage &img)
{
    for (int y = 0; y + 1 < img.height(); y += 2)
        for (int x = 0; x + 1 < img.width(); x += 2) {
            const QRgb p = img.pixel(x, y);
            if (img.pixel(x + 1, y) != p || img.pixel(x, y + 1) != p ||
                img.pixel(x + 1, y + 1) != p)
                return false;
        }
    return true;
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

int worstDistance(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            worst = std::max(worst, channelDistance(a.pixel(x, y), b.pixel(x, y)));
    return worst;
}

// A tile drawn smoothly onto one square of a screen of this ratio, as the
// square's top left device pixels show it.
QImage scaledTile(const QImage &tile, qreal tileRatio, QSize deviceSize)
{
    QImage onScreen(deviceSize, QImage::Format_RGB32);
    onScreen.setDevicePixelRatio(qApp->devicePixelRatio());
    onScreen.fill(Qt::black);
    QImage source = tile;
    source.setDevicePixelRatio(tileRatio);
    QPainter painter(&onScreen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, Cell, Cell), source);
    return onScreen;
}

// A dark desktop's palette, with a highlight of its own.
QPalette darkPalette()
{
    QPalette palette(QColor("#323232"), QColor("#242424"));
    palette.setColor(QPalette::Highlight, QColor("#3584e4"));
    palette.setColor(QPalette::HighlightedText, QColor("#ffffff"));
    return palette;
}

// The least contrast against the square beneath it that the keyboard
// cursor keeps all round (WCAG's figure for parts of a control).
constexpr double CursorContrast = 3.0;

} // namespace

class HiDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutStaysInLogicalPixels();
    void knightSquareIsSharp();
    void moveNumberIsDrawnAtScreenDensity();
    void numberedSquaresAreTheirTileAndNumber();
    void pressesTruncateToTheirSquare_data();
    void pressesTruncateToTheirSquare();
    void cursorStandsOutOnEveryTile_data();
    void cursorStandsOutOnEveryTile();

private:
    TMainForm &form() { return m_game.form(); }
    TPaintBox *board() { return m_game.board(); }
    QImage squareShot(int col, int row);
    QStringList squaresUnlikeTheirTileAndNumber();
    void pressThroughWindow(QPointF onBoard);

    GameFixture m_game;
    qreal m_ratio = 1.0;
};

void HiDpiTest::initTestCase()
{
    QVERIFY(m_game.isValid());
}

void HiDpiTest::init()
{
    QVERIFY(m_game.start());
    m_ratio = board()->devicePixelRatioF();
    // Qt keeps the scale factor in single precision: 1.3 comes back as 1.29998779.
    const qreal wanted = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QVERIFY2(std::abs(m_ratio - wanted) < 1e-4,
             qPrintable(QStringLiteral("%1 against %2").arg(m_ratio).arg(wanted)));
}

void HiDpiTest::cleanup()
{
    m_game.stop();
}

// The square as the screen shows it, in device pixels.
QImage HiDpiTest::squareShot(int col, int row)
{
    const QImage shot = board()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect r = TPaintBox::cellRect({col, row});
    const auto device = [this](int v) { return qRound(v * m_ratio); };
    return shot.copy(device(r.x()), device(r.y()), device(r.right() + 1) - device(r.x()),
                     device(r.bottom() + 1) - device(r.y()));
}

void HiDpiTest::layoutStaysInLogicalPixels()
{
    for (QAction *size : {m_game.action("N4"), m_game.action("N121")}) {
        size->trigger();
        const int side = form().puzzle().BoardSize() * Cell;
        QCOMPARE(board()->geometry(), QRect(8, 8, side, side));
        QCOMPARE(m_game.child<QWidget>("Bevel1")->geometry(), QRect(4, 4, side + 8, side + 8));
        QCOMPARE(form().centralWidget()->size(), QSize(side + 16, side + 16));
    }
}

void HiDpiTest::knightSquareIsSharp()
{
    m_game.action("cmMinQ")->trigger();
    QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, QPoint(24, 24)); // knight on (1, 1)
    const QImage square = squareShot(1, 1);
    QCOMPARE(square.size(), QSize(qRound(Cell * m_ratio), qRound(Cell * m_ratio)));

    const QImage strip1x =
        QImage(QStringLiteral(":/tiles.bmp")).convertToFormat(QImage::Format_RGB32);
    const QImage strip2x =
        QImage(QStringLiteral(":/tiles@2x.bmp")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(strip2x.size(), QSize(576, 96));
    const QImage tile1x = strip1x.copy(2 * Cell, 0, Cell, Cell); // light square with the knight
    const QImage tile2x = strip2x.copy(4 * Cell, 0, 2 * Cell, 2 * Cell);
    // The double-resolution strip was drawn again, not enlarged from the 1x one.
    QVERIFY(!looksPixelDoubled(tile2x));

    if (m_ratio == 1.0) {
        QCOMPARE(square, tile1x);
    } else if (m_ratio == 2.0) {
        QCOMPARE(square, tile2x); // copied pixel for pixel from the 2x strip
    } else {
        // In between, a square need not cover whole device pixels (48 x 1.3 is 62.4), so
        // it is compared with each strip's tile as this screen scales it onto the same
        // place: it is the double-resolution one, and plainly not the 1x one enlarged.
        const int worst2x = worstDistance(square, scaledTile(tile2x, 2.0, square.size()));
        const int worst1x = worstDistance(square, scaledTile(tile1x, 1.0, square.size()));
        // (Here the two differ by 48 or more somewhere, so the check tells them apart.)
        QVERIFY2(worst2x <= 2 && worst1x > 32,
                 qPrintable(QStringLiteral("%1 and %2").arg(worst2x).arg(worst1x)));
    }
}

void HiDpiTest::moveNumberIsDrawnAtScreenDensity()
{
    m_game.action("N121")->trigger();
    // A walk to move 10, so the square shows two digits.
    const QPoint walk[] = {{1, 1},  {2, 3},  {1, 5},  {2, 7},  {1, 9},
                           {2, 11}, {4, 12}, {6, 11}, {8, 12}, {10, 11}};
    for (QPoint p : walk)
        m_game.press({p.x(), p.y()});
    QCOMPARE(form().puzzle().cell(10, 11), 10);
    const QImage square = squareShot(10, 11);

    // The glyph edges are antialiased at the screen's density: there are
    // partly covered pixels, and at 2x they do not come in doubled blocks.
    int white = 0;
    for (int y = 0; y < square.height(); ++y)
        for (int x = 0; x < square.width(); ++x)
            white += square.pixel(x, y) == qRgb(255, 255, 255);
    QVERIFY2(white > 20 * m_ratio * m_ratio, qPrintable(QString::number(white)));
    if (m_ratio == 2.0)
        QVERIFY(!looksPixelDoubled(square.copy(12, 24, 72, 48)));
}

// However the board makes its numbered squares, each shows exactly what
// drawing its tile and then its number straight onto the screen gives, as
// the board did before it kept them ready: a full 12 x 12 walk, every square
// compared pixel for pixel.
// The board drawn square by square, tile and number, as a painter would
// draw it with nothing kept from earlier paints; returns the squares where
// the board shows something else.
QStringList HiDpiTest::squaresUnlikeTheirTileAndNumber()
{
    board()->repaint();
    const QImage shown = board()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QPixmap strip(m_ratio > 1.0 ? QStringLiteral(":/tiles@2x.bmp")
                                      : QStringLiteral(":/tiles.bmp"));
    QPixmap tiles = strip;
    tiles.setDevicePixelRatio(m_ratio > 1.0 ? 2.0 : 1.0);
    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(m_ratio);
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_ratio != tiles.devicePixelRatio());
    painter.setFont(board()->font());
    painter.setPen(Qt::white);
    const QFontMetrics metrics(board()->font());
    const qreal px = tiles.devicePixelRatio() * Cell;
    for (int c = 1; c <= 12; ++c)
        for (int r = 1; r <= 12; ++r) {
            const std::uint8_t v = form().puzzle().cell(c, r);
            const QRect dest = TPaintBox::cellRect({c, r});
            const int tile = TPaintBox::tileFor(MaxPuzzle, v, {c, r});
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawPixmap(QRectF(dest), tiles, QRectF(tile * px, 0, px, px));
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            if (v == 0)
                continue;
            const QString text = QString::number(v);
            QStaticText number(text);
            number.prepare(QTransform(), board()->font());
            painter.drawStaticText(dest.left() + (Cell - metrics.horizontalAdvance(text)) / 2,
                                   dest.top() + (Cell - metrics.height()) / 2, number);
        }
    painter.end();

    QStringList differing;
    for (int c = 1; c <= 12; ++c)
        for (int r = 1; r <= 12; ++r) {
            const QRect r0 = TPaintBox::cellRect({c, r});
            const QRect device(qRound(r0.x() * m_ratio), qRound(r0.y() * m_ratio),
                               qRound(Cell * m_ratio), qRound(Cell * m_ratio));
            if (shown.copy(device) != expected.copy(device))
                differing << QStringLiteral("(%1,%2)").arg(c).arg(r);
        }
    return differing;
}

void HiDpiTest::numberedSquaresAreTheirTileAndNumber()
{
    m_game.action("N121")->trigger();
    const Squares tour = someFullTour(12);
    QCOMPARE(tour.size(), 144);
    m_game.play(Squares(tour.begin(), tour.end() - 1)); // the last move would end the puzzle
    QStringList differing = squaresUnlikeTheirTileAndNumber();
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(' ')));

    // The walk taken back whole and walked the other way round: nearly every
    // square now holds another number than the board drew there before.
    m_game.press(tour.front(), Qt::RightButton);
    m_game.play(Squares(tour.rbegin(), tour.rend() - 1));
    differing = squaresUnlikeTheirTileAndNumber();
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(' ')));
}

// A left click as the window system delivers it: to the main window's
// QWindow at a position that need not be a whole logical pixel (on a screen
// of 2 device pixels per point, device pixel 95 is 47.5), from where Qt
// passes it down to the widget under it.
void HiDpiTest::pressThroughWindow(QPointF onBoard)
{
    QWindow *window = form().windowHandle();
    const QPointF local = board()->mapTo(&form(), onBoard);
    const QPointF global = window->mapToGlobal(local);
    QTest::lastMouseTimestamp += 1000; // far from the last press: no double click
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, QTest::lastMouseTimestamp);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, Qt::NoModifier, ++QTest::lastMouseTimestamp);
}

void HiDpiTest::pressesTruncateToTheirSquare_data()
{
    QTest::addColumn<QPointF>("onBoard");
    QTest::addColumn<QPoint>("square");
    QTest::newRow("x 47.5 is column 1") << QPointF(47.5, 10) << QPoint(1, 1);
    QTest::newRow("x 47.9 is column 1") << QPointF(47.9, 10) << QPoint(1, 1);
    QTest::newRow("x 48.0 is column 2") << QPointF(48.0, 10) << QPoint(2, 1);
    QTest::newRow("y 47.5 is row 1") << QPointF(10, 47.5) << QPoint(1, 1);
    QTest::newRow("y 47.9 is row 1") << QPointF(10, 47.9) << QPoint(1, 1);
    QTest::newRow("y 48.0 is row 2") << QPointF(10, 48.0) << QPoint(1, 2);
    QTest::newRow("383.5 is still the last square of 8x8") << QPointF(383.5, 383.5) << QPoint(8, 8);
    QTest::newRow("-0.4 is the margin") << QPointF(-0.4, 10) << QPoint();
}

// Squares are X div 48 of the press's exact position: a fraction is cut off,
// never rounded up into the next square, off the board or onto it.
void HiDpiTest::pressesTruncateToTheirSquare()
{
    QFETCH(QPointF, onBoard);
    QFETCH(QPoint, square);
    m_game.action("cmMinQ")->trigger();
    QCoreApplication::processEvents();
    pressThroughWindow(onBoard);
    if (square.isNull()) {
        QCOMPARE(form().puzzle().PlacedCount(), 0);
        return;
    }
    QCOMPARE(form().puzzle().PlacedCount(), 1);
    QCOMPARE(form().puzzle().cell(square.x(), square.y()), 1);
}

void HiDpiTest::cursorStandsOutOnEveryTile_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<Squares>("presses");
    QTest::addColumn<Square>("square");

    const int max = MaxPuzzle;
    const int min = MinPuzzle;
    for (const bool dark : {false, true}) {
        const char *palette = dark ? "dark palette" : "light palette";
        QTest::addRow("%s: plain light square", palette)
            << dark << max << Squares{} << Square{3, 3};
        QTest::addRow("%s: plain dark square", palette) << dark << max << Squares{} << Square{3, 2};
        QTest::addRow("%s: numbered light square", palette)
            << dark << max << Squares{{3, 3}} << Square{3, 3};
        QTest::addRow("%s: numbered dark square", palette)
            << dark << max << Squares{{3, 3}, {2, 1}} << Square{2, 1};
        QTest::addRow("%s: knight on a light square", palette)
            << dark << min << Squares{{3, 3}} << Square{3, 3};
        QTest::addRow("%s: knight on a dark square", palette)
            << dark << min << Squares{{3, 2}} << Square{3, 2};
        QTest::addRow("%s: marked light square", palette)
            << dark << min << Squares{{3, 3}} << Square{2, 5};
        QTest::addRow("%s: marked dark square", palette)
            << dark << min << Squares{{3, 3}} << Square{2, 1};
    }
}

// The cursor is a frame inside the square's edge. All round it, some pixel
// across the frame stands out at least 3:1 from the tile right inside the
// frame, and the frame shows the palette's highlight colour; the rest of
// the square is untouched.
void HiDpiTest::cursorStandsOutOnEveryTile()
{
    QFETCH(bool, dark);
    QFETCH(int, puzzle);
    QFETCH(Squares, presses);
    QFETCH(Square, square);

    m_game.stop();
    const QPalette before = QApplication::palette();
    if (dark)
        QApplication::setPalette(darkPalette());
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    QVERIFY(m_game.start());
    m_game.choose(PuzzleKind(puzzle), 8);
    m_game.play(presses);

    board()->moveCursorTo(square);
    const QImage plain = squareShot(square.col, square.row);
    // Left and back again: the cursor is drawn once a key has been used.
    QTest::keyClick(board(), Qt::Key_Left);
    QTest::keyClick(board(), Qt::Key_Right);
    QCOMPARE(board()->cursorSquare(), square);
    QVERIFY(board()->cursorShown());
    const QImage cursor = squareShot(square.col, square.row);
    QCOMPARE(cursor.size(), plain.size());

    const int side = cursor.width();
    const int band = qCeil(4 * m_ratio);
    const QRgb highlight = board()->palette().color(QPalette::Highlight).rgb();
    bool showsHighlight = false;
    // Along each edge, from one corner of the inner side to the other.
    for (int along = band; along < side - band; ++along)
        for (int edge = 0; edge < 4; ++edge) {
            const auto at = [&](int across) {
                const int inward = edge < 2 ? across : side - 1 - across;
                return edge % 2 == 0 ? QPoint(along, inward) : QPoint(inward, along);
            };
            const QColor beside(plain.pixel(at(band)));
            double best = 0;
            for (int across = 0; across < band; ++across) {
                best = std::max(best, contrastRatio(QColor(cursor.pixel(at(across))), beside));
                showsHighlight = showsHighlight || cursor.pixel(at(across)) == highlight;
            }
            QVERIFY2(
                best >= CursorContrast,
                qPrintable(QStringLiteral("edge %1 at %2: %3").arg(edge).arg(along).arg(best)));
        }
    QVERIFY(showsHighlight);
    const int inside = band + 1;
    QCOMPARE(cursor.copy(inside, inside, side - 2 * inside, side - 2 * inside),
             plain.copy(inside, inside, side - 2 * inside, side - 2 * inside));

    // The next mouse press hides it again.
    m_game.press(square == Square{3, 3} ? Square{8, 8} : Square{3, 3}, Qt::MiddleButton);
    QVERIFY(!board()->cursorShown());
}

QTEST_MAIN(HiDpiTest)
#include "tst_hidpi.moc"
