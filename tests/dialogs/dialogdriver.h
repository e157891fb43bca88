// What the dialog tests share: record files to start from and where a
// window centred on the screen would stand.
#pragma once

#include "gamefixture.h"
#include "records.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <initializer_list>
#include <utility>

// A 4x4 walk of 15, the longest there is, and one that is stuck after 4.
inline const Squares LongWalk4 = {{1, 1}, {3, 2}, {1, 3}, {2, 1}, {4, 2}, {3, 4}, {2, 2}, {4, 1},
                                  {3, 3}, {1, 2}, {2, 4}, {4, 3}, {3, 1}, {2, 3}, {4, 4}};
inline const Squares ShortWalk4 = {{2, 2}, {1, 4}, {3, 3}, {4, 1}};
// Four knights that cover the 4x4 board.
inline const Squares Cover4 = {{1, 2}, {1, 3}, {2, 2}, {2, 3}};

// 18 bytes, zero except the given (index, value) entries.
inline QByteArray recordBytes(std::initializer_list<std::pair<int, int>> entries)
{
    QByteArray bytes(veltrane::RecordCount, '\0');
    for (const auto &[index, value] : entries)
        bytes[index] = char(value);
    return bytes;
}

// Where a window's frame would sit if centred on the available screen area.
inline QPoint centredFramePosition(const QWidget *window)
{
    const QRect area = window->screen()->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    return {area.x() + (area.width() - frame.width()) / 2,
            area.y() + (area.height() - frame.height()) / 2};
}
