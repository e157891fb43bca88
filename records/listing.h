// The lines of the records window: one per board size, 4 to 12, for each
// puzzle.
#pragma once

#include "recordtable.h"

#include <QStringList>

namespace veltrane {

QStringList maxMemoLines(const RecordTable &records); // nine lines, sizes 4..12
QStringList minMemoLines(const RecordTable &records);

} // namespace veltrane
