// The records file: what a start makes of whatever lies at its name, the
// byte order, where it lives, and how a save merges, locks and fails.
#include "childprocess.h"
#include "playerrun.h"
#include "records.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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

// What lies beside the records file under a name like a save's temporary file.
enum class Leftover { File, Directory, Link };
Q_DECLARE_METATYPE(Leftover)

namespace {

const QByteArray Zero(RecordCount, '\0');

// Values no game could set, which the file may still hold.
const QByteArray Odd("\xc8\xff\xff\xff\xff\xff\xff\xff\xff"
                     "\x01\x01\x01\x01\x01\xff\xff\xff\x00",
                     RecordCount);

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

// A data home of about length characters under base, in parts of at most 100
// characters, as deep as that takes.
QString longDataHome(const QString &base, int length)
{
    QString home = base;
    while (home.size() < length) {
        const qsizetype part =
            std::max<qsizetype>(1, std::min<qsizetype>(100, length - home.size() - 1));
        home += QLatin1Char('/') + QString(part, QLatin1Char('h'));
    }
    return home;
}

// Every name under dir, relative to it, a directory's with a trailing '/'.
QStringList everythingUnder(const QString &dir)
{
    QStringList names;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        names << QDir(dir).relativeFilePath(info.filePath()) +
                     (info.isDir() && !info.isSymLink() ? QStringLiteral("/") : QString());
    }
    names.sort();
    return names;
}

// The directories on the way to a file and the file, as everythingUnder()
// names them.
QStringList wayTo(const QString &relativeFileName)
{
    QStringList names;
    const QStringList parts = relativeFileName.split(QLatin1Char('/'));
    QString path;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += parts[i] + QLatin1Char('/');
        names << path;
    }
    names << relativeFileName;
    names.sort();
    return names;
}

constexpr int PageSize = 4096;

