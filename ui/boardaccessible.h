// The board as assistive technology sees it: a table of N x N cells, each
// named by its column and row and what it holds, with the mouse's two
// buttons as actions. The words are the game's own: row 1 is the top row,
// as on screen, so the name and the table position a screen reader reports
// never disagree.
#pragma once

#include "engine.h"

#include <QString>

class QAccessibleInterface;
class QObject;
class TPaintBox;

// "Chessboard, 8 by 8".
QString BoardName(int size);
// "column 3, row 5, move 12"; "column 2, row 1, threatened by 2 knights".
QString SquareName(veltrane::PuzzleKind mode, veltrane::Square square, std::uint8_t value);

// The interface of a TPaintBox, or null for any other object.
QAccessibleInterface *CreateBoardAccessible(const QString &className, QObject *object);

// What the board tells assistive technology. Each does nothing while no
// assistive technology is listening.
//
// The pressed square becomes the current cell before the rule runs, so a
// screen reader follows the player's square; called for mouse presses and
// cell actions alike.
void BoardSquarePressed(TPaintBox *board, veltrane::Square square);
// After the rule wrote a square and it was repainted: its name changed.
void BoardSquareChanged(TPaintBox *board, veltrane::Square square);
// After the board was emptied, resized or given another puzzle: one reset
// of the whole table.
void BoardWasReset(TPaintBox *board);
