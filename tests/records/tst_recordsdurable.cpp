// A record whose result window has shown survives a power cut: the order of
// the calls that put it on disk, and an ext4 disk image copied at that very
// moment, as a power cut would leave the disk.
#include "copies.h"
#include "playerrun.h"
#include "records.h"
#include "recordslock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

using namespace veltrane;
using namespace records_test;

namespace {

struct Ran
{
    int exitCode = -1;
    QByteArray output;
};

Ran run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput()};
}

QString tool(const char *name)
{
    // The tools for file systems live in sbin, which a user's PATH may lack.
    return QStandardPaths::findExecutable(QString::fromLatin1(name),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                           QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

// The line numbers of the steps of one replacement in an strace log, or -1
// for a step not found. A step is looked for only after the one before it.
// Every name is relative to the folder's descriptor, which strace -y shows
// with its path.
QList<int> stepsInLog(const QList<QByteArray> &log, const QByteArray &dir, const char *renamed)
{
    const QByteArray own = QRegularExpression::escape(QString::fromUtf8(dir)).toUtf8();
    const QRegularExpression open(
        QStringLiteral(
            R"re(openat\(\d+<%1>, "(\.VELTRANE\.INI\.tmp-[A-Za-z0-9]{6})", [^)]*O_CREAT\|O_EXCL.*\) = (\d+)<)re")
            .arg(QString::fromUtf8(own)));
    QString temp;
    QString fd;
    QList<int> steps;
    int from = 0;
    const auto find = [&](const QRegularExpression &pattern) {
        for (int line = from; line < log.size(); ++line) {
            const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(log[line]));
            if (match.hasMatch()) {
                if (temp.isEmpty()) {
                    temp = match.captured(1);
                    fd = match.captured(2);
                }
                steps << line;
                from = line + 1;
                return;
            }
        }
        steps << -1;
        from = int(log.size());
    };
    find(open);
    const QString t = QRegularExpression::escape(temp);
    const QString d = QString::fromUtf8(own);
    find(
        QRegularExpression(QStringLiteral(R"re(write\(%1<%2/%3>, .*, 18\) = 18)re").arg(fd, d, t)));
    find(QRegularExpression(QStringLiteral(R"re(fdatasync\(%1<%2/%3>\) = 0)re").arg(fd, d, t)));
    find(
        QRegularExpression(QStringLiteral(R"re(renameat2?\(\d+<%1>, "%2", \d+<%1>, "%3".*\) = 0)re")
                               .arg(d, t, QString::fromLatin1(renamed))));
    find(QRegularExpression(QStringLiteral(R"re(fsync\(\d+<%1>\) = 0)re").arg(d)));
    return steps;
}

// A file system image on a loop device, mounted while this lives.
class MountedImage
{
public:
    ~MountedImage()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint).constData(), 0);
        if (!m_device.isEmpty())
            run(tool("losetup"), {QStringLiteral("--detach"), m_device});
    }

    // Empty when it worked; else why not.
    QString mount(const QString &image, const QString &mountPoint)
    {
        const Ran made = run(tool("mkfs.ext4"),
                             {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-E"),
                              QStringLiteral("lazy_itable_init=0,lazy_journal_init=0"), image});
        if (made.exitCode != 0)
            return QStringLiteral("mkfs.ext4 failed");
        const Ran attached =
            run(tool("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), image});
        m_device = QString::fromUtf8(attached.output.trimmed());
        if (attached.exitCode != 0 || m_device.isEmpty())
            return QStringLiteral("no loop device could be attached");
        m_mountPoint = mountPoint;
        // commit=60: nothing but the game's own syncs brings its changes to
        // the disk while the test runs; the default would after 5 s.
        if (::mount(QFile::encodeName(m_device).constData(),
                    QFile::encodeName(mountPoint).constData(), "ext4", 0, "commit=60") != 0)
            return QStringLiteral("mount failed: ") + QString::fromLocal8Bit(std::strerror(errno));
        m_mounted = true;
        return {};
    }

private:
    QString m_device;
    QString m_mountPoint;
    bool m_mounted = false;
};

// debugfs reads a copied image without mounting it, once e2fsck has replayed
// its journal, as the next mount after the power cut would.
QByteArray fileInImage(const QString &image, const QString &path)
{
    return run(tool("debugfs"),
               {QStringLiteral("-R"), QStringLiteral("cat \"%1\"").arg(path), image})
        .output;
}

QStringList namesInImage(const QString &image, const QString &dir)
{
    const Ran listed = run(tool("debugfs"),
                           {QStringLiteral("-R"), QStringLiteral("ls -p \"%1\"").arg(dir), image});
    // "/inode/mode/uid/gid/name/size/" per line.
    QStringList names;
    for (const QByteArray &line : listed.output.split('\n')) {
        const QList<QByteArray> fields = line.split('/');
        if (fields.size() >= 7 && fields[5] != "." && fields[5] != "..")
            names << QString::fromUtf8(fields[5]);
    }
    names.sort();
    return names;
}

} // namespace

