/*
 * Finds which blocks of a file comparison stand opposite one another, and which line of the other
 * file a given line faces. Refresh updates each side's block starts and rebuilds the
 * block-to-block map from the composite list, but only when that list or its generation changed.
 * OppositeLines and EditedMoveLines compute line pairings lazily through PairLines and cache them
 * in mutable maps, which KeepPairingsFor empties when the letter case option flips. OtherSideLine
 * combines the partner map with a side's starts to carry a scroll position across files. Refresh
 * must run before the queries, which read the map it fills.
 */
#include "presentation/block_partners.h"

#include "document/diff_doc.h"
#include "engine/text_buf.h"

#include <algorithm>
#include <cmath>

// A null buffer, a non-text buffer or an out-of-range line gives an empty view, so callers may ask
// past a block's end; the view refers to the bytes GetLine returns, not a copy.
std::string_view CBlockPartners::LineOf(const CDiffBuf* buffer, long long line)
{
    if (!buffer || buffer->type() != CDiffBuf::Text || line < 0 || line >= buffer->GetCount())
        return {};
    int length = 0;
    const char* bytes =
        static_cast<const CTextBuf*>(buffer)->GetLine(static_cast<int>(line), &length);
    return {bytes, static_cast<std::size_t>(length)};
}

CLinePairing CBlockPartners::PairLines(const CDiffBuf* first, const DIFF_BLOCK& removed,
                                       const CDiffBuf* second, const DIFF_BLOCK& added,
                                       bool ignoreCase)
{
    // Collects the block's lines in order from pos(); a non-positive length gives no lines and
    // reserves nothing.
    const auto linesOf = [](const CDiffBuf* buffer, const DIFF_BLOCK& block) {
        std::vector<std::string_view> lines;
        lines.reserve(static_cast<std::size_t>(std::max(block.length, 0)));
        for (int offset = 0; offset < block.length; ++offset)
            lines.push_back(LineOf(buffer, block.pos() + offset));
        return lines;
    };
    return CLinePairing(linesOf(first, removed), linesOf(second, added), ignoreCase);
}

void CBlockPartners::Refresh(const CDiffDoc& doc)
{
    const CBlockList& all = doc.allList();
    // Both side starts refresh before the check below; each one decides for itself whether its
    // list changed.
    starts_[0].Refresh(doc.firstList());
    starts_[1].Refresh(doc.secondList());
    // The same list object at the same generation means the partners and cached pairings still
    // hold; otherwise all three maps are cleared, because they are keyed by blocks of the old
    // result.
    if (result_ == &all && generation_ == all.generation())
        return;
    result_ = &all;
    generation_ = all.generation();
    partners_.clear();
    pairings_.clear();
    editPairings_.clear();
    std::unordered_map<int, const DIFF_BLOCK*> movedById;
    const auto& blocks = all.Blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const DIFF_BLOCK* block = blocks[i];
        if (block->kind == BlockKind::Moved) {
            // Two moved blocks that share an id are the halves of one move: the first is
            // remembered, and the second links both ways.
            const auto [other, inserted] = movedById.emplace(block->id, block);
            if (!inserted) {
                partners_[block] = other->second;
                partners_[other->second] = block;
            }
        } else if (block->kind == BlockKind::Unmatched && i + 1 < blocks.size()) {
            const DIFF_BLOCK* next = blocks[i + 1];
            if (next->kind == BlockKind::Unmatched && next->side() != block->side() &&
                !partners_.count(block)) {
                partners_[block] = next;
                partners_[next] = block;
            }
        }
    }
}

const DIFF_BLOCK* CBlockPartners::PartnerOf(const DIFF_BLOCK* block) const
{
    const auto found = partners_.find(block);
    return found == partners_.end() ? nullptr : found->second;
}

