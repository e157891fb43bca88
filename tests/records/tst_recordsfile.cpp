// The records file: what a start makes of whatever lies at its name, the
// byte order, where it lives, and how a save merges, locks and fails.
#include "childprocess.h"
#include "records.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace veltrane;
using namespace records_test;
using namespace std::chrono_literals;

enum class Fixture {
    Missing,
    File, // a regular file with the row's content and mode
    Directory,
    Fifo,
    Socket,
    DanglingLink,
    LinkToFifo,       // a link to something that is not a regular file, such as /dev/null
    MissingDirectory, // the records directory itself does not exist yet
    ReadOnlyDirectory // no file, in a directory the player cannot write
};
Q_DECLARE_METATYPE(Fixture)
Q_DECLARE_METATYPE(PuzzleKind)

namespace {

const QByteArray Zero(RecordCount, '\0');

// Some records in both halves; byte 17 (Min Knights 12x12) has none yet.
const QByteArray Some("\x03\x0e\x0f\x5c\x41\x23\x59\x4f\x20"
                      "\x08\x0c\x14\x1e\x28\x37\x46\x63\x00",
                      RecordCount);

// Values no game could set, which the file may still hold.
const QByteArray Odd("\xc8\xff\xff\xff\xff\xff\xff\xff\xff"
                     "\x01\x01\x01\x01\x01\xff\xff\xff\x00",
                     RecordCount);

// Every run that finishes a puzzle ends Min Knights on 12x12 with 40 knights,
// a new record against all the fixtures.
constexpr int FinishedSize = 12;
constexpr std::uint8_t FinishedCount = 40;

QByteArray withFinishedRecord(QByteArray bytes)
{
    bytes[RecordTable::index(MinPuzzle, FinishedSize)] = char(FinishedCount);
    return bytes;
}

// A temporary directory the player can work in. Under root it lies in /tmp,
// which every user can reach.
class PlayerDir
{
public:
    PlayerDir()
        : m_dir((runningAsRoot() ? QStringLiteral("/tmp") : QDir::tempPath()) +
                QStringLiteral("/veltrane-records-XXXXXX"))
    {
        if (m_dir.isValid())
            handToPlayer(m_dir.path());
    }
    bool isValid() const { return m_dir.isValid(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Where the game looks for its records in the row's fixture.
QString fixtureFileName(const PlayerDir &dir, Fixture fixture)
{
    switch (fixture) {
    case Fixture::MissingDirectory: return dir.filePath(QStringLiteral("Veltrane/VELTRANE.INI"));
    case Fixture::ReadOnlyDirectory: return dir.filePath(QStringLiteral("locked/VELTRANE.INI"));
    default: return dir.filePath(QStringLiteral("VELTRANE.INI"));
    }
}

// Puts what the row needs at fileName, all of it the player's.
void makeFixture(const QString &fileName, Fixture fixture, const QByteArray &content, int mode)
{
    const QByteArray path = QFile::encodeName(fileName);
    switch (fixture) {
    case Fixture::Missing:
    case Fixture::MissingDirectory: return;
    case Fixture::File:
        writeFile(fileName, content);
        QVERIFY(::chmod(path.constData(), mode_t(mode)) == 0);
        break;
    case Fixture::Directory: QVERIFY(QDir().mkdir(fileName)); break;
    case Fixture::Fifo: QVERIFY(::mkfifo(path.constData(), 0644) == 0); break;
    case Fixture::Socket: QVERIFY(::mknod(path.constData(), S_IFSOCK | 0644, 0) == 0); break;
    case Fixture::DanglingLink: QVERIFY(::symlink("VELTRANE.OLD", path.constData()) == 0); break;
    case Fixture::LinkToFifo: {
        const QString fifo = QFileInfo(fileName).dir().filePath(QStringLiteral("VELTRANE.FIFO"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0);
        handToPlayer(fifo);
        QVERIFY(::symlink("VELTRANE.FIFO", path.constData()) == 0);
        break;
    }
    case Fixture::ReadOnlyDirectory: {
        const QString locked = QFileInfo(fileName).path();
        QVERIFY(QDir().mkdir(locked));
        handToPlayer(locked);
        QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0555) == 0);
        return;
    }
    }
    handToPlayer(fileName);
}

// What lies at the name, links followed: a regular file's bytes, or a word in
// brackets for anything else.
QByteArray fileState(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    struct stat info;
    if (::stat(path.constData(), &info) != 0)
        return "(missing)";
    if (S_ISDIR(info.st_mode))
        return "(directory)";
    if (!S_ISREG(info.st_mode))
        return "(not a regular file)";
    // A write-only fixture is unreadable to a parent that is not root; lend
    // it read permission for this one look.
    ::chmod(path.constData(), info.st_mode | S_IRUSR);
    QFile file(fileName);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : "(unreadable)";
    ::chmod(path.constData(), info.st_mode);
    return bytes;
}

struct RunReport
{
    QByteArray loaded; // Records right after LoadRecords
    QByteArray atEnd;  // Records when the run ends
};

// One run of the game as the player, in a child: load the records and, when
// finishPuzzle, finish Min Knights on 12x12 with a new record.
RunReport playOneRun(const QString &fileName, bool finishPuzzle)
{
    Child child([&] {
        if (!becomePlayer())
            return QByteArray("could not become the player");
        RecordsStore store;
        store.RecordsFileName = fileName;
        store.LoadRecords();
        const QByteArray loaded = EncodeRecords(store.Records);
        if (finishPuzzle)
            RecordResult(store, MinPuzzle, FinishedSize, FinishedCount);
        return loaded + EncodeRecords(store.Records);
    });
    const std::optional<QByteArray> output = child.finish(10s); // a blocked load fails here
    if (!output || output->size() != 2 * RecordCount)
        return {output.value_or("(the run did not end)"), {}};
    return {output->left(RecordCount), output->mid(RecordCount)};
}

} // namespace

class TestRecordsFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadWhateverLiesThere_data();
    void loadWhateverLiesThere();
    void byteOrder_data();
    void byteOrder();
    void recordsFileName_data();
    void recordsFileName();
    void windowsDirFollowsDataHome();
    void betterRecord_data();
    void betterRecord();
    void saveKeepsWhatAnotherCopySaved();
    void saveWithoutTheLockChangesNothing();
    void lockOfAKilledGameIsTakenOver();

private:
    QTemporaryDir m_dir;
};

void TestRecordsFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Each row is the state of the file at start-up, followed through two runs of
// the game: one that only loads, then one that also sets a new record.
void TestRecordsFile::loadWhateverLiesThere_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QByteArray>("fileAfterLoad");
    QTest::addColumn<QByteArray>("recordsAtEnd");
    QTest::addColumn<QByteArray>("fileAtEnd");

