// Helpers for driving the game's modal windows from a test: a window shown
// with exec() is inspected and closed from inside its own event loop.
#pragma once

#include "app.h"
#include "main.h"
#include "records.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <utility>

// Runs `act` once `dialog` is the active modal window, from inside its exec().
// Any other modal window that turns up meanwhile is closed and noted, and so
// is the dialog itself if the action left it open: a fault fails the test
// instead of hanging it.
class WhenShown : public QObject
{
public:
    WhenShown(QDialog *dialog, std::function<void()> act) : m_dialog(dialog), m_act(std::move(act))
    {
        connect(&m_timer, &QTimer::timeout, this, &WhenShown::poll);
        m_timer.start(10);
    }

    bool fired() const { return m_fired; }
    bool strayWindow() const { return m_stray; }
    bool leftOpen() const { return m_leftOpen; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal != m_dialog) {
            m_stray = true;
            modal->close();
            return;
        }
        // The window system activates a shown window a moment later, and
        // only then does it hold the focus; on a loaded machine a poll can
        // fall in between. A window never activated is acted on after a
        // while, so the test fails instead of hanging.
        if (!m_shown.isValid())
            m_shown.start();
        if (!m_dialog->isActiveWindow() && m_shown.elapsed() < ActivationWaitMs)
            return;
        m_timer.stop();
        m_fired = true;
        m_act();
        // Whatever the action did, the test must not stay inside exec().
        if (m_dialog->isVisible()) {
            m_leftOpen = true;
            m_dialog->done(-1);
        }
    }

    static constexpr qint64 ActivationWaitMs = 5000;

    QDialog *m_dialog;
    std::function<void()> m_act;
    QTimer m_timer;
    QElapsedTimer m_shown;
    bool m_fired = false;
    bool m_stray = false;
    bool m_leftOpen = false;
};

inline QPoint squareCentre(int col, int row)
{
    return {(col - 1) * 48 + 24, (row - 1) * 48 + 24};
}

inline void clickSquares(TMainForm &form, const QList<QPoint> &squares)
{
    for (const QPoint &s : squares)
        QTest::mouseClick(form.ui.PaintBox1, Qt::LeftButton, Qt::NoModifier,
                          squareCentre(s.x(), s.y()));
}

// A 4x4 walk of 15, the longest there is, and one that is stuck after 4.
inline const QList<QPoint> LongWalk4 = {{1, 1}, {3, 2}, {1, 3}, {2, 1}, {4, 2},
                                        {3, 4}, {2, 2}, {4, 1}, {3, 3}, {1, 2},
                                        {2, 4}, {4, 3}, {3, 1}, {2, 3}, {4, 4}};
inline const QList<QPoint> ShortWalk4 = {{2, 2}, {1, 4}, {3, 3}, {4, 1}};
// Four knights that cover the 4x4 board.
inline const QList<QPoint> Cover4 = {{1, 2}, {1, 3}, {2, 2}, {2, 3}};

// The puzzle and board size commands, as the player gives them.
inline void choosePuzzle(TMainForm &form, veltrane::PuzzleKind puzzle, int size)
{
    (puzzle == veltrane::MinPuzzle ? form.ui.cmMinQ : form.ui.cmMaxQ)->trigger();
    QAction *const sizes[] = {form.ui.N4,  form.ui.N5,   form.ui.N6,   form.ui.N7,  form.ui.N8,
                              form.ui.N91, form.ui.N101, form.ui.N111, form.ui.N121};
    sizes[size - veltrane::MinBoardSize]->trigger();
}

inline QString recordsPath()
{
    return veltrane::MakeRecordsFileName(veltrane::WindowsDirPath());
}

// 18 bytes, zero except the given (index, value) entries.
inline QByteArray recordBytes(std::initializer_list<std::pair<int, int>> entries)
{
    QByteArray bytes(veltrane::RecordCount, '\0');
    for (const auto &[index, value] : entries)
        bytes[index] = char(value);
    return bytes;
}

inline QDateTime oldFileTime()
{
    return QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
}

// Writes the records file as a copy from an earlier run would have left it,
// dated in the past so that any later write shows in its time stamp.
inline bool writeRecordsFile(const QByteArray &bytes)
{
    const QString path = recordsPath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return file.setFileTime(oldFileTime(), QFileDevice::FileModificationTime);
}

inline QByteArray readRecordsFile()
{
    QFile file(recordsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where a window's frame would sit if centred on the available screen area.
inline QPoint centredFramePosition(const QWidget *window)
{
    const QRect area = window->screen()->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    return {area.x() + (area.width() - frame.width()) / 2,
            area.y() + (area.height() - frame.height()) / 2};
}
