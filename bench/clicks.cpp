// Clicks on the 12 x 12 board in both puzzles: what the rules cost per click,
// and whether the window repaints exactly the squares the rules report.

#include "figures.h"
#include "walks.h"

#include "app.h"
#include "game.h"
#include "paintbox.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>

#include <memory>

namespace bench {

namespace {

using veltrane::MouseButton;
using veltrane::Puzzle;
using veltrane::Square;

constexpr int Side = 12;
constexpr int SquareArea = TPaintBox::CellSize * TPaintBox::CellSize;
constexpr int WarmUpRounds = 10;
constexpr int EngineRounds = 101;

struct Click
{
    MouseButton button;
    Square square;
};

// Max Knights: the whole walk, then a take-back from move 1 that empties the board again.
std::vector<Click> maxCycle()
{
    std::vector<Click> clicks;
    const Squares walk = warnsdorffWalk(Side, {1, 1}, Side * Side);
    for (const Square &s : walk)
        clicks.push_back({MouseButton::Left, s});
    clicks.push_back({MouseButton::Right, walk.front()});
    return clicks;
}

// Min Knights: a knight on every light square (the last one covers the
// board), then each removed again.
std::vector<Click> minCycle()
{
    std::vector<Click> clicks;
    const Squares squares = lightSquares(Side, Side);
    for (int pass = 0; pass < 2; ++pass)
        for (const Square &s : squares)
            clicks.push_back({MouseButton::Left, s});
    return clicks;
}

Figure engineCostPerClick(veltrane::PuzzleKind mode, const QString &name)
{
    Puzzle p;
    p.SelectPuzzle(mode);
    p.SetBoardSize(Side);
    long reports = 0;
    // A handler that only counts: the cost of raising each report stays in.
    p.addListener([&reports](Square) { ++reports; });
    const std::vector<Click> cycle = mode == veltrane::MinPuzzle ? minCycle() : maxCycle();
    const auto playCycle = [&] {
        for (const Click &click : cycle)
            p.play(click.button, click.square);
    };

    for (int i = 0; i < WarmUpRounds; ++i)
        playCycle();
    reports = 0;
    std::vector<double> perClick;
    for (int i = 0; i < EngineRounds; ++i)
        perClick.push_back(timeNs(playCycle) / double(cycle.size()));
    const QString detail =
        QStringLiteral("%1 clicks a round, %2 squares reported a click, median of %3 rounds")
            .arg(cycle.size())
            .arg(double(reports) / double(EngineRounds * cycle.size()), 0, 'f', 2)
            .arg(EngineRounds);
    Figure f = plainFigure(name + QStringLiteral(" engine cost per click"), median(perClick),
                           QStringLiteral("ns"), detail);
    f.decimals = 0;
    return f;
}

// Sums the area of every paint event the board receives.
class PaintedArea : public QObject
{
public:
    explicit PaintedArea(QWidget *board) { board->installEventFilter(this); }
    std::uint64_t pixels = 0;
    int events = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            pixels += area(static_cast<QPaintEvent *>(e)->region());
            ++events;
        }
        return false;
    }
};

void press(QWidget *board, const Click &click)
{
    const QPoint at = TPaintBox::cellRect(click.square).topLeft() +
                      QPoint(TPaintBox::CellSize / 2, TPaintBox::CellSize / 2);
    const Qt::MouseButton button = click.button == MouseButton::Left    ? Qt::LeftButton
                                   : click.button == MouseButton::Right ? Qt::RightButton
                                                                        : Qt::MiddleButton;
    QMouseEvent down(QEvent::MouseButtonPress, at, board->mapToGlobal(at), button, button,
                     Qt::NoModifier);
    QApplication::sendEvent(board, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, board->mapToGlobal(at), button, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(board, &up);
}

// Max Knights in the window: a walk of 30 squares, two presses the rule
// ignores, a take-back from move 20 and one from move 1. No click finishes the
// puzzle, so no result window opens.
std::vector<Click> maxWindowScript()
{
    const Squares walk = warnsdorffWalk(Side, {1, 1}, 31);
    std::vector<Click> clicks;
    for (int i = 0; i < 30; ++i)
        clicks.push_back({MouseButton::Left, walk[i]});
    clicks.push_back({MouseButton::Middle, walk[4]});
    clicks.push_back({MouseButton::Left, walk[9]});
    clicks.push_back({MouseButton::Right, walk[19]});
    clicks.push_back({MouseButton::Right, walk[0]});
    return clicks;
}

// Min Knights in the window: knights on the light squares of columns 1-4,
// which leaves columns 7-12 open; two ignored presses; half the knights removed.
std::vector<Click> minWindowScript()
{
    const Squares knights = lightSquares(Side, 4);
    std::vector<Click> clicks;
    for (const Square &s : knights)
        clicks.push_back({MouseButton::Left, s});
    clicks.push_back({MouseButton::Left, {2, 3}});  // threatened by the knight on (1, 1)
    clicks.push_back({MouseButton::Right, {1, 1}}); // Min Knights takes left presses only
    for (qsizetype i = 0; i < knights.size(); i += 2)
        clicks.push_back({MouseButton::Left, knights[i]});
    return clicks;
}

Figure paintedOverReported(TMainForm &form, const QString &name, const std::vector<Click> &script)
{
    // The bench listens beside the window, which repaints each reported square.
    long reports = 0;
    const auto listener = form.puzzle().addListener([&reports](Square) { ++reports; });

    QWidget *board = form.findChild<TPaintBox *>(QStringLiteral("PaintBox1"));
    PaintedArea painted(board);
    for (const Click &click : script)
        press(board, click);
    form.puzzle().removeListener(listener);

    const double reportedArea = double(reports) * SquareArea;
    const double ratio = reportedArea > 0 ? double(painted.pixels) / reportedArea : 0;
    const QString detail =
        QStringLiteral("%1 presses, %2 squares reported, %3 px painted in %4 paint events")
            .arg(script.size())
            .arg(reports)
            .arg(painted.pixels)
            .arg(painted.events);
    return exactFigure(name + QStringLiteral(" painted/reported area"), ratio, 1.0, detail);
}

std::vector<Figure> paintedAreaInWindow()
{
    Game game;
    TMainForm &form = game.MainForm;
    form.SetBoardSize(Side);
    showAndWaitForFrame(&form, form.findChild<TPaintBox *>(QStringLiteral("PaintBox1")));
    settle(); // the whole-board paint of the new size is done before counting

    std::vector<Figure> figures;
    figures.push_back(paintedOverReported(form, QStringLiteral("Max Knights"), maxWindowScript()));
    form.findChild<QAction *>(QStringLiteral("cmMinQ"))->trigger();
    settle();
    figures.push_back(paintedOverReported(form, QStringLiteral("Min Knights"), minWindowScript()));
    return figures;
}

} // namespace

std::vector<Figure> measureClicks()
{
    std::vector<Figure> figures = {
        engineCostPerClick(veltrane::MaxPuzzle, QStringLiteral("Max Knights")),
        engineCostPerClick(veltrane::MinPuzzle, QStringLiteral("Min Knights")),
    };
    for (Figure &f : paintedAreaInWindow())
        figures.push_back(f);
    return figures;
}

} // namespace bench
