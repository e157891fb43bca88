// The board as assistive technology sees it: a grid of N x N cells, each
// named by its column and row and what it holds, with the mouse's two
// buttons as actions, and a voice of its own for what each press did and
// what the keys that tell the position ask for. The words are the game's
// own (see speech.h): row 1 is the top row, as on screen, so the name and
// the grid position a screen reader reports never disagree.
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

// The interface of a TPaintBox, or null for any other object.
QAccessibleInterface *CreateBoardAccessible(const QString &className, QObject *object);
