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
// The board's keys, as its help text says them.
QString BoardKeysHelp();
// "column 3, row 5, move 12"; "column 2, row 1, threatened by 2 knights".
QString SquareName(veltrane::PuzzleKind mode, veltrane::Square square, std::uint8_t value);

// What a press did, said once after the rules have handled it, with the
// puzzle as it stands then: "Move 12, column 3, row 5.", "Knight placed,
// column 2, row 3. 3 squares left to cover.", "Not a knight move.",
// "Taken back to move 7, knight on column 4, row 2.". Empty for a middle
// press, which the game leaves unremarked.
QString PressAnnouncement(const veltrane::Puzzle &puzzle, veltrane::MouseButton button,
                          veltrane::Square square, const veltrane::PressEffect &effect);
// What N says when no square would change: "No move left."
QString NoLiveSquareAnnouncement(const veltrane::Puzzle &puzzle);
// What a new board (Clear, a size, the other puzzle) says: "Min Knights, 5 by 5."
QString NewBoardAnnouncement(const veltrane::Puzzle &puzzle);

// The interface of a TPaintBox, or null for any other object.
QAccessibleInterface *CreateBoardAccessible(const QString &className, QObject *object);
