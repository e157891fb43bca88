/*
 * Starts copies of the game as child processes and reads back what they print. startCopy turns a
 * plan into the child's command line and the conditions into environment changes; reportedRecords
 * later picks one line out of the collected output and decodes its hex digits.
 */
#include "copies.h"

namespace records_test {

namespace {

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
    setup.program = RECORDS_COPY_PROGRAM;
    // The child reads these by position; count 1 with times 20 goes out as "1x20".
    setup.arguments = {fileName, QByteArray::number(int(plan.puzzle)),
                       QByteArray::number(plan.size),
                       QByteArray::number(int(plan.count)) + 'x' + QByteArray::number(plan.times)};
    if (conditions.stay)
        setup.arguments << "stay";
    setup.input = input;
    setup.asPlayer = conditions.asPlayer;
    const bool shim =
        conditions.syncDelayMs > 0 || !conditions.stopAt.isEmpty() || conditions.noDirectoryLock;
    // A preloaded shim gets all its settings; a delay of 0 or an empty stopAt leaves that part
    // idle.
    if (shim) {
        setup.environment << QByteArray("LD_PRELOAD=") + FSSHIM_LIBRARY
                          << sanitizerOptions("verify_asan_link_order=0")
                          << "FSSHIM_SYNC_DELAY_MS=" + QByteArray::number(conditions.syncDelayMs)
                          << "FSSHIM_STOP_AT=" + conditions.stopAt
                          << "FSSHIM_NO_DIRECTORY_FLOCK=" +
                                 QByteArray(conditions.noDirectoryLock ? "1" : "0");
    }
    setup.environment << conditions.environment;
    return std::make_unique<ProgramChild>(setup);
}

std::optional<veltrane::RecordTable> reportedRecords(const QByteArray &output, const char *what)
{
    const QByteArray prefix = QByteArray(what) + ' ';
    for (const QByteArray &line : output.split('\n')) {
        // The length limit cuts off a tail such as " saved", which follows the hex on a "quit"
        // line.
        if (line.startsWith(prefix))
            return veltrane::DecodeRecords(
                QByteArray::fromHex(line.mid(prefix.size(), 2 * veltrane::RecordCount)));
    }
    return std::nullopt;
}

} // namespace records_test
