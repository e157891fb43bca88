// The measurements of the bench. Each returns the figures it printed.
#pragma once

#include "measure.h"

#include <vector>

namespace bench {

// Building and first painting the game against a bare main window, in this process.
std::vector<Figure> measureStartup();

// Peak resident memory of child runs of `program`, the game and the bare window,
// and how long each whole process took to its first frame.
std::vector<Figure> measurePeakMemory(const QString &program);

// The child side of measurePeakMemory: starts "game" or "bare", paints its first
// frame and prints "VmHWM <KiB> FrameNs <ns since main>". Returns the exit code.
int runPeakMemoryChild(int argc, char **argv, const QString &which, const QElapsedTimer &sinceMain);

// The first pixels of a new process on an X server: the game's binary `game`
// against `self --bare-window`, a main window with the game's menu bar, and
// the game in German against the game in English.
std::vector<Figure> measureFirstFrame(const QString &self, const QString &game);

// The child side of measureFirstFrame: shows the bare window until ended.
int runBareWindow(int argc, char **argv);

// A full 12 x 12 board painted into an image against plain tile copies.
std::vector<Figure> measureBoardPaint();

// Clicks on 12 x 12 in both puzzles: engine cost and painted area.
std::vector<Figure> measureClicks();

// How long saving a record keeps the window waiting: one copy alone, one that
// meets another's lock, and many copies of `program` finishing at once.
std::vector<Figure> measureRecords(const QString &program);

// Puts count files under pending names (".VELTRANE.INI.pending-" and six
// letters) in folder: records any copy would merge, or, when not
// mergeable, a third each of 19-byte files, unreadable ones (mode 000, with
// scores no finish gives, for root reads them) and links to one file.
void fillWithPendingNames(const QByteArray &folder, int count, bool mergeable);

// The child side of measureRecords: loads the records file argv[2], waits for
// the end of its standard input, finishes a puzzle (argv[3..5]: puzzle, size,
// count) and quits, then prints "<result us> <longest event loop gap us>".
int runRecordsCopyChild(int argc, char **argv);

} // namespace bench
