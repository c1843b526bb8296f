#pragma once

#include "engine/diff_result.h"
#include "engine/match_list.h"
#include "engine/range_list.h"

#include <functional>
#include <vector>

// The ranges an acceptance removed (cut) and the ones it made.
struct RANGE_CHANGES
{
    std::vector<RANGE> removed1, added1, removed2, added2;
};

// The end of every pass: its candidates accepted longest first, each appended
// as a Common block and cut out of both files' ranges. Keeps the total
// accepted over all passes.
class CAcceptance
{
public:
    // Called after each accepted match with the total length accepted so far.
    using AcceptedHook = std::function<void(long long acceptedTotal)>;

    // Each further candidate is trimmed to the part that lies on its own side
    // of the accepted one, in both files, and stays a candidate only while it
    // keeps at least t2 elements. changes learns the ranges cut and made.
    void Accept(CMatchList& candidates, int t2, CRangeList& ranges1, CRangeList& ranges2,
                CDiffResult& result, const AcceptedHook& onAccepted, RANGE_CHANGES& changes);

    // Trims e to the part that lies on its own side of m in both files; its
    // length becomes 0 when nothing is left.
    static void TrimMatch(MATCH& e, const MATCH& m);

private:
    static void CutAndNote(CRangeList& list, int pos, int length, std::vector<RANGE>& removed,
                           std::vector<RANGE>& added);

    long long acceptedTotal_ = 0;
};
