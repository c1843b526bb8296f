/*
 * Accepts candidate matches best first. Each popped match becomes a Common block, the remaining
 * candidates are trimmed against it, and its spans are cut from both files' range lists while the
 * ranges removed and made are recorded in changes.
 */
#include "engine/acceptance.h"

#include <algorithm>

void CAcceptance::Accept(CMatchList& candidates, int t2, CRangeList& ranges1, CRangeList& ranges2,
                         CDiffResult& result, const AcceptedHook& onAccepted,
                         RANGE_CHANGES& changes)
{
    CMatchList spare;
    while (!candidates.IsEmpty()) {
        const MATCH m = candidates.PopBest();
        result.Append(DIFF_BLOCK::MakeCommon(result.NextId(), m.length, m.posA, m.posB));
        // Every remaining candidate is trimmed against the accepted match; only those still at
        // least t2 long survive into the next round.
        for (std::size_t i = candidates.Count(); i-- > 0;) {
            MATCH e = candidates[i];
            TrimMatch(e, m);
            if (e.length >= t2)
                spare.Offer(e);
        }
        candidates.Clear();
        CutAndNote(ranges1, m.posA, m.length, changes.removed1, changes.added1);
        CutAndNote(ranges2, m.posB, m.length, changes.removed2, changes.added2);
        candidates.Swap(spare);
        acceptedTotal_ += m.length;
        if (onAccepted)
            onAccepted(acceptedTotal_);
    }
}

void CAcceptance::TrimMatch(MATCH& e, const MATCH& m)
{
    int cutFront = 0;
    int cutBack = 0;
    // Example: e at A 10 with length 10 and m at A 15 with length 5 gives cutBack 5, leaving e as
    // 10..15.
    if (e.posA < m.posA) {
        if (e.posA + e.length > m.posA)
            cutBack = e.posA + e.length - m.posA;
    } else if (e.posA < m.posA + m.length) {
        cutFront = m.posA + m.length - e.posA;
    }
    // Trims in the second file may be negative; max keeps the larger trim from either file.
    if (e.posB < m.posB)
        cutBack = std::max(cutBack, e.posB + e.length - m.posB);
    else
        cutFront = std::max(cutFront, m.posB + m.length - e.posB);
    if (cutFront + cutBack > e.length) {
        e.length = 0;
        return;
    }
    e.posA += cutFront;
    e.posB += cutFront;
    e.length -= cutFront + cutBack;
}

// A range made earlier in the same acceptance and cut again was never seen by
// the cache: it is simply replaced.
void CAcceptance::CutAndNote(CRangeList& list, int pos, int length, std::vector<RANGE>& removed,
                             std::vector<RANGE>& added)
{
    // Copied before Cut, which replaces that range in the list.
    const RANGE old = list[list.IndexOf(pos)];
    list.Cut(pos, length);
    const auto made = std::find_if(added.begin(), added.end(), [&](const RANGE& r) {
        return r.start == old.start && r.length == old.length;
    });
    if (made != added.end())
        added.erase(made);
    else
        removed.push_back(old);
    // Example: old {100,50}, cut at 110 with length 10, leaves {100,10} and {120,30}.
    if (pos > old.start)
        added.push_back(RANGE{old.start, pos - old.start});
    if (pos + length < old.end())
        added.push_back(RANGE{pos + length, old.end() - pos - length});
}
