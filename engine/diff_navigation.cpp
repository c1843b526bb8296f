/*
 * Computes where next and previous difference jump to by walking a block list and summing block
 * lengths into positions. The composite functions treat any non-Common block as a difference. The
 * side functions stop at the ends of blocks that are not Unmatched, and fall back to the file's
 * start when its first block is a difference.
 */
#include "engine/diff_navigation.h"

#include "engine/block_list.h"

namespace {

// A file whose first lines are its own, or moved, has a difference at its
// very start, where no common or moved block ends to mark it.
bool StartsWithDifference(const CBlockList& side)
{
    return !side.Blocks().empty() && !side.Blocks().front()->IsCommon();
}

} // namespace

long long CDiffNavigation::NextInComposite(const CBlockList& all, long long p)
{
    // start is the running position of the current block. The first non-Common block starting
    // after p wins; otherwise the last one seen is returned.
    long long start = 0;
    long long last = -1;
    for (const DIFF_BLOCK* block : all.Blocks()) {
        if (!block->IsCommon()) {
            if (start > p)
                return start;
            last = start;
        }
        start += block->length;
    }
    return last >= 0 ? last : 0;
}

long long CDiffNavigation::PreviousInComposite(const CBlockList& all, long long p)
{
    long long start = all.total();
    long long result = start;
    const auto& blocks = all.Blocks();
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        if (result < p)
            break;
        start -= (*it)->length;
        if (!(*it)->IsCommon())
            result = start;
    }
    return result;
}

long long CDiffNavigation::NextInSide(const CBlockList& side, long long count, long long p)
{
    // A p below 0 stands for a pane at its very top, so a difference at position 0 still lies
    // after it.
    if (p < 0 && StartsWithDifference(side))
        return 0;
    long long end = count;
    long long result = p;
    const auto& blocks = side.Blocks();
    // Walking back from count, result ends at the smallest end of a non-Unmatched block that is
    // still beyond p.
    for (auto it = blocks.rbegin(); it != blocks.rend() && p < end; ++it) {
        if ((*it)->kind != BlockKind::Unmatched)
            result = end;
        end -= (*it)->length;
    }
    return result;
}

long long CDiffNavigation::PreviousInSide(const CBlockList& side, long long p)
{
    const auto& blocks = side.Blocks();
    long long result = p;
    if (blocks.empty())
        return result;
    long long end = blocks.front()->length;
    for (std::size_t i = 0; end < p;) {
        if (blocks[i]->kind != BlockKind::Unmatched)
            result = end;
        if (++i == blocks.size())
            break;
        end += blocks[i]->length;
    }
    // The file's start serves as the stop only when no block end was found before p.
    if (result == p && p > 0 && StartsWithDifference(side))
        return 0;
    return result;
}
