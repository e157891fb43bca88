#include "listing.h"

namespace veltrane {

namespace {

QString MaxMemoLine(std::uint8_t best, int squares)
{
    if (best == 0)
        return QStringLiteral("Not Solved");
    if (best == squares)
        return QStringLiteral("Solved!!!");
    // A value from the file may exceed the square count; it is shown as it is.
    return QString::number(best) + QStringLiteral(" / ") + QString::number(squares);
}

QString MinMemoLine(std::uint8_t best)
{
    if (best == 0)
        return QStringLiteral("Not Solved");
    return QString::number(best) + QStringLiteral(" Knights"); // plural even for 1
}

} // namespace

QStringList MaxMemoLines(const RecordTable &records)
{
    QStringList lines;
    for (int size = MinBoardSize; size <= MaxBoardSize; ++size)
        lines.append(MaxMemoLine(records.at(MaxPuzzle, size), size * size));
    return lines;
}

QStringList MinMemoLines(const RecordTable &records)
{
    QStringList lines;
    for (int size = MinBoardSize; size <= MaxBoardSize; ++size)
        lines.append(MinMemoLine(records.at(MinPuzzle, size)));
    return lines;
}

} // namespace veltrane
