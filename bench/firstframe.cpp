// The first frame a player waits for, seen from outside: from starting a new
// process to the first of its pixels on an X server of the bench's own, the
// game's binary against a bare main window with the same menu bar. The
// pixels are read back from the server, so whatever either program does on
// the way (fonts, records, windows it builds but does not show) counts.
//
// There is no window manager: a window maps at the top left corner and the
// first pixels there are the program's own frame, not a decoration.
//
// The game is also timed with a translation loaded (LANGUAGE=de) against
// itself in English: finding and reading the .qm files, the game's and Qt's,
// happens before the first frame.

#include "figures.h"

#include "recordtable.h"
#include "xsession.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <unistd.h>

namespace bench {

namespace {

constexpr int Runs = 61;
// Runs against a pile of pending files, each made afresh: the game merges
// them once its first frame is out.
constexpr int PileRuns = 7;
constexpr int PileSize = 100'000;
constexpr qint64 NoFrameNs = 30'000'000'000;
// The game's window on the 8 x 8 board, and a patch inside both windows'
// client areas: below the menu bar, on the board or the bare window's face.
constexpr int ClientSide = 8 * 48 + 16;
const QRect Patch(150, 150, 16, 16);

struct Display
{
    explicit Display(const QByteArray &name) : connection(xcb_connect(name.constData(), nullptr))
    {
        if (xcb_connection_has_error(connection))
            throw std::runtime_error("cannot connect to the bench's X server");
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
    ~Display() { xcb_disconnect(connection); }

    // Whether any pixel of the patch differs from the black root window.
    bool patchPainted() const
    {
        auto *reply = xcb_get_image_reply(connection,
                                          xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                                                        Patch.x(), Patch.y(), Patch.width(),
                                                        Patch.height(), ~0u),
                                          nullptr);
        if (!reply)
            return false;
        const std::uint8_t *data = xcb_get_image_data(reply);
        const int length = xcb_get_image_data_length(reply);
        bool painted = false;
        for (int i = 0; i < length && !painted; ++i)
            painted = data[i] != 0;
        free(reply);
        return painted;
    }

    xcb_connection_t *connection;
    xcb_window_t root;
};

// Starts `program` and returns how long it took until its pixels showed,
// then ends it and waits until the screen is black again.
double timeToFirstPixels(const Display &display, const QProcessEnvironment &env,
                         const QString &program, const QStringList &arguments)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    while (!display.patchPainted()) {
        if (clock.nsecsElapsed() > NoFrameNs || child.state() == QProcess::NotRunning)
            throw std::runtime_error(qPrintable(program + QStringLiteral(" showed no frame")));
    }
    const double ns = double(clock.nsecsElapsed());
    child.terminate();
    child.waitForFinished();
    // The next run starts on a black screen again.
    const QDeadlineTimer cleared(NoFrameNs / 1'000'000);
    while (display.patchPainted())
        if (cleared.hasExpired())
            throw std::runtime_error(qPrintable(program + QStringLiteral(" left its window")));
    return ns;
}

// Two ways of starting, `Runs` times each, taking turns which goes first so
// neither always finds the warmer machine; one run of each first, to fill
// the file system's caches.
struct Interleaved
{
    std::vector<double> first, second;
};

Interleaved interleaved(const std::function<double()> &first, const std::function<double()> &second)
{
    first();
    second();
    Interleaved runs;
    for (int i = 0; i < Runs; ++i) {
        if (i % 2 == 0) {
            runs.first.push_back(first());
            runs.second.push_back(second());
        } else {
            runs.second.push_back(second());
            runs.first.push_back(first());
        }
    }
    return runs;
}

// The median ratio's figure, with the medians and the spread of the runs' own ratios.
Figure ratioOfMedians(const QString &name, const Interleaved &runs, const QString &what)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < runs.first.size(); ++i)
        ratios.push_back(runs.first[i] / runs.second[i]);
    std::sort(ratios.begin(), ratios.end());
    const double a = median(runs.first), b = median(runs.second);
    const QString detail = what.arg(a / 1e6, 0, 'f', 1).arg(b / 1e6, 0, 'f', 1) +
                           QStringLiteral(" from exec to the first pixels on an X server, median "
                                          "of %1 interleaved runs; runs' own ratios %2 to %3, "
                                          "middle half %4 to %5")
                               .arg(Runs)
                               .arg(ratios.front(), 0, 'f', 2)
                               .arg(ratios.back(), 0, 'f', 2)
                               .arg(ratios[ratios.size() / 4], 0, 'f', 2)
                               .arg(ratios[ratios.size() * 3 / 4], 0, 'f', 2);
    return ratioFigure(name, a / b, 1.05, detail);
}

