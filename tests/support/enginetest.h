// What the engine's tests share: readable failure messages for the engine's
// types, and a log of the squares a rule reports.
#pragma once

#include "squares.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(veltrane::Square)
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

inline char *toString(const Square &s)
{
    return qstrdup(qPrintable(QStringLiteral("(%1,%2)").arg(s.col).arg(s.row)));
}

} // namespace veltrane

// Listens to a puzzle and keeps the reported squares in order, and the new
// boards it reported, for as long as it lives.
class ReportLog
{
public:
    explicit ReportLog(const veltrane::Puzzle &puzzle)
        : m_puzzle(puzzle), m_id(puzzle.addListener([this](Square s) { m_reported.append(s); },
                                                    [this] { ++m_resets; }))
    {
    }
    ~ReportLog() { m_puzzle.removeListener(m_id); }
    ReportLog(const ReportLog &) = delete;
    ReportLog &operator=(const ReportLog &) = delete;

    // The squares reported since the last take().
    Squares take() { return std::exchange(m_reported, {}); }
    // The new boards reported since the last takeResets().
    int takeResets() { return std::exchange(m_resets, 0); }

private:
    const veltrane::Puzzle &m_puzzle;
    veltrane::Puzzle::ListenerId m_id;
    Squares m_reported;
    int m_resets = 0;
};

inline bool boardIsAllZero(const veltrane::Puzzle &puzzle)
{
    return puzzle.Board() == veltrane::Puzzle::Cells{};
}

inline veltrane::ClickOutcome leftClick(veltrane::Puzzle &puzzle, Square s)
{
    return puzzle.play(veltrane::MouseButton::Left, s);
}

// The knight's square in Max Knights, (0, 0) before the first move.
inline Square currentSquare(const veltrane::Puzzle &puzzle)
{
    return {puzzle.CurCol(), puzzle.CurRow()};
}
