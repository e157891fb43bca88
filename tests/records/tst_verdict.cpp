// The two result lines of a finished puzzle, and the new record they store.
#include "recordresult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace veltrane;

// Lets PuzzleKind be the type of a data column and be read back with QFETCH; the macro has to
// stand outside every namespace.
Q_DECLARE_METATYPE(PuzzleKind)

namespace {

// The expected texts are spelled out here rather than taken from the tested code, so a changed
// wording fails the tests.
const QString NewHighScore = QStringLiteral("This is a NEW High Score!");
const QString Tied = QStringLiteral("You tied your previous High Score!");

// A file that can't be opened gives a text instead of an empty array, so a missing file never
// passes for an empty one and the failure message shows the reason.
QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot read)");
}

// Returns void because QVERIFY and QCOMPARE leave the function with a plain return. Truncating
// drops whatever the file held before.
void writeAll(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestVerdict : public QObject
{
    Q_OBJECT

private slots:
    void judgeResult_data();
    void judgeResult();
    void newRecordIsStoredAndSavedAtOnce_data();
    void newRecordIsStoredAndSavedAtOnce();
    void tieOrWorseSavesNothing_data();
    void tieOrWorseSavesNothing();
    void failedSaveStillShowsTheNewRecord();
    void judgedAgainstWhatOtherCopiesSaved_data();
    void judgedAgainstWhatOtherCopiesSaved();

private:
    // One folder serves the whole run. Tests don't disturb each other because each row or test
    // uses its own name in it, mostly the row's tag, so a new row needs a tag that is also a fresh
    // file name.
    QTemporaryDir m_dir;
};

void TestVerdict::judgeResult_data()
{
    QTest::addColumn<PuzzleKind>("puzzle");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("best");
    QTest::addColumn<QString>("scoreLine");
    QTest::addColumn<QString>("verdictLine");
    QTest::addColumn<bool>("newRecord");

    const QString made20 = QStringLiteral("You made 20 moves with your Knight!");
    // A best of 0 means that there is no record yet, so the first result counts as new.
    QTest::newRow("max: first walk on 5x5")
        << MaxPuzzle << 20 << 0 << made20 << NewHighScore << true;
    QTest::newRow("max: longer walk") << MaxPuzzle << 20 << 19 << made20 << NewHighScore << true;
    QTest::newRow("max: same length ties") << MaxPuzzle << 20 << 20 << made20 << Tied << false;
    QTest::newRow("max: shorter walk")
        << MaxPuzzle << 18 << 20 << "You made 18 moves with your Knight!"
        << "This isn't a new record. High Score is 20." << false;
    // As a signed byte 200 would be -56, and the walk of 15 would wrongly win.
    QTest::newRow("max: 200 from the file cannot be beaten")
        << MaxPuzzle << 15 << 200 << "You made 15 moves with your Knight!"
        << "This isn't a new record. High Score is 200." << false;
    // As a signed byte 144 would be -112 and lose to 100. 144 is also the longest walk there can
    // be, every square of a 12x12 board.
    QTest::newRow("max: 144 beats 100 compared unsigned")
        << MaxPuzzle << 144 << 100 << "You made 144 moves with your Knight!" << NewHighScore
        << true;

    const QString placed14 = QStringLiteral("You placed 14 Knights on the Chessboard");
    // Fewer is better here, so 0 needs its own case: taken as a number, it could never be beaten
    // by 14.
    QTest::newRow("min: first cover of 8x8")
        << MinPuzzle << 14 << 0 << placed14 << NewHighScore << true;
    QTest::newRow("min: fewer knights")
        << MinPuzzle << 12 << 14 << "You placed 12 Knights on the Chessboard" << NewHighScore
        << true;
    QTest::newRow("min: same number ties") << MinPuzzle << 14 << 14 << placed14 << Tied << false;
    QTest::newRow("min: more knights") << MinPuzzle << 14 << 12 << placed14
                                       << "This isn't a new record. Best Score is 12." << false;
    // The mirror of the signed case above: 200 read as -56 would look like the lower and so better
    // score.
    QTest::newRow("min: 100 beats 200 compared unsigned")
        << MinPuzzle << 100 << 200 << "You placed 100 Knights on the Chessboard" << NewHighScore
        << true;
    // The line keeps its plural for a single knight.
    QTest::newRow("min: one knight")
        << MinPuzzle << 1 << 0 << "You placed 1 Knights on the Chessboard" << NewHighScore << true;
}

void TestVerdict::judgeResult()
{
    QFETCH(PuzzleKind, puzzle);
    QFETCH(int, count);
    QFETCH(int, best);

    // The namespace is needed because the test method of the same name hides the function. The
    // columns hold int, so the values are narrowed to the byte that a record is stored in.
    const Verdict verdict = veltrane::judgeResult(puzzle, std::uint8_t(count), std::uint8_t(best));
    QTEST(verdict.ScoreLine, "scoreLine");
    QTEST(verdict.VerdictLine, "verdictLine");
    QTEST(verdict.NewRecord, "newRecord");
}

void TestVerdict::newRecordIsStoredAndSavedAtOnce_data()
{
    QTest::addColumn<PuzzleKind>("puzzle");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("offset");

    // The Max Knights entries come first, one byte for each size from 4 up, so 5x5 is at 5 - 4 =
    // 1.
    QTest::newRow("max 5x5 walk of 20 is byte 1") << MaxPuzzle << 5 << 20 << 1;
    // The Min Knights entries follow the nine of Max Knights, so 8x8 is at 9 + (8 - 4) = 13.
    QTest::newRow("min 8x8 cover with 14 is byte 13") << MinPuzzle << 8 << 14 << 13;
}

// The next finish is judged against the record just stored, so repeating the
// same result ties.
void TestVerdict::newRecordIsStoredAndSavedAtOnce()
{
    QFETCH(PuzzleKind, puzzle);
    QFETCH(int, size);
    QFETCH(int, count);
    QFETCH(int, offset);

    const QString fileName = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    RecordsStore store;
    store.setRecordsFileName(QFile::encodeName(fileName));
    // No file exists under this name yet, so the store starts with an empty table and the first
    // result has to be a new record.
    store.LoadRecords();

    QVERIFY(recordResult(store, puzzle, size, std::uint8_t(count)).NewRecord);
    QCOMPARE(int(store.Records().at(puzzle, size)), count);
    // The whole file is compared, so a wrong offset, a wrong length or a second changed entry
    // fails too.
    QByteArray expected(RecordCount, '\0');
    expected[offset] = char(count);
    QCOMPARE(readAll(fileName), expected);

    const Verdict again = recordResult(store, puzzle, size, std::uint8_t(count));
    QCOMPARE(again.VerdictLine, Tied);
    QVERIFY(!again.NewRecord);
}

void TestVerdict::tieOrWorseSavesNothing_data()
{
    QTest::addColumn<PuzzleKind>("puzzle");
    QTest::addColumn<int>("count");

    // The stored record for 8x8 is 20 in both puzzles.
    QTest::newRow("max tie") << MaxPuzzle << 20;
    QTest::newRow("max shorter walk") << MaxPuzzle << 19;
    QTest::newRow("min tie") << MinPuzzle << 20;
    QTest::newRow("min more knights") << MinPuzzle << 21;
}

// A longer file stays as it is until a save, so its length shows whether
// anything was written.
void TestVerdict::tieOrWorseSavesNothing()
{
    QFETCH(PuzzleKind, puzzle);
    QFETCH(int, count);

    QByteArray longFile(RecordCount + 2, '\0');
    // Sets byte 4 for Max Knights and byte 13 for Min Knights; the two trailing bytes stay zero.
    longFile[RecordTable::index(MaxPuzzle, 8)] = 20;
    longFile[RecordTable::index(MinPuzzle, 8)] = 20;
    const QString fileName = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    RecordsStore store;
    store.setRecordsFileName(QFile::encodeName(fileName));
    // Has to come before LoadRecords(), so that the store already knows the 20 when the result is
    // judged.
    writeAll(fileName, longFile);
    store.LoadRecords();

    QVERIFY(!recordResult(store, puzzle, 8, std::uint8_t(count)).NewRecord);
    QCOMPARE(int(store.Records().at(puzzle, 8)), 20);
    QCOMPARE(readAll(fileName), longFile);
}

void TestVerdict::failedSaveStillShowsTheNewRecord()
{
    const QString fileName = m_dir.filePath(QStringLiteral("a directory"));
    RecordsStore store;
    store.setRecordsFileName(QFile::encodeName(fileName));
    QVERIFY(QDir().mkpath(fileName)); // no file can be saved at this name
    store.LoadRecords();

    // 30 is judged against an empty table. The verdict and the table in memory have to show it
    // although it can't reach the disk.
    const Verdict verdict = recordResult(store, MaxPuzzle, 6, 30);
    QCOMPARE(verdict.VerdictLine, NewHighScore);
    QCOMPARE(int(store.Records().at(MaxPuzzle, 6)), 30);
    // The failed save must not have replaced the folder with a file.
    QVERIFY(QFileInfo(fileName).isDir());
}

void TestVerdict::judgedAgainstWhatOtherCopiesSaved_data()
{
    QTest::addColumn<bool>("waitsInAPendingFile");
    QTest::newRow("the other copy's record in the file") << false;
    QTest::newRow("the other copy's record still in its pending file") << true;
}

// Two copies started on the same records. The other one finishes a 5x5 tour
// of 25; this one, which has not saved since, ends a walk of 12 later. That
// is no new record, and this copy's table shows the 25 as the records window
// would, although this copy never saved it.
void TestVerdict::judgedAgainstWhatOtherCopiesSaved()
{
    QFETCH(bool, waitsInAPendingFile);
    const QString folder = m_dir.filePath(waitsInAPendingFile ? "pending" : "file");
    QVERIFY(QDir().mkpath(folder));
    const QString fileName = folder + QStringLiteral("/VELTRANE.INI");
    RecordsStore mine;
    mine.setRecordsFileName(QFile::encodeName(fileName));
    // Both copies load while there is no record on disk. Anything this store knows about the 25
    // later must therefore come from its own recordResult() call.
    mine.LoadRecords();
    RecordsStore other;
    other.setRecordsFileName(QFile::encodeName(fileName));
    other.LoadRecords();

    if (waitsInAPendingFile) {
        // A copy that had no turn at the lock leaves its record here.
        RecordTable tour;
        // Written by hand after both loads, so neither store has seen it. The records file itself
        // doesn't exist in this case, which leaves the pending file as the one source of the 25.
        tour.at(MaxPuzzle, 5) = 25;
        writeAll(folder + QStringLiteral("/.VELTRANE.INI.pending-Ab3xYz"), encodeRecords(tour));
    } else {
        // Here the other copy saves in the normal way, straight to the records file.
        QVERIFY(recordResult(other, MaxPuzzle, 5, 25).NewRecord);
    }

    // Against this copy's own stale entry of 0, 12 would be a new record; it loses only if the
    // saved 25 is merged in before judging.
    const Verdict verdict = recordResult(mine, MaxPuzzle, 5, 12);
    QCOMPARE(verdict.VerdictLine, QStringLiteral("This isn't a new record. High Score is 25."));
    QVERIFY(!verdict.NewRecord);
    QCOMPARE(int(mine.Records().at(MaxPuzzle, 5)), 25);
}

// Runs with a QCoreApplication and no window system, as these tests show no windows.
QTEST_GUILESS_MAIN(TestVerdict)
#include "tst_verdict.moc"
