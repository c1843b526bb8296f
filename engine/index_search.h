#pragma once

#include "engine/gram_index.h"
#include "engine/range_list.h"
#include "engine/run_follower.h"
#include "engine/search_context.h"
#include "engine/shifted_windows.h"
#include "engine/uniform_stretches.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Sample by sample, through an index of the second file's grams: each sample
// of a row is looked up in the index, and only within the windows its
// diagonals allow. The indexes, one per gram length, are kept across passes:
// where passes are many, each then costs what its samples cost rather than a
// walk over the whole second file.
template<typename T> class CIndexSearch
{
public:
    explicit CIndexSearch(SEARCH_CONTEXT<T>& context) : c_(context) {}

    // Whether an index of grams of q elements is held already.
    bool Has(int q) const
    {
        const auto slot = indexes_.find(q);
        return slot != indexes_.end() && slot->second;
    }

    // After a FindRows that gave up: the index in its rows of the row it gave
    // up in, every row before it searched to the end.
    std::size_t RowsSearched() const { return rowsSearched_; }

    // Every index held has every gram of the current columns. Empty when that
    // holds, else the first gram missing; between passes only.
    std::string CheckInvariants() const
    {
        for (const auto& [q, index] : indexes_) {
            if (!index)
                continue;
            for (const RANGE& column : c_.ranges2.Ranges()) {
                for (int b = column.start; b + q <= column.end(); ++b) {
                    const auto bucket = index->Lookup(GramHash<T>::Of(c_.e2 + b, q));
                    if (!std::binary_search(bucket.begin, bucket.end, b))
                        return "the index of grams of " + std::to_string(q) +
                               " lacks the gram at " + std::to_string(b);
                }
            }
        }
        return {};
    }

    // The runs of the given rows against every column, sample by sample.
    // Gives up, false, when stopped or past the budget, but not before the
    // first row is searched to the end, so that a search that goes on from
    // where it gave up moves on.
    bool FindRows(const std::vector<std::uint32_t>& rows)
    {
        rowsSearched_ = 0;
        const CGramIndex<T>& index = IndexFor(c_.at.q);
        SortColumnsByLength();
        c_.follower.CountAs(c_.counts.rowsThroughIndex);
        const std::size_t budget = c_.budget;
        c_.budget = std::numeric_limits<std::size_t>::max();
        long long counter = 0;
        const long long total = c_.ranges1.ElementsOf(rows);
        long long before = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::uint32_t r1 = rows[i];
            const RANGE& range1 = c_.ranges1[r1];
            const long long rowStart = before;
            before += range1.length;
            rowsSearched_ = i;
            if (i == 1)
                c_.budget = budget;
            if (c_.Interrupted())
                return false;
            if (range1.length < c_.at.x)
                continue;
            c_.follower.ForgetFollowed();
            cursorsInUse_ = 0;
            for (int a = range1.start; a + c_.at.q <= range1.end(); a += c_.at.step) {
                if (c_.StopNow(counter, rowStart + (a - range1.start), total))
                    return false;
                if (const UNIFORM* stretch1 = c_.stretches.GramAt1(a, c_.at.q)) {
                    a = LookUpUniformSamples(r1, *stretch1, a);
                    // The samples of a long stretch can find more runs at
                    // once than thousands of others: the budget is looked at
                    // after each stretch.
                    if (c_.Interrupted())
                        return false;
                } else {
                    LookUpSample(index, r1, a);
                }
            }
        }
        c_.budget = budget;
        return true;
    }

    // Every sample of a row not searched as a row against one column, through
    // the index.
    // A row that is still as it was when its samples were taken has them
    // every step elements from its start, so they are taken again here row
    // by row: that visits them in first-file order, the order in which a walk
    // of the column would meet them along each diagonal.
    bool LookUpColumn(std::uint32_t r2, const std::vector<char>& searchedAsRow)
    {
        const CGramIndex<T>& index = IndexFor(c_.at.q);
        const RANGE range2 = c_.ranges2[r2];
        c_.follower.CountAs(c_.counts.columnsThroughIndex);
        // The samples further into their row than this have no diagonal in
        // the column.
        const long long reach = static_cast<long long>(range2.length) - c_.at.q + c_.limit - 1;
        long long counter = 0;
        c_.follower.ForgetFollowed();
        for (std::uint32_t r1 = 0; r1 < c_.ranges1.Count(); ++r1) {
            const RANGE range1 = c_.ranges1[r1];
            if (searchedAsRow[r1] || range1.length < c_.at.x)
                continue;
            for (int a = range1.start; a + c_.at.q <= range1.end() && a - range1.start <= reach;
                 a += c_.at.step) {
                if (c_.StopNow(counter, 0, 0))
                    return false;
                const long long along = a - range1.start;
                const GRAM_SPAN grams = GramsInWindow(range2, c_.windows.Of(r1, r2), along, along);
                if (grams.first > grams.last)
                    continue;
                const auto bucket = index.Lookup(GramHash<T>::Of(c_.e1 + a, c_.at.q));
                for (const std::int32_t* it =
                         std::lower_bound(bucket.begin, bucket.end, grams.first);
                     it != bucket.end && *it <= grams.last; ++it)
                    c_.follower.Follow(r1, a, r2, *it, r1, StretchHits::Possible);
            }
        }
        return true;
    }