// The game's first frame with a pile of pending files waiting beside its
// records, against a folder with the records alone.
Figure measureFirstFrameBesideAPile(const Display &display, const QProcessEnvironment &session,
                                    const QString &game)
{
    std::vector<double> piles, plains;
    for (int i = 0; i < PileRuns; ++i) {
        QTemporaryDir pile, plain;
        for (const QTemporaryDir *home : {&pile, &plain}) {
            QDir(home->path()).mkdir(QStringLiteral("Veltrane"));
            QFile records(home->filePath(QStringLiteral("Veltrane/VELTRANE.INI")));
            if (!records.open(QIODevice::WriteOnly) ||
                records.write(QByteArray(veltrane::RecordCount, '\0')) != veltrane::RecordCount)
                throw std::runtime_error("no records file for the first frame");
        }
        fillWithPendingNames(QFile::encodeName(pile.filePath(QStringLiteral("Veltrane"))), PileSize,
                             true);
        ::sync(); // the pile is on disk before the clock starts
        const auto run = [&](const QTemporaryDir &home, std::vector<double> &ns) {
            QProcessEnvironment env = session;
            env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
            ns.push_back(timeToFirstPixels(display, env, game, {}));
        };
        if (i % 2 == 0) {
            run(pile, piles);
            run(plain, plains);
        } else {
            run(plain, plains);
            run(pile, piles);
        }
    }
    const double p = median(piles), q = median(plains);
    return ratioFigure(
        QStringLiteral("first frame beside %L1 pending files, against none (ratio)").arg(PileSize),
        p / q, 1.2,
        QStringLiteral("game %1 ms with the pile, %2 ms without, from exec to the first pixels, "
                       "median of %3 interleaved runs")
            .arg(p / 1e6, 0, 'f', 1)
            .arg(q / 1e6, 0, 'f', 1)
            .arg(PileRuns));
}
} // namespace

std::vector<Figure> measureFirstFrame(const QString &self, const QString &game)
{
    XSession session(XSession::Manager::None);
    if (!session.isRunning())
        return {plainFigure(QStringLiteral("first frame ratio"), 0, QStringLiteral("not measured"),
                            session.whyNot())};
    const Display display(session.display());
    QTemporaryDir scratch; // the game's records
    // English unless a run asks for a language, whatever the caller's desktop speaks.
    QProcessEnvironment english = session.environment();
    english.insert(QStringLiteral("XDG_DATA_HOME"), scratch.path());
    for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        english.remove(QString::fromLatin1(variable));
    english.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    QProcessEnvironment german = english;
    german.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));

    const auto runGame = [&](const QProcessEnvironment &env) {
        return [&display, &game, env] { return timeToFirstPixels(display, env, game, {}); };
    };
    const auto runBare = [&] {
        return timeToFirstPixels(display, english, self, {QStringLiteral("--bare-window")});
    };
    const Interleaved bare = interleaved(runGame(english), runBare);
    // The German translation and Qt's own loaded before the first frame.
    const Interleaved translated = interleaved(runGame(german), runGame(english));
    return {ratioOfMedians(QStringLiteral("first frame ratio"), bare,
                           QStringLiteral("game %1 ms, bare window with the same menu bar %2 ms")),
            ratioOfMedians(QStringLiteral("first frame in German / in English"), translated,
                           QStringLiteral("game with LANGUAGE=de %1 ms, in English %2 ms")),
            measureFirstFrameBesideAPile(display, english, game)};
}

// The game's menu bar without the game: the same three entries and items,
// in a main window of the game's size.
int runBareWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu *puzzle = window.menuBar()->addMenu(QStringLiteral("&Puzzle"));
    puzzle->addAction(QStringLiteral("Ma&x Knights Problem"))->setCheckable(true);
    puzzle->addAction(QStringLiteral("Mi&n Knights Problem"))->setCheckable(true);
    puzzle->addSeparator();
    QMenu *sizes = puzzle->addMenu(QStringLiteral("&Chessboard dimensions"));
    for (int n = 4; n <= 12; ++n)
        sizes->addAction(QStringLiteral("%1x%1").arg(n));
    puzzle->addAction(QStringLiteral("&Clear"))->setShortcut(Qt::Key_F2);
    puzzle->addSeparator();
    puzzle->addAction(QStringLiteral("E&xit"));
    window.menuBar()->addAction(QStringLiteral("&Records"));
    QMenu *help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Instructions"));
    help->addSeparator();
    help->addAction(QStringLiteral("&About"));
    window.setWindowTitle(QStringLiteral("The Veltrane Problem (8x8)"));
    window.resize(ClientSide, ClientSide + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}

} // namespace bench
