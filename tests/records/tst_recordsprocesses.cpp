// Saves against crashes and against many copies of the game saving at the
// same moment.
#include "childprocess.h"
#include "copies.h"
#include "playerrun.h"
#include "recordresult.h"
#include "records.h"
#include "recordslock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

using namespace veltrane;
using namespace records_test;

// What a crash test's copy saves to.
enum class Where { File, Link, Pending };
Q_DECLARE_METATYPE(Where)

namespace {

// The crash test's copy finishes Max Knights on 12x12 with 1, 2 ... Steps
// squares in turn, each a new record, so step k of its saves leaves a file
// with k in byte 8 and nothing else.
constexpr int Steps = 20;
// While another copy holds the lock, each save first waits for its turn.
constexpr int PendingSteps = 5;

RecordTable stepTable(int step)
{
    RecordTable records;
    records.at(MaxPuzzle, 12) = std::uint8_t(step);
    return records;
}

// Which table of the sequence the bytes are, or -1 for anything else (a
// short, empty, missing or half-written file).
int stepOf(const QByteArray &bytes)
{
    for (int step = 0; step <= Steps; ++step) {
        if (bytes == encodeRecords(stepTable(step)))
            return step;
    }
    return -1;
}

// One forked copy's part in a round of the many-copies test: the record it
// sets, when, and when the player closes the window after the result.
struct ForkedCopyPlan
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
QByteArray playCopy(const QString &fileName, StartGate &gate, const ForkedCopyPlan &plan)
{
    RecordsStore store;
    store.setRecordsFileName(QFile::encodeName(fileName));
    store.LoadRecords();
    gate.wait();
    QTimer::singleShot(std::chrono::milliseconds(plan.delayMs), Qt::PreciseTimer, [&] {
        recordResult(store, plan.puzzle, plan.size, plan.count);
        QTimer::singleShot(std::chrono::milliseconds(plan.quitAfterMs), Qt::PreciseTimer,
                           &QCoreApplication::quit);
    });
    QCoreApplication::exec(); // its end merges whatever is still in a pending file
    return store.hasUnsavedRecords() ? "unsaved at the end" : "done";
}

RecordTable readRecords(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeRecords(file.readAll()).value_or(RecordTable{});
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

// A game killed at any step of a save leaves the records as they were before
// that save or after it, never a short or mixed file: killed right before
// the new file's sync or right before its rename, the old records; right
// before the folder's sync, the new ones. A kill before the rename leaves the
// temporary file behind, beside the file being replaced (beside the records
// file, or, when that is a link, beside its target, the link staying a
// link); the next start removes them once they are a minute old. The same
// holds for a pending file, written while another copy holds the lock.
void TestRecordsProcesses::killedSaveLeavesOldOrNewRecords_data()
{
    QTest::addColumn<Where>("where");
    QTest::addColumn<QByteArray>("killedAt");
    QTest::addColumn<bool>("afterTheRename");

    for (const auto &[where, name] : {std::pair{Where::File, "the records file"},
                                      std::pair{Where::Link, "a link to another folder"},
                                      std::pair{Where::Pending, "a pending file"}}) {
        const QByteArray rename = where == Where::Pending ? "renameat2" : "renameat";
        QTest::addRow("%s, killed right before the new file's sync", name)
            << where << QByteArray("fdatasync") << false;
        QTest::addRow("%s, killed right before the rename", name) << where << rename << false;
        QTest::addRow("%s, killed right before the folder's sync", name)
            << where << QByteArray("fsync") << true;
    }
}

void TestRecordsProcesses::killedSaveLeavesOldOrNewRecords()
{
    QFETCH(Where, where);
    QFETCH(QByteArray, killedAt);
    QFETCH(bool, afterTheRename);

    const QString dir = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    const QString fileName = dir + QStringLiteral("/Veltrane/VELTRANE.INI");
    const QString target =
        where == Where::Link ? dir + QStringLiteral("/elsewhere/records.bin") : fileName;
    QVERIFY(makeGameFolder(QFileInfo(fileName).path()));
    if (where == Where::Link)
        QVERIFY(makeGameFolder(QFileInfo(target).path()));
    if (where == Where::Link)
        QVERIFY(QFile::link(target, fileName));
    const QStringList folders = {QFileInfo(fileName).path(), QFileInfo(target).path()};
    const int steps = where == Where::Pending ? PendingSteps : Steps;
    RecordsLock otherCopy(QFile::encodeName(QFileInfo(fileName).path()));
    if (where == Where::Pending)
        QCOMPARE(otherCopy.tryLock(), RecordsLock::Held);

    for (int step = 1; step <= steps; ++step) {
        // Each kill starts from no records; the killed copies' temporary
        // files stay for the next start's clean-up.
        writeFile(target, encodeRecords(stepTable(0)));
        for (const QString &name : gameFilesIn(folders[0])) {
            if (name.startsWith(QStringLiteral(".VELTRANE.INI.pending-")))
                QVERIFY(QFile::remove(folders[0] + '/' + name));
        }
        CopyConditions conditions;
        conditions.stopAt = killedAt + ':' + QByteArray::number(step);
        const auto copy = startCopy(QFile::encodeName(fileName),
                                    records_test::CopyPlan{MaxPuzzle, 12, 1, steps}, conditions);
        QVERIFY(copy->waitUntilStopped());
        copy->kill();

        // What the next start sees: the file, and any pending file merged in.
        RecordTable seen = *decodeRecords(fileState(target).leftJustified(RecordCount, '\0', true));
        for (const QString &name : gameFilesIn(folders[0])) {
            if (name.startsWith(QStringLiteral(".VELTRANE.INI.pending-")))
                seen = mergeRecords(seen, *decodeRecords(fileState(folders[0] + '/' + name)));
        }
        QCOMPARE(stepOf(fileState(target)), where == Where::Pending ? 0 : step - !afterTheRename);
        QCOMPARE(stepOf(encodeRecords(seen)), step - !afterTheRename);
    }

    otherCopy.unlock();
    for (const QString &folder : folders) {
        for (const QString &name : gameFilesIn(folder)) {
            if (name.startsWith(QStringLiteral(".VELTRANE.INI.tmp-")))
                ageBy(folder + '/' + name, 120);
        }
    }
    RecordsStore nextStart;
    nextStart.setRecordsFileName(QFile::encodeName(fileName));
    nextStart.LoadRecords();
    tidyUpAfterTheStart(nextStart);
    for (const QString &folder : folders)
        QCOMPARE(gameFilesIn(folder), QStringList());
    QCOMPARE(stepOf(fileState(target)), steps - !afterTheRename);
    QCOMPARE(QFileInfo(fileName).isSymLink(), where == Where::Link);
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
    QVERIFY(makeGameFolder(QFileInfo(fileName).path()));
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int lost = 0;
    for (int round = 0; round < Rounds; ++round) {
        writeFile(fileName, encodeRecords(RecordTable{}));

        // Entries 0..17 in the table's order; counts are new records on an empty table.
        std::vector<int> entries(RecordCount);
        std::iota(entries.begin(), entries.end(), 0);
        std::shuffle(entries.begin(), entries.end(), random);
        std::vector<int> order(copies);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        const PuzzleKind samePuzzle = round % 2 == 0 ? MaxPuzzle : MinPuzzle;
        std::vector<ForkedCopyPlan> plans;
        RecordTable expected;
        for (int copy = 0; copy < copies; ++copy) {
            ForkedCopyPlan plan{};
            if (sameEntry) {
                plan.puzzle = samePuzzle;
                plan.size = 8;
                plan.count = std::uint8_t(10 + order[copy]);
            } else {
                plan.puzzle = entries[copy] < 9 ? MaxPuzzle : MinPuzzle;
                plan.size = MinBoardSize + entries[copy] % 9;
                plan.count = randomScore(plan.puzzle, plan.size, random);
            }
            plan.delayMs = int(random.bounded(20));
            plan.quitAfterMs = random.bounded(2) == 0 ? 0 : int(random.bounded(100));
            expected.at(plan.puzzle, plan.size) =
                betterRecord(plan.puzzle, expected.at(plan.puzzle, plan.size), plan.count);
            plans.push_back(plan);
        }

        StartGate gate;
        std::vector<std::unique_ptr<Child>> children;
        for (const ForkedCopyPlan &plan : plans)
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
