// The performance bench of the game. Prints one line per figure with its
// goal, and exits with 1 when a goal is missed.
//
//   veltrane_bench                      all measurements
//   veltrane_bench --only startup       one group: startup, memory, paint, clicks or records
//   veltrane_bench --peak-memory game   child run: start the game, print VmHWM
//   veltrane_bench --peak-memory bare   child run: the bare window instead
//   veltrane_bench --bare-window        child run: a bare window on an X server, until ended
//   veltrane_bench --records-copy FILE PUZZLE SIZE COUNT
//                                       child run: one copy saving a record

#include "figures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// The offscreen platform cannot size windows from hints and says so for every
// fixed-size dialog; that notice says nothing about the game.
void dropOffscreenNotices(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("propagateSizeHints")) ||
        text.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// The records of the game go to a scratch directory, never the user's own.
bool pointRecordsAtScratch(QTemporaryDir &scratch)
{
    if (!scratch.isValid())
        return false;
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.path()));
    return true;
}

// `only` names one group of measurements, or is empty for all of them.
int runAll(int argc, char **argv, const QString &only)
{
    QApplication app(argc, argv);
    const QString self = QApplication::applicationFilePath();

    int missed = 0;
    const auto report = [&missed](const std::vector<bench::Figure> &figures) {
        for (const bench::Figure &f : figures) {
            bench::print(f);
            missed += f.met ? 0 : 1;
        }
    };
    const auto wanted = [&only](const char *group) {
        return only.isEmpty() || only == QLatin1String(group);
    };
    if (wanted("startup")) {
#ifdef VELTRANE_BENCH_FIRST_FRAME
        report(bench::measureFirstFrame(self, QStringLiteral(VELTRANE_GAME_BINARY)));
#endif
        report(bench::measureStartup());
    }
    if (wanted("memory"))
        report(bench::measurePeakMemory(self));
    if (wanted("paint"))
        report(bench::measureBoardPaint());
    if (wanted("clicks"))
        report(bench::measureClicks());
    if (wanted("records"))
        report(bench::measureRecords(self));

    if (missed == 0)
        std::printf("all goals met\n");
    else
        std::printf("%d goal(s) missed\n", missed);
    std::fflush(stdout);
    return missed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
#ifdef VELTRANE_BENCH_FIRST_FRAME
    if (argc == 2 && std::strcmp(argv[1], "--bare-window") == 0)
        return bench::runBareWindow(argc, argv); // on the X server its parent gave it
#endif
    // Every other figure is defined headless; the child runs inherit this too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropOffscreenNotices);
    QTemporaryDir scratch;
    if (!pointRecordsAtScratch(scratch)) {
        std::fprintf(stderr, "veltrane_bench: cannot make a scratch directory\n");
        return 2;
    }
    if (argc == 3 && std::strcmp(argv[1], "--peak-memory") == 0)
        return bench::runPeakMemoryChild(argc, argv, QString::fromLocal8Bit(argv[2]), sinceMain);
    if (argc > 1 && std::strcmp(argv[1], "--records-copy") == 0)
        return bench::runRecordsCopyChild(argc, argv);
    QString only;
    const QStringList groups = {QStringLiteral("startup"), QStringLiteral("memory"),
                                QStringLiteral("paint"), QStringLiteral("clicks"),
                                QStringLiteral("records")};
    if (argc == 3 && std::strcmp(argv[1], "--only") == 0 &&
        groups.contains(QString::fromLocal8Bit(argv[2])))
        only = QString::fromLocal8Bit(argv[2]);
    else if (argc != 1) {
        std::fprintf(stderr,
                     "usage: veltrane_bench [--only startup|memory|paint|clicks|records]\n");
        return 2;
    }
    try {
        return runAll(argc, argv, only);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "veltrane_bench: %s\n", e.what());
        return 2;
    }
}
