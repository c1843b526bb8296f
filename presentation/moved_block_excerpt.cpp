/*
 * Builds, for a moved block of a text pair, the excerpt of both its places. It finds the other
 * half by the shared id in the other file's list. For each side it takes the block's lines widened
 * by context lines on either side, clamped to the file, and decodes them as the panes do.
 */
#include "presentation/moved_block_excerpt.h"

#include "document/file_comparison.h"
#include "presentation/block_partners.h"
#include "presentation/line_text.h"

#include <algorithm>

std::optional<std::array<CMovedBlockExcerpt::PLACE, 2>>
CMovedBlockExcerpt::Of(const CFileComparison& comparison, const DIFF_BLOCK& block, int context)
{
    // Only the first buffer's type is checked for text; a comparison that is not a pair has no
    // second list to search.
    if (block.kind != BlockKind::Moved || !comparison.IsPair() ||
        comparison.firstBuf()->type() != CDiffBuf::Text)
        return std::nullopt;
    // The two halves of a move share its id, one in each file's list.
    const CBlockList& otherList =
        block.side() == 0 ? comparison.secondList() : comparison.firstList();
    const auto other = std::find_if(
        otherList.Blocks().begin(), otherList.Blocks().end(),
        [&](const DIFF_BLOCK* b) { return b->kind == BlockKind::Moved && b->id == block.id; });
    if (other == otherList.Blocks().end())
        return std::nullopt;
    std::array<PLACE, 2> places;
    for (int side = 0; side < 2; ++side) {
        // Index 0 always holds the first file's half, whichever half the caller passed in.
        const DIFF_BLOCK& half = block.side() == side ? block : **other;
        const CDiffBuf* buffer = side == 0 ? comparison.firstBuf() : comparison.secondBuf();
        const long long count = buffer->GetCount();
        PLACE& place = places[static_cast<std::size_t>(side)];
        place.movedFirst = half.pos();
        place.movedCount = half.length;
        place.first = std::max(0LL, place.movedFirst - std::max(context, 0));
        const long long end =
            std::min(count, place.movedFirst + place.movedCount + std::max(context, 0));
        for (long long line = place.first; line < end; ++line)
            place.lines.push_back(CLineText(CBlockPartners::LineOf(buffer, line)).Decoded());
    }
    return places;
}
