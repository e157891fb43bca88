// The records file: what a start makes of whatever lies at its name, the
// byte order, where it lives, what a start cleans up and merges, and how a
// save merges, keeps modes and fails.
#include "childprocess.h"
#include "playerrun.h"
#include "recordresult.h"
#include "records.h"
#include "recordslock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <grp.h>
#include <tuple>

using namespace veltrane;
using namespace records_test;

enum class Fixture {
    Missing,
    File, // a regular file with the row's content and mode
    Directory,
    Fifo,
    Socket,
    DanglingLink,
    LinkToFifo,        // a link to something that is not a regular file, such as /dev/null
    MissingDirectory,  // the records directory itself does not exist yet
    ReadOnlyDirectory, // no file, in a directory the player cannot write
    UnlistedDirectory  // the file, in a directory the player may write but not read
};
Q_DECLARE_METATYPE(Fixture)
Q_DECLARE_METATYPE(PuzzleKind)

// What lies beside the records file under a name like one of the game's own.
enum class Leftover { File, Directory, Link };
Q_DECLARE_METATYPE(Leftover)

// Where a leftover lies: beside the records file, or beside the file that the
// records file, a link, points at.
enum class Beside { RecordsFile, LinkTarget };
Q_DECLARE_METATYPE(Beside)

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
    case Fixture::UnlistedDirectory: return dir.filePath(QStringLiteral("unlisted/VELTRANE.INI"));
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
    case Fixture::UnlistedDirectory: {
        const QString unlisted = QFileInfo(fileName).path();
        QVERIFY(QDir().mkdir(unlisted));
        handToPlayer(unlisted);
        writeFile(fileName, content);
        handToPlayer(fileName);
        QVERIFY(::chmod(QFile::encodeName(unlisted).constData(), 0300) == 0);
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

// The directories on the way to a file and the file, as everythingUnder()
// names them.
QList<QByteArray> wayTo(const QByteArray &relativeFileName)
{
    QList<QByteArray> names;
    const QList<QByteArray> parts = relativeFileName.split('/');
    QByteArray path;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += parts[i] + '/';
        names << path;
    }
    names << relativeFileName;
    std::sort(names.begin(), names.end());
    return names;
}

// Sets or, for "(unset)", removes an environment variable; "~/..." is taken
// under base.
void setVariable(const char *name, const QByteArray &value, const QByteArray &base)
{
    if (value == "(unset)")
        qunsetenv(name);
    else
        qputenv(name, value.startsWith("~/") ? base + value.mid(1) : value);
}

// The password database's home of this process's user.
QByteArray passwdHome()
{
    const passwd *entry = ::getpwuid(::getuid());
    return entry ? QByteArray(entry->pw_dir) : QByteArray();
}

// A user id the password database does not know, or -1.
int unknownUserId()
{
    for (int uid = 54321; uid < 54421; ++uid) {
        if (!::getpwuid(uid_t(uid)))
            return uid;
    }
    return -1;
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
        recordResult(store, MinPuzzle, FinishedSize, FinishedCount);
        const bool afterResult = store.hasUnsavedRecords();
        store.saveUnsavedRecords();
        return QByteArray(savedState(afterResult)) + ' ' + savedState(store.hasUnsavedRecords());
    });
    return child.finish().value_or("(the run did not end)");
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
    void windowsDirPath_data();
    void windowsDirPath();
    void whereTheRecordsGo_data();
    void whereTheRecordsGo();
    void noHomeAtAll();
    void nothingOutsideTheRecordsDirectory_data();
    void nothingOutsideTheRecordsDirectory();
    void leftoverTempFiles_data();
    void leftoverTempFiles();
    void pendingFilesAtStart_data();
    void pendingFilesAtStart();
    void pendingFileNamedByALink();
    void damagedFileIsKeptBeside_data();
    void damagedFileIsKeptBeside();
    void foldersTheGameMakes_data();
    void foldersTheGameMakes();
    void longestNames_data();
    void longestNames();
    void modeOfTheSavedFile_data();
    void modeOfTheSavedFile();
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
    QTest::newRow("a folder the player may write but not read: saved through the lock file")
        << Fixture::UnlistedDirectory << Some << 0 << Some << Some << someRecord << someRecord;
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
    if (fixture == Fixture::UnlistedDirectory) {
        const QString unlisted = QFileInfo(fileName).path();
        QVERIFY(::chmod(QFile::encodeName(unlisted).constData(), 0700) == 0);
        QCOMPARE(entryNames(unlisted), QStringList{QStringLiteral("VELTRANE.INI")});
    }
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
    store.setRecordsFileName(
        QFile::encodeName(m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()))));
    store.LoadRecords();
    recordResult(store, puzzle, size, 9);

    QByteArray expected = Zero;
    expected[offset] = 9;
    QCOMPARE(fileState(store.RecordsFileName()), expected);
}

void TestRecordsFile::recordsFileName_data()
{
    QTest::addColumn<QByteArray>("dir");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("data directory") << QByteArray("/home/ann/.local/share/Veltrane/")
                                    << QByteArray("/home/ann/.local/share/Veltrane/VELTRANE.INI");
    QTest::newRow("root") << QByteArray("/") << QByteArray("/VELTRANE.INI");
    const QByteArray deep = '/' + QByteArray(248, 'd') + '/';
    QTest::newRow("never cut, however long") << deep << deep + "VELTRANE.INI";
    QTest::newRow("bytes that are no UTF-8 stay as they are")
        << QByteArray("/home/j\xe9r/.local/share/Veltrane/")
        << QByteArray("/home/j\xe9r/.local/share/Veltrane/VELTRANE.INI");
}

