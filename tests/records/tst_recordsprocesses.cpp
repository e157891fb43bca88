// Saves against crashes and against many copies of the game saving at the
// same moment.
#include "childprocess.h"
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

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Names beside the records file that begin like its own, other than the lock.
QStringList leftoverTempFiles(const QString &fileName)
{
    const QFileInfo records(fileName);
    QStringList names = records.dir().entryList({records.fileName() + QStringLiteral(".*")},
                                                QDir::AllEntries | QDir::Hidden | QDir::System);
    names.removeAll(records.fileName() + QStringLiteral(".lock"));
    return names;
}

QByteArray saveEverySteps(const QString &fileName)
{
    RecordsStore store;
    store.RecordsFileName = fileName;
    for (int step = 1; step <= Steps; ++step) {
        store.Records = stepTable(step);
        if (!store.SaveRecords())
            return "save failed";
    }
    return "done";
}

// One copy's part in a round of the many-copies test: the record it sets,
// when, and whether it quits right after the result.
struct CopyPlan
{
    PuzzleKind puzzle;
    int size;
    std::uint8_t count;
    int delayMs; // after the start, within the same 20 ms for every copy
    bool quitAtOnce;
};

// What a copy reports: how long the result (and its save) kept the thread,
// the longest the event loop went unanswered, and whether its save had to
// wait for its turn.
struct CopyReport
{
    qint64 resultUs = -1;
    qint64 longestGapUs = -1;
    bool waited = false;
};

constexpr auto Heartbeat = std::chrono::milliseconds(2);

// A copy of the game in a child: loads, waits for the start, finishes its
// puzzle from the event loop, then quits at once or once nothing is unsaved,
// as a player closing the window would.
QByteArray playCopy(const QString &fileName, StartGate &gate, const CopyPlan &plan)
{
    RecordsStore store;
    store.RecordsFileName = fileName;
    store.LoadRecords();
    gate.wait();

    QElapsedTimer clock;
    clock.start();
    CopyReport report;
    bool finished = false;
    qint64 lastBeatUs = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 nowUs = clock.nsecsElapsed() / 1000;
        report.longestGapUs = std::max(report.longestGapUs, nowUs - lastBeatUs);
        lastBeatUs = nowUs;
        if ((finished && !store.HasUnsavedRecords()) || nowUs > 30'000'000)
            QCoreApplication::quit();
    });
    QTimer::singleShot(std::chrono::milliseconds(plan.delayMs), Qt::PreciseTimer, [&] {
        QElapsedTimer result;
        result.start();
        RecordResult(store, plan.puzzle, plan.size, plan.count);
        report.resultUs = result.nsecsElapsed() / 1000;
        report.waited = store.HasUnsavedRecords();
        finished = true;
        if (plan.quitAtOnce)
            QCoreApplication::quit();
    });
    heartbeat.start(Heartbeat);
    QCoreApplication::exec(); // its end saves whatever is still unsaved
    if (store.HasUnsavedRecords())
        return "unsaved at the end";
    return QByteArray::number(report.resultUs) + ' ' + QByteArray::number(report.longestGapUs) +
           ' ' + QByteArray::number(int(report.waited));
}

std::optional<CopyReport> parseReport(const QByteArray &output)
{
    const QList<QByteArray> fields = output.split(' ');
    if (fields.size() != 3)
        return std::nullopt;
    return CopyReport{fields[0].toLongLong(), fields[1].toLongLong(), fields[2] == "1"};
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
    void killedSaveLeavesOldOrNewRecords();
    void manyCopiesKeepEveryRecord_data();
    void manyCopiesKeepEveryRecord();

private:
    QTemporaryDir m_dir;
};

