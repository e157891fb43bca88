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
#include <QTextEdit>

#include <initializer_list>
#include <utility>

// The text of a memo: the records windows' plain-text memos or the
// instructions pages, which are rich-text editors holding plain text. Null
// for any other widget.
inline QTextDocument *memoDocument(const QWidget *widget)
{
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return plain->document();
    if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
        return rich->document();
    return nullptr;
}

// A 4x4 walk of 15, the longest there is, and one that is stuck after 4.
inline const Squares LongWalk4 = {{1, 1}, {3, 2}, {1, 3}, {2, 1}, {4, 2}, {3, 4}, {2, 2}, {4, 1},
                                  {3, 3}, {1, 2}, {2, 4}, {4, 3}, {3, 1}, {2, 3}, {4, 4}};
inline const Squares ShortWalk4 = {{2, 2}, {1, 4}, {3, 3}, {4, 1}};
// Four knights that cover the 4x4 board.
inline const Squares Cover4 = {{1, 2}, {1, 3}, {2, 2}, {2, 3}};

// The two instructions pages, line by line as the memos hold them.
inline const QStringList MaxInstructions = {"In the \"Max Knights\" problem, try to move a Knight",
                                            "around the chess board, without steping twice",
                                            "on the same square.",
                                            "",
                                            "This is a very nice mind game. On the 4x4 board the",
                                            "maximum number of moves you can make is 15!!!",
                                            "Try to solve the rest of the boards...",
                                            "",
                                            "Use the Left Mouse Button to make a move (number",
                                            "increases) and the Right Mouse Button to cancel",
                                            "a route (erases all moves from the square you click,",
                                            "until the last one)."};

inline const QStringList MinInstructions = {"In the \"Min Knights\" problem, try to place on the",
                                            "chessboard the minimum number of Knights",
                                            "required to threat all of the empty squares, without",
                                            "threatening each other.",
                                            "",
                                            "Use the Left Mouse Button to place a Knight on",
                                            "the board. You can place a Knight only on an",
                                            "empty square that is not threatened by another",
                                            "Knight.",
                                            "",
                                            "Use the Left Mouse Button again to remove a",
                                            "Knight from the chessboard."};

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