void TestRecordsFile::recordsFileName()
{
    QFETCH(QByteArray, dir);
    QTEST(makeRecordsFileName(dir), "expected");
}

// Where the data home comes from: the environment, taken as bytes, then the
// password database. "(passwd)" stands for that database's home of the user.
void TestRecordsFile::windowsDirPath_data()
{
    QTest::addColumn<QByteArray>("dataHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("XDG_DATA_HOME with a trailing slash")
        << QByteArray("/data/") << QByteArray("/home/ann") << QByteArray("/data/Veltrane/");
    QTest::newRow("XDG_DATA_HOME unset: HOME") << QByteArray("(unset)") << QByteArray("/home/ann")
                                               << QByteArray("/home/ann/.local/share/Veltrane/");
    QTest::newRow("XDG_DATA_HOME empty: HOME") << QByteArray("") << QByteArray("/home/ann")
                                               << QByteArray("/home/ann/.local/share/Veltrane/");
    QTest::newRow("a relative XDG_DATA_HOME is ignored")
        << QByteArray("foo") << QByteArray("/home/ann")
        << QByteArray("/home/ann/.local/share/Veltrane/");
    QTest::newRow("HOME unset: the password database's home")
        << QByteArray("(unset)") << QByteArray("(unset)")
        << QByteArray("(passwd)/.local/share/Veltrane/");
    QTest::newRow("a relative HOME: the password database's home")
        << QByteArray("(unset)") << QByteArray("ann")
        << QByteArray("(passwd)/.local/share/Veltrane/");
    QTest::newRow("a home that is no UTF-8") << QByteArray("(unset)") << QByteArray("/home/j\xe9r")
                                             << QByteArray("/home/j\xe9r/.local/share/Veltrane/");
    QTest::newRow("a data home that is no UTF-8")
        << QByteArray("/d\xff\xfe/x") << QByteArray("/home/ann")
        << QByteArray("/d\xff\xfe/x/Veltrane/");
    QTest::newRow("repeated slashes")
        << QByteArray("//data//x//") << QByteArray("(unset)") << QByteArray("/data/x/Veltrane/");
}

void TestRecordsFile::windowsDirPath()
{
    QFETCH(QByteArray, dataHome);
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, expected);

    const auto saved = [](const char *name) {
        return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray("(unset)");
    };
    const QByteArray savedDataHome = saved("XDG_DATA_HOME");
    const QByteArray savedHome = saved("HOME");
    setVariable("XDG_DATA_HOME", dataHome, {});
    setVariable("HOME", home, {});
    const QByteArray dir = WindowsDirPath();
    setVariable("XDG_DATA_HOME", savedDataHome, {});
    setVariable("HOME", savedHome, {});

    if (expected.startsWith("(passwd)")) {
        if (passwdHome().isEmpty())
            QSKIP("this user has no entry in the password database");
        expected.replace("(passwd)", passwdHome());
    }
    QCOMPARE(dir, expected);
}

// Run as the player: the records go exactly where the bytes of the
// environment say, and nothing is made anywhere else, not under the working
// directory ("cwd") nor beside a home whose name is no UTF-8.
void TestRecordsFile::whereTheRecordsGo_data()
{
    QTest::addColumn<QByteArray>("dataHome"); // "~/" stands for the test's directory
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("fileName"); // under the test's directory

    QTest::newRow("a home that is no UTF-8")
        << QByteArray("(unset)") << QByteArray("~/j\xe9r")
        << QByteArray("j\xe9r/.local/share/Veltrane/VELTRANE.INI");
    QTest::newRow("a data home that is no UTF-8")
        << QByteArray("~/d\xff\xfe") << QByteArray("~/home")
        << QByteArray("d\xff\xfe/Veltrane/VELTRANE.INI");
    QTest::newRow("a relative XDG_DATA_HOME: under HOME, not the working directory")
        << QByteArray("foo") << QByteArray("~/home")
        << QByteArray("home/.local/share/Veltrane/VELTRANE.INI");
}

void TestRecordsFile::whereTheRecordsGo()
{
    QFETCH(QByteArray, dataHome);
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, fileName);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QByteArray base = QFile::encodeName(dir.path());
    // The homes exist, as a player's would; the game makes what lies below.
    QList<QByteArray> made{"cwd/"};
    for (const QByteArray &value : {home, dataHome}) {
        if (value.startsWith("~/"))
            made << value.mid(2) + '/';
    }
    for (const QByteArray &name : made) {
        QVERIFY(::mkdir((base + '/' + name).constData(), 0755) == 0);
        handToPlayer(base + '/' + name);
    }

    Child child([&] {
        if (!becomePlayer() || ::chdir((base + "/cwd").constData()) != 0)
            return QByteArray("could not become the player");
        setVariable("XDG_DATA_HOME", dataHome, base);
        setVariable("HOME", home, base);
        RecordsStore store;
        store.setRecordsFileName(makeRecordsFileName(WindowsDirPath()));
        store.LoadRecords();
        recordResult(store, MinPuzzle, FinishedSize, FinishedCount);
        return encodeRecords(store.Records()) + store.RecordsFileName();
    });
    const QByteArray output = child.finish().value_or("(the run did not end)");

    QCOMPARE(output.left(RecordCount), withFinishedRecord(Zero));
    QCOMPARE(output.mid(RecordCount), base + '/' + fileName);
    QCOMPARE(fileState(base + '/' + fileName), withFinishedRecord(Zero));
    QList<QByteArray> expected = wayTo(fileName) + made;
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    QCOMPARE(everythingUnder(base), expected);
    emptyDirectory(base);
}

