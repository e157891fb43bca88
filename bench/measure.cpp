/*
 * Times callables, waits on the Qt event loop for paints, reads process memory and turns the
 * results into printed figures. Measurements collect samples through timeNs, reduce them with
 * median and hand the value to one of the three figure builders, which settle goal text and
 * verdict before print formats them. Waiting for a frame relies on a temporary event filter, so it
 * needs a running application object and the GUI thread.
 */
#include "measure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace bench {

// Sorts its own copy, so the caller's samples keep their order. An even count averages the middle
// two: {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5. No samples give 0.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[mid];
    return (values[mid - 1] + values[mid]) / 2;
}

double timeNs(const std::function<void()> &once)
{
    QElapsedTimer timer;
    timer.start();
    once();
    return double(timer.nsecsElapsed());
}

namespace {

class PaintWatcher : public QObject
{
public:
    explicit PaintWatcher(QWidget *w) { w->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        // Returning false passes the event on, so the widget still paints.
        return false;
    }
};

} // namespace

void showAndWaitForFrame(QWidget *window, QWidget *probe)
{
    // Installed before show(), so the first paint cannot slip by unseen.
    PaintWatcher watcher(probe);
    window->show();
    // The frame is painted and flushed in one pass of the repaint manager, so
    // once the probe has seen its paint event and control is back here, the
    // whole frame is out.
    const QDeadlineTimer deadline(10000);
    while (!watcher.painted) {
        if (deadline.hasExpired())
            throw std::runtime_error("no frame was painted within 10 s");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void settle()
{
    // processEvents() leaves deferred deletes alone, so they are sent explicitly. The second pair
    // of calls picks up what the first handlers posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

std::uint64_t area(const QRegion &region)
{
    std::uint64_t a = 0;
    // The rectangles of a QRegion never overlap, so no pixel counts twice.
    for (const QRect &r : region)
        a += std::uint64_t(r.width()) * std::uint64_t(r.height());
    return a;
}

long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Files in /proc report a size of 0, so read to the end instead of testing atEnd().
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            bool ok = false;
            // "VmHWM:    5120 kB" is cut after the colon, trimmed and split, leaving 5120.
            const long kib = line.mid(6).trimmed().split(' ').value(0).toLong(&ok);
            return ok ? kib : -1;
        }
    }
    return -1;
}

Figure ratioFigure(const QString &name, double value, double atMost, const QString &detail)
{
    Figure f{name, value, QStringLiteral("<= %1").arg(atMost, 0, 'f', 2), detail};
    // The unrounded value decides: 1.504 misses a limit of 1.5.
    f.met = value <= atMost;
    return f;
}

// Both sides round to hundredths: against 1.0, 1.004 becomes 100 and meets it, 1.006 becomes 101
// and misses.
Figure exactFigure(const QString &name, double value, double expected, const QString &detail)
{
    // Compared as printed: a figure that reads as the goal meets it.
    const bool met = std::lround(value * 100) == std::lround(expected * 100);
    Figure f{name, value, QStringLiteral("= %1").arg(expected, 0, 'f', 2), detail};
    f.met = met;
    return f;
}

// The empty goal makes print skip the verdict, and met keeps its default of true.
Figure plainFigure(const QString &name, double value, const QString &unit, const QString &detail)
{
    return {name + QStringLiteral(" (") + unit + QStringLiteral(")"), value, QString(), detail};
}

void print(const Figure &figure)
{
    QString line =
        figure.name + QLatin1Char(' ') + QString::number(figure.value, 'f', figure.decimals);
    if (!figure.goal.isEmpty())
        line +=
            QStringLiteral(" (goal %1, %2)")
                .arg(figure.goal, figure.met ? QStringLiteral("met") : QStringLiteral("MISSED"));
    if (!figure.detail.isEmpty())
        line += QStringLiteral(": ") + figure.detail;
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace bench