// Fills the file system at dir up to freePages pages, and takes every free
// inode unless freeInode.
void fillDisk(const QString &dir, int freePages, bool freeInode)
{
    const int fd = ::open(QFile::encodeName(dir + QStringLiteral("/filler")).constData(),
                          O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    const QByteArray page(PageSize, 'x');
    while (::write(fd, page.constData(), PageSize) == PageSize) {
    }
    const off_t pages = (::lseek(fd, 0, SEEK_END) + PageSize - 1) / PageSize;
    QVERIFY(::ftruncate(fd, (pages - freePages) * PageSize) == 0);
    ::close(fd);
    for (int i = 0; !freeInode; ++i) {
        const QString name = dir + QStringLiteral("/inode%1").arg(i);
        const int taken =
            ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (taken < 0) {
            QCOMPARE(errno, ENOSPC);
            break;
        }
        ::close(taken);
    }
    struct statvfs info;
    QVERIFY(::statvfs(QFile::encodeName(dir).constData(), &info) == 0);
    QCOMPARE(int(info.f_bavail), freePages);
    if (!freeInode)
        QCOMPARE(int(info.f_favail), 0);
}

// As the player, in a child: load the records, finish a puzzle with a new
// record (whose save may fail), then quit as the game would, which saves an
// unsaved record once more. Reports whether the record was unsaved after the
// result and after the exit.
QByteArray recordThenQuit(const QString &fileName, const std::function<bool()> &before)
{
    Child child([&] {
        RecordsStore store;
        if (!startAsPlayer(store, fileName))
            return QByteArray("could not become the player");
        if (!before())
            return QByteArray("could not set up the run");
        RecordResult(store, MinPuzzle, FinishedSize, FinishedCount);
        const bool afterResult = store.HasUnsavedRecords();
        store.SaveUnsavedRecords();
        return QByteArray(savedState(afterResult)) + ' ' + savedState(store.HasUnsavedRecords());
    });
    return child.finish(10s).value_or("(the run did not end)");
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
    void nothingOutsideTheRecordsDirectory_data();
    void nothingOutsideTheRecordsDirectory();
    void leftoverTempFiles_data();
    void leftoverTempFiles();
    void betterRecord_data();
    void betterRecord();
    void saveKeepsWhatAnotherCopySaved();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void nearlyFullDisk_data();
    void nearlyFullDisk();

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
    QTest::newRow("never cut, however long") << deep << deep + QStringLiteral("VELTRANE.INI");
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

// The game makes its records file nowhere but in the records directory,
// however long the name: no part of it is cut away, and a name longer than
// the system takes makes nothing at all. The record stays for the run.
void TestRecordsFile::nothingOutsideTheRecordsDirectory_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("fits");

    QTest::newRow("data home of 240 characters") << 240 << true;
    QTest::newRow("data home of 300 characters") << 300 << true;
    QTest::newRow("data home of 400 characters") << 400 << true;
    QTest::newRow("data home beyond PATH_MAX") << PATH_MAX + 100 << false;
}

void TestRecordsFile::nothingOutsideTheRecordsDirectory()
{
    QFETCH(int, length);
    QFETCH(bool, fits);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QString dataHome = longDataHome(dir.path(), length);
    Child child([&] {
        if (!becomePlayer())
            return QByteArray("could not become the player");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        RecordsStore store;
        store.RecordsFileName = MakeRecordsFileName(WindowsDirPath());
        store.LoadRecords();
        RecordResult(store, MinPuzzle, FinishedSize, FinishedCount);
        return EncodeRecords(store.Records) + QFile::encodeName(store.RecordsFileName);
    });
    const QByteArray output = child.finish(10s).value_or("(the run did not end)");

    const QString fileName = dataHome + QStringLiteral("/Veltrane/VELTRANE.INI");
    QCOMPARE(output.left(RecordCount), withFinishedRecord(Zero));
    QCOMPARE(QFile::decodeName(output.mid(RecordCount)), fileName);
    QCOMPARE(everythingUnder(dir.path()),
             fits ? wayTo(QDir(dir.path()).relativeFilePath(fileName)) : QStringList());
    if (fits)
        QCOMPARE(fileState(fileName), withFinishedRecord(Zero));
}

// A save killed between writing its temporary file and putting it in place
// leaves "VELTRANE.INI." and six random letters of both cases, at most 18
// bytes long. The next start removes such files once they are a minute old,
// and nothing else: a player's own copies beside the records stay.
void TestRecordsFile::leftoverTempFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Leftover>("kind");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("removed");

    const QString temp = QStringLiteral("VELTRANE.INI.AbqxYz");
    QTest::newRow("an hour old: removed") << temp << Leftover::File << 3600 << 2 << true;
    QTest::newRow("a minute and a bit old: removed")
        << QStringLiteral("VELTRANE.INI.qmZokR") << Leftover::File << 75 << 2 << true;
    QTest::newRow("half a minute old: a save may still be at work")
        << temp << Leftover::File << 30 << 2 << false;
    QTest::newRow("five letters: no temporary name")
        << QStringLiteral("VELTRANE.INI.AbqxY") << Leftover::File << 3600 << 2 << false;
    QTest::newRow("seven letters: no temporary name")
        << QStringLiteral("VELTRANE.INI.AbqxYzQ") << Leftover::File << 3600 << 2 << false;
    QTest::newRow("the whole 18 bytes of a save: removed")
        << temp << Leftover::File << 3600 << 18 << true;
    QTest::newRow("more than a save writes: a player's file")
        << temp << Leftover::File << 3600 << 19 << false;
    QTest::newRow("a player's backup, all lower case")
        << QStringLiteral("VELTRANE.INI.backup") << Leftover::File << 3600 << 18 << false;
    QTest::newRow("a player's dated copy, with digits")
        << QStringLiteral("VELTRANE.INI.2026aa") << Leftover::File << 3600 << 18 << false;
    QTest::newRow("all upper case")
        << QStringLiteral("VELTRANE.INI.BACKUP") << Leftover::File << 3600 << 18 << false;
    QTest::newRow("not letters") << QStringLiteral("VELTRANE.INI.Ab-x_z") << Leftover::File << 3600
                                 << 2 << false;
    QTest::newRow("another file's temporary file")
        << QStringLiteral("VELTRANE.OLD.AbqxYz") << Leftover::File << 3600 << 2 << false;
    QTest::newRow("a directory of that name") << temp << Leftover::Directory << 3600 << 2 << false;
    QTest::newRow("a link of that name") << temp << Leftover::Link << 3600 << 2 << false;
}

