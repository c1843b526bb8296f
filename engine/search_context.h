#pragma once

#include "engine/range_list.h"
#include "engine/row_samples.h"
#include "engine/run_follower.h"
#include "engine/search_counts.h"
#include "engine/shifted_windows.h"
#include "engine/stop_check.h"
#include "engine/tuning.h"
#include "engine/uniform_stretches.h"

#include <cstddef>
#include <functional>
#include <limits>

// What the ways of searching share: the two files and their ranges, how the
// rows are sampled and which diagonals are walked, where the runs go, and
// when a search is to end. The finder owns each part and sets them up for
// the search under way; a way reads them and adds runs.
template<typename T> struct SEARCH_CONTEXT
{
    const T* e1;
    const T* e2;
    const CRangeList& ranges1;
    const CRangeList& ranges2;
    int limit;
    const Tuning& tuning;
    SearchCounts& counts;
    const CStopCheck& stop;
    const SAMPLING& at;
    const CShiftedWindows& windows;
    const CUniformStretches<T>& stretches;
    CRunFollower<T>& follower;
    // The search under way is given up once it has collected more runs.
    std::size_t budget = std::numeric_limits<std::size_t>::max();
    // Told, while a search of every row goes on, which share of it is done.
    std::function<void(double share)> onSearched = {};
    // Whether the search under way tells onSearched: only searches of every
    // row take long enough to be worth it.
    bool reporting = false;

    bool Interrupted() const { return stop || follower.Found() > budget; }
    // Asked once per sample or gram, with `done` of the `total` elements the
    // search walks behind it: every so many of them, tells how far the
    // search is, and looks at the stop and the budget.
    bool StopNow(long long& counter, long long done, long long total) const
    {
        if (++counter % tuning.samplesBetweenStopChecks != 0)
            return false;
        if (reporting && onSearched && total > 0)
            onSearched(static_cast<double>(done) / static_cast<double>(total));
        return Interrupted();
    }
};
