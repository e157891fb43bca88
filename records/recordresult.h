// A finished puzzle's verdict against the records of the run, and the new
// record it stores.
#pragma once

#include "records.h"
#include "verdict.h"

#include <cstdint>

namespace veltrane {

// Judges count against the best stored by any copy of the game, as it
// stands now; a new record is stored and saved at once, before the caller
// shows the verdict. A failed save keeps the record
// for the run and is not reported.
Verdict recordResult(RecordsStore &store, PuzzleKind puzzle, int size, std::uint8_t count);

} // namespace veltrane