void TestRecordsFile::leftoverTempFiles()
{
    QFETCH(QString, name);
    QFETCH(Leftover, kind);
    QFETCH(int, age);
    QFETCH(int, size);
    QFETCH(bool, removed);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("VELTRANE.INI"));
    const QString victim = dir.filePath(QStringLiteral("VICTIM"));
    const QString leftover = dir.filePath(name);
    writeFile(fileName, Some);
    writeFile(victim, "precious");
    switch (kind) {
    case Leftover::File: writeFile(leftover, QByteArray(size, '\x01')); break;
    case Leftover::Directory: QVERIFY(QDir().mkdir(leftover)); break;
    case Leftover::Link: QVERIFY(QFile::link(QStringLiteral("VICTIM"), leftover)); break;
    }
    for (const QString &name : {fileName, victim, leftover})
        handToPlayer(name);
    ageBy(leftover, age);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(playOneRun(fileName, false).loaded, Some);
    QCOMPARE(entryNames(dir.path()).contains(name), !removed);
    QCOMPARE(fileState(fileName), Some);
    QCOMPARE(fileState(victim), QByteArray("precious"));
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

// However little a save may write, it puts all 18 bytes in place or leaves
// the old file exactly as it was, and no temporary file behind. The process
// limit on file size stands for a full disk, without root.
void TestRecordsFile::fileSizeLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("fits");

    QTest::newRow("no byte may be written") << 0 << false;
    QTest::newRow("10 bytes") << 10 << false;
    QTest::newRow("17 bytes, one short") << 17 << false;
    QTest::newRow("18 bytes, the whole file") << 18 << true;
}

void TestRecordsFile::fileSizeLimit()
{
    QFETCH(int, limit);
    QFETCH(bool, fits);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("VELTRANE.INI"));
    writeFile(fileName, Some);
    handToPlayer(fileName);

    const QByteArray outcome = recordThenQuit(fileName, [&] {
        // A write beyond the limit fails with EFBIG once the signal is ignored.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{rlim_t(limit), rlim_t(limit)};
        return ::setrlimit(RLIMIT_FSIZE, &size) == 0;
    });
    QCOMPARE(outcome, QByteArray(fits ? "saved saved" : "unsaved unsaved"));
    QCOMPARE(fileState(fileName), fits ? withFinishedRecord(Some) : Some);
    QCOMPARE(entryNames(dir.path()), QStringList{QStringLiteral("VELTRANE.INI")});
}

// The same on a real file system with next to no room: a small tmpfs filled
// up to the row's free pages or inodes.
void TestRecordsFile::nearlyFullDisk_data()
{
    QTest::addColumn<int>("freePages");
    QTest::addColumn<bool>("freeInode");
    QTest::addColumn<bool>("fits");

    QTest::newRow("full: no page free") << 0 << true << false;
    QTest::newRow("one page free") << 1 << true << true;
    QTest::newRow("two pages free") << 2 << true << true;
    QTest::newRow("pages free, but no inode") << 4 << false << false;
}

void TestRecordsFile::nearlyFullDisk()
{
    QFETCH(int, freePages);
    QFETCH(bool, freeInode);
    QFETCH(bool, fits);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkdir(disk));
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=64k,nr_inodes=32,mode=0777") != 0)
        QSKIP(qPrintable(QStringLiteral("no tmpfs can be mounted here (%1); the file size "
                                        "limit test still covers a full disk")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    const struct Unmount
    {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(disk)};

    const QString fileName = disk + QStringLiteral("/VELTRANE.INI");
    writeFile(fileName, Some);
    handToPlayer(fileName);
    fillDisk(disk, freePages, freeInode);
    if (QTest::currentTestFailed())
        return;
    const QStringList before = entryNames(disk);

    const QByteArray outcome = recordThenQuit(fileName, [] { return true; });
    QCOMPARE(outcome, QByteArray(fits ? "saved saved" : "unsaved unsaved"));
    QCOMPARE(fileState(fileName), fits ? withFinishedRecord(Some) : Some);
    QCOMPARE(entryNames(disk), before);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Veltrane"));
    TestRecordsFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordsfile.moc"