class TestRecordsDurable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void orderOfCalls_data();
    void orderOfCalls();
    void powerCutRightAfterTheResult_data();
    void powerCutRightAfterTheResult();

private:
    QTemporaryDir m_dir;
};

void TestRecordsDurable::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// The new file is written and synced before it takes the name, and the
// directory is synced after: only then does the name lead to the new file
// after a power cut. The same holds for a pending file.
void TestRecordsDurable::orderOfCalls_data()
{
    QTest::addColumn<bool>("otherCopyHoldsTheLock");
    QTest::addColumn<QByteArray>("renamedTo"); // a regular expression

    QTest::newRow("the records file replaced") << false << QByteArray("VELTRANE\\.INI");
    QTest::newRow("a pending file, while another copy holds the lock")
        << true << QByteArray("\\.VELTRANE\\.INI\\.pending-[A-Za-z0-9]{6}");
}

void TestRecordsDurable::orderOfCalls()
{
    QFETCH(bool, otherCopyHoldsTheLock);
    QFETCH(QByteArray, renamedTo);

    const QString strace = tool("strace");
    if (strace.isEmpty())
        QSKIP("strace is not installed (scripts/install-deps.sh --tests installs it)");
    const QString dir = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).left(8));
    QVERIFY(makeGameFolder(dir));
    const QString fileName = dir + QStringLiteral("/VELTRANE.INI");
    writeFile(fileName, Some);
    RecordsLock otherCopy(QFile::encodeName(dir));
    if (otherCopyHoldsTheLock)
        QCOMPARE(otherCopy.tryLock(), RecordsLock::Held);

    const QString log = dir + QStringLiteral(".log");
    QProcess traced;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LeakSanitizer cannot look at a process that is being traced.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":detect_leaks=0"));
    traced.setProcessEnvironment(environment);
    traced.setStandardInputFile(QProcess::nullDevice());
    traced.start(strace, {QStringLiteral("-f"), QStringLiteral("-y"), QStringLiteral("-qq"),
                          QStringLiteral("-o"), log, QStringLiteral("-e"),
                          QStringLiteral("trace=openat,write,fdatasync,fsync,rename,renameat,"
                                         "renameat2"),
                          QString::fromUtf8(RECORDS_COPY_PROGRAM), fileName,
                          QString::number(int(MinPuzzle)), QString::number(FinishedSize),
                          QString::number(FinishedCount)});
    QVERIFY(traced.waitForFinished(-1));
    QFile logFile(log);
    if (traced.exitCode() != 0 && !logFile.exists())
        QSKIP(qPrintable(QStringLiteral("strace cannot trace here: ") +
                         QString::fromLocal8Bit(traced.readAllStandardError())));
    QCOMPARE(traced.exitCode(), 0);
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = logFile.readAll().split('\n');

    const QList<int> steps = stepsInLog(lines, QFile::encodeName(dir), renamedTo.constData());
    const QStringList names = {QStringLiteral("open"), QStringLiteral("write"),
                               QStringLiteral("fdatasync"), QStringLiteral("rename"),
                               QStringLiteral("fsync of the directory")};
    for (qsizetype i = 0; i < steps.size(); ++i)
        QVERIFY2(steps[i] >= 0,
                 qPrintable(names[i] + QStringLiteral(" not found in order in ") + log));
    QCOMPARE(fileState(fileName), otherCopyHoldsTheLock ? Some : withFinishedRecord(Some));
}

