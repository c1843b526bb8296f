#pragma once

#include "engine/gram_index.h"
#include "engine/range_list.h"
#include "engine/row_samples.h"
#include "engine/run_follower.h"
#include "engine/sample_table.h"
#include "engine/search_context.h"
#include "engine/uniform_stretches.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// Walking the second file past a table of the samples: every gram of the
// columns walked is looked up among the rows' samples, and a stretch of one
// repeated element is passed as a whole. Cheaper than the index while the
// samples are few, since the walk costs one pass over the columns.
template<typename T> class CColumnWalk
{
public:
    explicit CColumnWalk(SEARCH_CONTEXT<T>& context) : c_(context) {}

    // The runs of the given rows against every column: a table of the rows'
    // samples is built, and every gram of the second file is looked up in
    // it. False when stopped or past the budget.
    bool FindRows(const std::vector<std::uint32_t>& rows, const CRowSamples<T>& samples)
    {
        CSampleTable<T> table;
        samples.Build(rows, c_.at, table);
        if (table.IsEmpty())
            return !c_.Interrupted();
        c_.follower.CountAs(c_.counts.rowsPastTable);
        return WalkColumns(AllColumns(), [&](std::uint64_t h, std::uint32_t r2, int b) {
            if (const UNIFORM* stretch2 = LongStretchAt(b)) {
                return PassStretchInColumn(
                    r2, b, *stretch2, [&](long long lo, long long hi, auto visit) {
                        table.ForEachAlong(h, lo, hi, [&](const SAMPLE& s) { visit(s, s.row); });
                    });
            }
            const long long along = b - c_.ranges2[r2].start;
            table.ForEachAlong(h, along - c_.limit + 1, along + c_.limit - 1, [&](const SAMPLE& s) {
                c_.follower.Follow(s.row, s.a, r2, b, s.row);
            });
            return b + 1;
        });
    }

    // The columns given against the rows whose samples are kept and still
    // live, but the rows marked in searchedAsRow. False when stopped or past
    // the budget.
    bool WalkPastKept(const std::vector<std::uint32_t>& walked, const CRowSamples<T>& samples,
                      const std::vector<char>& searchedAsRow)
    {
        c_.follower.CountAs(c_.counts.columnsPastTable);
        // The samples of gram h between alongLo and alongHi elements into
        // their rows, each with the row it is live in, if that row is not
        // searched as a row.
        const auto forEachLiveSample = [&](std::uint64_t h, long long alongLo, long long alongHi,
                                           auto visit) {
            samples.ForEachKept(h, alongLo, alongHi, [&](const SAMPLE& s) {
                const std::size_t r1 = samples.LiveRowOf(s);
                if (r1 < c_.ranges1.Count() && !searchedAsRow[r1])
                    visit(s, static_cast<std::uint32_t>(r1));
            });
        };
        return WalkColumns(walked, [&](std::uint64_t h, std::uint32_t r2, int b) {
            if (const UNIFORM* stretch2 = LongStretchAt(b)) {
                return PassStretchInColumn(r2, b, *stretch2,
                                           [&](long long lo, long long hi, auto visit) {
                                               forEachLiveSample(h, lo, hi, visit);
                                           });
            }
            const long long along = b - c_.ranges2[r2].start;
            forEachLiveSample(
                h, along - c_.limit + 1, along + c_.limit - 1,
                [&](const SAMPLE& s, std::uint32_t r1) { c_.follower.Follow(r1, s.a, r2, b, r1); });
            return b + 1;
        });
    }

private:
    // The stretch of the second file that holds the gram at b, if it is long
    // enough for a stand-in: a column walk takes such a stretch as a whole,
    // and a short one gram by gram, which costs less.
    const UNIFORM* LongStretchAt(int b) const
    {
        const UNIFORM* stretch = c_.stretches.GramAt2(b, c_.at.q);
        return stretch && stretch->end - stretch->start >= c_.tuning.shortestStandIn ? stretch
                                                                                     : nullptr;
    }

    // Walks the grams of the given second-file ranges past a table of samples.
    // onSample(h, r2, b) looks up the gram at b and says where the walk goes
    // on: b + 1, or past a stretch it took as a whole.
    template<typename OnSample>
    bool WalkColumns(const std::vector<std::uint32_t>& columns, OnSample onSample)
    {
        const std::uint64_t top = GramHash<T>::TopWeight(c_.at.q);
        long long counter = 0;
        const long long total = c_.ranges2.ElementsOf(columns);
        long long before = 0;
        for (std::uint32_t r2 : columns) {
            const RANGE& range2 = c_.ranges2[r2];
            const long long columnStart = before;
            before += range2.length;
            if (c_.Interrupted())
                return false;
            if (range2.length < c_.at.q)
                continue;
            c_.follower.ForgetFollowed();
            std::uint64_t h = GramHash<T>::Of(c_.e2 + range2.start, c_.at.q);
            for (int b = range2.start;;) {
                if (c_.StopNow(counter, columnStart + (b - range2.start), total))
                    return false;
                const int next = onSample(h, r2, b);
                if (next + c_.at.q > range2.end())
                    break;
                h = next == b + 1 ? GramHash<T>::Roll(h, c_.e2[b], c_.e2[b + c_.at.q], top)
                                  : GramHash<T>::Of(c_.e2 + next, c_.at.q);
                b = next;
            }
        }
        return true;
    }

    // The walk of a column has come to the first gram of a stretch of one
    // repeated element (stretch2) at b. Every gram of the stretch is the same,
    // so the samples it hits are looked up once for all of them: forEach
    // (alongLo, alongHi, visit) visits, as visit(sample, r1), each sample of
    // the gram whose diagonals can meet the stretch in the window, with the
    // row it is live in. Of the diagonals of a sample inside a stretch of the
    // first file, those two where the stretches' starts or ends meet are
    // followed; the others hold the stretch pair's runs. Returns where the
    // walk goes on.
    template<typename ForEachSample>
    int PassStretchInColumn(std::uint32_t r2, int b, const UNIFORM& stretch2, ForEachSample forEach)
    {
        const RANGE& range2 = c_.ranges2[r2];
        const int last = std::min(stretch2.end, range2.end()) - c_.at.q;
        const T element = c_.e2[b];
        // Each sample meets many diagonals here, and the runs on a diagonal
        // are followed in first-file order: the samples are taken in that
        // order, whatever order they are kept in.
        stretchSamples_.clear();
        forEach(1LL * b - range2.start - c_.limit + 1, 1LL * last - range2.start + c_.limit - 1,
                [&](const SAMPLE& sample, std::uint32_t r1) {
                    if (c_.e1[sample.a] == element)
                        stretchSamples_.push_back({sample.a, r1});
                });
        std::sort(stretchSamples_.begin(), stretchSamples_.end());
        for (const auto& [a, r1] : stretchSamples_) {
            const UNIFORM* stretch1 = c_.stretches.GramAt1(a, c_.at.q);
            if (!stretch1)
                continue;
            // Off the two diagonals where the stretches' starts or ends meet,
            // the run through a hit is the stretches' overlap: a long stretch
            // stands in for those when both can hold x, and when one cannot,
            // no overlap reaches x.
            const bool standIn = c_.follower.StandsIn(*stretch1, stretch2);
            for (const SEGMENT& segment : StretchMeets(*stretch1, a, stretch2)) {
                for (long long hit = std::max<long long>(segment.first, b);
                     hit <= std::min<long long>(segment.last, last); ++hit)
                    c_.follower.Follow(r1, a, r2, static_cast<int>(hit), r1);
            }
            if (standIn)
                c_.follower.NoteStretchPair(r1, r2, *stretch1, stretch2, c_.windows.Of(r1, r2));
        }
        return last + 1;
    }

    std::vector<std::uint32_t> AllColumns() const
    {
        std::vector<std::uint32_t> columns;
        for (std::uint32_t r2 = 0; r2 < c_.ranges2.Count(); ++r2)
            columns.push_back(r2);
        return columns;
    }

    SEARCH_CONTEXT<T>& c_;
    // The samples met by a column walk at a stretch: position, live row.
    std::vector<std::pair<int, std::uint32_t>> stretchSamples_;
};
