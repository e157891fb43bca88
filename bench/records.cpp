// The records: how long saving a new record keeps the game's window waiting,
// for one copy alone, when another copy holds the lock, and for many copies
// that finish at the same moment, each a child run of this program.

#include "figures.h"

#include "recordresult.h"
#include "records.h"
#include "recordslock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace bench {

namespace {

using namespace veltrane;

constexpr int LoneSaves = 40;
constexpr int BusySaves = 15;
constexpr int Copies = 16;
constexpr int CopyRounds = 5;
// The longest a save may keep the game's window from answering.
constexpr double LongestWaitMs = 150;

double milliseconds(double ns)
{
    return ns / 1e6;
}

// Each save sets a better record than the one before, so each writes.
bool saveBetterRecord(RecordsStore &store, int round)
{
    return store.storeRecord(MaxPuzzle, MinBoardSize + round % BoardSizeCount,
                             std::uint8_t(round + 1));
}

QString detailOf(const std::vector<double> &ms)
{
    return QStringLiteral("median %1 ms, longest %2 ms of %3")
        .arg(median(ms), 0, 'f', 2)
        .arg(*std::max_element(ms.begin(), ms.end()), 0, 'f', 2)
        .arg(ms.size());
}

std::vector<double> timeLoneSaves(const QByteArray &fileName)
{
    RecordsStore store;
    store.setRecordsFileName(fileName);
    store.LoadRecords();
    std::vector<double> ms;
    for (int round = 0; round < LoneSaves; ++round) {
        ms.push_back(milliseconds(timeNs([&] { saveBetterRecord(store, round); })));
    }
    return ms;
}

// The lock's wait, then the pending file written and synced.
std::vector<double> timeSavesWithoutATurn(const QByteArray &fileName, const QByteArray &dir)
{
    RecordsStore store;
    store.setRecordsFileName(fileName);
    store.LoadRecords();
    RecordsLock otherCopy(dir);
    if (otherCopy.tryLock() != RecordsLock::Held)
        throw std::runtime_error("the records lock could not be taken");
    std::vector<double> ms;
    for (int round = 0; round < BusySaves; ++round) {
        ms.push_back(milliseconds(timeNs([&] { saveBetterRecord(store, 100 + round); })));
    }
    otherCopy.unlock();
    store.saveUnsavedRecords();
    return ms;
}

struct CopyTimes
{
    double resultMs = 0;
    double longestGapMs = 0;
};

// One round: every copy loads, then all are let go at once by closing their
// standard input, finish a puzzle each and quit.
std::vector<CopyTimes> timeCopiesTogether(const QString &program, const QByteArray &fileName,
                                          int round)
{
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int copy = 0; copy < Copies; ++copy) {
        auto process = std::make_unique<QProcess>();
        const int entry = (copy + round) % RecordCount;
        process->start(program, {QStringLiteral("--records-copy"), QFile::decodeName(fileName),
                                 QString::number(entry / BoardSizeCount),
                                 QString::number(MinBoardSize + entry % BoardSizeCount),
                                 QString::number(1 + copy % 15)});
        copies.push_back(std::move(process));
    }
    for (auto &copy : copies) {
        if (!copy->waitForStarted(-1))
            throw std::runtime_error("a records copy did not start");
        while (!copy->canReadLine() && copy->waitForReadyRead(-1)) {
        }
        copy->readLine(); // loaded
    }
    for (auto &copy : copies)
        copy->closeWriteChannel();
    std::vector<CopyTimes> times;
    for (auto &copy : copies) {
        copy->waitForFinished(-1);
        const QList<QByteArray> fields = copy->readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 2)
            throw std::runtime_error("a records copy reported nothing");
        times.push_back({fields[0].toDouble() / 1000, fields[1].toDouble() / 1000});
    }
    return times;
}

} // namespace

std::vector<Figure> measureRecords(const QString &program)
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw std::runtime_error("no scratch directory for the records");
    const QByteArray dir = QFile::encodeName(scratch.path());
    std::vector<Figure> figures;

    const std::vector<double> lone = timeLoneSaves(dir + "/alone/VELTRANE.INI");
    figures.push_back(ratioFigure(QStringLiteral("save of a new record, one copy alone (ms)"),
                                  *std::max_element(lone.begin(), lone.end()), LongestWaitMs,
                                  detailOf(lone)));

    const std::vector<double> busy =
        timeSavesWithoutATurn(dir + "/busy/VELTRANE.INI", dir + "/busy");
    figures.push_back(ratioFigure(
        QStringLiteral("save while another copy holds the lock, into a pending file (ms)"),
        *std::max_element(busy.begin(), busy.end()), LongestWaitMs, detailOf(busy)));

    std::vector<double> results;
    std::vector<double> gaps;
    for (int round = 0; round < CopyRounds; ++round) {
        const QByteArray fileName = dir + "/copies" + QByteArray::number(round) + "/VELTRANE.INI";
        for (const CopyTimes &copy : timeCopiesTogether(program, fileName, round)) {
            results.push_back(copy.resultMs);
            gaps.push_back(copy.longestGapMs);
        }
    }
    figures.push_back(
        ratioFigure(QStringLiteral("%1 copies finishing at once: longest result with its save (ms)")
                        .arg(Copies),
                    *std::max_element(results.begin(), results.end()), LongestWaitMs,
                    detailOf(results) + QStringLiteral(" over %1 rounds").arg(CopyRounds)));
    figures.push_back(ratioFigure(
        QStringLiteral("%1 copies finishing at once: longest the event loop went unanswered (ms)")
            .arg(Copies),
        *std::max_element(gaps.begin(), gaps.end()), LongestWaitMs, detailOf(gaps)));
    return figures;
}

int runRecordsCopyChild(int argc, char **argv)
{
    if (argc != 6)
        return 2;
    QCoreApplication app(argc, argv);
    RecordsStore store;
    store.setRecordsFileName(argv[2]);
    store.LoadRecords();
    std::printf("loaded\n");
    std::fflush(stdout);
    char byte;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }

    // A heartbeat every 2 ms: the longest gap between two is the longest the
    // window would not have answered.
    QElapsedTimer clock;
    clock.start();
    qint64 lastBeatNs = 0;
    qint64 longestGapNs = 0;
    qint64 resultNs = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGapNs = std::max(longestGapNs, now - lastBeatNs);
        lastBeatNs = now;
    });
    heartbeat.start(2);
    QTimer::singleShot(0, &app, [&] {
        resultNs = qint64(timeNs([&] {
            RecordResult(store, PuzzleKind(std::atoi(argv[3])), std::atoi(argv[4]),
                         std::uint8_t(std::atoi(argv[5])));
        }));
        // One beat after the result, so its gap counts; then quit as a player would.
        QTimer::singleShot(0, &app, [&] {
            longestGapNs = std::max(longestGapNs, clock.nsecsElapsed() - lastBeatNs);
            QCoreApplication::quit();
        });
    });
    QCoreApplication::exec();
    std::printf("%lld %lld\n", static_cast<long long>(resultNs / 1000),
                static_cast<long long>(longestGapNs / 1000));
    return 0;
}

} // namespace bench
