// Saves against crashes and against many copies of the game saving at the
// same moment.
#include "childprocess.h"
#include "playerrun.h"
#include "records.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

using namespace veltrane;
using namespace records_test;
using namespace std::chrono_literals;

namespace {

// The crash test's child saves table 1, 2, ... Steps in turn. Each betters
// every entry of the one before (Max Knights up, Min Knights down), so the
// merge with the file keeps it and every save changes all 18 bytes.
constexpr int Steps = 20;
constexpr int KillMoments = 300;

RecordTable stepTable(int step)
{
    RecordTable records;
    for (int size = MinBoardSize; size <= MaxBoardSize; ++size) {
        records.at(MaxPuzzle, size) = std::uint8_t(step);
        records.at(MinPuzzle, size) = std::uint8_t(step == 0 ? 0 : Steps + 1 - step);
    }
    return records;
}

// Which table of the sequence the file holds, or -1 for anything else (a
// short, empty, missing or half-written file).
int stepInFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    for (int step = 0; step <= Steps; ++step) {
        if (bytes == EncodeRecords(stepTable(step)))
            return step;
    }
    return -1;
}

QByteArray saveEverySteps(const QString &fileName)
{
    RecordsStore store;
    store.RecordsFileName = QFile::encodeName(fileName);
    for (int step = 1; step <= Steps; ++step) {
        store.Records = stepTable(step);
        if (!store.SaveRecords())
            return "save failed";
    }
    return "done";
}

// One copy's part in a round of the many-copies test: the record it sets,
// when, and when the player closes the window after the result.
struct CopyPlan
{
    PuzzleKind puzzle;
    int size;
    std::uint8_t count;
    int delayMs;     // after the start, within the same 20 ms for every copy
    int quitAfterMs; // 0: at once
};

// A copy of the game in a child: loads, waits for the start, finishes its
// puzzle from the event loop, then quits as a player closing the window
// would, at once or a moment later.
QByteArray playCopy(const QString &fileName, StartGate &gate, const CopyPlan &plan)
{
    RecordsStore store;
    store.RecordsFileName = QFile::encodeName(fileName);
    store.LoadRecords();
    gate.wait();
    QTimer::singleShot(std::chrono::milliseconds(plan.delayMs), Qt::PreciseTimer, [&] {
        RecordResult(store, plan.puzzle, plan.size, plan.count);
        QTimer::singleShot(std::chrono::milliseconds(plan.quitAfterMs), Qt::PreciseTimer,
                           &QCoreApplication::quit);
    });
    QCoreApplication::exec(); // its end merges whatever is still in a pending file
    return store.HasUnsavedRecords() ? "unsaved at the end" : "done";
}

RecordTable readRecords(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeRecords(file.readAll()).value_or(RecordTable{});
}

} // namespace

class TestRecordsProcesses : public QObject
{
    Q_OBJECT

private slots:
    void killedSaveLeavesOldOrNewRecords_data();
    void killedSaveLeavesOldOrNewRecords();
    void manyCopiesKeepEveryRecord_data();
    void manyCopiesKeepEveryRecord();

private:
    QTemporaryDir m_dir;
};

// A game killed at any moment of a save leaves exactly the 18 bytes before or
// after that save, never a short or mixed file. A kill between writing the
// temporary file and putting it in place leaves the temporary file behind,
// beside the file being replaced: beside the records file, or, when that is
// a link, beside its target, where the link stays a link. The next start
// removes them all once they are a minute old.
void TestRecordsProcesses::killedSaveLeavesOldOrNewRecords_data()
{
    QTest::addColumn<bool>("throughLink");

    QTest::newRow("the records file") << false;
    QTest::newRow("a link to a file in another folder") << true;
}

void TestRecordsProcesses::killedSaveLeavesOldOrNewRecords()
{
    QFETCH(bool, throughLink);

    const QString fileName = m_dir.filePath(QStringLiteral("%1/VELTRANE.INI").arg(throughLink));
    const QString target =
        throughLink ? m_dir.filePath(QStringLiteral("elsewhere/records.bin")) : fileName;
    QVERIFY(QDir().mkpath(QFileInfo(fileName).path()));
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    if (throughLink)
        QVERIFY(QFile::link(target, fileName));

    // The fastest of a few undisturbed runs sets the span over which the kill
    // moments spread.
    qint64 spanUs = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        writeFile(target, EncodeRecords(stepTable(0)));
        QElapsedTimer timer;
        timer.start();
        Child undisturbed([&] { return saveEverySteps(fileName); });
        QCOMPARE(undisturbed.finish().value_or("did not end"), QByteArray("done"));
        spanUs = std::min(spanUs, timer.nsecsElapsed() / 1000);
        QCOMPARE(stepInFile(target), Steps);
    }

    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int midway = 0;
    for (int kill = 0; kill < KillMoments; ++kill) {
        writeFile(target, EncodeRecords(stepTable(0)));
        Child child([&] { return saveEverySteps(fileName); });
        // Not a wait for anything: the random moment of the kill.
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(spanUs)));
        child.kill();

        const int step = stepInFile(target);
        QVERIFY2(step >= 0,
                 qPrintable(
                     QStringLiteral("kill %1 of seed %2 left a damaged file").arg(kill).arg(seed)));
        if (step > 0 && step < Steps)
            ++midway;
    }
    const QStringList leftovers = gameFilesIn(QFileInfo(target).path());
    qInfo("%d kills over %lld us, %d of them midway through the saves, %lld left a temporary "
          "file (seed %u)",
          KillMoments, spanUs, midway, leftovers.size(), seed);
    // Most kills should meet the saves; too few and the test proves little.
    QVERIFY2(midway >= KillMoments / 10, "too few kills met the saves");
    if (throughLink)
        QCOMPARE(gameFilesIn(QFileInfo(fileName).path()), QStringList());
    for (const QString &name : leftovers)
        ageBy(QFileInfo(target).dir().filePath(name), 120);
    RecordsStore nextStart;
    nextStart.RecordsFileName = QFile::encodeName(fileName);
    nextStart.LoadRecords();
    QCOMPARE(gameFilesIn(QFileInfo(target).path()), QStringList());
    QCOMPARE(QFileInfo(fileName).isSymLink(), throughLink);
}

