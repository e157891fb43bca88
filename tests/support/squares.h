// Squares for the tests and the bench, worked out here without the engine's
// rules so they can check it: whole boards, knight squares and knight walks.
#pragma once

#include "engine.h"

#include <QList>

using veltrane::Square;
using Squares = QList<Square>;

// Every square of an n x n board, column by column (the engine's scan order).
Squares allSquares(int n);
Squares allSquaresBut(int n, const Squares &left);

bool onBoard(int n, Square s);

// The squares of an n x n board one knight move from s, in knight-table order.
Squares knightSquares(int n, Square s);

// A knight walk by Warnsdorff's rule: always on to the free square with the
// fewest onward moves, the first of them in table order. It stops after
// `length` squares or where no free square is left.
Squares warnsdorffWalk(int n, Square start, int length);

// A walk over all n x n squares from the first start that gives one, or an
// empty list.
Squares someFullTour(int n);

// "(3,5) (4,7)", or "nothing" for an empty list.
QString squaresText(const Squares &squares);