bool CBlockPartners::MayMarkLines(const CDiffDoc& doc, const DIFF_BLOCK& block) const
{
    // Removed or added lines can be marked only when lines stand opposite them.
    if (block.kind == BlockKind::Unmatched)
        return PartnerOf(&block) != nullptr;
    // A move is marked only when the comparison records an edited move under its id.
    return block.kind == BlockKind::Moved && doc.Comparison() &&
           doc.Comparison()->EditedMove(block.id) != nullptr;
}

std::optional<CBlockPartners::LINE_PAIR>
CBlockPartners::OppositeLines(const CDiffDoc& doc, const DIFF_BLOCK& block, int offset) const
{
    // The blocks of other files are runs of bytes, not of lines.
    if (!doc.firstBuf() || !doc.secondBuf() || doc.firstBuf()->type() != CDiffBuf::Text ||
        doc.secondBuf()->type() != CDiffBuf::Text)
        return std::nullopt;
    if (block.kind == BlockKind::Moved)
        return EditedMoveLines(doc, block, offset);
    if (block.kind != BlockKind::Unmatched)
        return std::nullopt;
    const DIFF_BLOCK* partner = PartnerOf(&block);
    if (!partner || offset < 0 || offset >= block.length)
        return std::nullopt;
    // The pairing is cached under the first file's block, so the two blocks are put in file order
    // whichever side was asked.
    const DIFF_BLOCK& first = block.side() == 0 ? block : *partner;
    const DIFF_BLOCK& second = block.side() == 0 ? *partner : block;
    const std::optional<int> opposite =
        PairingOf(doc, first, second).PartnerOf(block.side(), offset);
    if (!opposite)
        return std::nullopt;
    // Turns the answer back into one offset per file.
    const int firstOffset = block.side() == 0 ? offset : *opposite;
    const int secondOffset = block.side() == 0 ? *opposite : offset;
    return LINE_PAIR{LineOf(doc.firstBuf(), first.pos() + firstOffset),
                     LineOf(doc.secondBuf(), second.pos() + secondOffset),
                     static_cast<long long>(first.pos()) + firstOffset};
}

std::optional<CBlockPartners::LINE_PAIR>
CBlockPartners::EditedMoveLines(const CDiffDoc& doc, const DIFF_BLOCK& block, int offset) const
{
    const CEditedMoves::MOVE* move =
        doc.Comparison() ? doc.Comparison()->EditedMove(block.id) : nullptr;
    if (!move || offset < 0 || offset >= block.length)
        return std::nullopt;
    const int side = block.side();
    // start walks both files in step, and each piece before the one holding offset advances it by
    // both of its lengths. With pieces (3,2) and (4,5) and offset 4 on side 1: into is 4 ≥ 2, so
    // start moves by (3,2); then into is 2 < 5, the third line of the second piece.
    long long start[2] = {move->pos[0], move->pos[1]};
    for (const CEditedMoves::PIECE& piece : move->pieces) {
        const int into = offset - static_cast<int>(start[side] - move->pos[side]);
        if (into >= piece.length[side]) {
            start[0] += piece.length[0];
            start[1] += piece.length[1];
            continue;
        }
        // Only edited pieces have lines to mark; a line in a moved piece gets none.
        if (piece.moved)
            return std::nullopt;
        KeepPairingsFor(doc.settings.ignoreCase);
        // The piece is wrapped in temporary blocks below, so this cache is keyed by the piece's
        // first-file line instead of a block address.
        auto pairing = editPairings_.find(start[0]);
        if (pairing == editPairings_.end()) {
            const DIFF_BLOCK removed = DIFF_BLOCK::MakeSided(
                0, BlockKind::Unmatched, piece.length[0], 0, static_cast<int>(start[0]));
            const DIFF_BLOCK added = DIFF_BLOCK::MakeSided(0, BlockKind::Unmatched, piece.length[1],
                                                           1, static_cast<int>(start[1]));
            pairing = editPairings_
                          .emplace(start[0], PairLines(doc.firstBuf(), removed, doc.secondBuf(),
                                                       added, doc.settings.ignoreCase))
                          .first;
        }
        const std::optional<int> opposite = pairing->second.PartnerOf(side, into);
        const long long line = start[side] + into;
        if (!opposite) {
            const std::string_view alone =
                LineOf(side == 0 ? doc.firstBuf() : doc.secondBuf(), line);
            return side == 0 ? LINE_PAIR{alone, {}, line} : LINE_PAIR{{}, alone, ~line};
        }
        const long long firstLine = side == 0 ? line : start[0] + *opposite;
        const long long secondLine = side == 0 ? start[1] + *opposite : line;
        return LINE_PAIR{LineOf(doc.firstBuf(), firstLine), LineOf(doc.secondBuf(), secondLine),
                         firstLine};
    }
    // An offset beyond every piece has nothing to pair.
    return std::nullopt;
}

