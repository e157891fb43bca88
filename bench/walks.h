// Click scripts for the bench, made from the rules themselves so every click
// in them is one the game accepts.
#pragma once

#include <vector>

namespace bench {

struct Square
{
    int col;
    int row;
};

// A knight walk on an n x n board from (1, 1), at most `length` squares long,
// always moving to the free square with the fewest onward moves (Warnsdorff).
std::vector<Square> knightWalk(int n, int length);

// The light squares of columns 1..lastCol of an n x n board, column by column.
// Knights on light squares never threaten each other, so all can be placed.
std::vector<Square> lightSquares(int n, int lastCol);

} // namespace bench