private:
    // The grams of column r2 (their first positions, both ends included)
    // that a sample alongLo to alongHi elements into its row reaches on the
    // diagonals of the window; empty when first > last.
    struct GRAM_SPAN
    {
        long long first;
        long long last;
    };
    GRAM_SPAN GramsInWindow(const RANGE& range2, const WINDOW& window, long long alongLo,
                            long long alongHi) const
    {
        return {std::max<long long>(range2.start, range2.start + alongLo + window.lo),
                std::min<long long>(range2.end() - c_.at.q, range2.start + alongHi + window.hi)};
    }

    const CGramIndex<T>& IndexFor(int q)
    {
        auto& slot = indexes_[q];
        // Rebuilt once half of what it indexed has been matched, so lookups do
        // not keep wading through positions that are gone.
        if (!slot || c_.ranges2.Elements() * 2 < slot->BuiltElements()) {
            // The old index goes first, so that two are never held at once.
            slot.reset();
            slot = std::make_unique<CGramIndex<T>>(c_.e2, c_.ranges2, q);
        }
        return *slot;
    }

    // A hit of a sample `along` elements into its range can lie only in the
    // window of a second-file range long enough to reach that far. A common
    // gram has hits all over the file, most of them in no window: then the
    // windows of the ranges that can hold one are looked up instead, each by
    // a binary search of the (ascending) bucket. A sample inside a stretch of
    // one repeated element never comes here (LookUpUniformSamples).
    void LookUpSample(const CGramIndex<T>& index, std::uint32_t r1, int a)
    {
        const auto bucket = index.Lookup(GramHash<T>::Of(c_.e1 + a, c_.at.q));
        if (bucket.Size() == 0)
            return;
        const int along = a - c_.ranges1[r1].start;
        const std::size_t reaching = ColumnsReaching(along);
        const std::size_t perWindow = static_cast<std::size_t>(std::bit_width(bucket.Size())) + 2;
        if (bucket.Size() <= c_.tuning.crowdedBucketMinimum ||
            bucket.Size() < reaching * perWindow) {
            // The bucket ascends, so the range of each hit is found by
            // moving on from the range of the one before.
            const std::size_t ranges = c_.ranges2.Count();
            std::size_t r2 = 0;
            for (const std::int32_t* it = bucket.begin; it != bucket.end; ++it) {
                const int b = *it;
                if (r2 < ranges && c_.ranges2[r2].end() <= b)
                    r2 = c_.ranges2.FirstEndingAfter(b, r2);
                if (r2 < ranges && c_.ranges2[r2].start <= b)
                    c_.follower.Follow(r1, a, static_cast<std::uint32_t>(r2), b,
                                       static_cast<std::uint32_t>(r2));
            }
            return;
        }
        for (std::size_t k = 0; k < reaching; ++k) {
            const std::uint32_t r2 = columnsByLength_[k];
            const GRAM_SPAN grams =
                GramsInWindow(c_.ranges2[r2], c_.windows.Of(r1, r2), along, along);
            if (grams.first > grams.last)
                continue;
            for (const std::int32_t* it = std::lower_bound(bucket.begin, bucket.end, grams.first);
                 it != bucket.end && *it <= grams.last; ++it)
                c_.follower.Follow(r1, a, r2, *it, r2);
        }
    }

    // The samples of row r1 inside stretch1 from `first` on, all at once;
    // returns the last of them. Their grams are all one element repeated,
    // so their hits are the grams inside the other file's stretches of that
    // element, and on each diagonal every sample that hits it meets the
    // same run. So the stretches are taken from a list of them rather than
    // from the index, where the gram of a common element such as zero has a
    // bucket of millions of positions, and each diagonal is followed once,
    // from the first sample that hits it: the same runs the samples would
    // find one by one.
    int LookUpUniformSamples(std::uint32_t r1, const UNIFORM& stretch1, int first)
    {
        const RANGE& range1 = c_.ranges1[r1];
        const int lastGram = std::min(stretch1.end, range1.end()) - c_.at.q;
        const int last = first + (lastGram - first) / c_.at.step * c_.at.step;
        const auto [from, to] = c_.stretches.SecondsOf(c_.e1[first]);
        if (from == to)
            return last;
        const int alongFirst = first - range1.start;
        const int alongLast = last - range1.start;
        const std::size_t reaching = ColumnsReaching(alongFirst);
        std::vector<const UNIFORM*>* cursors = CursorsOf(c_.e1[first]);
        for (std::size_t k = 0; k < reaching; ++k) {
            const std::uint32_t r2 = columnsByLength_[k];
            const RANGE& range2 = c_.ranges2[r2];
            const WINDOW window = c_.windows.Of(r1, r2);
            // The grams of the column that some sample's window reaches.
            const GRAM_SPAN grams = GramsInWindow(range2, window, alongFirst, alongLast);
            if (grams.first > grams.last)
                continue;
            // The first stretch with a gram at grams.first or further on.
            const UNIFORM* first2 = cursors ? (*cursors)[k] : nullptr;
            first2 = CUniformStretches<T>::FirstEndingFrom(first2 ? first2 : from, to,
                                                           grams.first + c_.at.q);
            if (cursors)
                (*cursors)[k] = first2;
            for (const UNIFORM* it = first2; it != to && it->start <= grams.last; ++it)
                FollowStretchPair(r1, r2, window, stretch1, *it, first, last);
        }
        return last;
    }

    // The samples of one row come in ascending order, and so do the grams
    // their windows reach in every column: each column's look-up of the
    // stretches of one element starts where its last one for the row found
    // the first, rather than searching them all again. Rows of data meet
    // thousands of columns for each of their stretches of zeros. Kept for a
    // few elements per row; nullptr beyond those, which are searched anew.
    std::vector<const UNIFORM*>* CursorsOf(T element)
    {
        for (std::size_t i = 0; i < cursorsInUse_; ++i) {
            if (stretchCursors_[i].first == element)
                return &stretchCursors_[i].second;
        }
        if (cursorsInUse_ >= c_.tuning.elementsWithCursors)
            return nullptr;
        if (stretchCursors_.size() == cursorsInUse_)
            stretchCursors_.emplace_back();
        auto& [cursorElement, cursors] = stretchCursors_[cursorsInUse_++];
        cursorElement = element;
        cursors.assign(columnsByLength_.size(), nullptr);
        return &cursors;
    }

    // The diagonals of pair (r1, r2) on which the samples first, first +
    // step, ..., last (inside stretch1) hit grams inside stretch2, as the
    // samples' own look-ups would visit them: where the stretches' starts or
    // ends meet, and where their overlap holds a run of x unless the pair
    // stands in for those.
    void FollowStretchPair(std::uint32_t r1, std::uint32_t r2, const WINDOW& window,
                           const UNIFORM& stretch1, const UNIFORM& stretch2, int first, int last)
    {
        const RANGE& range1 = c_.ranges1[r1];
        const RANGE& range2 = c_.ranges2[r2];
        // The grams inside both stretch2 and the column.
        const long long gramsLo = std::max(stretch2.start, range2.start);
        const long long gramsHi = std::min(stretch2.end, range2.end()) - c_.at.q;
        if (gramsLo > gramsHi)
            return;
        const long long corner = static_cast<long long>(range2.start) - range1.start;
        const bool standIn = c_.follower.StandsIn(stretch1, stretch2);
        SEGMENTS deltas;
        const long long startsMeet = 1LL * stretch2.start - stretch1.start;
        const long long endsMeet = 1LL * stretch2.end - stretch1.end;
        deltas.items[deltas.count++] = {startsMeet, startsMeet};
        deltas.items[deltas.count++] = {endsMeet, endsMeet};
        if (!standIn && stretch1.end - stretch1.start >= c_.at.x &&
            stretch2.end - stretch2.start >= c_.at.x)
            deltas.items[deltas.count++] = {1LL * c_.at.x + stretch2.start - stretch1.end,
                                            1LL * stretch2.end - stretch1.start - c_.at.x};
        deltas = SortedAndMerged(deltas);
        for (const SEGMENT& segment : deltas) {
            const long long deltaLo = std::max(segment.first, corner + window.lo);
            const long long deltaHi = std::min(segment.last, corner + window.hi);
            for (long long delta = deltaLo; delta <= deltaHi; ++delta) {
                // The first sample whose hit on this diagonal lies in the grams.
                const long long need = gramsLo - delta - first;
                const long long a =
                    first + (need <= 0 ? 0 : (need + c_.at.step - 1) / c_.at.step * c_.at.step);
                if (a > last || a + delta > gramsHi)
                    continue;
                if (delta == startsMeet || delta == endsMeet)
                    c_.follower.Follow(r1, static_cast<int>(a), r2, static_cast<int>(a + delta),
                                       r2);
                else
                    c_.follower.TakeOverlap(range1, range2, stretch1, stretch2, delta);
            }
        }
        if (standIn)
            c_.follower.NoteStretchPair(r1, r2, stretch1, stretch2, window);
    }

    // Orders the second file's ranges longest first, for ColumnsReaching.
    void SortColumnsByLength()
    {
        columnsByLength_.clear();
        for (std::uint32_t r2 = 0; r2 < c_.ranges2.Count(); ++r2)
            columnsByLength_.push_back(r2);
        std::sort(columnsByLength_.begin(), columnsByLength_.end(),
                  [this](std::uint32_t l, std::uint32_t r) {
                      return c_.ranges2[l].length > c_.ranges2[r].length;
                  });
    }

    // How many of the longest second-file ranges can hold a hit of a sample
    // `along` elements into its range: those with a gram at least
    // along - limit + 1 elements in.
    std::size_t ColumnsReaching(int along) const
    {
        const long long shortest = 1LL * along - c_.limit + 1 + c_.at.q;
        return static_cast<std::size_t>(
            std::partition_point(
                columnsByLength_.begin(), columnsByLength_.end(),
                [&](std::uint32_t r2) { return c_.ranges2[r2].length >= shortest; }) -
            columnsByLength_.begin());
    }

    SEARCH_CONTEXT<T>& c_;
    std::unordered_map<int, std::unique_ptr<CGramIndex<T>>> indexes_;
    std::size_t rowsSearched_ = 0;
    // The second file's ranges, longest first, while samples are looked up.
    std::vector<std::uint32_t> columnsByLength_;
    // Per element, where each column's look-up of its stretches stands for
    // the row searched (CursorsOf); the first cursorsInUse_ are the row's.
    std::vector<std::pair<T, std::vector<const UNIFORM*>>> stretchCursors_;
    std::size_t cursorsInUse_ = 0;
};
