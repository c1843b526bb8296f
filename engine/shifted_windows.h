#pragma once

#include "engine/range_list.h"

#include <cstdint>
#include <vector>

// The offsets of the diagonals of a pair of ranges to search, relative to the
// pair's starts, both ends included; empty when lo > hi.
struct WINDOW
{
    int lo;
    int hi;
};

// Which diagonals of each pair a search walks. A full search walks every
// pair's whole window. After cuts, a range made by a cut lies inside the range
// it was cut from, so on the diagonals the old pair also walked its runs are
// the old runs, clipped: only a range that lost its front sees its window
// shift, by the length lost, and only the diagonals that shift brings in are
// searched, in the pairs whose ranges reach that far.
class CShiftedWindows
{
public:
    explicit CShiftedWindows(int limit) : limit_(limit) {}

    // From now until End, the windows are those the cuts shifted in. cut1
    // and cut2 are the ranges cut, as they were, in position order.
    void BeginAfterCuts(const CRangeList& ranges1, const std::vector<RANGE>& cut1,
                        const CRangeList& ranges2, const std::vector<RANGE>& cut2);
    // Back to whole windows.
    void End() { afterCuts_ = false; }

    WINDOW Of(std::uint32_t r1, std::uint32_t r2) const;

    // The rows made by the cuts; the rows and the columns whose window
    // shifted onto diagonals no old pair reached.
    const std::vector<std::uint32_t>& MadeRows() const { return made1_; }
    const std::vector<std::uint32_t>& ReachingRows() const { return reaching1_; }
    const std::vector<std::uint32_t>& ReachingColumns() const { return reaching2_; }

private:
    void NoteShifts(const CRangeList& ranges, const std::vector<RANGE>& cut,
                    std::vector<int>& shift, std::vector<std::uint32_t>& reaching,
                    std::vector<std::uint32_t>& made) const;

    int limit_;
    bool afterCuts_ = false;
    // The shifts of every range, and the ranges made by the cuts (made) and
    // those whose window shifted beyond the old one (reaching).
    std::vector<int> shift1_;
    std::vector<int> shift2_;
    std::vector<std::uint32_t> made1_;
    std::vector<std::uint32_t> made2_;
    std::vector<std::uint32_t> reaching1_;
    std::vector<std::uint32_t> reaching2_;
};
