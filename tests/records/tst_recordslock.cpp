// The records lock: whatever lies at a lock file's name, a copy of the game
// holding the lock, one killed while holding it, and the save at exit.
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
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace veltrane;
using namespace records_test;

enum class LockFixture {
    Nothing,
    EmptyFile,          // a copy killed between creating its lock and anything else
    OwnerOfAKilledCopy, // what an older version wrote: process id, name, host
    Unparseable,
    Oversized,
    Unopenable, // another user's, without permissions
    Fifo,
    Socket,
    Device, // /dev/zero's own device numbers
    LinkToDevZero,
    LinkToFifo,
    DanglingLink,
    LinkToFile,
    LinkToDirectory,
    EmptyDirectory,
    FullDirectory
};
Q_DECLARE_METATYPE(LockFixture)

namespace {

// What lies at the name itself, links not followed.
QByteArray lockState(const QString &name)
{
    struct stat info;
    if (::lstat(QFile::encodeName(name).constData(), &info) != 0)
        return "(missing)";
    if (S_ISDIR(info.st_mode))
        return "(directory)";
    if (S_ISLNK(info.st_mode))
        return "(link)";
    return S_ISREG(info.st_mode) ? "(file)" : "(special)";
}

// What a fixture looks like to lockState().
QByteArray fixtureState(LockFixture fixture)
{
    switch (fixture) {
    case LockFixture::Nothing: return "(missing)";
    case LockFixture::EmptyFile:
    case LockFixture::OwnerOfAKilledCopy:
    case LockFixture::Unparseable:
    case LockFixture::Oversized:
    case LockFixture::Unopenable: return "(file)";
    case LockFixture::Fifo:
    case LockFixture::Socket:
    case LockFixture::Device: return "(special)";
    case LockFixture::LinkToDevZero:
    case LockFixture::LinkToFifo:
    case LockFixture::DanglingLink:
    case LockFixture::LinkToFile:
    case LockFixture::LinkToDirectory: return "(link)";
    case LockFixture::EmptyDirectory:
    case LockFixture::FullDirectory: return "(directory)";
    }
    return {};
}

// Puts the row's fixture at the lock's name, with the files that links point
// at beside it. Everything is the player's, except the unopenable file.
void makeLockFixture(const PlayerDir &dir, const QString &lock, LockFixture fixture)
{
    const QByteArray path = QFile::encodeName(lock);
    const QString fifo = dir.filePath(QStringLiteral("VELTRANE.FIFO"));
    const QString victim = dir.filePath(QStringLiteral("VICTIM"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0);
    writeFile(victim, "precious");
    for (const QString &name : {fifo, victim})
        handToPlayer(name);

    switch (fixture) {
    case LockFixture::Nothing: return;
    case LockFixture::EmptyFile: writeFile(lock, {}); break;
    case LockFixture::OwnerOfAKilledCopy: writeFile(lock, "4194000\nVeltrane\nlocalhost\n"); break;
    case LockFixture::Unparseable: writeFile(lock, "\xff\xfe not a lock \x01\n\n\n"); break;
    case LockFixture::Oversized: writeFile(lock, QByteArray(1 << 20, '7')); break;
    case LockFixture::Unopenable:
        writeFile(lock, "4242\n");
        QVERIFY(::chmod(path.constData(), 0) == 0);
        return; // as root, left to root
    case LockFixture::Fifo: QVERIFY(::mkfifo(path.constData(), 0644) == 0); break;
    case LockFixture::Socket: QVERIFY(::mknod(path.constData(), S_IFSOCK | 0644, 0) == 0); break;
    case LockFixture::Device: break; // made by the test, which may have to skip
    case LockFixture::LinkToDevZero: QVERIFY(::symlink("/dev/zero", path.constData()) == 0); break;
    case LockFixture::LinkToFifo: QVERIFY(::symlink("VELTRANE.FIFO", path.constData()) == 0); break;
    case LockFixture::DanglingLink:
        QVERIFY(::symlink("VELTRANE.OLD", path.constData()) == 0);
        break;
    case LockFixture::LinkToFile: QVERIFY(::symlink("VICTIM", path.constData()) == 0); break;
    case LockFixture::LinkToDirectory: QVERIFY(::symlink("/", path.constData()) == 0); break;
    case LockFixture::EmptyDirectory: QVERIFY(QDir().mkdir(lock)); break;
    case LockFixture::FullDirectory:
        QVERIFY(QDir().mkdir(lock));
        writeFile(lock + QStringLiteral("/inside"), "kept");
        break;
    }
    handToPlayer(lock);
}

// Another user of the machine at work in and around the player's records
// folder, in a child: round after round it opens every name it can (the
// home, the folder, whatever the folder lists and the names the game uses),
// holds each with flock() for as long as it runs, and reads every file it
// can. It opens ready after its first round and stops once stop opens.
// Reports what it held: "the home", "the folder", the names of files, "a
// temporary file", "a pending file".
QByteArray strangerAtWork(const QByteArray &home, const QByteArray &folder, StartGate &ready,
                          StartGate &stop)
{
    if (!becomeUser(StrangerId))
        return "could not become the other user";
    std::set<std::pair<dev_t, ino_t>> held;
    std::set<QByteArray> heldNames;
    qint64 bytesRead = 0;
    const auto holdAndRead = [&](const QByteArray &path, const QByteArray &label) {
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        struct stat info;
        if (fd < 0)
            return;
        if (::fstat(fd, &info) != 0 || held.count({info.st_dev, info.st_ino}) != 0 ||
            ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return;
        }
        held.insert({info.st_dev, info.st_ino}); // and kept open, so it stays locked
        heldNames.insert(label);
        char buffer[512];
        ssize_t n;
        while (S_ISREG(info.st_mode) && (n = ::read(fd, buffer, sizeof buffer)) > 0)
            bytesRead += n;
    };
    for (bool first = true; !stop.isOpen(); first = false) {
        holdAndRead(home, "the home");
        holdAndRead(folder, "the folder");
        QList<QByteArray> names = {"VELTRANE.INI", ".VELTRANE.INI.lock", "VELTRANE.INI.lock"};
        if (DIR *listing = ::opendir(folder.constData())) {
            while (const dirent *entry = ::readdir(listing))
                names << entry->d_name;
            ::closedir(listing);
        }
        for (const QByteArray &name : names) {
            if (name == "." || name == "..")
                continue;
            const QByteArray label = name.startsWith(".VELTRANE.INI.pending-") ? "a pending file"
                                     : name.startsWith(".VELTRANE.INI.tmp-")   ? "a temporary file"
                                                                               : name;
            holdAndRead(folder + '/' + name, label);
        }
        if (first)
            ready.open();
    }
    const QList<QByteArray> labels(heldNames.begin(), heldNames.end());
    return labels.join(", ") + "; read " + QByteArray::number(bytesRead) + " bytes";
}

} // namespace

class TestRecordsLock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void whateverLiesAtALockName_data();
    void whateverLiesAtALockName();
    void saveWithoutATurnWaitsInAPendingFile();
    void lockOfAKilledGameIsFreeAtOnce_data();
    void lockOfAKilledGameIsFreeAtOnce();
    void unsavedRecordIsSavedAtExit_data();
    void unsavedRecordIsSavedAtExit();
    void lockOnlyThePlayerCanOpen_data();
    void lockOnlyThePlayerCanOpen();
    void anotherUserHoldsEveryLockItCan_data();
    void anotherUserHoldsEveryLockItCan();

private:
    QTemporaryDir m_dir;
};

