// Many copies of the game, each a program of its own, finishing their puzzles
// at the same moment and quitting at once: on a slow disk, without a usable
// lock, and with one copy stopped in the middle of its save while the others
// finish and quit. Not one record may be lost, and once every copy has quit
// no file of the game's may be left beside the records.
#include "copies.h"
#include "playerrun.h"
#include "records.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

using namespace veltrane;
using namespace records_test;

// How the copies of a round take turns.
enum class Lock {
    LockFile,          // .VELTRANE.INI.lock, in a folder as the game makes it (0700)
    AfterOlderVersion, // the same, with a directory with contents at VELTRANE.INI.lock
    OpenFolder,        // the same in a folder others may read (0755)
    None               // no lock: a directory with contents at .VELTRANE.INI.lock
};
Q_DECLARE_METATYPE(Lock)

namespace {

constexpr int Rounds = 10;

struct Round
{
    std::vector<CopyPlan> plans;
    RecordTable expected;
};

// Each copy sets a new record on an empty table, copies spread over all 18
// entries; where two share an entry, the better one must be kept.
Round planRound(int copies, QRandomGenerator &random)
{
    std::vector<int> entries(RecordCount);
    std::iota(entries.begin(), entries.end(), 0);
    std::shuffle(entries.begin(), entries.end(), random);
    Round round;
    for (int copy = 0; copy < copies; ++copy) {
        const int entry = entries[std::size_t(copy % RecordCount)];
        CopyPlan plan;
        plan.puzzle = entry < BoardSizeCount ? MaxPuzzle : MinPuzzle;
        plan.size = MinBoardSize + entry % BoardSizeCount;
        plan.count = randomScore(plan.puzzle, plan.size, random);
        round.expected.at(plan.puzzle, plan.size) =
            betterRecord(plan.puzzle, round.expected.at(plan.puzzle, plan.size), plan.count);
        round.plans.push_back(plan);
    }
    return round;
}

RecordTable readTable(const QString &fileName)
{
    return decodeRecords(fileState(fileName)).value_or(RecordTable{});
}

// What the next start of the game sees: the file merged with every pending file.
RecordTable whatTheNextStartSees(const QString &dir)
{
    RecordTable seen = readTable(dir + QStringLiteral("/VELTRANE.INI"));
    for (const QString &name : gameFilesIn(dir)) {
        if (name.startsWith(QStringLiteral(".VELTRANE.INI.pending-")))
            seen = mergeRecords(seen, readTable(dir + QLatin1Char('/') + name));
    }
    return seen;
}

int lostRecords(const RecordTable &seen, const RecordTable &expected)
{
    int lost = 0;
    for (int entry = 0; entry < RecordCount; ++entry)
        lost += seen.entries[std::size_t(entry)] != expected.entries[std::size_t(entry)];
    return lost;
}

void makeFullDirectory(const QString &path)
{
    QVERIFY(QDir().mkdir(path));
    writeFile(path + QStringLiteral("/inside"), "kept");
}

// Starts the copies behind one gate, waits until every one has loaded, then
// opens the gate so that all finish at once, and waits for all to end. A
// copy that did not end well, or quit with a record on disk nowhere, fails
// the round.
void playTogether(const QByteArray &fileName, const std::vector<CopyPlan> &plans,
                  const CopyConditions &conditions)
{
    StartGate gate;
    std::vector<std::unique_ptr<ProgramChild>> copies;
    for (const CopyPlan &plan : plans) {
        copies.push_back(startCopy(fileName, plan, conditions, gate.readEnd()));
        QVERIFY(copies.back()->started());
    }
    for (auto &copy : copies)
        QVERIFY(copy->readLine().startsWith("loaded "));
    gate.open();
    for (auto &copy : copies) {
        const QByteArray output = copy->finish().value_or("(did not end well)");
        QVERIFY2(output.contains("\nquit ") && output.endsWith(" saved\n"), output.constData());
    }
}

} // namespace

class TestRecordsCopies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void quittingTogether_data();
    void quittingTogether();
    void holderStopped_data();
    void holderStopped();

