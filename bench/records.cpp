// The records: how long saving a new record keeps the game's window waiting,
// for one copy alone, when another copy holds the lock, for many copies that
// finish at the same moment, each a child run of this program, and beside a
// pile of names the game cannot merge.

#include "figures.h"

#include "recordresult.h"
#include "records.h"
#include "recordslock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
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
// Names beside the records that no copy merges: each result window should
// take no longer than this against a folder without them.
constexpr int PileSize = 100'000;
constexpr int PileResults = 41;
constexpr double PileRatio = 1.2;
// A player takes longer than this between two finishes; what a save leaves
// for the event loop is done well within it.
constexpr std::chrono::milliseconds PlayerPause(300);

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

void pauseLikeAPlayer()
{
    QEventLoop loop;
    QTimer::singleShot(PlayerPause, &loop, &QEventLoop::quit);
    loop.exec();
}

// A copy of the game started on the records in folder, once its start's
// tidying up is over.
std::unique_ptr<RecordsStore> startedStore(const QByteArray &folder)
{
    auto store = std::make_unique<RecordsStore>();
    store->setRecordsFileName(folder + "/VELTRANE.INI");
    store->LoadRecords();
    store->tidyUp();
    while (store->isTidyingUp())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return store;
}

// Result windows (the verdict and the save of a new record) of a copy beside
// a pile of names it cannot merge and of one beside none, in turns, with a
// player's pause before each.
std::pair<std::vector<double>, std::vector<double>> timeResultsBesideAPile(const QByteArray &dir)
{
    const QByteArray pileFolder = dir + "/pile/Veltrane";
    const QByteArray plainFolder = dir + "/plain/Veltrane";
    for (const QByteArray &folder : {pileFolder, plainFolder}) {
        if (!QDir().mkpath(QFile::decodeName(folder)))
            throw std::runtime_error("no folder for the records");
    }
    fillWithPendingNames(pileFolder, PileSize, false);
    const auto pile = startedStore(pileFolder);
    const auto plain = startedStore(plainFolder);
    std::vector<double> pileMs, plainMs;
    for (int round = 0; round < PileResults; ++round) {
        const auto count = std::uint8_t(10 + round); // a new record each time
        std::pair<RecordsStore *, std::vector<double> *> turns[] = {{pile.get(), &pileMs},
                                                                    {plain.get(), &plainMs}};
        // Which goes first changes each round, so neither always meets the busier disk.
        if (round % 2 == 1)
            std::swap(turns[0], turns[1]);
        for (auto [store, ms] : turns) {
            pauseLikeAPlayer();
            ms->push_back(
                milliseconds(timeNs([&] { recordResult(*store, MaxPuzzle, 12, count); })));
        }
    }
    return {pileMs, plainMs};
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

    const auto [pile, plain] = timeResultsBesideAPile(dir);
    figures.push_back(ratioFigure(
        QStringLiteral("result window beside %L1 names no copy merges, against none (ratio)")
            .arg(PileSize),
        median(pile) / median(plain), PileRatio,
        QStringLiteral("verdict and save of a new record: beside 19-byte files, unreadable files "
                       "and links %1; beside none %2")
            .arg(detailOf(pile), detailOf(plain))));
    return figures;
}

void fillWithPendingNames(const QByteArray &folder, int count, bool mergeable)
{
    constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The file the links lead to lies outside the folder.
    const QByteArray linked = folder + ".linked";
    QByteArray zero(RecordCount, '\0');
    const auto write = [](const QByteArray &path, const QByteArray &bytes, mode_t mode) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
        if (fd < 0 || ::write(fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size() ||
            ::fchmod(fd, mode) != 0 || ::close(fd) != 0)
            throw std::runtime_error("the pile of pending names could not be made");
    };
    if (!mergeable)
        write(linked, zero, 0644);
    for (int i = 0; i < count; ++i) {
        QByteArray name = ".VELTRANE.INI.pending-";
        for (int n = i, letter = 0; letter < 6; ++letter, n /= 62)
            name += Letters[n % 62];
        const QByteArray path = folder + '/' + name;
        if (mergeable) {
            RecordTable records;
            records.at(MaxPuzzle, MinBoardSize + i % BoardSizeCount) = std::uint8_t(1 + i % 16);
            write(path, encodeRecords(records), 0600);
        } else if (i % 3 == 0) {
            write(path, zero + 'x', 0644);
        } else if (i % 3 == 1) {
            write(path, QByteArray(RecordCount, '\xff'), 0);
        } else if (::link(linked.constData(), path.constData()) != 0) {
            throw std::runtime_error("the pile of pending names could not be made");
        }
    }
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
            recordResult(store, PuzzleKind(std::atoi(argv[3])), std::atoi(argv[4]),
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