void TestRecordsLock::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Nothing at a lock's name may hang a save, spin or fill memory, nor keep the
// record from disk. What lies at "VELTRANE.INI.lock", where an older version
// kept its lock, is the player's and stays as it was. At ".VELTRANE.INI.lock",
// the lock's own name, what can be removed is, links removed, never followed;
// a directory with contents stays, and the record waits in a pending file
// instead of the file.
void TestRecordsLock::whateverLiesAtALockName_data()
{
    QTest::addColumn<LockFixture>("fixture");
    QTest::addColumn<QString>("lockName");
    QTest::addColumn<QByteArray>("lockAfter");
    QTest::addColumn<bool>("inTheFile"); // else in a pending file

    const std::pair<const char *, LockFixture> fixtures[] = {
        {"nothing", LockFixture::Nothing},
        {"empty file of a copy killed at once", LockFixture::EmptyFile},
        {"owner written by a copy since killed", LockFixture::OwnerOfAKilledCopy},
        {"unparseable file", LockFixture::Unparseable},
        {"oversized file (1 MiB)", LockFixture::Oversized},
        {"file the player may not open", LockFixture::Unopenable},
        {"FIFO", LockFixture::Fifo},
        {"socket", LockFixture::Socket},
        {"device", LockFixture::Device},
        {"link to /dev/zero", LockFixture::LinkToDevZero},
        {"link to a FIFO", LockFixture::LinkToFifo},
        {"dangling link", LockFixture::DanglingLink},
        {"link to a file", LockFixture::LinkToFile},
        {"link to a directory", LockFixture::LinkToDirectory},
        {"empty directory", LockFixture::EmptyDirectory},
        {"directory with contents", LockFixture::FullDirectory}};
    for (const auto &[name, fixture] : fixtures) {
        QTest::addRow("VELTRANE.INI.lock, %s: left as it is", name)
            << fixture << QStringLiteral("VELTRANE.INI.lock") << fixtureState(fixture) << true;
    }
    for (const auto &[name, fixture] : fixtures) {
        const bool full = fixture == LockFixture::FullDirectory;
        QTest::addRow(".VELTRANE.INI.lock, %s: %s", name,
                      full ? "stays, the record waits in a pending file" : "removed")
            << fixture << QStringLiteral(".VELTRANE.INI.lock")
            << QByteArray(full ? "(directory)" : "(missing)") << !full;
    }
}

