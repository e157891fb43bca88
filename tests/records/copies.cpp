#include "copies.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <sys/stat.h>

namespace records_test {

namespace {

// What a copy executes and preloads, where the player can reach it and
// under a name without spaces: the build tree may lie under a folder only
// its owner can enter (root's home is 0700), and LD_PRELOAD takes a space
// for the end of a name. They are copied once into a folder of their own in
// /tmp, which every user can search, and removed as the test ends.
class PlayerTools
{
public:
    PlayerTools()
    {
        QByteArray folder = "/tmp/veltrane-test-tools-XXXXXX";
        if (!::mkdtemp(folder.data()) || ::chmod(folder.constData(), 0755) != 0)
            return;
        m_folder = folder;
        m_program = copied(RECORDS_COPY_PROGRAM);
        m_shim = copied(FSSHIM_LIBRARY);
    }
    ~PlayerTools()
    {
        if (!m_folder.isEmpty())
            QDir(QFile::decodeName(m_folder)).removeRecursively();
    }
    PlayerTools(const PlayerTools &) = delete;
    PlayerTools &operator=(const PlayerTools &) = delete;

    // The copies, or the originals where copying failed (the test then shows why).
    QByteArray program() const { return m_program.isEmpty() ? RECORDS_COPY_PROGRAM : m_program; }
    QByteArray shim() const { return m_shim.isEmpty() ? FSSHIM_LIBRARY : m_shim; }

private:
    QByteArray copied(const QByteArray &original) const
    {
        const QByteArray copy = m_folder + '/' + original.mid(original.lastIndexOf('/') + 1);
        if (!QFile::copy(QFile::decodeName(original), QFile::decodeName(copy)) ||
            ::chmod(copy.constData(), 0755) != 0)
            return {};
        return copy;
    }

    QByteArray m_folder;
    QByteArray m_program;
    QByteArray m_shim;
};

const PlayerTools &playerTools()
{
    static const PlayerTools tools;
    return tools;
}

// The sanitizer runtime wants to be the first library of the process; a shim
// preloaded before it is harmless, as the shim only passes calls on.
QByteArray sanitizerOptions(const char *more)
{
    QByteArray options = qgetenv("ASAN_OPTIONS");
    // ASAN_OPTIONS separates its entries with ':', so inherited options stay in force and the
    // addition follows them.
    if (!options.isEmpty())
        options += ':';
    return "ASAN_OPTIONS=" + options + more;
}

} // namespace

std::unique_ptr<ProgramChild> startCopy(const QByteArray &fileName, const CopyPlan &plan,
                                        const CopyConditions &conditions, int input)
{
    ProgramChild::Setup setup;
    setup.program = playerTools().program();
    setup.arguments = {fileName, QByteArray::number(int(plan.puzzle)),
                       QByteArray::number(plan.size),
                       QByteArray::number(int(plan.count)) + 'x' + QByteArray::number(plan.times)};
    if (conditions.stay)
        setup.arguments << "stay";
    setup.input = input;
    setup.asPlayer = conditions.asPlayer;
    const bool shim = conditions.syncDelayMs > 0 || !conditions.stopAt.isEmpty();
    if (shim) {
        setup.environment << "LD_PRELOAD=" + playerTools().shim()
                          << sanitizerOptions("verify_asan_link_order=0")
                          << "FSSHIM_SYNC_DELAY_MS=" + QByteArray::number(conditions.syncDelayMs)
                          << "FSSHIM_STOP_AT=" + conditions.stopAt;
    }
    setup.environment << conditions.environment;
    return std::make_unique<ProgramChild>(setup);
}

std::optional<veltrane::RecordTable> reportedRecords(const QByteArray &output, const char *what)
{
    const QByteArray prefix = QByteArray(what) + ' ';
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith(prefix))
            return veltrane::decodeRecords(
                QByteArray::fromHex(line.mid(prefix.size(), 2 * veltrane::RecordCount)));
    }
    return std::nullopt;
}

} // namespace records_test