private:
    QTemporaryDir m_dir;
};

void TestRecordsCopies::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// The copies finish within the same moment and quit right after the result,
// so a record whose save had no turn has only its pending file and the exit.
void TestRecordsCopies::quittingTogether_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("syncDelayMs");
    QTest::addColumn<Lock>("lock");

    QTest::newRow("16 copies, 150 ms per sync") << 16 << 150 << Lock::LockFile;
    QTest::newRow("64 copies, 20 ms per sync") << 64 << 20 << Lock::LockFile;
    QTest::newRow("16 copies, a directory with contents at VELTRANE.INI.lock")
        << 16 << 20 << Lock::AfterOlderVersion;
    QTest::newRow("16 copies, a folder others may read") << 16 << 20 << Lock::OpenFolder;
    QTest::newRow("16 copies, no lock at all: pending files") << 16 << 20 << Lock::None;
}

void TestRecordsCopies::quittingTogether()
{
    QFETCH(int, copies);
    QFETCH(int, syncDelayMs);
    QFETCH(Lock, lock);

    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    CopyConditions conditions;
    conditions.syncDelayMs = syncDelayMs;
    int lost = 0;
    int lostAfterNextStart = 0;
    int leftPending = 0;
    for (int r = 0; r < Rounds; ++r) {
        const QString dir = m_dir.filePath(QStringLiteral("%1, round %2/Veltrane")
                                               .arg(QString::fromLatin1(QTest::currentDataTag()))
                                               .arg(r));
        QVERIFY(lock == Lock::OpenFolder ? QDir().mkpath(dir) : makeGameFolder(dir));
        const QString fileName = dir + QStringLiteral("/VELTRANE.INI");
        writeFile(fileName, encodeRecords(RecordTable{}));
        QStringList fixtures;
        if (lock == Lock::AfterOlderVersion)
            fixtures << QStringLiteral("VELTRANE.INI.lock");
        if (lock == Lock::None)
            fixtures << QStringLiteral(".VELTRANE.INI.lock");
        for (const QString &fixture : fixtures)
            makeFullDirectory(dir + QLatin1Char('/') + fixture);
        const Round round = planRound(copies, random);

        playTogether(QFile::encodeName(fileName), round.plans, conditions);
        if (QTest::currentTestFailed())
            return;
        // With a lock, the file itself holds every record, as an older version
        // of the game reads it; without one they wait in pending files.
        const int lostHere = lostRecords(
            lock == Lock::None ? whatTheNextStartSees(dir) : readTable(fileName), round.expected);
        lost += lostHere;
        QStringList left = gameFilesIn(dir);
        for (const QString &fixture : fixtures)
            left.removeAll(fixture);
        leftPending += int(left.size());
        if (lock != Lock::None)
            QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));

        // The next start with a lock merges whatever waits and leaves nothing;
        // without one, once the player has cleared the lock's name.
        if (lock == Lock::None) {
            for (const QString &fixture : std::as_const(fixtures))
                QVERIFY(QDir(dir + QLatin1Char('/') + fixture).removeRecursively());
            fixtures.clear();
        }
        RecordsStore nextStart;
        nextStart.setRecordsFileName(QFile::encodeName(fileName));
        nextStart.LoadRecords();
        tidyUpAfterTheStart(nextStart);
        lostAfterNextStart += lostRecords(readTable(fileName), round.expected);
        QStringList all = entryNames(dir);
        for (const QString &fixture : fixtures)
            all.removeAll(fixture);
        QCOMPARE(all, QStringList{QStringLiteral("VELTRANE.INI")});
        for (const QString &fixture : fixtures)
            QCOMPARE(fileState(dir + QLatin1Char('/') + fixture + QStringLiteral("/inside")),
                     QByteArray("kept"));
        QVERIFY2(lostHere == 0, qPrintable(QStringLiteral("round %1 of seed %2 lost %3 records")
                                               .arg(r)
                                               .arg(seed)
                                               .arg(lostHere)));
    }
    qInfo("%s: %d records lost in %d rounds (%d after the next start), %d pending files left "
          "for the next start (seed %u)",
          QTest::currentDataTag(), lost, Rounds, lostAfterNextStart, leftPending, seed);
    QCOMPARE(lost, 0);
    QCOMPARE(lostAfterNextStart, 0);
}

