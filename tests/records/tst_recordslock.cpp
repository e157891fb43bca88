// The lock beside the records file: whatever lies at its name, a copy of the
// game holding it, one killed while holding it, and the save at exit.
#include "childprocess.h"
#include "playerrun.h"
#include "records.h"
#include "recordslock.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace veltrane;
using namespace records_test;
using namespace std::chrono_literals;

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

// The longest a save may keep the game's window from answering.
constexpr qint64 LongestBlockMs = 150;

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

} // namespace

class TestRecordsLock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void whateverLiesAtTheLock_data();
    void whateverLiesAtTheLock();
    void saveWaitsForAnotherCopysTurn();
    void lockOfAKilledGameIsFreeAtOnce();
    void unsavedRecordIsSavedAtExit_data();
    void unsavedRecordIsSavedAtExit();

private:
    QTemporaryDir m_dir;
};

void TestRecordsLock::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Nothing at the lock's name may hang a save, spin or fill memory, nor keep
// the record from the file: each row's run must end within the child's
// timeout with the new record saved at the first attempt. What can be removed
// is; a directory with contents stays, and the save goes ahead without the
// lock. Links are removed, never followed.
void TestRecordsLock::whateverLiesAtTheLock_data()
{
    QTest::addColumn<LockFixture>("fixture");
    QTest::addColumn<QByteArray>("lockAfter");

    const QByteArray missing("(missing)");
    QTest::newRow("nothing") << LockFixture::Nothing << missing;
    QTest::newRow("empty file of a copy killed at once") << LockFixture::EmptyFile << missing;
    QTest::newRow("owner written by a copy since killed")
        << LockFixture::OwnerOfAKilledCopy << missing;
    QTest::newRow("unparseable file") << LockFixture::Unparseable << missing;
    QTest::newRow("oversized file (1 MiB)") << LockFixture::Oversized << missing;
    QTest::newRow("file the player may not open") << LockFixture::Unopenable << missing;
    QTest::newRow("FIFO") << LockFixture::Fifo << missing;
    QTest::newRow("socket") << LockFixture::Socket << missing;
    QTest::newRow("device") << LockFixture::Device << missing;
    QTest::newRow("link to /dev/zero") << LockFixture::LinkToDevZero << missing;
    QTest::newRow("link to a FIFO") << LockFixture::LinkToFifo << missing;
    QTest::newRow("dangling link") << LockFixture::DanglingLink << missing;
    QTest::newRow("link to a file") << LockFixture::LinkToFile << missing;
    QTest::newRow("link to a directory") << LockFixture::LinkToDirectory << missing;
    QTest::newRow("empty directory") << LockFixture::EmptyDirectory << missing;
    QTest::newRow("directory with contents: saved without the lock")
        << LockFixture::FullDirectory << QByteArray("(directory)");
}

void TestRecordsLock::whateverLiesAtTheLock()
{
    QFETCH(LockFixture, fixture);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("VELTRANE.INI"));
    const QString lock = fileName + QStringLiteral(".lock");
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

    const RunReport run = playOneRun(fileName, true);
    QCOMPARE(run.loaded, Some);
    QCOMPARE(run.atEnd, withFinishedRecord(Some));
    QCOMPARE(fileState(fileName), withFinishedRecord(Some));
    QTEST(lockState(lock), "lockAfter");
    QCOMPARE(fileState(dir.filePath(QStringLiteral("VICTIM"))), QByteArray("precious"));
    QCOMPARE(lockState(dir.filePath(QStringLiteral("VELTRANE.FIFO"))), QByteArray("(special)"));
    if (fixture == LockFixture::FullDirectory)
        QCOMPARE(fileState(lock + QStringLiteral("/inside")), QByteArray("kept"));
}