    const QByteArray zeroRecord = withFinishedRecord(Zero);
    const QByteArray someRecord = withFinishedRecord(Some);

    QTest::newRow("missing: created with 18 zero bytes")
        << Fixture::Missing << QByteArray() << 0 << Zero << Zero << zeroRecord << zeroRecord;
    QTest::newRow("exactly 18 bytes: loaded, file unchanged")
        << Fixture::File << Some << 0644 << Some << Some << someRecord << someRecord;
    QTest::newRow("any byte value is taken as it is (200 on 4x4)")
        << Fixture::File << Odd << 0644 << Odd << Odd << withFinishedRecord(Odd)
        << withFinishedRecord(Odd);
    QTest::newRow("longer: first 18 bytes, cut to 18 by the next new record")
        << Fixture::File << Some + "tail" << 0644 << Some << Some + "tail" << someRecord
        << someRecord;
    QTest::newRow("17 bytes: empty table, rewritten as zeros")
        << Fixture::File << Some.left(17) << 0644 << Zero << Zero << zeroRecord << zeroRecord;
    QTest::newRow("empty: empty table, rewritten as zeros")
        << Fixture::File << QByteArray() << 0644 << Zero << Zero << zeroRecord << zeroRecord;
    QTest::newRow("read-only: empty table all run, file keeps its contents")
        << Fixture::File << Some << 0444 << Zero << Some << zeroRecord << Some;
    QTest::newRow("no permissions: empty table, file keeps its contents")
        << Fixture::File << Some << 0000 << Zero << Some << zeroRecord << Some;
    QTest::newRow("write-only: empty table, the rewrite succeeds")
        << Fixture::File << Some << 0200 << Zero << Zero << zeroRecord << zeroRecord;
    QTest::newRow("directory: counts as missing and stays")
        << Fixture::Directory << QByteArray() << 0 << Zero << QByteArray("(directory)")
        << zeroRecord << QByteArray("(directory)");
    QTest::newRow("FIFO: never opened, replaced by the saved file")
        << Fixture::Fifo << QByteArray() << 0 << Zero << Zero << zeroRecord << zeroRecord;
    QTest::newRow("socket: never opened, replaced by the saved file")
        << Fixture::Socket << QByteArray() << 0 << Zero << Zero << zeroRecord << zeroRecord;
    QTest::newRow("dangling link: counts as missing, the save creates its target")
        << Fixture::DanglingLink << QByteArray() << 0 << Zero << Zero << zeroRecord << zeroRecord;
    QTest::newRow("link to a FIFO: never opened, and left as it is")
        << Fixture::LinkToFifo << QByteArray() << 0 << Zero << QByteArray("(not a regular file)")
        << zeroRecord << QByteArray("(not a regular file)");
    QTest::newRow("missing directory: made before the first save")
        << Fixture::MissingDirectory << QByteArray() << 0 << Zero << Zero << zeroRecord
        << zeroRecord;
    QTest::newRow("unwritable directory: nothing is created")
        << Fixture::ReadOnlyDirectory << QByteArray() << 0 << Zero << QByteArray("(missing)")
        << zeroRecord << QByteArray("(missing)");
}

