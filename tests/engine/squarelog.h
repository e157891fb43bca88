// Small helpers shared by the engine tests: a log of the squares a rule
// reports, readable failure messages for the engine's enums, and square lists.
#pragma once

#include "engine.h"

#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QTest>

Q_DECLARE_METATYPE(veltrane::MouseButton)
Q_DECLARE_METATYPE(veltrane::OutcomeKind)
Q_DECLARE_METATYPE(veltrane::PuzzleKind)

namespace veltrane {

inline const char *outcomeName(OutcomeKind kind)
{
    switch (kind) {
    case OutcomeKind::Ignored: return "Ignored";
    case OutcomeKind::Changed: return "Changed";
    case OutcomeKind::Finished: return "Finished";
    }
    return "?";
}

// Found by QCOMPARE through argument-dependent lookup.
inline char *toString(OutcomeKind kind)
{
    return qstrdup(outcomeName(kind));
}

} // namespace veltrane

// A square as (column, row), both from 1.
using Square = QPoint;
using Squares = QList<Square>;

// Installs itself as the puzzle's SquareChanged handler and keeps the reported
// squares in order. It must outlive every click made while it is installed.
class ReportLog
{
public:
    explicit ReportLog(veltrane::Puzzle &puzzle)
    {
        puzzle.SquareChanged = [this](int col, int row) { reported.append(Square(col, row)); };
    }
    ReportLog(const ReportLog &) = delete;
    ReportLog &operator=(const ReportLog &) = delete;

    // The squares reported since the last take().
    Squares take()
    {
        Squares out = reported;
        reported.clear();
        return out;
    }

private:
    Squares reported;
};

inline std::uint8_t cellAt(const veltrane::Puzzle &puzzle, Square s)
{
    return puzzle.cell(s.x(), s.y());
}

// The rule the board view would call for the active puzzle.
inline veltrane::ClickOutcome click(veltrane::Puzzle &puzzle, veltrane::MouseButton button,
                                    Square s)
{
    if (puzzle.PuzzleMode == veltrane::MinPuzzle)
        return puzzle.PlayMinPuzzle(button, s.x(), s.y());
    return puzzle.PlayMaxPuzzle(button, s.x(), s.y());
}

inline veltrane::ClickOutcome leftClick(veltrane::Puzzle &puzzle, Square s)
{
    return click(puzzle, veltrane::MouseButton::Left, s);
}

// Every square of an n x n board, column by column.
inline Squares allSquares(int n)
{
    Squares out;
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            out.append(Square(c, r));
    return out;
}

inline Squares allSquaresBut(int n, const Squares &left)
{
    Squares out;
    for (const Square &s : allSquares(n))
        if (!left.contains(s))
            out.append(s);
    return out;
}

inline bool boardIsAllZero(const veltrane::Puzzle &puzzle)
{
    for (const auto &column : puzzle.Board)
        for (std::uint8_t value : column)
            if (value != 0)
                return false;
    return true;
}