// The image of a loop-mounted ext4 is copied the moment the result window
// would show, before anything else can reach the disk, and read as the next
// mount after a power cut would: the new record is there, in the file or in
// the pending file it waits in.
void TestRecordsDurable::powerCutRightAfterTheResult_data()
{
    QTest::addColumn<bool>("otherCopyHoldsTheLock");

    QTest::newRow("the records file replaced") << false;
    QTest::newRow("a pending file, while another copy holds the lock") << true;
}

void TestRecordsDurable::powerCutRightAfterTheResult()
{
    QFETCH(bool, otherCopyHoldsTheLock);

    if (!runningAsRoot())
        QSKIP("a loop device and a mount need root");
    for (const char *name : {"losetup", "mkfs.ext4", "e2fsck", "debugfs"}) {
        if (tool(name).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (e2fsprogs, mount)")
                                 .arg(QString::fromLatin1(name))));
    }
    const QString image = m_dir.filePath(QStringLiteral("disk.img"));
    const QString copy = m_dir.filePath(QStringLiteral("after the power cut.img"));
    const QString mountPoint = m_dir.filePath(QStringLiteral("disk"));
    QFile::remove(image);
    QFile::remove(copy);
    QVERIFY(QDir().mkpath(mountPoint));
    {
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(16 << 20));
    }
    MountedImage mounted;
    const QString why = mounted.mount(image, mountPoint);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    const QString dir = mountPoint + QStringLiteral("/Veltrane");
    QVERIFY(makeGameFolder(dir));
    writeFile(dir + QStringLiteral("/VELTRANE.INI"), Some);
    const int disk = ::open(QFile::encodeName(mountPoint).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(disk >= 0 && ::syncfs(disk) == 0); // the records as an earlier run left them
    ::close(disk);
    RecordsLock otherCopy(QFile::encodeName(dir));
    if (otherCopyHoldsTheLock)
        QCOMPARE(otherCopy.tryLock(), RecordsLock::Held);

    CopyConditions conditions;
    conditions.stay = true;
    conditions.environment << "XDG_DATA_HOME=" + QFile::encodeName(mountPoint);
    const auto game = startCopy("-", {MinPuzzle, FinishedSize, FinishedCount}, conditions);
    QVERIFY(game->readLine().startsWith("loaded "));
    QVERIFY(game->readLine().startsWith("shown "));
    QVERIFY(QFile::copy(image, copy)); // the power cut
    game->kill();

    QVERIFY(run(tool("e2fsck"),
                {QStringLiteral("-E"), QStringLiteral("journal_only"), QStringLiteral("-y"), copy})
                .exitCode >= 0);
    // The lock file of a copy that held the lock when the power went may
    // still be there; the next copy to take the lock takes it over.
    QStringList names = namesInImage(copy, QStringLiteral("/Veltrane"));
    names.removeAll(QStringLiteral(".VELTRANE.INI.lock"));
    const QByteArray record = withFinishedRecord(Some);
    QCOMPARE(fileInImage(copy, QStringLiteral("/Veltrane/VELTRANE.INI")),
             otherCopyHoldsTheLock ? Some : record);
    if (otherCopyHoldsTheLock) {
        QCOMPARE(names.size(), 2);
        QVERIFY2(names[0].startsWith(QStringLiteral(".VELTRANE.INI.pending-")),
                 qPrintable(names.join(QLatin1Char(' '))));
        QCOMPARE(fileInImage(copy, QStringLiteral("/Veltrane/") + names[0]), record);
    } else {
        QCOMPARE(names, QStringList{QStringLiteral("VELTRANE.INI")});
    }
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestRecordsDurable test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordsdurable.moc"