void TestRecordsLock::whateverLiesAtALockName()
{
    QFETCH(LockFixture, fixture);
    QFETCH(QString, lockName);
    QFETCH(bool, inTheFile);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("VELTRANE.INI"));
    const QString lock = dir.filePath(lockName);
    writeFile(fileName, Some);
    handToPlayer(fileName);
    if (fixture == LockFixture::Device &&
        ::mknod(QFile::encodeName(lock).constData(), S_IFCHR | 0666, makedev(1, 5)) != 0)
        QSKIP(qPrintable(QStringLiteral("no device node can be made here (%1); the link to "
                                        "/dev/zero still covers a device")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    makeLockFixture(dir, lock, fixture);
    if (QTest::currentTestFailed())
        return;

    CopyConditions conditions;
    conditions.asPlayer = true;
    const auto copy = startCopy(QFile::encodeName(fileName),
                                {MinPuzzle, FinishedSize, FinishedCount}, conditions);
    const QByteArray output = copy->finish().value_or("(the run did not end)");
    QCOMPARE(reportedRecords(output, "loaded").value_or(RecordTable{}), *decodeRecords(Some));
    QVERIFY2(output.contains(" saved\n"), output.constData());

    const QByteArray record = withFinishedRecord(Some);
    QCOMPARE(fileState(fileName), inTheFile ? record : Some);
    const QStringList gameFiles = gameFilesIn(dir.path()).filter(QStringLiteral("pending"));
    QCOMPARE(gameFiles.size(), inTheFile ? 0 : 1);
    if (!inTheFile)
        QCOMPARE(fileState(dir.filePath(gameFiles.at(0))), record);
    QTEST(lockState(lock), "lockAfter");
    QCOMPARE(fileState(dir.filePath(QStringLiteral("VICTIM"))), QByteArray("precious"));
    QCOMPARE(lockState(dir.filePath(QStringLiteral("VELTRANE.FIFO"))), QByteArray("(special)"));
    if (fixture == LockFixture::FullDirectory)
        QCOMPARE(fileState(lock + QStringLiteral("/inside")), QByteArray("kept"));
}

// While another copy holds the lock, a save gives up within a moment and
// leaves the file as it is; the record waits in a pending file, on disk at
// once. Once the other copy lets go, the event loop's next try merges it
// into the file, with what that copy saved, and removes the pending file.
void TestRecordsLock::saveWithoutATurnWaitsInAPendingFile()
{
    const QString fileName = m_dir.filePath(QStringLiteral("locked/VELTRANE.INI"));
    QVERIFY(makeGameFolder(QFileInfo(fileName).path()));
    RecordsStore store;
    store.setRecordsFileName(QFile::encodeName(fileName));
    store.LoadRecords();

    RecordsLock otherCopy(QFile::encodeName(QFileInfo(fileName).path()));
    QCOMPARE(otherCopy.tryLock(), RecordsLock::Held);
    RecordTable theirs;
    theirs.at(MaxPuzzle, 7) = 40;
    writeFile(fileName, encodeRecords(theirs));

    QVERIFY(store.storeRecord(MaxPuzzle, 6, 30));
    RecordTable before;
    before.at(MaxPuzzle, 6) = 30;
    QVERIFY(!store.hasUnsavedRecords());
    QVERIFY(store.Records() == before);
    QCOMPARE(fileState(fileName), encodeRecords(theirs));
    QStringList pending = gameFilesIn(QFileInfo(fileName).path());
    pending.removeAll(QStringLiteral(".VELTRANE.INI.lock")); // the other copy's
    QCOMPARE(pending.size(), 1);
    QVERIFY(pending.at(0).startsWith(QStringLiteral(".VELTRANE.INI.pending-")));
    QCOMPARE(fileState(QFileInfo(fileName).dir().filePath(pending.at(0))), encodeRecords(before));

    otherCopy.unlock();
    QTRY_VERIFY_WITH_TIMEOUT(gameFilesIn(QFileInfo(fileName).path()).isEmpty(), 60000);
    RecordTable merged = before;
    merged.at(MaxPuzzle, 7) = 40;
    QVERIFY(store.Records() == merged);
    QCOMPARE(fileState(fileName), encodeRecords(merged));
    QCOMPARE(entryNames(QFileInfo(fileName).path()), QStringList{QStringLiteral("VELTRANE.INI")});
}

// The kernel lets go of a killed copy's lock: the next save takes it at once,
// and the next start, once its window is out, removes the file it left.
void TestRecordsLock::lockOfAKilledGameIsFreeAtOnce_data()
{
    QTest::addColumn<bool>("startFirst");

    QTest::newRow("the next save") << false;
    QTest::newRow("a start, then a save") << true;
}

void TestRecordsLock::lockOfAKilledGameIsFreeAtOnce()
{
    QFETCH(bool, startFirst);

    const QString fileName = m_dir.filePath(QStringLiteral("left locked, %1/VELTRANE.INI")
                                                .arg(QString::fromLatin1(QTest::currentDataTag())));
    const QByteArray directory = QFile::encodeName(QFileInfo(fileName).path());
    QVERIFY(QDir().mkpath(QFileInfo(fileName).path()));
    // The parent's wait on the gate ends once the child has tried the lock
    // and closed its copy of the gate's write end.
    StartGate tried;
    Child killed([&] {
        RecordsLock lock(directory);
        lock.tryLock();
        tried.open();
        ::pause();
        return QByteArray();
    });
    tried.wait();
    QCOMPARE(RecordsLock(directory).tryLock(), RecordsLock::Busy);
    killed.kill();
    QCOMPARE(entryNames(QFileInfo(fileName).path()),
             QStringList{QStringLiteral(".VELTRANE.INI.lock")});

    if (startFirst) {
        RecordsStore start;
        start.setRecordsFileName(QFile::encodeName(fileName));
        start.LoadRecords();
        tidyUpAfterTheStart(start);
        QCOMPARE(entryNames(QFileInfo(fileName).path()),
                 QStringList{QStringLiteral("VELTRANE.INI")});
    }
    RecordsStore store;
    store.setRecordsFileName(QFile::encodeName(fileName));
    QVERIFY(store.storeRecord(MinPuzzle, 4, 4));
    QCOMPARE(fileState(fileName), encodeRecords(store.Records()));
    QCOMPARE(entryNames(QFileInfo(fileName).path()), QStringList{QStringLiteral("VELTRANE.INI")});
}

// A record whose save met another copy's lock waits in a pending file. If
// that copy has let go by the exit, the exit merges it into the file;
// otherwise it stays pending, and the next start merges it. With nothing
// unsaved, quitting writes nothing.
void TestRecordsLock::unsavedRecordIsSavedAtExit_data()
{
    QTest::addColumn<bool>("finishPuzzle");
    QTest::addColumn<bool>("otherCopyLetsGo");
    QTest::addColumn<QByteArray>("fileAtExit");
    QTest::addColumn<bool>("pendingAtExit");
    QTest::addColumn<QByteArray>("fileAtNextStart");

    const QByteArray saved = withFinishedRecord(Some);
    const QByteArray untouched = Some + "tail";
    QTest::newRow("the other copy lets go before the exit: merged at the exit")
        << true << true << saved << false << saved;
    QTest::newRow("the other copy still holds the lock at the exit: merged at the next start")
        << true << false << untouched << true << saved;
    QTest::newRow("nothing unsaved: the exit writes nothing")
        << false << false << untouched << false << untouched;
}

void TestRecordsLock::unsavedRecordIsSavedAtExit()
{
    QFETCH(bool, finishPuzzle);
    QFETCH(bool, otherCopyLetsGo);
    QFETCH(bool, pendingAtExit);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("VELTRANE.INI"));
    writeFile(fileName, Some + "tail"); // a save cuts it to 18 bytes
    handToPlayer(fileName);

    Child child([&] {
        RecordsStore store;
        if (!startAsPlayer(store, fileName))
            return QByteArray("could not become the player");
        auto otherCopy = std::make_unique<RecordsLock>(QFile::encodeName(dir.path()));
        if (otherCopy->tryLock() != RecordsLock::Held)
            return QByteArray("the other copy has no lock");
        if (finishPuzzle)
            recordResult(store, MinPuzzle, FinishedSize, FinishedCount);
        if (otherCopyLetsGo)
            otherCopy.reset();
        // Quit as the game does when its window closes: from the event loop.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        return QByteArray(savedState(store.hasUnsavedRecords()));
    });
    QCOMPARE(child.finish().value_or("(the run did not end)"), QByteArray("saved"));
    QTEST(fileState(fileName), "fileAtExit");
    QCOMPARE(gameFilesIn(dir.path()).size(), pendingAtExit ? 1 : 0);

    playOneRun(fileName, false); // the player's next start
    QTEST(fileState(fileName), "fileAtNextStart");
    QCOMPARE(gameFilesIn(dir.path()), QStringList());
}

