#include "records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>

namespace veltrane {

namespace {

using namespace std::chrono_literals;

// A save holds the lock for a few milliseconds, so a second is plenty to wait
// for another copy of the game, and a lock this old belongs to a copy that
// hung or died where its process id could not tell.
constexpr auto LockWait = 1s;
constexpr auto StaleLockAge = 10s;

// Only a regular file counts as there. Anything else at that name (a
// directory, FIFO, socket, device or a dangling link) is never opened, so a
// load can never block on it.
bool IsRegularFile(const QString &fileName)
{
    struct stat info;
    return ::stat(QFile::encodeName(fileName).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<RecordTable> ReadRecordsFile(const QString &fileName, QIODevice::OpenMode mode)
{
    if (!IsRegularFile(fileName))
        return std::nullopt;
    QFile file(fileName);
    // ExistingOnly: a file removed since the test above must not be created here.
    if (!file.open(mode | QIODevice::ExistingOnly))
        return std::nullopt;
    return DecodeRecords(file.read(RecordCount));
}

// A save replaces what a link points at. A link to anything but a regular
// file (a device such as /dev/null, a FIFO) is left alone, and the save fails.
bool IsLinkToSpecialFile(const QString &fileName)
{
    struct stat info;
    return QFileInfo(fileName).isSymLink() &&
           ::stat(QFile::encodeName(fileName).constData(), &info) == 0 && !S_ISREG(info.st_mode);
}

// The file is replaced in one step, so a crash or a full disk leaves the
// previous 18 bytes in place instead of a short file that the next start
// would throw away with every record.
bool WriteRecordsFile(const QString &fileName, const RecordTable &records)
{
    if (IsLinkToSpecialFile(fileName))
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(EncodeRecords(records));
    return file.commit();
}

} // namespace

QByteArray EncodeRecords(const RecordTable &records)
{
    return QByteArray(reinterpret_cast<const char *>(records.entries.data()), RecordCount);
}

std::optional<RecordTable> DecodeRecords(const QByteArray &bytes)
{
    if (bytes.size() < RecordCount)
        return std::nullopt;
    RecordTable records;
    std::copy_n(bytes.constData(), RecordCount, records.entries.begin());
    return records;
}

std::uint8_t BetterRecord(PuzzleKind puzzle, std::uint8_t a, std::uint8_t b)
{
    if (puzzle == MaxPuzzle)
        return std::max(a, b);
    if (a == 0 || b == 0)
        return std::max(a, b); // the one record there is, if any
    return std::min(a, b);
}

RecordTable MergeRecords(const RecordTable &a, const RecordTable &b)
{
    RecordTable merged;
    for (PuzzleKind puzzle : {MaxPuzzle, MinPuzzle}) {
        for (int size = MinBoardSize; size <= MaxBoardSize; ++size)
            merged.at(puzzle, size) = BetterRecord(puzzle, a.at(puzzle, size), b.at(puzzle, size));
    }
    return merged;
}

QString WindowsDirPath()
{
    // cleanPath: an XDG_DATA_HOME given with a trailing '/' would leave "//" inside.
    QString dir =
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString MakeRecordsFileName(const QString &dir)
{
    return (dir + QStringLiteral("VELTRANE.INI")).left(255);
}

void RecordsStore::LoadRecords()
{
    // Opened for writing too, although only read: a file the game could not
    // save to later loads nothing, as it always has.
    if (const auto saved = ReadRecordsFile(RecordsFileName, QIODevice::ReadWrite)) {
        Records = *saved;
        return;
    }
    Records = RecordTable{};
    SaveRecords();
}

bool RecordsStore::SaveRecords()
{
    QDir().mkpath(QFileInfo(RecordsFileName).absolutePath());

    // Another copy of the game may be saving too. Under the lock, read what it
    // left and keep the better of each entry, so neither copy writes back
    // records older than the other's.
    QLockFile lock(RecordsFileName + QStringLiteral(".lock"));
    lock.setStaleLockTime(StaleLockAge);
    if (!lock.tryLock(LockWait))
        return false;

    RecordTable merged = Records;
    if (const auto saved = ReadRecordsFile(RecordsFileName, QIODevice::ReadOnly))
        merged = MergeRecords(Records, *saved);
    if (!WriteRecordsFile(RecordsFileName, merged))
        return false;
    Records = merged;
    return true;
}

} // namespace veltrane