// A user the password database does not know, without HOME: there is no
// place for the records, so they are kept for the run and nothing is made,
// least of all in the working directory.
void TestRecordsFile::noHomeAtAll()
{
    if (!runningAsRoot())
        QSKIP("only root can become a user the password database does not know");
    const int uid = unknownUserId();
    if (uid < 0)
        QSKIP("no free user id found");
    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QByteArray base = QFile::encodeName(dir.path());
    QVERIFY(::chmod(base.constData(), 0777) == 0);

    Child child([&] {
        if (::chdir(base.constData()) != 0 || !becomeUser(uid_t(uid)))
            return QByteArray("could not become the unknown user");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("HOME");
        RecordsStore store;
        store.setRecordsFileName(makeRecordsFileName(WindowsDirPath()));
        store.LoadRecords();
        recordResult(store, MinPuzzle, FinishedSize, FinishedCount);
        return encodeRecords(store.Records()) + savedState(store.hasUnsavedRecords());
    });
    QCOMPARE(child.finish().value_or("(the run did not end)"),
             withFinishedRecord(Zero) + "unsaved");
    QCOMPARE(everythingUnder(base), QList<QByteArray>());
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
        store.setRecordsFileName(makeRecordsFileName(WindowsDirPath()));
        store.LoadRecords();
        recordResult(store, MinPuzzle, FinishedSize, FinishedCount);
        return encodeRecords(store.Records()) + store.RecordsFileName();
    });
    const QByteArray output = child.finish().value_or("(the run did not end)");

    const QString fileName = dataHome + QStringLiteral("/Veltrane/VELTRANE.INI");
    QCOMPARE(output.left(RecordCount), withFinishedRecord(Zero));
    QCOMPARE(QFile::decodeName(output.mid(RecordCount)), fileName);
    QCOMPARE(everythingUnder(QFile::encodeName(dir.path())),
             fits ? wayTo(QFile::encodeName(QDir(dir.path()).relativeFilePath(fileName)))
                  : QList<QByteArray>());
    if (fits)
        QCOMPARE(fileState(fileName), withFinishedRecord(Zero));
}

// A copy killed between writing its temporary file and putting it in place
// leaves ".VELTRANE.INI.tmp-" and six random letters or digits, at most 18
// bytes long, beside the file it was replacing: beside the records file, or
// beside what the records file links to. The next start removes such files
// once their time stamp is a minute away from now, either way, and nothing
// else: a player's own copies stay, whatever their name and size.
void TestRecordsFile::leftoverTempFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Leftover>("kind");
    QTest::addColumn<Beside>("beside");
    QTest::addColumn<int>("age"); // seconds; negative is in the future
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("removed");

    const QString temp = QStringLiteral(".VELTRANE.INI.tmp-Ab3xYz");
    const auto file = Leftover::File;
    const auto here = Beside::RecordsFile;
    QTest::newRow("an hour old: removed") << temp << file << here << 3600 << 18 << true;
    QTest::newRow("a minute and a bit old: removed")
        << QStringLiteral(".VELTRANE.INI.tmp-qmZ0kR") << file << here << 75 << 2 << true;
    QTest::newRow("half a minute old: a save may still be at work")
        << temp << file << here << 30 << 18 << false;
    QTest::newRow("dated an hour ahead: removed") << temp << file << here << -3600 << 18 << true;
    QTest::newRow("dated half a minute ahead: kept, as one just written")
        << temp << file << here << -30 << 18 << false;
    QTest::newRow("empty: removed") << temp << file << here << 3600 << 0 << true;
    QTest::newRow("more than a save writes: not the game's")
        << temp << file << here << 3600 << 19 << false;
    QTest::newRow("five letters") << QStringLiteral(".VELTRANE.INI.tmp-AbqxY") << file << here
                                  << 3600 << 2 << false;
    QTest::newRow("seven letters")
        << QStringLiteral(".VELTRANE.INI.tmp-AbqxYzQ") << file << here << 3600 << 2 << false;
    QTest::newRow("not letters or digits")
        << QStringLiteral(".VELTRANE.INI.tmp-Ab-x_z") << file << here << 3600 << 2 << false;
    QTest::newRow("a player's VELTRANE.INI.Backup")
        << QStringLiteral("VELTRANE.INI.Backup") << file << here << 3600 << 18 << false;
    QTest::newRow("a player's VELTRANE.INI.MyCopy")
        << QStringLiteral("VELTRANE.INI.MyCopy") << file << here << 3600 << 18 << false;
    QTest::newRow("a player's VELTRANE.INI.Before")
        << QStringLiteral("VELTRANE.INI.Before") << file << here << 3600 << 18 << false;
    QTest::newRow("a player's VELTRANE.INI.Record")
        << QStringLiteral("VELTRANE.INI.Record") << file << here << 3600 << 18 << false;
    QTest::newRow("a player's VELTRANE.INI.backup")
        << QStringLiteral("VELTRANE.INI.backup") << file << here << 3600 << 2 << false;
    QTest::newRow("a name like an older version's temporary file")
        << QStringLiteral("VELTRANE.INI.AbqxYz") << file << here << 3600 << 2 << false;
    QTest::newRow("another file's temporary file")
        << QStringLiteral(".VELTRANE.OLD.tmp-Ab3xYz") << file << here << 3600 << 2 << false;
    QTest::newRow("a directory of that name")
        << temp << Leftover::Directory << here << 3600 << 0 << false;
    QTest::newRow("a link of that name") << temp << Leftover::Link << here << 3600 << 0 << false;
    QTest::newRow("beside a link's target, an hour old: removed")
        << temp << file << Beside::LinkTarget << 3600 << 18 << true;
    QTest::newRow("beside a link's target, a player's backup")
        << QStringLiteral("VELTRANE.INI.Backup") << file << Beside::LinkTarget << 3600 << 18
        << false;
}

