// What every measurement of the bench shares: medians, waiting for a painted
// frame, paint-area sums and the one-line report of a figure.
#pragma once

#include <QElapsedTimer>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace bench {

double median(std::vector<double> values);

// Runs `once` and returns how long it took in nanoseconds.
double timeNs(const std::function<void()> &once);

// Shows the top-level `window` and returns once `probe`, a widget inside it,
// has been painted and that frame has been flushed.
void showAndWaitForFrame(QWidget *window, QWidget *probe);

// Delivers every pending event, deferred deletes and posted updates included.
void settle();

std::uint64_t area(const QRegion &region);

// The peak resident set of this process in KiB (VmHWM), or -1 if unknown.
long peakResidentKiB();

// One printed figure. A figure with a goal counts as missed when it is above
// the goal (or, for an exact goal, when it differs from it at two decimals).
struct Figure
{
    QString name;
    double value = 0;
    QString goal;   // e.g. "<= 1.15"; empty for a figure without a goal
    QString detail; // what the value was made of
    bool met = true;
    int decimals = 2;
};

Figure ratioFigure(const QString &name, double value, double atMost, const QString &detail);
Figure exactFigure(const QString &name, double value, double expected, const QString &detail);
Figure plainFigure(const QString &name, double value, const QString &unit, const QString &detail);

void print(const Figure &figure);

} // namespace bench
