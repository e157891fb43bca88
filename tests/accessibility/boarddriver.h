// What the accessibility tests share: the board's interface as a screen
// reader reaches it, and its cells by square.
#pragma once

#include "gamefixture.h"

#include <QAccessible>

// The interface a screen reader gets for the board.
inline QAccessibleInterface *boardInterface(GameFixture &game)
{
    return QAccessible::queryAccessibleInterface(game.board());
}

// A cell found through the grid's table, as a screen reader finds it: row
// and column are the square's own, counted from 0. Null when the board has
// no table or the square is off it.
inline QAccessibleInterface *cellOf(QAccessibleInterface *board, Square s)
{
    QAccessibleTableInterface *table = board ? board->tableInterface() : nullptr;
    if (!table || s.col < 1 || s.col > table->columnCount() || s.row < 1 ||
        s.row > table->rowCount())
        return nullptr;
    return table->cellAt(s.row - 1, s.col - 1);
}

// The square of a board cell, from its place in the table.
inline Square squareOf(QAccessibleTableCellInterface *cell)
{
    return {cell->columnIndex() + 1, cell->rowIndex() + 1};
}

inline QString cellName(GameFixture &game, Square s)
{
    QAccessibleInterface *cell = cellOf(boardInterface(game), s);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
}

inline QStringList actionsOf(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
    return actions ? actions->actionNames() : QStringList();
}

// Triggers one of a cell's actions as a screen reader would; false when the
// cell does not offer it. The press itself runs from the event loop.
inline bool triggerCellAction(GameFixture &game, Square s, const QString &action)
{
    QAccessibleInterface *cell = cellOf(boardInterface(game), s);
    if (!actionsOf(cell).contains(action))
        return false;
    cell->actionInterface()->doAction(action);
    return true;
}

inline const QString TakeBack = QStringLiteral("Take back");

// A 4x4 walk of 15, the longest there is.
inline const Squares LongWalk4 = {{1, 1}, {3, 2}, {1, 3}, {2, 1}, {4, 2}, {3, 4}, {2, 2}, {4, 1},
                                  {3, 3}, {1, 2}, {2, 4}, {4, 3}, {3, 1}, {2, 3}, {4, 4}};