void TestRecordsFile::leftoverTempFiles()
{
    QFETCH(QString, name);
    QFETCH(Leftover, kind);
    QFETCH(Beside, beside);
    QFETCH(int, age);
    QFETCH(int, size);
    QFETCH(bool, removed);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("VELTRANE.INI"));
    const QString victim = dir.filePath(QStringLiteral("VICTIM"));
    QString where = dir.path();
    if (beside == Beside::LinkTarget) {
        // The records in a folder of the player's choice, linked from the data directory.
        where = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkdir(where));
        handToPlayer(where);
        writeFile(where + QStringLiteral("/records.bin"), Some);
        handToPlayer(where + QStringLiteral("/records.bin"));
        QVERIFY(QFile::link(QStringLiteral("elsewhere/records.bin"), fileName));
    } else {
        writeFile(fileName, Some);
    }
    const QString leftover = where + QLatin1Char('/') + name;
    writeFile(victim, "precious");
    switch (kind) {
    case Leftover::File: writeFile(leftover, QByteArray(size, '\x01')); break;
    case Leftover::Directory: QVERIFY(QDir().mkdir(leftover)); break;
    case Leftover::Link: QVERIFY(QFile::link(victim, leftover)); break;
    }
    for (const QString &name : {fileName, victim, leftover})
        handToPlayer(name);
    ageBy(leftover, age);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(playOneRun(fileName, false).loaded, Some);
    QCOMPARE(entryNames(where).contains(name), !removed);
    QCOMPARE(fileState(fileName), Some);
    QCOMPARE(fileState(victim), QByteArray("precious"));
    QCOMPARE(QFileInfo(fileName).isSymLink(), beside == Beside::LinkTarget);
}

// Records another copy could not merge in time wait in ".VELTRANE.INI.pending-"
// files. A start merges them into its table, writes the merge to the file
// and removes them. Anything else of such a name is not the game's and
// stays: only a regular file with one link, the player's own, of exactly 18
// bytes, each score one a finish can give, is merged.
void TestRecordsFile::pendingFilesAtStart_data()
{
    QTest::addColumn<QByteArray>("records"); // "(missing)": no records file
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("pendingNames");
    QTest::addColumn<QList<QByteArray>>("pendingContents"); // "(directory)": a directory
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::addColumn<QStringList>("namesAfter"); // of the game's own files

    const QString first = QStringLiteral(".VELTRANE.INI.pending-Q1w2E3");
    const QString second = QStringLiteral(".VELTRANE.INI.pending-zz9Aa0");
    QByteArray better = Zero;
    better[RecordTable::index(MaxPuzzle, 4)] = 15; // beats Some's 3
    QByteArray otherBetter = Zero;
    otherBetter[RecordTable::index(MinPuzzle, 12)] = 20; // where Some has none
    QByteArray merged = Some;
    merged[RecordTable::index(MaxPuzzle, 4)] = 15;
    QByteArray bothMerged = merged;
    bothMerged[RecordTable::index(MinPuzzle, 12)] = 20;

    QTest::newRow("a better record: merged, written and removed")
        << Some << 0644 << QStringList{first} << QList<QByteArray>{better} << merged << merged
        << QStringList();
    QTest::newRow("two pending files: both merged")
        << Some << 0644 << QStringList{first, second} << QList<QByteArray>{better, otherBetter}
        << bothMerged << bothMerged << QStringList();
    QTest::newRow("nothing better: removed, the file unchanged")
        << Some << 0644 << QStringList{first} << QList<QByteArray>{Zero} << Some << Some
        << QStringList();
    QTest::newRow("no records file yet: made with the pending records")
        << QByteArray("(missing)") << 0 << QStringList{first} << QList<QByteArray>{better} << better
        << better << QStringList();
    QTest::newRow("a read-only records file: merged for the run, left waiting")
        << Some << 0444 << QStringList{first} << QList<QByteArray>{better} << better << Some
        << QStringList{first};
    QTest::newRow("17 bytes: not the game's, left alone")
        << Some << 0644 << QStringList{first} << QList<QByteArray>{better.left(17)} << Some << Some
        << QStringList{first};
    QTest::newRow("19 bytes: not the game's, left alone")
        << Some << 0644 << QStringList{first} << QList<QByteArray>{better + 'x'} << Some << Some
        << QStringList{first};
    QTest::newRow("a directory of that name: left alone")
        << Some << 0644 << QStringList{first} << QList<QByteArray>{"(directory)"} << Some << Some
        << QStringList{first};
    QTest::newRow("seven letters: not the game's, left alone")
        << Some << 0644 << QStringList{first + QLatin1Char('x')} << QList<QByteArray>{better}
        << Some << Some << QStringList{first + QLatin1Char('x')};

    // Only what a finish can give is merged: Max Knights 1 to N*N, Min
    // Knights N*N / 9 rounded up to N*N.
    const auto withScores = [](std::initializer_list<std::tuple<PuzzleKind, int, int>> scores) {
        QByteArray bytes = Zero;
        for (const auto &[puzzle, size, count] : scores)
            bytes[RecordTable::index(puzzle, size)] = char(count);
        return bytes;
    };
    const QByteArray bounds =
        withScores({{MaxPuzzle, 4, 16}, {MinPuzzle, 4, 2}, {MinPuzzle, 12, 16}});
    QByteArray boundsMerged = Some;
    boundsMerged[RecordTable::index(MaxPuzzle, 4)] = 16;
    boundsMerged[RecordTable::index(MinPuzzle, 4)] = 2;
    boundsMerged[RecordTable::index(MinPuzzle, 12)] = 16;
    QTest::newRow("the highest and lowest scores a finish gives: merged")
        << Some << 0644 << QStringList{first} << QList<QByteArray>{bounds} << boundsMerged
        << boundsMerged << QStringList();
    QTest::newRow("impossible scores (255 on 4x4, 1 knight on 6x6): never merged, left alone")
        << Some << 0644 << QStringList{first}
        << QList<QByteArray>{withScores({{MaxPuzzle, 4, 255}, {MinPuzzle, 6, 1}})} << Some << Some
        << QStringList{first};
    QTest::newRow("one square more than the board (17 on 4x4): left alone")
        << Some << 0644 << QStringList{first} << QList<QByteArray>{withScores({{MaxPuzzle, 4, 17}})}
        << Some << Some << QStringList{first};
    QTest::newRow("one knight fewer than can cover (15 on 12x12): left alone")
        << Some << 0644 << QStringList{first}
        << QList<QByteArray>{withScores({{MinPuzzle, 12, 15}})} << Some << Some
        << QStringList{first};
    QTest::newRow("a second link to a file of the player's: left alone, both kept")
        << Some << 0644 << QStringList{first} << QList<QByteArray>{"(hard link to MINE)"} << Some
        << Some << QStringList{first};
    QTest::newRow("a symbolic link to a file of the player's: never followed, left alone")
        << Some << 0644 << QStringList{first} << QList<QByteArray>{"(link to MINE)"} << Some << Some
        << QStringList{first};
    QTest::newRow("one the player may not read: left alone")
        << Some << 0644 << QStringList{first} << QList<QByteArray>{"(unreadable)"} << Some << Some
        << QStringList{first};
    QTest::newRow("another user's: left alone")
        << Some << 0644 << QStringList{first} << QList<QByteArray>{"(another user's)"} << Some
        << Some << QStringList{first};
}