// Many copies, started together, each finish a puzzle within the same 20 ms
// and set a new record: each its own entry, or all the same one. Each save
// writes the saving copy's whole table, so without the merge under the lock
// a copy would throw away the records the others saved just before. Some
// copies quit right after the result, while their record may still wait in
// a pending file; once all have quit, the file holds every record and no
// file of the game's is left. tst_recordscopies does the same on slow disks
// and with a copy stopped inside its save.
void TestRecordsProcesses::manyCopiesKeepEveryRecord_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("sameEntry");

    QTest::newRow("8 copies, different entries") << 8 << false;
    QTest::newRow("8 copies, the same entry") << 8 << true;
    QTest::newRow("16 copies, different entries") << 16 << false;
    QTest::newRow("16 copies, the same entry") << 16 << true;
}

void TestRecordsProcesses::manyCopiesKeepEveryRecord()
{
    QFETCH(int, copies);
    QFETCH(bool, sameEntry);
    constexpr int Rounds = 30;

    const QString fileName = m_dir.filePath(QStringLiteral("many copies/VELTRANE.INI"));
    QVERIFY(QDir().mkpath(QFileInfo(fileName).path()));
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int lost = 0;
    for (int round = 0; round < Rounds; ++round) {
        writeFile(fileName, EncodeRecords(RecordTable{}));

        // Entries 0..17 in the table's order; counts are new records on an empty table.
        std::vector<int> entries(RecordCount);
        std::iota(entries.begin(), entries.end(), 0);
        std::shuffle(entries.begin(), entries.end(), random);
        std::vector<int> order(copies);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        const PuzzleKind samePuzzle = round % 2 == 0 ? MaxPuzzle : MinPuzzle;
        std::vector<CopyPlan> plans;
        RecordTable expected;
        for (int copy = 0; copy < copies; ++copy) {
            CopyPlan plan{};
            if (sameEntry) {
                plan.puzzle = samePuzzle;
                plan.size = 8;
                plan.count = std::uint8_t(10 + order[copy]);
            } else {
                plan.puzzle = entries[copy] < 9 ? MaxPuzzle : MinPuzzle;
                plan.size = MinBoardSize + entries[copy] % 9;
                plan.count = std::uint8_t(1 + random.bounded(15));
            }
            plan.delayMs = int(random.bounded(20));
            plan.quitAfterMs = random.bounded(2) == 0 ? 0 : int(random.bounded(100));
            expected.at(plan.puzzle, plan.size) =
                BetterRecord(plan.puzzle, expected.at(plan.puzzle, plan.size), plan.count);
            plans.push_back(plan);
        }

        StartGate gate;
        std::vector<std::unique_ptr<Child>> children;
        for (const CopyPlan &plan : plans)
            children.push_back(
                std::make_unique<Child>([&, plan] { return playCopy(fileName, gate, plan); }));
        gate.open();
        for (auto &child : children) {
            const QByteArray output = child->finish().value_or("(did not end)");
            QVERIFY2(output == "done", qPrintable(QStringLiteral("round %1 of seed %2: %3")
                                                      .arg(round)
                                                      .arg(seed)
                                                      .arg(QString::fromLatin1(output))));
        }

        const RecordTable saved = readRecords(fileName);
        for (int entry = 0; entry < RecordCount; ++entry)
            lost += saved.entries[entry] != expected.entries[entry];
        QCOMPARE(gameFilesIn(QFileInfo(fileName).path()), QStringList());
    }
    qInfo("%d copies, %d rounds, %s: %d records lost (seed %u)", copies, Rounds,
          sameEntry ? "the same entry" : "different entries", lost, seed);
    QCOMPARE(lost, 0);
}

QTEST_GUILESS_MAIN(TestRecordsProcesses)
#include "tst_recordsprocesses.moc"