// Where others may open the records folder, the lock is a file of mode 0600
// that only the player can open, whatever the umask; one that others could
// open (an older version made its lock 0644) is replaced. Where no one else
// may open the folder, the folder itself is the lock and no file is made.
void TestRecordsLock::lockOnlyThePlayerCanOpen_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("umask");
    QTest::addColumn<bool>("olderLockFile"); // a 0644 one there already
    QTest::addColumn<bool>("lockFile");

    QTest::newRow("a folder only the player may open (0700): a lock file of 0600")
        << 0700 << 022 << false << true;
    QTest::newRow("searchable, but only the player may list it (0711): a lock file of 0600")
        << 0711 << 022 << false << true;
    QTest::newRow("a folder others may read (0755): a lock file of 0600")
        << 0755 << 022 << false << true;
    QTest::newRow("a folder its group may read (0750): a lock file of 0600")
        << 0750 << 022 << false << true;
    QTest::newRow("umask 0277: the lock file still 0600") << 0755 << 0277 << false << true;
    QTest::newRow("an older version's 0644 lock file: replaced by one of 0600")
        << 0755 << 022 << true << true;
}

void TestRecordsLock::lockOnlyThePlayerCanOpen()
{
    QFETCH(int, folderMode);
    QFETCH(int, umask);
    QFETCH(bool, olderLockFile);
    QFETCH(bool, lockFile);

    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).left(40));
    QVERIFY(makeGameFolder(folder));
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
    const QByteArray lockName = QFile::encodeName(folder + QStringLiteral("/.VELTRANE.INI.lock"));
    int older = -1; // kept open, to tell whether its file went
    if (olderLockFile) {
        writeFile(QFile::decodeName(lockName), {});
        QVERIFY(::chmod(lockName.constData(), 0644) == 0);
        older = ::open(lockName.constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(older >= 0);
    }
    const mode_t previousUmask = ::umask(mode_t(umask));
    RecordsLock lock(QFile::encodeName(folder));
    const RecordsLock::State state = lock.tryLock();
    ::umask(previousUmask);
    QCOMPARE(state, RecordsLock::Held);

    struct stat info;
    QCOMPARE(::lstat(lockName.constData(), &info) == 0, lockFile);
    if (lockFile) {
        QCOMPARE(int(info.st_mode & 07777), 0600);
        QCOMPARE(info.st_uid, ::geteuid());
    }
    if (older >= 0) {
        QVERIFY(::fstat(older, &info) == 0);
        QCOMPARE(int(info.st_nlink), 0);
        ::close(older);
    }
    QCOMPARE(RecordsLock(QFile::encodeName(folder)).tryLock(), RecordsLock::Busy);
    lock.unlock();
    QCOMPARE(lockState(QFile::decodeName(lockName)), QByteArray("(missing)"));
}

