// Files and directories the records tests set up for the player, how they
// look afterwards, and one run of the game as the player.
#pragma once

#include "records.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace records_test {

// A temporary directory the player can work in. Under root it lies in /tmp,
// which every user can reach.
class PlayerDir
{
public:
    PlayerDir();
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

void writeFile(const QString &fileName, const QByteArray &bytes);

// What lies at the name, links followed: a regular file's bytes, or a word in
// brackets for anything else.
QByteArray fileState(const QByteArray &fileName);
QByteArray fileState(const QString &fileName);

// The names in a directory, hidden ones included, sorted.
QStringList entryNames(const QString &dir);

// Every name under dir, as bytes and relative to it, a directory's with a
// trailing '/', sorted; links are listed, never followed.
QList<QByteArray> everythingUnder(const QByteArray &dir);

// Removes everything inside dir, whatever bytes its names hold (QDir cannot
// remove a name that is no UTF-8).
void emptyDirectory(const QByteArray &dir);

// The game's own files beside the records: names beginning ".VELTRANE.INI.".
QStringList gameFilesIn(const QString &dir);

// Sets a file's (or link's, or directory's) modification time seconds back.
void ageBy(const QString &fileName, int seconds);

// Some records in both halves, each one a finish can give; byte 17 (Min
// Knights 12x12) has none yet.
extern const QByteArray Some;

// Every run that finishes a puzzle ends Min Knights on 12x12 with 40 knights,
// a new record against all the fixtures.
inline constexpr int FinishedSize = 12;
inline constexpr std::uint8_t FinishedCount = 40;

QByteArray withFinishedRecord(QByteArray bytes);

// A score a finish on that board can give, at random: other copies of the
// game merge only those.
std::uint8_t randomScore(veltrane::PuzzleKind puzzle, int size, QRandomGenerator &random);

struct RunReport
{
    QByteArray loaded; // Records once the start is over
    QByteArray atEnd;  // Records when the run ends
};

// A records folder as the game makes it, only the player's (0700), with the
// folders above it that are missing.
bool makeGameFolder(const QString &path);

// What the game does once its first window is out: tidies up, through the
// event loop, until it is done.
void tidyUpAfterTheStart(veltrane::RecordsStore &store);

// In a child: becomes the player and starts as the game does: loads the
// records at fileName and tidies up. false when the child could not become
// the player.
bool startAsPlayer(veltrane::RecordsStore &store, const QString &fileName);

// How a child reports whether a record is still unsaved.
inline const char *savedState(bool unsaved)
{
    return unsaved ? "unsaved" : "saved";
}

// One run of the game as the player, in a child: load the records and, when
// finishPuzzle, finish Min Knights on 12x12 with a new record. A run that
// did not end normally reports so in loaded.
RunReport playOneRun(const QString &fileName, bool finishPuzzle);

} // namespace records_test
