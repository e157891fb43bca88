// Saves against crashes and against a second copy of the game saving at the
// same time.
#include "childprocess.h"
#include "records.h"
#include "verdict.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <thread>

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

// A kill between the creation of a lock file and the write of its owner
// leaves a lock that names no process, which is taken over only once it is
// old. That holds for the lock beside the records file and for the one Qt
// takes while it removes a stale lock. Make every lock a killed child left
// that old, rather than wait.
void ageLeftLocks(const QString &fileName)
{
    for (const QString &name :
         {fileName + QStringLiteral(".lock"), fileName + QStringLiteral(".lock.rmlock")}) {
        QFile lock(name);
        if (lock.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                             QFileDevice::FileModificationTime);
    }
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

} // namespace

class TestRecordsProcesses : public QObject
{
    Q_OBJECT

private slots:
    void killedSaveLeavesOldOrNewRecords();
    void twoCopiesKeepEachOthersRecords();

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
        ageLeftLocks(fileName);

        const int step = stepInFile(fileName);
        QVERIFY2(step >= 0,
                 qPrintable(
                     QStringLiteral("kill %1 of seed %2 left a damaged file").arg(kill).arg(seed)));
        if (step > 0 && step < Steps)
            ++midway;
    }
    qInfo("%d kills over %lld us, %d of them midway through the saves (seed %u)", KillMoments,
          spanUs, midway, seed);
    // Most kills should meet the saves; too few and the test proves little.
    QVERIFY2(midway >= KillMoments / 10, "too few kills met the saves");
}

// Both copies load the same file, then set records in turn as fast as they
// can: one copy Max Knights records, the other Min Knights ones. Each save
// writes the saving copy's whole table, so without the merge under the lock
// the last save of one copy would throw away the other's records.
void TestRecordsProcesses::twoCopiesKeepEachOthersRecords()
{
    constexpr int Rounds = 20;
    const QString fileName = m_dir.filePath(QStringLiteral("two copies"));
    StartGate gate;
    const auto play = [&](PuzzleKind puzzle) {
        return [&, puzzle] {
            RecordsStore store;
            store.RecordsFileName = fileName;
            store.LoadRecords();
            gate.wait();
            for (int round = 1; round <= Rounds; ++round) {
                const int count = puzzle == MaxPuzzle ? round : Rounds + 1 - round;
                for (int size = MinBoardSize; size <= MaxBoardSize; ++size)
                    RecordResult(store, puzzle, size, std::uint8_t(count));
            }
            // A save that waited a whole second for the other copy's lock
            // fails, and its records wait in memory for this copy's next
            // save. Make that save, so the file shows what each copy holds.
            for (int attempt = 0; attempt < 10 && !store.SaveRecords(); ++attempt) {
            }
            return QByteArray("done");
        };
    };
    Child maxCopy(play(MaxPuzzle));
    Child minCopy(play(MinPuzzle));
    gate.open();
    QCOMPARE(maxCopy.finish(60s).value_or("did not end"), QByteArray("done"));
    QCOMPARE(minCopy.finish(60s).value_or("did not end"), QByteArray("done"));

    RecordTable expected;
    for (int size = MinBoardSize; size <= MaxBoardSize; ++size) {
        expected.at(MaxPuzzle, size) = Rounds;
        expected.at(MinPuzzle, size) = 1;
    }
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), EncodeRecords(expected));
}

QTEST_GUILESS_MAIN(TestRecordsProcesses)
#include "tst_recordsprocesses.moc"
