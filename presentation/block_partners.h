#pragma once

#include "presentation/block_starts.h"
#include "presentation/line_pairing.h"

#include <optional>
#include <string_view>
#include <unordered_map>

class CDiffBuf;
class CDiffDoc;
struct DIFF_BLOCK;

// Which block stands opposite which in a file comparison: the two halves of
// a moved block, and an Unmatched block of the first file with the Unmatched
// block of the second file next to it in the composite order (removed lines
// and the lines that replaced them). Also where a line of one file stands in
// the other, for panes that scroll together. It follows the document's
// result: Refresh rebuilds only when the lists changed.
class CBlockPartners
{
public:
    void Refresh(const CDiffDoc& doc);

    // The block opposite block, or none.
    const DIFF_BLOCK* PartnerOf(const DIFF_BLOCK* block) const;

    // Whether lines of block can carry changes inside lines: removed or
    // added lines with lines opposite, and the moves joined from edited
    // pieces (CEditedMoves).
    bool MayMarkLines(const CDiffDoc& doc, const DIFF_BLOCK& block) const;

    // A line of an Unmatched block and the line of its partner that it was
    // edited into or from, as CLinePairing pairs the lines of the two blocks
    // under the document's options: the changes inside lines are marked
    // between these two. In a moved block joined from an edited move
    // (CEditedMoves), an edited line is paired the same way with the edited
    // lines opposite; one with no line opposite stands against an empty
    // line, so that the whole of it is marked as the edit it is. key: the
    // first file's line number of the pair, or for a line of the second file
    // alone the bitwise complement of its line number: one key per pair.
    struct LINE_PAIR
    {
        std::string_view first;
        std::string_view second;
        long long key;
    };
    // None when the line has no line opposite, or no line of the partner is
    // like it, or is the same line in both files. The lines of a block and
    // its partner are paired the first time a line of either is asked for,
    // and kept until the result or the letter case option changes.
    std::optional<LINE_PAIR> OppositeLines(const CDiffDoc& doc, const DIFF_BLOCK& block,
                                           int offset) const;

    // The place in the other file of the content at line (a fraction within
    // a line is kept) of file side: inside a common or moved block, the
    // matching line; inside removed or added lines with lines opposite, the
    // line at the same distance from their start (at most their end); inside
    // any other stretch, the other file's position at that place, which is
    // where the content before it ends there.
    double OtherSideLine(const CDiffDoc& doc, int side, double line) const;

    // A line of a text buffer, without its line break; empty past its end
    // or in a binary buffer.
    static std::string_view LineOf(const CDiffBuf* buffer, long long line);
    // How the lines of removed (a block of the first file) pair with those of
    // added (of the second): the one pairing the marks inside lines and the
    // aligned rows both follow.
    static CLinePairing PairLines(const CDiffBuf* first, const DIFF_BLOCK& removed,
                                  const CDiffBuf* second, const DIFF_BLOCK& added, bool ignoreCase);

private:
    // The same for a line of a moved block, where only the edited lines of
    // an edited move have anything to mark.
    std::optional<LINE_PAIR> EditedMoveLines(const CDiffDoc& doc, const DIFF_BLOCK& block,
                                             int offset) const;
    // The other file's position after the content that ends the stretch
    // before block b of a side's list.
    long long OtherPlaceBefore(const CDiffDoc& doc, int side, std::size_t b) const;

    // Forgets the pairings found under the other letter case option.
    void KeepPairingsFor(bool ignoreCase) const;
    // The pairing of the lines of first (the first file's block) and second.
    const CLinePairing& PairingOf(const CDiffDoc& doc, const DIFF_BLOCK& first,
                                  const DIFF_BLOCK& second) const;

    const void* result_ = nullptr;
    unsigned long long generation_ = 0;
    std::unordered_map<const DIFF_BLOCK*, const DIFF_BLOCK*> partners_;
    // Worked out only for the block pairs whose lines are asked for, and
    // kept by the first file's block; keeping them changes no answer, so
    // asking stays const.
    mutable std::unordered_map<const DIFF_BLOCK*, CLinePairing> pairings_;
    // The pairings of edited moves' edited lines, by the first file's line
    // where they start.
    mutable std::unordered_map<long long, CLinePairing> editPairings_;
    mutable bool pairedIgnoringCase_ = false;
    CBlockStarts starts_[2];
};
