#include "records.h"

#include "recordslock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace veltrane {

namespace {

using namespace std::chrono_literals;

// A save holds the lock for a few milliseconds. Waiting a little longer than
// a handful of such saves keeps the game responsive; a copy that gets no turn
// in that time tries again from the event loop.
constexpr auto SaveLockWait = 50ms;
// At exit no window waits any more, and an earned record is at stake.
constexpr auto ExitLockWait = 1s;
// The retries start soon and spread out, so many copies that finished at the
// same moment do not keep meeting at the lock.
constexpr int FirstRetryMs = 20;
constexpr int LongestRetryMs = 1000;

// A save runs for milliseconds; a temporary file this old belongs to a save
// that was killed between writing it and putting it in place.
constexpr auto LeftoverTempAge = 60s;
// QSaveFile's temporary name: the file's name, a dot and six random ASCII
// letters, upper and lower case.
constexpr int TempSuffixLength = 6;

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
// would throw away with every record. Unbuffered, the write meets the disk
// here, where its outcome is seen: a buffered one is only flushed in commit(),
// which would put a short file in place after a failed flush.
bool WriteRecordsFile(const QString &fileName, const RecordTable &records)
{
    if (IsLinkToSpecialFile(fileName))
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = EncodeRecords(records);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit(); // removes the temporary file, leaving the old one
        return false;
    }
    return file.commit();
}

// A name the system cannot take whole is not shortened into another one:
// making its directories would only get part of the way, so nothing is made.
bool MakeRecordsDirectory(const QString &fileName)
{
    if (QFile::encodeName(fileName).size() >= PATH_MAX)
        return false;
    return QDir().mkpath(QFileInfo(fileName).absolutePath());
}

// A player's own copy such as "VELTRANE.INI.backup" or ".2026aa" must never
// look like ours: a save's name has letters only, and (but for one in 32)
// both upper and lower case ones.
bool IsTempSuffix(QStringView suffix)
{
    const auto upper = [](QChar c) { return c.unicode() >= 'A' && c.unicode() <= 'Z'; };
    const auto lower = [](QChar c) { return c.unicode() >= 'a' && c.unicode() <= 'z'; };
    return suffix.size() == TempSuffixLength &&
           std::all_of(suffix.begin(), suffix.end(),
                       [&](QChar c) { return upper(c) || lower(c); }) &&
           std::any_of(suffix.begin(), suffix.end(), upper) &&
           std::any_of(suffix.begin(), suffix.end(), lower);
}

// Only regular files are removed, only by a name a save gives them, and only
// as long as a save's file can be: never more than the 18 bytes.
void RemoveLeftoverTempFiles(const QString &fileName)
{
    const QFileInfo records(fileName);
    const QString prefix = records.fileName() + QLatin1Char('.');
    const QDir dir = records.dir();
    const auto oldest = QDateTime::currentSecsSinceEpoch() - LeftoverTempAge.count();
    const QStringList names =
        dir.entryList({prefix + QString(TempSuffixLength, QLatin1Char('?'))},
                      QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (!IsTempSuffix(QStringView(name).mid(prefix.size())))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat info;
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_size <= RecordCount && info.st_mtime < oldest)
            ::unlink(path.constData());
    }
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
    return dir + QStringLiteral("VELTRANE.INI");
}

RecordsStore::RecordsStore()
{
    m_retry.setSingleShot(true);
    QObject::connect(&m_retry, &QTimer::timeout, &m_retry, [this] { SaveRecords(); });
    // The timer is the context, so a store destroyed first is never called.
    if (const QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, &m_retry,
                         [this] { SaveUnsavedRecords(); });
}

void RecordsStore::LoadRecords()
{
    RemoveLeftoverTempFiles(RecordsFileName);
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
    return save(SaveLockWait, false);
}

bool RecordsStore::SaveUnsavedRecords()
{
    return !m_unsaved || save(ExitLockWait, true);
}

bool RecordsStore::save(std::chrono::milliseconds lockWait, bool withoutLockWhenBusy)
{
    m_retry.stop();
    m_unsaved = true;
    if (!MakeRecordsDirectory(RecordsFileName))
        return false;

    // Another copy of the game may be saving too. Under the lock, read what it
    // left and keep the better of each entry, so neither copy writes back
    // records older than the other's. Where no lock can be had, the save
    // still merges and still replaces the file in one step.
    RecordsLock lock(RecordsFileName);
    if (lock.lock(lockWait) == RecordsLock::Busy && !withoutLockWhenBusy) {
        tryAgainLater();
        return false;
    }

    RecordTable merged = Records;
    if (const auto saved = ReadRecordsFile(RecordsFileName, QIODevice::ReadOnly))
        merged = MergeRecords(Records, *saved);
    // A failure of the file itself (full disk, no permission) is not tried
    // again until the next save, or the exit.
    if (!WriteRecordsFile(RecordsFileName, merged))
        return false;
    Records = merged;
    m_unsaved = false;
    m_retries = 0;
    return true;
}

void RecordsStore::tryAgainLater()
{
    const int longest = std::min(LongestRetryMs, FirstRetryMs << std::min(m_retries, 6));
    ++m_retries;
    // system() draws from the kernel, so no two copies share a sequence, not
    // even copies forked from one process.
    m_retry.start(longest / 2 + int(QRandomGenerator::system()->bounded(longest / 2 + 1)));
}

} // namespace veltrane
