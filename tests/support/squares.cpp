/*
 * Builds lists of board squares, with columns and rows counted from 1 and no state kept between
 * calls. Knight moves are clipped to the board, a greedy walk chains them, and the full-tour
 * search retries that walk from successive starts. Nothing backtracks, so an empty tour doesn't
 * prove that none exists.
 */
#include "squares.h"

#include <QStringList>

#include <algorithm>
#include <array>

using namespace veltrane;

Squares allSquares(int n)
{
    Squares out;
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            out.append({c, r});
    return out;
}

Squares allSquaresBut(int n, const Squares &left)
{
    Squares out;
    for (const Square &s : allSquares(n))
        if (!left.contains(s))
            out.append(s);
    return out;
}

bool onBoard(int n, Square s)
{
    return s.col >= 1 && s.col <= n && s.row >= 1 && s.row <= n;
}

// From corner (1,1) of an 8 x 8 board, only (2,3) and (3,2) remain.
Squares knightSquares(int n, Square s)
{
    Squares out;
    for (std::size_t i = 0; i < KnightDX.size(); ++i) {
        const Square t{s.col + KnightDX[i], s.row + KnightDY[i]};
        if (onBoard(n, t))
            out.append(t);
    }
    return out;
}

Squares warnsdorffWalk(int n, Square start, int length)
{
    // Slot 0 stays unused; n may reach MaxBoardSize, and start must lie on the board.
    std::array<std::array<bool, MaxBoardSize + 1>, MaxBoardSize + 1> seen{};
    const auto freeSquares = [&](Square s) {
        Squares out;
        for (const Square &t : knightSquares(n, s))
            if (!seen[t.col][t.row])
                out.append(t);
        return out;
    };

    Squares walk{start};
    seen[start.col][start.row] = true;
    while (walk.size() < length) {
        const Squares options = freeSquares(walk.last());
        if (options.isEmpty())
            break;
        // Onward counts of 3, 2, 2 pick the second option: min_element keeps the first of equals,
        // so walks are repeatable.
        const Square next =
            *std::min_element(options.begin(), options.end(), [&](Square a, Square b) {
                return freeSquares(a).size() < freeSquares(b).size();
            });
        walk.append(next);
        seen[next.col][next.row] = true;
    }
    return walk;
}

// For n = 3 the centre is unreachable, so all nine starts fall short.
Squares someFullTour(int n)
{
    for (const Square &start : allSquares(n)) {
        const Squares walk = warnsdorffWalk(n, start, n * n);
        if (walk.size() == n * n)
            return walk;
    }
    return {};
}

QString squaresText(const Squares &squares)
{
    QStringList parts;
    for (const Square &s : squares)
        parts.append(QStringLiteral("(%1,%2)").arg(s.col).arg(s.row));
    return parts.isEmpty() ? QStringLiteral("nothing") : parts.join(QLatin1Char(' '));
}
