// The board as assistive technology sees it: a grid of N x N cells (see
// cellaccessible.h), the focus on the cursor's cell, and a voice (see
// announcer.h) for what each press did and what the keys that tell the
// position ask for. The words are the game's own (see speech.h): row 1 is
// the top row, as on screen, so the name and the grid position a screen
// reader reports never disagree.
#pragma once

#include "engine.h"
#include "paintbox.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QList>

// The grid follows the board widget alone: its squares as they are drawn,
// its new boards with the cursor already on them, its cursor and its
// presses. So it hears of every change after the board, whatever else
// listens to the puzzle.
//
// Cells are made when first asked for and kept until the board is reset,
// so a screen reader sees the same cell object across moves; after a reset
// every cell is new, and nothing it cached can be stale.
//
// The grid is a table of N rows and N columns, a cell at each square's own
// row and column, but its role is a layered pane (what GTK's icon views
// are: a two-dimensional collection the arrows move about in), not a table.
// Orca reads a whole row of a table aloud whenever the focus enters another
// row, which buried every knight move (a knight always changes rows) and
// every step up or down in N cell names; of anything else it reads the cell
// alone. Each cell names its own column and row, so Where Am I says them,
// and the board's name says its size.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit BoardAccessible(TPaintBox *board);

    // The grid of a board, if assistive technology has asked for one.
    static BoardAccessible *of(TPaintBox *board);

    QString text(QAccessible::Text t) const override;
    int childCount() const override { return size() * size(); }
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return size(); }
    int rowCount() const override { return size(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    // What the cells ask of the grid.
    // The cursor's square is the focus while the board has the keyboard.
    bool isCurrent(veltrane::Square square) const;
    // A cell's name as a screen reader has last been given it.
    void nameTold(veltrane::Square square, const QString &name) const;

protected:
    // Made and dropped with the board.
    ~BoardAccessible() override;

private:
    TPaintBox *board() const { return static_cast<TPaintBox *>(widget()); }
    const veltrane::Puzzle &puzzle() const { return *board()->puzzle(); }
    int size() const { return board()->puzzle() ? puzzle().BoardSize() : 0; }
    bool isOnBoard(veltrane::Square square) const
    {
        return board()->puzzle() && puzzle().isOnBoard(square);
    }
    QAccessibleInterface *cell(veltrane::Square square) const;
    static int key(veltrane::Square square) { return square.col * 16 + square.row; }

    void followBoard();
    void squareChanged(veltrane::Square square);
    void boardWasReset();
    void nameNewBoard();
    void announceNewBoardSoon();
    void focusCursor(veltrane::Square square);
    void pressWasPlayed(veltrane::MouseButton button, veltrane::Square square,
                        const veltrane::ClickOutcome &outcome);
    void tellRenamedCells();
    void answer(TPaintBox::Question question);
    void announce(const QString &text);
    void forgetCells();
    void rememberShownBoard();

    mutable QHash<int, QAccessible::Id> m_cells; // by key()
    mutable QHash<int, QString> m_told;          // cells' names as last told, by key()
    QList<QMetaObject::Connection> m_connections;
    int m_shownSize = 0;
    veltrane::PuzzleKind m_shownMode = veltrane::MaxPuzzle;
    bool m_newBoardPending = false;
};

// The interface of a TPaintBox, or null for any other object.
QAccessibleInterface *createBoardAccessible(const QString &className, QObject *object);
