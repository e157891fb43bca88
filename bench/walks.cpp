#include "walks.h"

#include "engine.h"

namespace bench {

namespace {

using veltrane::KnightDX;
using veltrane::KnightDY;

bool isFree(const std::vector<std::vector<bool>> &seen, int n, int c, int r)
{
    return c >= 1 && c <= n && r >= 1 && r <= n && !seen[c - 1][r - 1];
}

int onwardMoves(const std::vector<std::vector<bool>> &seen, int n, int c, int r)
{
    int count = 0;
    for (std::size_t i = 0; i < KnightDX.size(); ++i)
        if (isFree(seen, n, c + KnightDX[i], r + KnightDY[i]))
            ++count;
    return count;
}

} // namespace

std::vector<Square> knightWalk(int n, int length)
{
    std::vector<std::vector<bool>> seen(n, std::vector<bool>(n, false));
    std::vector<Square> walk;
    Square at{1, 1};
    while (int(walk.size()) < length) {
        walk.push_back(at);
        seen[at.col - 1][at.row - 1] = true;
        int best = 9;
        Square next{0, 0};
        for (std::size_t i = 0; i < KnightDX.size(); ++i) {
            const int c = at.col + KnightDX[i];
            const int r = at.row + KnightDY[i];
            if (!isFree(seen, n, c, r))
                continue;
            const int onward = onwardMoves(seen, n, c, r);
            if (onward < best) {
                best = onward;
                next = {c, r};
            }
        }
        if (next.col == 0)
            break; // stuck: the walk ends here
        at = next;
    }
    return walk;
}

std::vector<Square> lightSquares(int n, int lastCol)
{
    std::vector<Square> squares;
    for (int c = 1; c <= lastCol; ++c)
        for (int r = 1; r <= n; ++r)
            if ((c + r) % 2 == 0)
                squares.push_back({c, r});
    return squares;
}

} // namespace bench