void TestRecordsFile::pendingFilesAtStart()
{
    QFETCH(QByteArray, records);
    QFETCH(int, mode);
    QFETCH(QStringList, pendingNames);
    QFETCH(QList<QByteArray>, pendingContents);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("VELTRANE.INI"));
    if (records != "(missing)") {
        writeFile(fileName, records);
        handToPlayer(fileName);
        QVERIFY(::chmod(QFile::encodeName(fileName).constData(), mode_t(mode)) == 0);
    }
    // A file of the player's own with a better record, which links lead to.
    QByteArray better = Zero;
    better[RecordTable::index(MaxPuzzle, 4)] = 15;
    const QString mine = dir.filePath(QStringLiteral("MINE"));
    writeFile(mine, better);
    handToPlayer(mine);
    for (qsizetype i = 0; i < pendingNames.size(); ++i) {
        const QString pending = dir.filePath(pendingNames[i]);
        const QByteArray path = QFile::encodeName(pending);
        const QByteArray &content = pendingContents[i];
        if (content == "(directory)") {
            QVERIFY(QDir().mkdir(pending));
        } else if (content == "(link to MINE)") {
            QVERIFY(::symlink("MINE", path.constData()) == 0);
        } else if (content == "(hard link to MINE)") {
            QVERIFY(::link(QFile::encodeName(mine).constData(), path.constData()) == 0);
        } else if (content == "(unreadable)") {
            writeFile(pending, better);
            QVERIFY(::chmod(path.constData(), 0) == 0);
        } else if (content == "(another user's)") {
            if (!runningAsRoot())
                QSKIP("a file of another user's needs root to make: a test run by a normal user "
                      "has only its own uid");
            writeFile(pending, better);
            continue; // left to root
        } else {
            writeFile(pending, content);
        }
        handToPlayer(pending);
    }
    if (QTest::currentTestFailed())
        return;

    QTEST(playOneRun(fileName, false).loaded, "loaded");
    QTEST(fileState(fileName), "fileAfter");
    QTEST(gameFilesIn(dir.path()), "namesAfter");
    QCOMPARE(fileState(mine), better);
}

// A copy on a file system that cannot rename without replacing gives its
// pending file its name with link(), and removes its temporary name a moment
// later. In between the file has two links and is not merged; once the
// temporary name is gone, the next look merges it.
void TestRecordsFile::pendingFileNamedByALink()
{
    const QString dir = m_dir.filePath(QStringLiteral("named by a link"));
    QVERIFY(makeGameFolder(dir));
    const QString fileName = dir + QStringLiteral("/VELTRANE.INI");
    const QString temp = dir + QStringLiteral("/.VELTRANE.INI.tmp-Ab3xYz");
    const QString pending = dir + QStringLiteral("/.VELTRANE.INI.pending-Q1w2E3");
    writeFile(fileName, Some);
    QByteArray better = Some;
    better[RecordTable::index(MaxPuzzle, 4)] = 15;
    writeFile(temp, better);
    QVERIFY(::link(QFile::encodeName(temp).constData(), QFile::encodeName(pending).constData()) ==
            0);

    RecordsStore store;
    store.setRecordsFileName(QFile::encodeName(fileName));
    store.LoadRecords();
    tidyUpAfterTheStart(store);
    QCOMPARE(encodeRecords(store.Records()), Some);
    QVERIFY(QFileInfo::exists(pending));

    QVERIFY(QFile::remove(temp));
    store.rereadRecords();
    QCOMPARE(encodeRecords(store.Records()), better);
    QVERIFY(store.SaveRecords());
    QCOMPARE(fileState(fileName), better);
    QCOMPARE(entryNames(dir), QStringList{QStringLiteral("VELTRANE.INI")});
}