void TestRecordsFile::loadWhateverLiesThere()
{
    QFETCH(Fixture, fixture);
    QFETCH(QByteArray, content);
    QFETCH(int, mode);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = fixtureFileName(dir, fixture);
    makeFixture(fileName, fixture, content, mode);
    if (QTest::currentTestFailed())
        return;

    const RunReport first = playOneRun(fileName, false);
    QTEST(first.loaded, "loaded");
    QTEST(fileState(fileName), "fileAfterLoad");

    const RunReport second = playOneRun(fileName, true);
    QTEST(second.loaded, "loaded");
    QTEST(second.atEnd, "recordsAtEnd");
    QTEST(fileState(fileName), "fileAtEnd");
}

void TestRecordsFile::byteOrder_data()
{
    QTest::addColumn<PuzzleKind>("puzzle");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("offset");

    QTest::newRow("max 4x4 is byte 0") << MaxPuzzle << 4 << 0;
    QTest::newRow("max 12x12 is byte 8") << MaxPuzzle << 12 << 8;
    QTest::newRow("min 4x4 is byte 9") << MinPuzzle << 4 << 9;
    QTest::newRow("min 8x8 is byte 13") << MinPuzzle << 8 << 13;
    QTest::newRow("min 12x12 is byte 17") << MinPuzzle << 12 << 17;
}

void TestRecordsFile::byteOrder()
{
    QFETCH(PuzzleKind, puzzle);
    QFETCH(int, size);
    QFETCH(int, offset);

    RecordsStore store;
    store.RecordsFileName = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    store.LoadRecords();
    RecordResult(store, puzzle, size, 9);

    QByteArray expected = Zero;
    expected[offset] = 9;
    QCOMPARE(fileState(store.RecordsFileName), expected);
}

void TestRecordsFile::recordsFileName_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("expected");

    QTest::newRow("data directory") << "/home/ann/.local/share/Veltrane/"
                                    << "/home/ann/.local/share/Veltrane/VELTRANE.INI";
    QTest::newRow("root") << "/"
                          << "/VELTRANE.INI";
    const QString deep = QLatin1Char('/') + QString(248, QLatin1Char('d')) + QLatin1Char('/');
    QTest::newRow("cut to 255 characters") << deep << deep + QStringLiteral("VELTR");
}

void TestRecordsFile::recordsFileName()
{
    QFETCH(QString, dir);
    QTEST(MakeRecordsFileName(dir), "expected");
}

void TestRecordsFile::windowsDirFollowsDataHome()
{
    const QString dataHome = m_dir.filePath(QStringLiteral("data"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome + QLatin1Char('/')));
    QCOMPARE(WindowsDirPath(), dataHome + QStringLiteral("/Veltrane/"));
}

