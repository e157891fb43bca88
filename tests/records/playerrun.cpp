/*
 * Sets up the directories and files the records tests give to the player, reads back what a run
 * left there, and plays one run in a child process. playOneRun has its child call startAsPlayer,
 * which changes user before the store touches the disk, then loads and tidies up. The child hands
 * its records back as plain bytes, which the parent tells from a failure by their length. Helpers
 * that use QVERIFY return only from themselves, so callers have to check for a failed test.
 */
#include "playerrun.h"

#include "childprocess.h"
#include "recordresult.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

namespace records_test {

PlayerDir::PlayerDir()
    : m_dir((runningAsRoot() ? QStringLiteral("/tmp") : QDir::tempPath()) +
            QStringLiteral("/veltrane-records-XXXXXX"))
{
    // A QTemporaryDir is open to its creator alone, so it is handed over here. When it could not
    // be made nothing happens, and callers find out through isValid().
    if (m_dir.isValid())
        handToPlayer(m_dir.path());
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray fileState(const QByteArray &path)
{
    struct stat info;
    // Any failure of stat() counts as missing, a link that leads nowhere included.
    if (::stat(path.constData(), &info) != 0)
        return "(missing)";
    if (S_ISDIR(info.st_mode))
        return "(directory)";
    // Has to come before the open, which would block on a FIFO without a writer.
    if (!S_ISREG(info.st_mode))
        return "(not a regular file)";
    // A write-only fixture is unreadable to a parent that is not root; lend
    // it read permission for this one look.
    ::chmod(path.constData(), info.st_mode | S_IRUSR);
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    char buffer[256];
    ssize_t n = 0;
    while (fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    // A read that fails halfway drops the bytes it already has, so part of a file never passes for
    // the whole.
    if (fd < 0 || n < 0)
        bytes = "(unreadable)";
    if (fd >= 0)
        ::close(fd);
    ::chmod(path.constData(), info.st_mode);
    return bytes;
}

QByteArray fileState(const QString &fileName)
{
    return fileState(QFile::encodeName(fileName));
}

QStringList entryNames(const QString &dir)
{
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

namespace {

// relative is empty or ends in '/', so names can simply be appended. A directory that cannot be
// opened adds nothing beyond its own name, which the caller has already listed.
void listUnder(const QByteArray &dir, const QByteArray &relative, QList<QByteArray> &names)
{
    DIR *listing = ::opendir((dir + '/' + relative).constData());
    if (!listing)
        return;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const QByteArray path = relative + name;
        struct stat info;
        // With lstat() a link to a directory counts as a plain name, so the walk cannot leave dir
        // or go in circles.
        if (::lstat((dir + '/' + path).constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
            names << path + '/';
            listUnder(dir, path + '/', names);
        } else {
            names << path;
        }
    }
    ::closedir(listing);
}

} // namespace

QList<QByteArray> everythingUnder(const QByteArray &dir)
{
    QList<QByteArray> names;
    listUnder(dir, {}, names);
    std::sort(names.begin(), names.end());
    return names;
}

void emptyDirectory(const QByteArray &dir)
{
    QList<QByteArray> names = everythingUnder(dir);
    // Deepest first, so each directory is empty when its turn comes.
    std::sort(names.begin(), names.end(), [](const QByteArray &a, const QByteArray &b) {
        // Depth is the number of slashes without a directory's trailing one: "a/" is 0, "a/b" and
        // "a/b/" are 1, so both go before "a/".
        return a.count('/') - a.endsWith('/') > b.count('/') - b.endsWith('/');
    });
    for (const QByteArray &name : names) {
        const QByteArray path = dir + '/' + name;
        if (name.endsWith('/'))
            ::rmdir(path.constData());
        else
            ::unlink(path.constData());
    }
}

QStringList gameFilesIn(const QString &dir)
{
    // The pattern needs a dot after INI, so it finds .VELTRANE.INI.lock but not VELTRANE.INI
    // itself. QDir::System brings in broken links and FIFOs too.
    return QDir(dir).entryList({QStringLiteral(".VELTRANE.INI.*")},
                               QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
}

void ageBy(const QString &fileName, int seconds)
{
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec -= seconds;
    // Access time and modification time both move back.
    const timespec times[2] = {now, now};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(fileName).constData(), times,
                        AT_SYMLINK_NOFOLLOW) == 0);
}

// The length is passed because the last byte is zero, where a QByteArray made from the bare
// pointer would end.
const QByteArray Some("\x03\x0e\x0f\x2c\x3c\x23\x59\x4f\x20"
                      "\x08\x0c\x14\x1e\x28\x37\x46\x63\x00",
                      veltrane::RecordCount);

QByteArray withFinishedRecord(QByteArray bytes)
{
    bytes[veltrane::RecordTable::index(veltrane::MinPuzzle, FinishedSize)] = char(FinishedCount);
    return bytes;
}

std::uint8_t randomScore(veltrane::PuzzleKind puzzle, int size, QRandomGenerator &random)
{
    const int squares = size * size;
    // Min Knights starts at squares / 9 rounded up. On 8x8 that is 72 / 9 = 8, and bounded(15)
    // adds 0 to 14, giving 8 to 22; on 4x4 the range is 2 to 16.
    const int fewest = puzzle == veltrane::MaxPuzzle ? 1 : (squares + 8) / 9;
    return std::uint8_t(fewest + int(random.bounded(std::min(15, squares - fewest + 1))));
}

bool makeGameFolder(const QString &path)
{
    // mkpath() makes only the folders above; the last gets its 0700 from mkdir(). A folder that
    // already exists is accepted with the mode it has.
    return QDir().mkpath(QFileInfo(path).path()) &&
           (::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || QFileInfo(path).isDir());
}

void tidyUpAfterTheStart(veltrane::RecordsStore &store)
{
    store.tidyUp();
    // WaitForMoreEvents sleeps until an event arrives instead of spinning, so a QCoreApplication
    // must exist.
    while (store.isTidyingUp())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

bool startAsPlayer(veltrane::RecordsStore &store, const QString &fileName)
{
    if (!becomePlayer())
        return false;
    store.setRecordsFileName(QFile::encodeName(fileName));
    store.LoadRecords();
    tidyUpAfterTheStart(store);
    return true;
}

RunReport playOneRun(const QString &fileName, bool finishPuzzle)
{
    using namespace veltrane;
    Child child([&] {
        RecordsStore store;
        if (!startAsPlayer(store, fileName))
            return QByteArray("could not become the player");
        // Taken before the finish, which changes the same store.
        const QByteArray loaded = encodeRecords(store.Records());
        if (finishPuzzle)
            recordResult(store, MinPuzzle, FinishedSize, FinishedCount);
        return loaded + encodeRecords(store.Records());
    });
    const std::optional<QByteArray> output = child.finish();
    // A good run returns two tables of RecordCount bytes back to back. Any other length is an
    // error text, which goes into loaded and leaves atEnd empty.
    if (!output || output->size() != 2 * RecordCount)
        return {output.value_or("(the run did not end)"), {}};
    return {output->left(RecordCount), output->mid(RecordCount)};
}

} // namespace records_test