// A records file shorter than 18 bytes is rewritten as the original game
// does, but its bytes are kept first beside it, in VELTRANE.INI.damaged, or
// -2, -3 and on when earlier ones are there, with the file's own mode. An
// empty file holds nothing to keep; a read-only one is not rewritten.
void TestRecordsFile::damagedFileIsKeptBeside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("earlier");      // VELTRANE.INI.damaged and on, there already
    QTest::addColumn<bool>("throughLink"); // VELTRANE.INI links to elsewhere/records.bin
    QTest::addColumn<QString>("keptAs");   // empty: nothing kept
    QTest::addColumn<QByteArray>("fileAfter");

    const QByteArray short17 = Some.left(17);
    QTest::newRow("17 bytes: kept as VELTRANE.INI.damaged")
        << short17 << 0640 << 0 << false << QStringLiteral("VELTRANE.INI.damaged") << Zero;
    QTest::newRow("1 byte") << Some.left(1) << 0644 << 0 << false
                            << QStringLiteral("VELTRANE.INI.damaged") << Zero;
    QTest::newRow("an earlier one stays: kept as VELTRANE.INI.damaged-2")
        << short17 << 0644 << 1 << false << QStringLiteral("VELTRANE.INI.damaged-2") << Zero;
    QTest::newRow("two earlier ones stay: kept as VELTRANE.INI.damaged-3")
        << short17 << 0644 << 2 << false << QStringLiteral("VELTRANE.INI.damaged-3") << Zero;
    QTest::newRow("empty: nothing to keep")
        << QByteArray() << 0644 << 0 << false << QString() << Zero;
    QTest::newRow("read-only: neither rewritten nor copied")
        << short17 << 0444 << 0 << false << QString() << short17;
    QTest::newRow("through a link: kept beside the file it points at")
        << short17 << 0644 << 0 << true << QStringLiteral("records.bin.damaged") << Zero;
}

void TestRecordsFile::damagedFileIsKeptBeside()
{
    QFETCH(QByteArray, content);
    QFETCH(int, mode);
    QFETCH(int, earlier);
    QFETCH(bool, throughLink);
    QFETCH(QString, keptAs);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("VELTRANE.INI"));
    QString target = fileName;
    if (throughLink) {
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkdir(elsewhere));
        handToPlayer(elsewhere);
        target = elsewhere + QStringLiteral("/records.bin");
        QVERIFY(QFile::link(QStringLiteral("elsewhere/records.bin"), fileName));
        handToPlayer(fileName);
    }
    writeFile(target, content);
    handToPlayer(target);
    QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
    QStringList before;
    for (int copy = 1; copy <= earlier; ++copy) {
        const QString name = QStringLiteral("VELTRANE.INI.damaged") +
                             (copy > 1 ? QStringLiteral("-%1").arg(copy) : QString());
        writeFile(dir.filePath(name), "earlier");
        handToPlayer(dir.filePath(name));
        before << name;
    }
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(playOneRun(fileName, false).loaded, Zero);
    QTEST(fileState(fileName), "fileAfter");
    for (const QString &name : before)
        QCOMPARE(fileState(dir.filePath(name)), QByteArray("earlier"));
    const QString folder = QFileInfo(target).path();
    QStringList expected = QDir(folder).entryList({QStringLiteral("*.damaged*")});
    if (!keptAs.isEmpty()) {
        const QString kept = folder + QLatin1Char('/') + keptAs;
        QCOMPARE(fileState(kept), content);
        QCOMPARE(int(QFileInfo(kept).permissions() & 0x7777),
                 int(QFileInfo(target).permissions() & 0x7777));
        QVERIFY(expected.removeOne(keptAs));
    }
    for (const QString &name : before)
        expected.removeOne(name);
    QCOMPARE(expected, QStringList()); // nothing else kept
    // The file is whole now: the next new record keeps nothing more.
    playOneRun(fileName, true);
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.damaged*")}).size(),
             qsizetype(before.size() + !keptAs.isEmpty()));
}

// The folders the game makes, the records folder and those above it, only
// the player may enter (0700), as the XDG base directory rules ask, whatever
// the umask; a folder that was there keeps its mode.
void TestRecordsFile::foldersTheGameMakes_data()
{
    QTest::addColumn<int>("existing"); // how many of data, data/home, data/home/Veltrane are there
    QTest::addColumn<int>("umask");
    QTest::addColumn<QList<int>>("modes"); // of the three afterwards

    QTest::newRow("nothing there: each made 0700") << 0 << 022 << QList<int>{0700, 0700, 0700};
    QTest::newRow("umask 0: each made 0700") << 0 << 0 << QList<int>{0700, 0700, 0700};
    QTest::newRow("the data home there: it keeps its 0755, the records folder 0700")
        << 2 << 022 << QList<int>{0755, 0755, 0700};
    QTest::newRow("a records folder of 0755 there: it keeps its mode")
        << 3 << 022 << QList<int>{0755, 0755, 0755};
}

void TestRecordsFile::foldersTheGameMakes()
{
    QFETCH(int, existing);
    QFETCH(int, umask);
    QFETCH(QList<int>, modes);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QStringList folders = {dir.filePath(QStringLiteral("data")),
                                 dir.filePath(QStringLiteral("data/home")),
                                 dir.filePath(QStringLiteral("data/home/Veltrane"))};
    for (int i = 0; i < existing; ++i) {
        QVERIFY(::mkdir(QFile::encodeName(folders[i]).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(folders[i]).constData(), 0755) == 0);
        handToPlayer(folders[i]);
    }
    Child child([&] {
        if (!becomePlayer())
            return QByteArray("could not become the player");
        ::umask(mode_t(umask));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folders[1]));
        RecordsStore store;
        store.setRecordsFileName(makeRecordsFileName(WindowsDirPath()));
        store.LoadRecords();
        return QByteArray(savedState(store.hasUnsavedRecords()));
    });
    QCOMPARE(child.finish().value_or("(the run did not end)"), QByteArray("saved"));
    for (int i = 0; i < folders.size(); ++i) {
        struct stat info;
        QVERIFY(::stat(QFile::encodeName(folders[i]).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 07777), modes[i]);
    }
}