void CBlockPartners::KeepPairingsFor(bool ignoreCase) const
{
    // Under the same option the cached pairings still hold.
    if (pairedIgnoringCase_ == ignoreCase)
        return;
    pairings_.clear();
    editPairings_.clear();
    pairedIgnoringCase_ = ignoreCase;
}

const CLinePairing& CBlockPartners::PairingOf(const CDiffDoc& doc, const DIFF_BLOCK& first,
                                              const DIFF_BLOCK& second) const
{
    KeepPairingsFor(doc.settings.ignoreCase);
    const auto found = pairings_.find(&first);
    if (found != pairings_.end())
        return found->second;
    // The returned reference survives later insertions, because unordered_map keeps element
    // references across a rehash; it is invalidated only when the map is cleared.
    return pairings_
        .emplace(&first,
                 PairLines(doc.firstBuf(), first, doc.secondBuf(), second, doc.settings.ignoreCase))
        .first->second;
}

long long CBlockPartners::OtherPlaceBefore(const CDiffDoc& doc, int side, std::size_t b) const
{
    const CBlockList& list = side == 0 ? doc.firstList() : doc.secondList();
    const int other = 1 - side;
    // The nearest block before that has a place in the other file.
    for (std::size_t i = b; i-- > 0;) {
        const DIFF_BLOCK* block = list.Blocks()[i];
        if (block->IsCommon())
            return block->PosIn(other) + block->length;
        // A moved block's other half stands elsewhere, so it says nothing
        // about this place.
        const DIFF_BLOCK* partner = PartnerOf(block);
        if (partner && block->kind == BlockKind::Unmatched)
            return partner->pos() + partner->length;
    }
    // With no anchor before b, the other file's start is used.
    return 0;
}

double CBlockPartners::OtherSideLine(const CDiffDoc& doc, int side, double line) const
{
    const CBlockList& list = side == 0 ? doc.firstList() : doc.secondList();
    const CBlockStarts& starts = starts_[side];
    // An empty list maps every line to 0.
    if (list.IsEmpty())
        return 0;
    const long long whole = static_cast<long long>(std::floor(std::max(line, 0.0)));
    const double within = std::max(line, 0.0) - static_cast<double>(whole);
    const std::size_t b = starts.BlockAt(whole);
    if (b >= list.Blocks().size()) {
        // Past the end of this file: past the end of the other one too.
        const long long end = starts.StartOf(list.Blocks().size());
        // Lines past this file's end continue past the other file's last anchored place.
        return static_cast<double>(OtherPlaceBefore(doc, side, list.Blocks().size())) +
               static_cast<double>(whole - end) + within;
    }
    const DIFF_BLOCK* block = list.Blocks()[b];
    const long long offset = whole - starts.StartOf(b);
    if (block->IsCommon())
        return static_cast<double>(block->PosIn(1 - side) + offset) + within;
    const DIFF_BLOCK* partner = PartnerOf(block);
    if (!partner)
        return static_cast<double>(OtherPlaceBefore(doc, side, b));
    // The halves of an edited move may differ in length.
    if (offset < partner->length)
        return static_cast<double>(partner->pos() + offset) + within;
    // Lines beyond the shorter partner stop at the partner's end.
    return static_cast<double>(partner->pos() + partner->length);
}