void TestRecordsFile::betterRecord_data()
{
    QTest::addColumn<PuzzleKind>("puzzle");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("better");

    QTest::newRow("max: the higher") << MaxPuzzle << 20 << 25 << 25;
    QTest::newRow("max: the higher, either way round") << MaxPuzzle << 25 << 20 << 25;
    QTest::newRow("max: any record beats none") << MaxPuzzle << 0 << 3 << 3;
    QTest::newRow("max: 200 from a file stays") << MaxPuzzle << 200 << 16 << 200;
    QTest::newRow("min: the lower") << MinPuzzle << 14 << 12 << 12;
    QTest::newRow("min: the lower, either way round") << MinPuzzle << 12 << 14 << 12;
    QTest::newRow("min: any record beats none") << MinPuzzle << 0 << 14 << 14;
    QTest::newRow("min: none loses either way round") << MinPuzzle << 14 << 0 << 14;
    QTest::newRow("min: none and none") << MinPuzzle << 0 << 0 << 0;
}

void TestRecordsFile::betterRecord()
{
    QFETCH(PuzzleKind, puzzle);
    QFETCH(int, a);
    QFETCH(int, b);
    QTEST(int(BetterRecord(puzzle, std::uint8_t(a), std::uint8_t(b))), "better");
}

// Two copies start from the same file; each saves a record of its own, one
// of them also a record the other had already beaten.
void TestRecordsFile::saveKeepsWhatAnotherCopySaved()
{
    const QString fileName = m_dir.filePath(QStringLiteral("two copies"));
    RecordsStore first;
    RecordsStore second;
    first.RecordsFileName = second.RecordsFileName = fileName;
    first.LoadRecords();
    second.LoadRecords();

    RecordResult(second, MaxPuzzle, 8, 50);
    RecordResult(second, MinPuzzle, 8, 14);
    RecordResult(first, MaxPuzzle, 8, 40);
    RecordResult(first, MinPuzzle, 5, 7);

    RecordTable expected;
    expected.at(MaxPuzzle, 8) = 50;
    expected.at(MinPuzzle, 8) = 14;
    expected.at(MinPuzzle, 5) = 7;
    QCOMPARE(fileState(fileName), EncodeRecords(expected));
    QVERIFY(first.Records == expected); // the saving copy takes the merged table in
}

void TestRecordsFile::saveWithoutTheLockChangesNothing()
{
    RecordsStore store;
    store.RecordsFileName = m_dir.filePath(QStringLiteral("locked by another copy"));
    store.LoadRecords();
    store.Records.at(MaxPuzzle, 6) = 30;
    RecordTable theirs;
    theirs.at(MaxPuzzle, 7) = 40;
    writeFile(store.RecordsFileName, EncodeRecords(theirs));

    QLockFile otherCopy(store.RecordsFileName + QStringLiteral(".lock"));
    QVERIFY(otherCopy.tryLock());
    const RecordTable before = store.Records;
    QVERIFY(!store.SaveRecords());
    QVERIFY(store.Records == before);
    QCOMPARE(fileState(store.RecordsFileName), EncodeRecords(theirs));

    otherCopy.unlock();
    QVERIFY(store.SaveRecords()); // the next save tries again in full
    QCOMPARE(int(store.Records.at(MaxPuzzle, 7)), 40);
    QCOMPARE(fileState(store.RecordsFileName), EncodeRecords(store.Records));
}

void TestRecordsFile::lockOfAKilledGameIsTakenOver()
{
    RecordsStore store;
    store.RecordsFileName = m_dir.filePath(QStringLiteral("left locked"));
    const QString lockName = store.RecordsFileName + QStringLiteral(".lock");
    Child killed([&] {
        QLockFile lock(lockName);
        lock.lock();
        ::pause();
        return QByteArray();
    });
    // Killed once the lock names its owner: a lock file still empty would only
    // count as stale by its age.
    for (int i = 0; i < 1000 && QFileInfo(lockName).size() == 0; ++i)
        QTest::qWait(5);
    killed.kill();
    QVERIFY(QFile::exists(lockName));

    store.Records.at(MinPuzzle, 4) = 4;
    QVERIFY(store.SaveRecords());
    QCOMPARE(fileState(store.RecordsFileName), EncodeRecords(store.Records));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Veltrane"));
    TestRecordsFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordsfile.moc"