namespace {

// A folder, made as the player's, whose records file name (the folder, '/'
// and VELTRANE.INI) is exactly length bytes: folders of at most 200
// characters, each made relative to the one above it.
QByteArray deepFolder(const QByteArray &base, int length)
{
    const int wanted = length - int(sizeof "/VELTRANE.INI" - 1);
    QByteArray path = base;
    int fd = ::open(base.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    while (fd >= 0 && path.size() < wanted) {
        const int rest = wanted - int(path.size()) - 1;
        // Never leave a remainder too short for a name of its own.
        const int part = rest <= 200 ? rest : std::min(200, rest - 2);
        const QByteArray name(part, 'd');
        if (::mkdirat(fd, name.constData(), 0700) != 0 ||
            (runningAsRoot() && ::fchownat(fd, name.constData(), PlayerId, PlayerId, 0) != 0))
            break;
        const int next = ::openat(fd, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
        path += '/' + name;
    }
    if (fd >= 0)
        ::close(fd);
    return path.size() == wanted ? path : QByteArray();
}

// Removes a folder and all in it through descriptors, however deep: QDir
// works by paths, which at that depth the system no longer takes.
void removeDeepTree(int parent, const QByteArray &name)
{
    const int fd =
        ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (DIR *listing = fd < 0 ? nullptr : ::fdopendir(fd)) {
        QList<QByteArray> names;
        while (const dirent *entry = ::readdir(listing))
            names << entry->d_name;
        for (const QByteArray &inside : names) {
            struct stat info;
            if (inside == "." || inside == ".." ||
                ::fstatat(::dirfd(listing), inside.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISDIR(info.st_mode))
                removeDeepTree(::dirfd(listing), inside);
            else
                ::unlinkat(::dirfd(listing), inside.constData(), 0);
        }
        ::closedir(listing);
    } else if (fd >= 0) {
        ::close(fd);
    }
    ::unlinkat(parent, name.constData(), AT_REMOVEDIR);
}

// The bytes of a name in a folder, or "(missing)"; and the names there.
QByteArray stateAt(const QByteArray &folder, const QByteArray &name)
{
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fd = dir < 0 ? -1 : ::openat(dir, name.constData(), O_RDONLY | O_CLOEXEC);
    QByteArray bytes = fd < 0 ? QByteArray("(missing)") : QByteArray();
    char buffer[64];
    ssize_t n;
    while (fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    for (const int open : {fd, dir})
        if (open >= 0)
            ::close(open);
    return bytes;
}

} // namespace

// A records file whose own name the system takes whole is read, replaced and
// kept safe however long its path: the names beside it (the temporary file,
// a pending file, the lock file, a damaged file's copy) are longer than the
// system takes as a path, and are reached through the folder alone.
void TestRecordsFile::longestNames_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<QByteArray>("content"); // "(missing)": no file yet
    QTest::addColumn<bool>("otherCopyHoldsTheLock");
    QTest::addColumn<bool>("leftover"); // a killed copy's temporary file beside it

    QTest::newRow("4,090 bytes, no file yet")
        << 4090 << 0700 << QByteArray("(missing)") << false << false;
    QTest::newRow("4,090 bytes, a file there") << 4090 << 0700 << Some << false << false;
    QTest::newRow("4,095 bytes, the longest name there is")
        << 4095 << 0700 << Some << false << false;
    QTest::newRow("4,090 bytes, a folder others may read: the lock file")
        << 4090 << 0755 << Some << false << false;
    QTest::newRow("4,090 bytes, another copy holds the lock: a pending file, merged at the exit")
        << 4090 << 0700 << Some << true << false;
    QTest::newRow("4,090 bytes, 17 bytes: kept beside before the rewrite")
        << 4090 << 0700 << Some.left(17) << false << false;
    QTest::newRow("4,090 bytes, a killed copy's temporary file: removed")
        << 4090 << 0700 << Some << false << true;
}

void TestRecordsFile::longestNames()
{
    QFETCH(int, length);
    QFETCH(int, folderMode);
    QFETCH(QByteArray, content);
    QFETCH(bool, otherCopyHoldsTheLock);
    QFETCH(bool, leftover);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const struct RemoveDeepTree
    {
        QByteArray base;
        ~RemoveDeepTree()
        {
            for (const QString &name : entryNames(QFile::decodeName(base)))
                removeDeepTree(AT_FDCWD, base + '/' + QFile::encodeName(name));
        }
    } removeAfterwards{QFile::encodeName(dir.path())};
    const QByteArray folder = deepFolder(QFile::encodeName(dir.path()), length);
    QVERIFY(!folder.isEmpty());
    QVERIFY(::chmod(folder.constData(), mode_t(folderMode)) == 0);
    const QByteArray fileName = folder + "/VELTRANE.INI";
    QCOMPARE(fileName.size(), qsizetype(length));
    const auto put = [&](const QByteArray &name, const QByteArray &bytes, int age) {
        const int at = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int fd =
            ::openat(at, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size());
        ::close(fd);
        if (runningAsRoot())
            QVERIFY(::fchownat(at, name.constData(), PlayerId, PlayerId, 0) == 0);
        timespec then;
        ::clock_gettime(CLOCK_REALTIME, &then);
        then.tv_sec -= age;
        const timespec times[2] = {then, then};
        QVERIFY(::utimensat(at, name.constData(), times, 0) == 0);
        ::close(at);
    };
    if (content != "(missing)")
        put("VELTRANE.INI", content, 3600);
    if (leftover)
        put(".VELTRANE.INI.tmp-Ab3xYz", Zero, 3600);
    if (QTest::currentTestFailed())
        return;
    const QByteArray loaded = content.size() == RecordCount ? content : Zero;

    Child child([&] {
        RecordsStore store;
        if (!startAsPlayer(store, QFile::decodeName(fileName)))
            return QByteArray("could not become the player");
        RecordsLock otherCopy(folder);
        if (otherCopyHoldsTheLock && otherCopy.tryLock() != RecordsLock::Held)
            return QByteArray("the other copy has no lock");
        recordResult(store, MinPuzzle, FinishedSize, FinishedCount);
        const auto pending =
            QDir(QFile::decodeName(folder))
                .entryList({QStringLiteral(".VELTRANE.INI.pending-*")}, QDir::Files | QDir::Hidden);
        QByteArray seen = savedState(store.hasUnsavedRecords()) + QByteArray(" ") +
                          stateAt(folder, "VELTRANE.INI").toHex() + ' ' +
                          QByteArray::number(pending.size());
        otherCopy.unlock();
        store.saveUnsavedRecords();
        return seen;
    });
    const QByteArray record = withFinishedRecord(loaded);
    QCOMPARE(child.finish().value_or("(the run did not end)"),
             "saved " + (otherCopyHoldsTheLock ? loaded : record).toHex() +
                 (otherCopyHoldsTheLock ? " 1" : " 0"));
    QCOMPARE(stateAt(folder, "VELTRANE.INI"), record);
    QStringList names = entryNames(QFile::decodeName(folder));
    if (content != "(missing)" && content.size() < RecordCount) {
        QCOMPARE(stateAt(folder, "VELTRANE.INI.damaged"), content);
        QVERIFY(names.removeOne(QStringLiteral("VELTRANE.INI.damaged")));
    }
    QCOMPARE(names, QStringList{QStringLiteral("VELTRANE.INI")});
}

// A new records file gets what any new file gets, 0666 less the umask; a
// saved one keeps its mode; a FIFO or socket at the name (made 0755 here)
// is replaced by a file of a new file's mode, not its own.
void TestRecordsFile::modeOfTheSavedFile_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("expected");

    QTest::newRow("new file, umask 022") << Fixture::Missing << 0 << 022 << 0644;
    QTest::newRow("new file, umask 077") << Fixture::Missing << 0 << 077 << 0600;
    QTest::newRow("a 0640 file keeps its mode") << Fixture::File << 0640 << 022 << 0640;
    QTest::newRow("a 0606 file keeps its mode, whatever the umask")
        << Fixture::File << 0606 << 077 << 0606;
    QTest::newRow("a socket: a new file's mode") << Fixture::Socket << 0755 << 022 << 0644;
    QTest::newRow("a FIFO: a new file's mode") << Fixture::Fifo << 0755 << 022 << 0644;
}

void TestRecordsFile::modeOfTheSavedFile()
{
    QFETCH(Fixture, fixture);
    QFETCH(int, mode);
    QFETCH(int, umask);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QByteArray fileName = QFile::encodeName(dir.filePath(QStringLiteral("VELTRANE.INI")));
    switch (fixture) {
    case Fixture::File: writeFile(QFile::decodeName(fileName), Some); break;
    case Fixture::Socket: QVERIFY(::mknod(fileName.constData(), S_IFSOCK, 0) == 0); break;
    case Fixture::Fifo: QVERIFY(::mkfifo(fileName.constData(), 0) == 0); break;
    default: break;
    }
    if (fixture != Fixture::Missing) {
        QVERIFY(::chmod(fileName.constData(), mode_t(mode)) == 0);
        handToPlayer(fileName);
    }

    Child child([&] {
        if (!becomePlayer())
            return QByteArray("could not become the player");
        ::umask(mode_t(umask));
        RecordsStore store;
        store.setRecordsFileName(fileName);
        store.LoadRecords();
        recordResult(store, MinPuzzle, FinishedSize, FinishedCount);
        return QByteArray(savedState(store.hasUnsavedRecords()));
    });
    QCOMPARE(child.finish().value_or("(the run did not end)"), QByteArray("saved"));
    struct stat info;
    QVERIFY(::lstat(fileName.constData(), &info) == 0);
    QVERIFY(S_ISREG(info.st_mode));
    QTEST(int(info.st_mode & 07777), "expected");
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
    QTEST(int(veltrane::betterRecord(puzzle, std::uint8_t(a), std::uint8_t(b))), "better");
}

// Two copies start from the same file; each saves a record of its own, one
// of them also a record the other had already beaten.
void TestRecordsFile::saveKeepsWhatAnotherCopySaved()
{
    const QByteArray fileName = QFile::encodeName(m_dir.filePath(QStringLiteral("two copies")));
    RecordsStore first;
    RecordsStore second;
    first.setRecordsFileName(fileName);
    second.setRecordsFileName(fileName);
    first.LoadRecords();
    second.LoadRecords();

    recordResult(second, MaxPuzzle, 8, 50);
    recordResult(second, MinPuzzle, 8, 14);
    recordResult(first, MaxPuzzle, 8, 40);
    recordResult(first, MinPuzzle, 5, 7);

    RecordTable expected;
    expected.at(MaxPuzzle, 8) = 50;
    expected.at(MinPuzzle, 8) = 14;
    expected.at(MinPuzzle, 5) = 7;
    QCOMPARE(fileState(fileName), encodeRecords(expected));
    QVERIFY(first.Records() == expected); // the saving copy takes the merged table in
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
    TestRecordsFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordsfile.moc"