// While another copy holds the lock, a save gives up within a moment and
// changes nothing; the event loop tries again by itself, and once the other
// copy has let go the record is saved, merged with what that copy saved.
void TestRecordsLock::saveWaitsForAnotherCopysTurn()
{
    RecordsStore store;
    store.RecordsFileName = m_dir.filePath(QStringLiteral("locked by another copy"));
    store.LoadRecords();
    store.Records.at(MaxPuzzle, 6) = 30;
    const RecordTable before = store.Records;

    RecordsLock otherCopy(store.RecordsFileName);
    QCOMPARE(otherCopy.tryLock(), RecordsLock::Held);
    RecordTable theirs;
    theirs.at(MaxPuzzle, 7) = 40;
    writeFile(store.RecordsFileName, EncodeRecords(theirs));

    QElapsedTimer blocked;
    blocked.start();
    QVERIFY(!store.SaveRecords());
    const qint64 blockedMs = blocked.elapsed();
    qInfo("a save that met another copy's lock kept the thread for %lld ms", blockedMs);
    QVERIFY2(blockedMs <= LongestBlockMs, qPrintable(QString::number(blockedMs)));
    QVERIFY(store.HasUnsavedRecords());
    QVERIFY(store.Records == before);

    // Attempts from the event loop meanwhile meet the lock too.
    QTest::qWait(300);
    QVERIFY(store.HasUnsavedRecords());
    QCOMPARE(fileState(store.RecordsFileName), EncodeRecords(theirs));

    otherCopy.unlock();
    QTRY_VERIFY_WITH_TIMEOUT(!store.HasUnsavedRecords(), 10000);
    RecordTable merged = before;
    merged.at(MaxPuzzle, 7) = 40;
    QVERIFY(store.Records == merged);
    QCOMPARE(fileState(store.RecordsFileName), EncodeRecords(merged));
    QCOMPARE(QFileInfo::exists(store.RecordsFileName + QStringLiteral(".lock")), false);
}

// The kernel lets go of a killed copy's lock: the next save takes it at once,
// though the file is still there.
void TestRecordsLock::lockOfAKilledGameIsFreeAtOnce()
{
    RecordsStore store;
    store.RecordsFileName = m_dir.filePath(QStringLiteral("left locked"));
    const QString lock = store.RecordsFileName + QStringLiteral(".lock");
    const QString held = m_dir.filePath(QStringLiteral("held"));
    Child killed([&] {
        RecordsLock lock(store.RecordsFileName);
        if (lock.tryLock() == RecordsLock::Held)
            writeFile(held, "held");
        ::pause();
        return QByteArray();
    });
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(held), 10000);
    QCOMPARE(RecordsLock(store.RecordsFileName).tryLock(), RecordsLock::Busy);
    killed.kill();
    QCOMPARE(lockState(lock), QByteArray("(file)"));

    store.Records.at(MinPuzzle, 4) = 4;
    QVERIFY(store.SaveRecords());
    QCOMPARE(fileState(store.RecordsFileName), EncodeRecords(store.Records));
    QCOMPARE(lockState(lock), QByteArray("(missing)"));
}

// A record whose save still waits for its turn when the game quits is saved
// on the way out; if the other copy still holds the lock after a while, it
// is saved without it. With nothing unsaved, quitting writes nothing.
void TestRecordsLock::unsavedRecordIsSavedAtExit_data()
{
    QTest::addColumn<bool>("finishPuzzle");
    QTest::addColumn<bool>("otherCopyLetsGo");
    QTest::addColumn<QByteArray>("unsaved"); // after the result, then after the exit
    QTest::addColumn<QByteArray>("fileAtEnd");

    const QByteArray saved = withFinishedRecord(Some);
    QTest::newRow("the other copy lets go before the exit")
        << true << true << QByteArray("unsaved saved") << saved;
    QTest::newRow("the other copy still holds the lock at the exit")
        << true << false << QByteArray("unsaved saved") << saved;
    QTest::newRow("nothing unsaved: the exit writes nothing")
        << false << false << QByteArray("saved saved") << Some + "tail";
}

void TestRecordsLock::unsavedRecordIsSavedAtExit()
{
    QFETCH(bool, finishPuzzle);
    QFETCH(bool, otherCopyLetsGo);

    const PlayerDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("VELTRANE.INI"));
    writeFile(fileName, Some + "tail"); // a save cuts it to 18 bytes
    handToPlayer(fileName);

    Child child([&] {
        RecordsStore store;
        if (!startAsPlayer(store, fileName))
            return QByteArray("could not become the player");
        auto otherCopy = std::make_unique<RecordsLock>(fileName);
        if (otherCopy->tryLock() != RecordsLock::Held)
            return QByteArray("the other copy has no lock");
        if (finishPuzzle)
            RecordResult(store, MinPuzzle, FinishedSize, FinishedCount);
        const bool afterResult = store.HasUnsavedRecords();
        if (otherCopyLetsGo)
            otherCopy.reset();
        // Quit as the game does when its window closes: from the event loop.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        return QByteArray(savedState(afterResult)) + ' ' + savedState(store.HasUnsavedRecords());
    });
    QTEST(child.finish(10s).value_or("(the run did not end)"), "unsaved");
    QTEST(fileState(fileName), "fileAtEnd");
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestRecordsLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordslock.moc"
