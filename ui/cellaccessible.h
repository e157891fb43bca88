// One square of the board as assistive technology sees it: a cell named by
// its column and row and what it holds, with the mouse's two buttons as
// actions.
#pragma once

#include "engine.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>

class TPaintBox;

// A cell holds nothing of its own: name, actions and place are read from
// the board whenever they are asked for, and what only the board's grid
// knows (the focus, the last press's sentence) from the grid.
class BoardCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface
{
public:
    BoardCellAccessible(TPaintBox *board, veltrane::Square square);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_square.col - 1; }
    int rowIndex() const override { return m_square.row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    QStringList actionNames() const override;
    QString localizedActionName(const QString &name) const override;
    QString localizedActionDescription(const QString &name) const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

    const TPaintBox *board() const { return m_board; }
    veltrane::Square square() const { return m_square; }

private:
    veltrane::PressEffect effect(veltrane::MouseButton button) const;

    QPointer<TPaintBox> m_board;
    veltrane::Square m_square;
};
