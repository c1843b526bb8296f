/*
 * Counts the stops of difference navigation and finds which of them position p has reached, by
 * summing block lengths while walking the list once.
 */
#include "views/difference_count.h"

#include "engine/block_list.h"

CDifferenceCount::ORDINAL CDifferenceCount::InComposite(const CBlockList& all, long long p)
{
    ORDINAL ordinal;
    long long start = 0;
    // Each non-common block is a stop at the row where it starts. With blocks common 5, changed 3,
    // common 4 and added 2, and p 6, count is 2 and index is 1.
    for (const DIFF_BLOCK* block : all.Blocks()) {
        if (!block->IsCommon()) {
            ++ordinal.count;
            if (start <= p)
                ordinal.index = ordinal.count;
        }
        start += block->length;
    }
    return ordinal;
}

CDifferenceCount::ORDINAL CDifferenceCount::InSide(const CBlockList& side, long long count,
                                                   long long p)
{
    ORDINAL ordinal;
    // A difference at the file's very start is a stop of its own: no common
    // or moved block ends there.
    if (!side.Blocks().empty() && !side.Blocks().front()->IsCommon()) {
        ordinal.count = 1;
        ordinal.index = p >= 0 ? 1 : 0;
    }
    long long end = 0;
    for (const DIFF_BLOCK* block : side.Blocks()) {
        end += block->length;
        // Unmatched blocks and blocks ending at or past count are not stops. The index counts the
        // stops ending at or before p.
        if (block->kind == BlockKind::Unmatched || end >= count)
            continue;
        ++ordinal.count;
        if (end <= p)
            ordinal.index = ordinal.count;
    }
    return ordinal;
}
