#include "recordresult.h"

namespace veltrane {

Verdict recordResult(RecordsStore &store, PuzzleKind puzzle, int size, std::uint8_t count)
{
    // Another copy may have set a better record since this one last saved.
    store.rereadRecords();
    const Verdict verdict = judgeResult(puzzle, count, store.Records().at(puzzle, size));
    if (verdict.NewRecord)
        store.storeRecord(puzzle, size, count);
    return verdict;
}

} // namespace veltrane
