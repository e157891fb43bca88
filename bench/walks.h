// Click scripts for the bench, made so every click in them is one the game
// accepts. Knight walks come from the tests' support library.
#pragma once

#include "squares.h"

namespace bench {

// The light squares of columns 1..lastCol of an n x n board, column by column.
// Knights on light squares never threaten each other, so all can be placed.
Squares lightSquares(int n, int lastCol);

} // namespace bench
