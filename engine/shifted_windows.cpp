#include "engine/shifted_windows.h"

#include <algorithm>

void CShiftedWindows::BeginAfterCuts(const CRangeList& ranges1, const std::vector<RANGE>& cut1,
                                     const CRangeList& ranges2, const std::vector<RANGE>& cut2)
{
    NoteShifts(ranges1, cut1, shift1_, reaching1_, made1_);
    NoteShifts(ranges2, cut2, shift2_, reaching2_, made2_);
    afterCuts_ = true;
}

// All of the window, or after cuts only the diagonals that the pair's old
// window did not hold.
WINDOW CShiftedWindows::Of(std::uint32_t r1, std::uint32_t r2) const
{
    WINDOW w{-limit_ + 1, limit_ - 1};
    if (!afterCuts_)
        return w;
    const long long moved = static_cast<long long>(shift1_[r1]) - shift2_[r2];
    if (moved > 0)
        w.hi = static_cast<int>(std::min<long long>(w.hi, moved - limit_));
    else if (moved < 0)
        w.lo = static_cast<int>(std::max<long long>(w.lo, moved + limit_));
    else
        w.hi = w.lo - 1;
    return w;
}

// For every current range: how far its start moved from the start of the
// range it was cut from (0 for a range that was not cut). Also the ranges made
// by the cuts, and those among them whose window shifted onto diagonals no old
// pair reached: they lost their front and still reach `limit` elements past
// the old start.
void CShiftedWindows::NoteShifts(const CRangeList& ranges, const std::vector<RANGE>& cut,
                                 std::vector<int>& shift, std::vector<std::uint32_t>& reaching,
                                 std::vector<std::uint32_t>& made) const
{
    shift.assign(ranges.Count(), 0);
    reaching.clear();
    made.clear();
    std::size_t from = 0;
    for (std::uint32_t i = 0; i < ranges.Count(); ++i) {
        const RANGE& r = ranges[i];
        while (from < cut.size() && cut[from].end() <= r.start)
            ++from;
        if (from == cut.size() || cut[from].start > r.start)
            continue;
        made.push_back(i);
        shift[i] = r.start - cut[from].start;
        if (shift[i] > 0 && r.end() - cut[from].start > limit_)
            reaching.push_back(i);
    }
}