// One copy stops itself inside its save, holding the lock: while writing its
// temporary file, right before the rename, or right after it. Meanwhile eight
// others finish and quit; their records can only wait in pending files. Once
// resumed, the stopped copy must replace the file with a merge that holds
// theirs too, or merge them right after. A copy stalled in its sync for
// longer than a minute (a dying disk, a stopped NFS server) keeps its
// temporary file: another start's clean-up takes it for a killed copy's only
// when no copy holds it open.
void TestRecordsCopies::holderStopped_data()
{
    QTest::addColumn<QByteArray>("stopAt");
    QTest::addColumn<bool>("openFolder");
    QTest::addColumn<bool>("stalled"); // its temporary file dated an hour back

    QTest::newRow("stopped while writing") << QByteArray("fdatasync:1") << false << false;
    QTest::newRow("stopped while writing, for an hour, as another copy starts")
        << QByteArray("fdatasync:1") << false << true;
    QTest::newRow("stopped right before the rename") << QByteArray("renameat:1") << false << false;
    QTest::newRow("stopped after the rename") << QByteArray("fsync:1") << false << false;
    QTest::newRow("stopped right before the rename, a folder others may read")
        << QByteArray("renameat:1") << true << false;
}

void TestRecordsCopies::holderStopped()
{
    QFETCH(QByteArray, stopAt);
    QFETCH(bool, openFolder);
    QFETCH(bool, stalled);
    constexpr int Others = 8;

    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int lost = 0;
    for (int r = 0; r < Rounds; ++r) {
        const QString dir = m_dir.filePath(QStringLiteral("%1, round %2/Veltrane")
                                               .arg(QString::fromLatin1(QTest::currentDataTag()))
                                               .arg(r));
        QVERIFY(openFolder ? QDir().mkpath(dir) : makeGameFolder(dir));
        const QByteArray fileName = QFile::encodeName(dir + QStringLiteral("/VELTRANE.INI"));
        writeFile(QFile::decodeName(fileName), encodeRecords(RecordTable{}));
        const Round round = planRound(Others + 1, random);

        CopyConditions stopping;
        stopping.stopAt = stopAt;
        const auto holder = startCopy(fileName, round.plans[0], stopping);
        QVERIFY(holder->waitUntilStopped());
        if (stalled) {
            const QStringList temps = gameFilesIn(dir).filter(QStringLiteral(".tmp-"));
            QCOMPARE(temps.size(), 1);
            ageBy(dir + QLatin1Char('/') + temps.at(0), 3600);
            RecordsStore another;
            another.setRecordsFileName(fileName);
            another.LoadRecords();
            tidyUpAfterTheStart(another);
            QCOMPARE(gameFilesIn(dir).filter(QStringLiteral(".tmp-")), temps);
        }
        playTogether(fileName, {round.plans.begin() + 1, round.plans.end()}, {});
        if (QTest::currentTestFailed())
            return;
        const QByteArray output = holder->finish().value_or("(did not end well)");
        QVERIFY2(output.endsWith(" saved\n"), output.constData());

        const int lostHere = lostRecords(readTable(QFile::decodeName(fileName)), round.expected);
        lost += lostHere;
        QCOMPARE(entryNames(dir), QStringList{QStringLiteral("VELTRANE.INI")});
        QVERIFY2(lostHere == 0, qPrintable(QStringLiteral("round %1 of seed %2 lost %3 records")
                                               .arg(r)
                                               .arg(seed)
                                               .arg(lostHere)));
    }
    qInfo("a copy %s while %d others finished and quit: %d records lost in %d rounds (seed %u)",
          QTest::currentDataTag(), Others, lost, Rounds, seed);
    QCOMPARE(lost, 0);
}

QTEST_GUILESS_MAIN(TestRecordsCopies)
#include "tst_recordscopies.moc"
