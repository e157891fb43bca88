// A whole 12 x 12 board painted by the board widget into an offscreen image,
// against the floor: 144 plain copies of the same tiles into an image of the
// same size and format, with nothing else around them.

#include "figures.h"
#include "walks.h"

#include "paintbox.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace bench {

namespace {

using veltrane::MouseButton;
using veltrane::Puzzle;

constexpr int Side = 12;
constexpr int Pixels = Side * TPaintBox::CellSize;
constexpr int WarmUpRounds = 20;
constexpr int Blocks = 41;
constexpr int PaintsPerBlock = 10;

struct BoardCase
{
    QString name;
    void (*setUp)(Puzzle &);
};

void emptyBoard(Puzzle &p)
{
    p.SetBoardSize(Side);
}

// Knights on every light square: every dark square is threatened, so the
// board shows knight and marked tiles only.
void coveredMinBoard(Puzzle &p)
{
    p.SelectPuzzle(veltrane::MinPuzzle);
    p.SetBoardSize(Side);
    for (const Square &s : lightSquares(Side, Side))
        p.PlayMinPuzzle(MouseButton::Left, s);
}

// As long a walk as Warnsdorff finds: nearly every square carries a number.
void walkedMaxBoard(Puzzle &p)
{
    p.SetBoardSize(Side);
    for (const Square &s : warnsdorffWalk(Side, {1, 1}, Side * Side))
        p.PlayMaxPuzzle(MouseButton::Left, s);
}

int numberedSquares(const Puzzle &p)
{
    if (p.PuzzleMode() != veltrane::MaxPuzzle)
        return 0;
    int count = 0;
    for (int c = 1; c <= Side; ++c)
        for (int r = 1; r <= Side; ++r)
            count += p.cell(c, r) != 0;
    return count;
}

void copyTiles(QImage &image, const QPixmap &strip, const Puzzle &p)
{
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int c = 1; c <= Side; ++c)
        for (int r = 1; r <= Side; ++r) {
            const int tile = TPaintBox::tileFor(p.PuzzleMode(), p.cell(c, r), {c, r});
            painter.drawPixmap(
                TPaintBox::cellRect({c, r}), strip,
                QRect(tile * TPaintBox::CellSize, 0, TPaintBox::CellSize, TPaintBox::CellSize));
        }
}

void renderBoard(QImage &image, TPaintBox &board)
{
    board.render(&image);
}

Figure measureCase(const BoardCase &board)
{
    Puzzle puzzle;
    board.setUp(puzzle);
    TPaintBox widget;
    widget.setPuzzle(&puzzle);
    widget.resize(Pixels, Pixels);
    const QPixmap strip(QStringLiteral(":/tiles.bmp"));
    QImage widgetImage(Pixels, Pixels, QImage::Format_RGB32);
    QImage floorImage(Pixels, Pixels, QImage::Format_RGB32);

    const auto paintBoard = [&] { renderBoard(widgetImage, widget); };
    const auto paintFloor = [&] { copyTiles(floorImage, strip, puzzle); };
    for (int i = 0; i < WarmUpRounds; ++i) {
        paintBoard();
        paintFloor();
    }
    // Board and floor are timed in blocks of their own, taking turns which
    // goes first. A floor timed right after each text paint was slowed by it,
    // and the ratio swung from 2.4x to 6x between runs. The first paint of a
    // block settles it in and is not counted.
    const auto timeBlock = [](const auto &paint) {
        paint();
        return timeNs([&] {
                   for (int i = 0; i < PaintsPerBlock; ++i)
                       paint();
               }) /
               PaintsPerBlock;
    };
    std::vector<double> painted, floor;
    for (int b = 0; b < Blocks; ++b) {
        if (b % 2 == 0) {
            painted.push_back(timeBlock(paintBoard));
            floor.push_back(timeBlock(paintFloor));
        } else {
            floor.push_back(timeBlock(paintFloor));
            painted.push_back(timeBlock(paintBoard));
        }
    }
    const double w = median(painted), f = median(floor);
    const QString detail = QStringLiteral("board %1 us, 144 tile copies %2 us, %3 numbered "
                                          "squares, median of %4 alternating blocks of %5")
                               .arg(w / 1e3, 0, 'f', 1)
                               .arg(f / 1e3, 0, 'f', 1)
                               .arg(numberedSquares(puzzle))
                               .arg(Blocks)
                               .arg(PaintsPerBlock);
    return ratioFigure(QStringLiteral("board paint ratio, ") + board.name, w / f, 1.5, detail);
}

} // namespace

std::vector<Figure> measureBoardPaint()
{
    const BoardCase cases[] = {
        {QStringLiteral("empty 12x12"), emptyBoard},
        {QStringLiteral("Min Knights 12x12 covered"), coveredMinBoard},
        {QStringLiteral("Max Knights 12x12 walked"), walkedMaxBoard},
    };
    std::vector<Figure> figures;
    for (const BoardCase &c : cases)
        figures.push_back(measureCase(c));
    return figures;
}

} // namespace bench
