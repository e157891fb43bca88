/*
 * Picks same-coloured squares by coordinate parity for bench clicks.
 */
#include "walks.h"

namespace bench {

Squares lightSquares(int n, int lastCol)
{
    Squares squares;
    // An even sum keeps (1, 1) and (2, 2), not (1, 2).
    for (int c = 1; c <= lastCol; ++c)
        for (int r = 1; r <= n; ++r)
            if ((c + r) % 2 == 0)
                squares.push_back({c, r});
    return squares;
}

} // namespace bench
