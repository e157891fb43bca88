// One copy of the game as far as its records go, as a program of its own so
// that tests can start many at once, each with its own environment (a
// preloaded shim, another home): it loads the records the way the main
// window's creation does, finishes one puzzle the way a finishing click does,
// and quits the way closing the window does.
//
//   veltrane_records_copy FILE|- PUZZLE SIZE COUNT[xTIMES] [stay]
//
// FILE is the records file; "-" takes it from the environment, as the game
// does. PUZZLE is 0 (Max Knights) or 1 (Min Knights); COUNT 0 finishes
// nothing; "1x20" finishes twenty times, with 1, 2 ... 20. After the load the
// copy prints "loaded <records in hex>" and waits for the end of its standard
// input, which starts every copy of a round at once. Then, from the event
// loop, it tidies up as the game does after its first window, finishes the
// puzzle and prints "shown <records> in the file" (or "in a pending file"):
// the moment the result window would show. It quits at once, or with "stay"
// waits to be killed, and prints "quit <records> saved" or "quit <records>
// unsaved" on its way out.
#include "recordresult.h"
#include "records.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace veltrane;

namespace {

void report(const char *what, const RecordsStore &store, const char *tail = "")
{
    std::printf("%s %s%s\n", what, encodeRecords(store.Records()).toHex().constData(), tail);
    std::fflush(stdout);
}

void waitForTheStart()
{
    char byte;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr,
                     "usage: veltrane_records_copy FILE|- PUZZLE SIZE COUNT[xTIMES] [stay]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QByteArray file = argv[1];
    const auto puzzle = PuzzleKind(std::atoi(argv[2]));
    const int size = std::atoi(argv[3]);
    const auto count = std::uint8_t(std::atoi(argv[4]));
    const char *times = std::strchr(argv[4], 'x');
    const int finishes = count == 0 ? 0 : times ? std::atoi(times + 1) : 1;
    const bool stay = argc == 6;

    RecordsStore store;
    store.setRecordsFileName(file == "-" ? makeRecordsFileName(WindowsDirPath()) : file);
    store.LoadRecords();
    report("loaded", store);
    waitForTheStart();
    store.tidyUp();

    QTimer::singleShot(0, &app, [&] {
        for (int finish = 0; finish < finishes; ++finish)
            recordResult(store, puzzle, size, std::uint8_t(count + finish));
        report("shown", store,
               store.isWaitingInAPendingFile() ? " in a pending file" : " in the file");
        if (!stay)
            QCoreApplication::quit();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&] {
        // Connected after the store's own handler, so this sees the exit's save done.
        report("quit", store, store.hasUnsavedRecords() ? " unsaved" : " saved");
    });
    return QCoreApplication::exec();
}
