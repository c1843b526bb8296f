/*
 * Builds the grid from the comparison's composite block list. Each pair of adjacent unmatched
 * blocks from opposite sides becomes one change laid out by AddChange, and every other block goes
 * in alone through AddBlock. Every segment passes through Add, which places it at the grid's end,
 * records stops, merges it into the previous segment when it continues the same blocks, and lists
 * it per side. SegmentAt and PlaceOf later map between grid and file positions by binary search
 * over those ordered lists. stopAt_ tells the segments of the change being added which grid
 * position is its first row.
 */
#include "presentation/aligned_grid.h"

#include "document/file_comparison.h"
#include "presentation/block_partners.h"

#include <algorithm>
#include <optional>

long long CAlignedGrid::SEGMENT::From(int side) const
{
    // A filler side has no file position and gives 0; PlaceOf only asks sides listed in shown_,
    // which always have a block.
    return block[side] ? block[side]->PosIn(side) + offset[side] : 0;
}

CAlignedGrid::CAlignedGrid(const CFileComparison& comparison, bool ignoreCase)
{
    const auto& blocks = comparison.allList().Blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const DIFF_BLOCK& block = *blocks[i];
        // Removed lines and the added lines next to them replaced each other,
        // whichever of the two the composite order puts first.
        if (block.kind == BlockKind::Unmatched && i + 1 < blocks.size() &&
            blocks[i + 1]->kind == BlockKind::Unmatched && blocks[i + 1]->side() != block.side()) {
            const DIFF_BLOCK& next = *blocks[i + 1];
            AddChange(comparison, block.side() == 0 ? block : next,
                      block.side() == 0 ? next : block, ignoreCase);
            ++i;
            continue;
        }
        AddBlock(block, !comparison.IsUnimportant(block));
    }
}

void CAlignedGrid::Add(SEGMENT segment)
{
    // Empty segments leave no row, so AddAcross may pass zero counts freely; a stop they carried
    // is not lost, because length_ is unchanged and the next segment of the change still finds
    // length_ == stopAt_.
    if (segment.count <= 0)
        return;
    segment.first = length_;
    length_ += segment.count;
    if (segment.stop)
        stops_.push_back(segment.first);
    // A stop segment never merges, so its first row stays a segment start. Merging needs the same
    // paired flag, the same blocks and contiguous offsets on both sides.
    if (!segments_.empty() && !segment.stop) {
        SEGMENT& last = segments_.back();
        bool continues = last.paired == segment.paired;
        for (int side = 0; side < 2 && continues; ++side) {
            continues =
                last.block[side] == segment.block[side] &&
                (!segment.block[side] || last.offset[side] + last.count == segment.offset[side]);
        }
        if (continues) {
            last.count += segment.count;
            return;
        }
    }
    segments_.push_back(segment);
    // PlaceOf binary-searches each side's list by From(side), so it must stay in that side's file
    // order.
    for (int side = 0; side < 2; ++side) {
        if (segment.block[side])
            shown_[side].push_back(segments_.size() - 1);
    }
}

void CAlignedGrid::AddBlock(const DIFF_BLOCK& block, bool stops)
{
    SEGMENT segment;
    segment.count = block.length;
    if (block.IsCommon()) {
        segment.block[0] = segment.block[1] = &block;
    } else {
        segment.block[block.side()] = &block;
        segment.stop = stops;
    }
    Add(segment);
}

void CAlignedGrid::AddAcross(const DIFF_BLOCK& removed, long long offset0, long long count0,
                             const DIFF_BLOCK& added, long long offset1, long long count1)
{
    const long long both = std::min(count0, count1);
    SEGMENT across;
    across.count = both;
    across.block[0] = &removed;
    across.block[1] = &added;
    across.offset[0] = offset0;
    across.offset[1] = offset1;
    // True only while nothing of the change has been added yet; stopAt_ is -1 for an unimportant
    // change, which never matches.
    across.stop = length_ == stopAt_;
    Add(across);
    SEGMENT rest;
    // On equal counts side is 1 and the rest is empty, so Add drops it.
    const int side = count0 > count1 ? 0 : 1;
    rest.count = std::max(count0, count1) - both;
    rest.block[side] = side == 0 ? &removed : &added;
    rest.offset[side] = (side == 0 ? offset0 : offset1) + both;
    rest.stop = length_ == stopAt_;
    Add(rest);
}

void CAlignedGrid::AddChange(const CFileComparison& comparison, const DIFF_BLOCK& removed,
                             const DIFF_BLOCK& added, bool ignoreCase)
{
    // The change is one difference, whichever of its segments comes first;
    // an unimportant one is none.
    stopAt_ = comparison.IsUnimportant(removed) ? -1 : length_;
    const CDiffBuf* first = comparison.firstBuf();
    // Without a first text buffer there are no lines to pair: 5 removed bytes and 3 added give 3
    // rows across each other, then 2 removed rows across filler.
    if (!first || first->type() != CDiffBuf::Text) {
        AddAcross(removed, 0, removed.length, added, 0, added.length);
        return;
    }
    const CLinePairing pairing =
        CBlockPartners::PairLines(first, removed, comparison.secondBuf(), added, ignoreCase);
    long long next0 = 0;
    long long next1 = 0;
    for (int line = 0; line < removed.length; ++line) {
        const std::optional<int> partner = pairing.PartnerOf(0, line);
        if (!partner)
            continue;
        AddAcross(removed, next0, line - next0, added, next1, *partner - next1);
        SEGMENT pair;
        pair.count = 1;
        pair.block[0] = &removed;
        pair.block[1] = &added;
        pair.offset[0] = line;
        pair.offset[1] = *partner;
        pair.paired = true;
        pair.stop = length_ == stopAt_;
        Add(pair);
        next0 = line + 1;
        next1 = *partner + 1;
    }
    AddAcross(removed, next0, removed.length - next0, added, next1, added.length - next1);
}

std::size_t CAlignedGrid::SegmentAt(long long pos) const
{
    if (pos < 0 || pos >= length_)
        return segments_.size();
    // Position 0 lies in the first segment, so an in-range pos always leaves a segment before
    // after.
    const auto after =
        std::upper_bound(segments_.begin(), segments_.end(), pos,
                         [](long long p, const SEGMENT& segment) { return p < segment.first; });
    return static_cast<std::size_t>(after - segments_.begin()) - 1;
}

long long CAlignedGrid::PlaceOf(int side, long long element) const
{
    const std::vector<std::size_t>& shown = shown_[side];
    const auto after = std::upper_bound(
        shown.begin(), shown.end(), element,
        [this, side](long long e, std::size_t s) { return e < segments_[s].From(side); });
    if (after == shown.begin())
        return element < 0 ? 0 : length_;
    const SEGMENT& segment = segments_[*(after - 1)];
    const long long into = element - segment.From(side);
    // An element past the segment's end maps to the row just after it.
    return into < segment.count ? segment.first + into : segment.first + segment.count;
}