// A game killed at any moment of a save leaves exactly the 18 bytes before or
// after that save, never a short or mixed file.
void TestRecordsProcesses::killedSaveLeavesOldOrNewRecords()
{
    const QString fileName = m_dir.filePath(QStringLiteral("VELTRANE.INI"));
    // The fastest of a few undisturbed runs sets the span over which the kill
    // moments spread.
    qint64 spanUs = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        writeFile(fileName, EncodeRecords(stepTable(0)));
        QElapsedTimer timer;
        timer.start();
        Child undisturbed([&] { return saveEverySteps(fileName); });
        QCOMPARE(undisturbed.finish(60s).value_or("did not end"), QByteArray("done"));
        spanUs = std::min(spanUs, timer.nsecsElapsed() / 1000);
        QCOMPARE(stepInFile(fileName), Steps);
    }

    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int midway = 0;
    for (int kill = 0; kill < KillMoments; ++kill) {
        writeFile(fileName, EncodeRecords(stepTable(0)));
        Child child([&] { return saveEverySteps(fileName); });
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(spanUs)));
        child.kill();

        const int step = stepInFile(fileName);
        QVERIFY2(step >= 0,
                 qPrintable(
                     QStringLiteral("kill %1 of seed %2 left a damaged file").arg(kill).arg(seed)));
        if (step > 0 && step < Steps)
            ++midway;
    }
    // A kill between putting the temporary file under its own name and the
    // rename leaves it behind; the next start removes those a minute old.
    const QStringList leftovers = leftoverTempFiles(fileName);
    qInfo("%d kills over %lld us, %d of them midway through the saves, %lld left a temporary "
          "file (seed %u)",
          KillMoments, spanUs, midway, leftovers.size(), seed);
    // Most kills should meet the saves; too few and the test proves little.
    QVERIFY2(midway >= KillMoments / 10, "too few kills met the saves");
    for (const QString &name : leftovers) {
        QFile leftover(QFileInfo(fileName).dir().filePath(name));
        QVERIFY(leftover.open(QIODevice::ReadWrite));
        QVERIFY(leftover.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                     QFileDevice::FileModificationTime));
    }
    RecordsStore nextStart;
    nextStart.RecordsFileName = fileName;
    nextStart.LoadRecords();
    // One name in 32 comes out in a single case, which a player's own copy
    // ("VELTRANE.INI.backup") could have too; those are left alone.
    QStringList singleCase;
    for (const QString &name : leftovers) {
        const QString suffix = name.section(QLatin1Char('.'), -1);
        if (suffix == suffix.toLower() || suffix == suffix.toUpper())
            singleCase << name;
    }
    QCOMPARE(leftoverTempFiles(fileName), singleCase);
}

// Many copies, started together, each finish a puzzle within the same 20 ms
// and set a new record: each its own entry, or all the same one. Each save
// writes the saving copy's whole table, so without the merge under the lock
// a copy would throw away the records the others saved just before. Some
// copies quit right after the result: a save still waiting for its turn
// then has only the save at exit to keep it. Here the lock's wait is
// usually long enough for every save; tst_recordslock drives the save at
// exit directly.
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

    const QString fileName = m_dir.filePath(QStringLiteral("many copies"));
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int lost = 0;
    int waited = 0;
    qint64 longestResultUs = 0;
    qint64 longestGapUs = 0;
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
            plan.quitAtOnce = random.bounded(2) == 0;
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
            const QByteArray output = child->finish(60s).value_or("(did not end)");
            const std::optional<CopyReport> report = parseReport(output);
            QVERIFY2(report, qPrintable(QStringLiteral("round %1 of seed %2: %3")
                                            .arg(round)
                                            .arg(seed)
                                            .arg(QString::fromLatin1(output))));
            longestResultUs = std::max(longestResultUs, report->resultUs);
            longestGapUs = std::max(longestGapUs, report->longestGapUs);
            waited += report->waited;
        }

        const RecordTable saved = readRecords(fileName);
        for (int entry = 0; entry < RecordCount; ++entry)
            lost += saved.entries[entry] != expected.entries[entry];
    }
    qInfo("%d copies, %d rounds, %s: %d records lost, %d saves waited for their turn; "
          "longest result %lld us, longest the event loop went unanswered %lld us (seed %u)",
          copies, Rounds, sameEntry ? "the same entry" : "different entries", lost, waited,
          longestResultUs, longestGapUs, seed);
    QCOMPARE(lost, 0);
    QVERIFY2(longestResultUs <= 150'000, "a save kept the thread longer than 150 ms");
}

QTEST_GUILESS_MAIN(TestRecordsProcesses)
#include "tst_recordsprocesses.moc"
