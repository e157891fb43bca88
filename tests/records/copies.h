// Copies of the game started as programs of their own (veltrane_records_copy),
// optionally with the shim that slows their disk or stops them inside a save.
#pragma once

#include "childprocess.h"
#include "records.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace records_test {

struct CopyPlan
{
    veltrane::PuzzleKind puzzle = veltrane::MaxPuzzle;
    int size = 8;
    std::uint8_t count = 0; // 0 finishes nothing
    int times = 1;          // finishes again and again, with count + 1 each time
};

struct CopyConditions
{
    int syncDelayMs = 0; // added to every fsync() and fdatasync()
    QByteArray stopAt;   // "fdatasync:1": stops itself right before that call
    bool stay = false;   // waits to be killed after the result instead of quitting
    bool asPlayer = false;
    QList<QByteArray> environment; // more changes, as ProgramChild::Setup takes them
};

// Starts a copy on fileName ("-": where the game's environment puts it).
// input is its standard input, a StartGate's read end to start with the others.
std::unique_ptr<ProgramChild> startCopy(const QByteArray &fileName, const CopyPlan &plan,
                                        const CopyConditions &conditions, int input = -1);

// The records a copy reported on one of its lines ("loaded", "shown", "quit"),
// or nothing when it reported no such line.
std::optional<veltrane::RecordTable> reportedRecords(const QByteArray &output, const char *what);

} // namespace records_test
