// What a copy of the game knows of the pending files beside the records:
// which it may merge, with their records, and which it never merges.
#pragma once

#include "recordsfolder.h"
#include "recordtable.h"

#include <QByteArray>
#include <QHash>

#include <ctime>
#include <optional>
#include <set>
#include <vector>

namespace veltrane {

// The game's own files carry names no player would give, all beginning with
// ".VELTRANE.INI.": "tmp-" and six random letters or digits for a file being
// written, "pending-" and six more for records waiting to be merged.
inline constexpr char TempPrefix[] = ".VELTRANE.INI.tmp-";
inline constexpr char PendingPrefix[] = ".VELTRANE.INI.pending-";
inline constexpr int RandomLength = 6;

// The prefix followed by exactly six letters or digits.
bool hasOwnName(const char *name, const char *prefix);

// A pending file that may be merged, and the records it holds.
struct PendingFile
{
    QByteArray name;
    ino_t inode = 0;
    RecordTable records;
};

// A pending file is trusted no more than a stranger's file: it is merged
// only when it is a regular file with one link, owned by the player, exactly
// 18 bytes long, and each of its entries is one a finish can give. Anything
// else is never merged, never followed and never removed.
//
// A copy of the game writes a pending file whole under a new name and never
// changes it afterwards, so a name judged once keeps its judgement as long as
// it leads to the same inode: each name costs one look in a run, whatever
// lies there. The folder is listed again only when its stamp shows that
// names came or went, and on a network file system, where another machine's
// changes need not show there, at every look.
class PendingFiles
{
public:
    // Lists the folder again unless the last listing still stands for it.
    // A folder that cannot be listed has no pending files.
    void look(const RecordsFolder &folder);
    // Judges up to count names of the last listing not judged yet, all of
    // them when count is negative. Returns whether any are left.
    bool judge(const RecordsFolder &folder, int count = -1);
    bool hasUnjudged() const { return !m_unjudged.empty(); }

    // The files of the last listing judged mergeable, in the order of their names.
    std::vector<PendingFile> mergeable() const;
    // The temporary files of the last listing.
    const std::vector<QByteArray> &tempNames() const { return m_tempNames; }
    // Whether the last listing stands for the folder for as long as its
    // stamp stays the same. One taken while the folder was still changing
    // does not: a change within the same tick of the clock leaves the stamp
    // as it was.
    bool settled() const { return m_settled; }

    // The name is gone: removed after its merge, or replaced by this copy.
    void forget(const QByteArray &name);

private:
    enum class Judgement : std::uint8_t {
        Unjudged,
        Mergeable,
        Never,
        // A file that would be merged but for its second link, looked at
        // again whenever the folder changes: a copy on a file system without
        // an exclusive rename gives its pending file its name with link(),
        // and its temporary name goes a moment later.
        Linked
    };
    struct Known
    {
        ino_t listedInode = 0; // as the listing gives it, which on some file systems is not st_ino
        ino_t inode = 0;
        Judgement judgement = Judgement::Unjudged;
        RecordTable records;
        nlink_t links = 0;
        timespec changed{};
    };

    void relist(const RecordsFolder &folder, const FileStamp &stamp, const timespec &before);
    static std::optional<Known> judgeName(const RecordsFolder &folder, const QByteArray &name);
    static bool stillLinked(const RecordsFolder &folder, const QByteArray &name,
                            const Known &known);

    std::optional<FileStamp> m_stamp;
    bool m_settled = false;
    QHash<QByteArray, Known> m_known;
    // The names judged mergeable, in order: few, while m_known may hold
    // many that are not.
    std::set<QByteArray> m_mergeable;
    std::vector<QByteArray> m_unjudged;
    std::vector<QByteArray> m_tempNames;
};

} // namespace veltrane