// Another local user opens and holds with flock() everything it can in and
// around the player's records folder, and reads every file it can, while the
// player finishes a puzzle: the record is in VELTRANE.INI before the result
// window would show, not in a pending file. In a folder the game made
// (0700) the other user can open nothing; in an older 0755 folder under a
// home of 0755 it holds the folder itself and reads the records file (and
// the new one before it takes the name), but never the lock file, which
// only the player can open. The same when the player makes such a folder
// 0700 while the other user holds it open from before.
void TestRecordsLock::anotherUserHoldsEveryLockItCan_data()
{
    QTest::addColumn<bool>("existingFolder");
    QTest::addColumn<bool>("madePrivate"); // chmod 700 once the other user holds it

    QTest::newRow("a new folder, made 0700 by the game") << false << false;
    QTest::newRow("an existing folder of 0755 under a home of 0755") << true << false;
    QTest::newRow("the same folder made 0700 while the other user holds it") << true << true;
}

void TestRecordsLock::anotherUserHoldsEveryLockItCan()
{
    QFETCH(bool, existingFolder);
    QFETCH(bool, madePrivate);

    if (!runningAsRoot())
        QSKIP("a second user beside the player needs root to become it: a test run by a normal "
              "user has only its own uid");
    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QByteArray home = QFile::encodeName(dir.path());
    QVERIFY(::chmod(home.constData(), 0755) == 0);
    const QByteArray folder = home + "/Veltrane";
    const QByteArray fileName = folder + "/VELTRANE.INI";
    QByteArray before(RecordCount, '\0');
    if (existingFolder) {
        QVERIFY(::mkdir(folder.constData(), 0755) == 0 && ::chmod(folder.constData(), 0755) == 0);
        handToPlayer(folder);
        writeFile(QFile::decodeName(fileName), Some);
        handToPlayer(fileName);
        before = Some;
    }

    StartGate start;
    CopyConditions conditions;
    conditions.asPlayer = true;
    conditions.stay = true; // no save at exit can mend a save that went to a pending file
    const auto player =
        startCopy(fileName, {MinPuzzle, FinishedSize, FinishedCount}, conditions, start.readEnd());
    QCOMPARE(player->readLine(), "loaded " + before.toHex());
    StartGate ready;
    StartGate stop;
    Child stranger([&] {
        start.open(); // the player's start waits on this end only
        return strangerAtWork(home, folder, ready, stop);
    });
    ready.wait();
    if (madePrivate)
        QVERIFY(::chmod(folder.constData(), 0700) == 0);
    start.open();
    const QByteArray shown = player->readLine();
    const QByteArray onDisk = fileState(fileName);
    const QStringList pending =
        gameFilesIn(QFile::decodeName(folder)).filter(QStringLiteral("pending"));
    stop.open();
    const QByteArray whatItDid = stranger.finish().value_or("(the other user did not end)");
    player->kill();

    const QByteArray record = withFinishedRecord(before);
    QCOMPARE(shown, "shown " + record.toHex() + " in the file");
    QCOMPARE(onDisk, record);
    QCOMPARE(pending, QStringList());
    qInfo("the other user held %s", whatItDid.constData());
    const QList<QByteArray> held = whatItDid.left(whatItDid.indexOf(';')).split(',');
    const auto holds = [&](const char *what) {
        return std::any_of(held.begin(), held.end(),
                           [&](const QByteArray &label) { return label.trimmed() == what; });
    };
    QVERIFY2(holds("the home"), whatItDid.constData());
    QCOMPARE(holds("the folder"), existingFolder);
    QCOMPARE(holds("VELTRANE.INI"), existingFolder);
    QVERIFY2(!holds(".VELTRANE.INI.lock") && !holds("a pending file"), whatItDid.constData());
    struct stat info;
    QVERIFY(::stat(folder.constData(), &info) == 0);
    QCOMPARE(int(info.st_mode & 07777), existingFolder && !madePrivate ? 0755 : 0700);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestRecordsLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordslock.moc"
