// Start-up: time in this process and peak memory in child processes, each
// against a bare QMainWindow with a menu bar built and painted the same way.

#include "figures.h"

#include "app.h"
#include "game.h"
#include "paintbox.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>

#include <cstdio>
#include <memory>

namespace bench {

namespace {

constexpr int WarmUpRounds = 3;
constexpr int StartupRounds = 15;
constexpr int MemoryRuns = 5;

// The game's window opens on the 8 x 8 board: 384 pixels plus 8 on each side.
constexpr int StartClientSide = 8 * 48 + 16;

std::unique_ptr<Game> startGame()
{
    setUpApplication();
    auto game = std::make_unique<Game>();
    showAndWaitForFrame(&game->MainForm,
                        game->MainForm.findChild<TPaintBox *>(QStringLiteral("PaintBox1")));
    return game;
}

std::unique_ptr<QMainWindow> startBare()
{
    auto window = std::make_unique<QMainWindow>();
    window->menuBar()->addMenu(QStringLiteral("&Puzzle"));
    window->resize(StartClientSide, StartClientSide + window->menuBar()->sizeHint().height());
    showAndWaitForFrame(window.get(), window->menuBar());
    return window;
}

// Windows are torn down outside the timed part.
double timeGameStart()
{
    std::unique_ptr<Game> windows;
    const double ns = timeNs([&] { windows = startGame(); });
    windows.reset();
    settle();
    return ns;
}

double timeBareStart()
{
    std::unique_ptr<QMainWindow> window;
    const double ns = timeNs([&] { window = startBare(); });
    window.reset();
    settle();
    return ns;
}

// What one child run reports: its peak memory and how long it took from the
// start of main() to the first painted frame, QApplication's own set-up included.
struct ChildRun
{
    long peakKiB = -1;
    double frameNs = -1;
};

ChildRun runChild(const QString &program, const QString &which)
{
    QProcess child;
    child.start(program, {QStringLiteral("--peak-memory"), which});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return {};
    const QList<QByteArray> words = child.readAllStandardOutput().simplified().split(' ');
    if (words.size() != 4 || words[0] != "VmHWM" || words[2] != "FrameNs")
        return {};
    return {words[1].toLong(), words[3].toDouble()};
}

} // namespace

std::vector<Figure> measureStartup()
{
    // The first windows of a process pay for fonts, style and platform set-up
    // that every later window shares; those rounds are not counted.
    for (int i = 0; i < WarmUpRounds; ++i) {
        timeGameStart();
        timeBareStart();
    }
    std::vector<double> game, bare;
    for (int i = 0; i < StartupRounds; ++i) {
        // Alternate which goes first so neither always runs on a warmer cache.
        if (i % 2 == 0) {
            game.push_back(timeGameStart());
            bare.push_back(timeBareStart());
        } else {
            bare.push_back(timeBareStart());
            game.push_back(timeGameStart());
        }
    }
    const double g = median(game), b = median(bare);
    const QString detail = QStringLiteral("game %1 ms, bare window %2 ms, median of %3 rounds each")
                               .arg(g / 1e6, 0, 'f', 2)
                               .arg(b / 1e6, 0, 'f', 2)
                               .arg(StartupRounds);
    // What a player waits for is the first frame of a new process, timed
    // from outside with its goal; this one only shows where the time goes.
    return {plainFigure(QStringLiteral("in-process startup ratio"), g / b,
                        QStringLiteral("no goal"), detail)};
}

std::vector<Figure> measurePeakMemory(const QString &program)
{
    std::vector<double> gameKiB, bareKiB, gameNs, bareNs;
    bool allRan = true;
    for (int i = 0; i < MemoryRuns; ++i) {
        const ChildRun g = runChild(program, QStringLiteral("game"));
        const ChildRun b = runChild(program, QStringLiteral("bare"));
        allRan = allRan && g.peakKiB > 0 && b.peakKiB > 0;
        gameKiB.push_back(double(g.peakKiB));
        bareKiB.push_back(double(b.peakKiB));
        gameNs.push_back(g.frameNs);
        bareNs.push_back(b.frameNs);
    }
    if (!allRan) {
        Figure failed = ratioFigure(QStringLiteral("peak memory ratio"), 0, 1.10,
                                    QStringLiteral("a child run failed or printed no VmHWM"));
        failed.met = false;
        return {failed};
    }
    const double g = median(gameKiB), b = median(bareKiB);
    const QString memoryDetail =
        QStringLiteral("game %1 KiB, bare window %2 KiB (VmHWM), median of %3 runs each")
            .arg(g, 0, 'f', 0)
            .arg(b, 0, 'f', 0)
            .arg(MemoryRuns);
    // What a player waits for: a whole new process up to its first frame. No
    // goal of its own; it puts the in-process start-up ratio in proportion.
    const double gt = median(gameNs), bt = median(bareNs);
    const QString startDetail =
        QStringLiteral("game %1 ms, bare window %2 ms from main() to the first frame, "
                       "median of %3 runs each")
            .arg(gt / 1e6, 0, 'f', 1)
            .arg(bt / 1e6, 0, 'f', 1)
            .arg(MemoryRuns);
    return {ratioFigure(QStringLiteral("peak memory ratio"), g / b, 1.10, memoryDetail),
            plainFigure(QStringLiteral("whole-process start-up ratio"), gt / bt,
                        QStringLiteral("no goal"), startDetail)};
}

int runPeakMemoryChild(int argc, char **argv, const QString &which, const QElapsedTimer &sinceMain)
{
    QApplication app(argc, argv);
    std::unique_ptr<Game> game;
    std::unique_ptr<QMainWindow> bare;
    if (which == QLatin1String("game"))
        game = startGame();
    else if (which == QLatin1String("bare"))
        bare = startBare();
    else
        return 2;
    const qint64 frameNs = sinceMain.nsecsElapsed();
    std::printf("VmHWM %ld FrameNs %lld\n", peakResidentKiB(), static_cast<long long>(frameNs));
    return 0;
}

} // namespace bench
