#pragma once

#include "engine/gram_index.h"
#include "engine/piece.h"
#include "engine/range_list.h"
#include "engine/row_samples.h"
#include "engine/run_follower.h"
#include "engine/search_counts.h"
#include "engine/shifted_windows.h"
#include "engine/stand_ins.h"
#include "engine/stop_check.h"
#include "engine/tuning.h"
#include "engine/uniform_stretches.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Finds every run of at least x equal elements between the unmatched ranges of
// two element sequences, on the diagonals that start less than `limit`
// elements from a pair's starts.
//
// A run of x elements holds a gram of q elements at each of x - q + 1
// consecutive starts, so looking at the first file's grams every x - q + 1
// elements meets every such run. The hits are found one of two ways: when the
// sampled grams are few, by walking the second file once and looking each of
// its grams up among the samples; when they are many, by looking each sample
// up in an index of the second file's grams, which is kept across passes.
template<typename T> class CPieceFinder
{
public:
    CPieceFinder(const T* first, const T* second, const CRangeList& ranges1,
                 const CRangeList& ranges2, int limit, CStopCheck stopRequested,
                 const Tuning& tuning, SearchCounts& counts)
        : e1_(first), e2_(second), ranges1_(ranges1), ranges2_(ranges2), limit_(limit),
          stop_(std::move(stopRequested)), tuning_(tuning), counts_(counts),
          // A finder starts on ranges that still hold the whole files.
          stretches_(first, static_cast<int>(ranges1.Elements()), second,
                     static_cast<int>(ranges2.Elements()), tuning),
          windows_(limit), samples_(first, ranges1, tuning),
          standIns_(ranges1, ranges2, limit, tuning.recentStretchPairs),
          follower_(first, second, ranges1, ranges2, at_, windows_, stretches_, standIns_, tuning,
                    counts)
    {
    }

    enum class Found
    {
        All,
        TooMany, // more than the budget: the search was given up
        Stopped, // a stop was requested
    };

    // Collects every run of at least x elements (x >= 1) into pieces; later
    // column searches sample the first file at this x. Gives up once more
    // than `budget` runs are found, but not before the first row is searched.
    Found FindAll(int x, std::vector<PIECE>& pieces,
                  std::size_t budget = std::numeric_limits<std::size_t>::max())
    {
        pieces.clear();
        ForgetKeptSamples();
        standIns_.ForgetNoted();
        ++fullSearches_;
        ++counts_.fullSearches;
        return FindInRowsFrom(0, x, pieces, budget);
    }

    // As FindAll, for the runs of the rows that start at `from` or further
    // on only.
    Found FindRowsFrom(int from, int x, std::vector<PIECE>& pieces,
                       std::size_t budget = std::numeric_limits<std::size_t>::max())
    {
        pieces.clear();
        standIns_.ForgetNoted();
        const auto& rows = ranges1_.Ranges();
        const auto first = std::partition_point(rows.begin(), rows.end(),
                                                [from](const RANGE& r) { return r.start < from; });
        return FindInRowsFrom(static_cast<std::uint32_t>(first - rows.begin()), x, pieces, budget);
    }

    // After a FindAll or a ContinueAll that gave up with too many runs, and
    // before any range changes: goes on for runs of at least x, which must
    // not be lower than the x given up at. The runs found so far that are
    // shorter are dropped, and the search goes on from the row it gave up
    // in: a search given up is not begun again, so finding how high x must
    // be to keep the runs few costs about one search. Where the search
    // cannot go on from where it stopped (it walked the second file), it
    // starts again.
    Found ContinueAll(int x, std::vector<PIECE>& pieces,
                      std::size_t budget = std::numeric_limits<std::size_t>::max())
    {
        if (!continueFrom_)
            return FindAll(x, pieces, budget);
        std::erase_if(pieces, [x](const PIECE& p) { return p.length < x; });
        return FindInRowsFrom(*continueFrom_, x, pieces, budget);
    }

    // How much of the first file's ranges, as a share of their elements, a
    // search that gave up had searched: how fast it was finding runs.
    double ShareSearched() const { return shareSearched_; }

    // Where a search that gave up stopped: the start of the first row it
    // did not search to the end, every row before it searched; nothing when
    // it walked the second file instead, and stopped nowhere in particular.
    std::optional<int> GaveUpAt() const
    {
        if (!continueFrom_)
            return std::nullopt;
        return ranges1_[*continueFrom_].start;
    }

    // The stretch pairs that the pieces found stand in for (PIECE::
    // stretchPair), by number.
    const std::vector<STRETCH_PAIR>& StretchPairs() const { return standIns_.Pairs(); }

    // Keeps only the stretch pairs that the stand-ins visited by
    // forEachStandIn(renumber) refer to, and renumbers those stand-ins.
    template<typename ForEachStandIn> void KeepStretchPairsOf(ForEachStandIn forEachStandIn)
    {
        standIns_.KeepPairsOf(forEachStandIn);
    }

    // Searches from now on for runs of at least x only.
    void Raise(int x)
    {
        continueFrom_.reset();
        SetThreshold(x);
        samples_.Drop();
    }

    // As Raise, and puts the samples taken for the present x aside for a
    // later FindAfterCutsDownTo back to it: taking them anew would cost a
    // walk over the whole first file each time.
    void RaiseKeepingSamples(int x)
    {
        samples_.PutAside(at_.x);
        Raise(x);
    }

    void ForgetKeptSamples() { samples_.ForgetPutAside(); }

    // After some ranges were cut (cut1, cut2: the ranges as they were, in
    // position order): the runs of at least the present x that the pairs
    // made by the cuts have on diagonals the pairs they were cut from did
    // not walk. False when a stop was requested meanwhile.
    //
    // A range made by a cut lies inside the range it was cut from, so on the
    // diagonals that the old pair also walked its runs are the old runs,
    // clipped to the new pair (ClipToCurrentRanges). Only a range that lost
    // its front sees its window shift, by the length lost: the diagonals that
    // shift brings in are searched here, and only in pairs whose ranges reach
    // that far.
    bool FindAfterCuts(const std::vector<RANGE>& cut1, const std::vector<RANGE>& cut2,
                       std::vector<PIECE>& pieces)
    {
        // The new rows' samples go in first: a column walk meets the rows that
        // are not searched on their own through them.
        return SearchShiftedWindows(cut1, cut2, pieces, SampleMadeRows::Yes);
    }

    // The same for runs of at least x, lower than what was searched since the
    // ranges cut1 and cut2 (as they were) were cut, however many times; x is
    // searched for from now on. Gives up once more than `budget` runs are
    // found.
    Found FindAfterCutsDownTo(int x, const std::vector<RANGE>& cut1, const std::vector<RANGE>& cut2,
                              std::vector<PIECE>& pieces, std::size_t budget)
    {
        // The samples put aside at x lack only those of the rows made since;
        // without them, every row's samples are taken anew.
        SampleMadeRows sampleMadeRows = SampleMadeRows::No;
        if (samples_.TakeBackFor(x)) {
            SetThreshold(x);
            sampleMadeRows = SampleMadeRows::Yes;
        } else {
            Raise(x);
        }
        budget_ = budget;
        const bool done = SearchShiftedWindows(cut1, cut2, pieces, sampleMadeRows);
        budget_ = std::numeric_limits<std::size_t>::max();
        if (!done)
            return stop_ ? Found::Stopped : Found::TooMany;
        return Found::All;
    }

    // Whether the finder's tables hold what they claim: the table of samples,
    // unless it is to be built anew, has every sample of every current row
    // long enough for the present x, taken from the row as it is now; and
    // every index has every gram of the current columns. Empty when all
    // holds, else the first claim broken; between passes only.
    std::string CheckInvariants() const
    {
        if (std::string broken = samples_.CheckInvariants(at_); !broken.empty())
            return broken;
        for (const auto& [q, index] : indexes_) {
            if (!index)
                continue;
            for (const RANGE& column : ranges2_.Ranges()) {
                for (int b = column.start; b + q <= column.end(); ++b) {
                    const auto bucket = index->Lookup(GramHash<T>::Of(e2_ + b, q));
                    if (!std::binary_search(bucket.begin, bucket.end, b))
                        return "the index of grams of " + std::to_string(q) +
                               " lacks the gram at " + std::to_string(b);
                }
            }
        }
        return {};
    }

private:
    void SetThreshold(int x) { at_ = SAMPLING::For<T>(x); }

    enum class Search
    {
        Once,          // the first search at a threshold
        PassAfterPass, // the new rows of every pass, until the next FindAll
    };

    // Whether looking samples up in an index of the second file pays off
    // even when they are few. Building the index costs a few walks over the
    // second file, a search by walking costs one, so a comparison of a few
    // passes walks. But thousands of similar runs take hundreds of passes,
    // and every walk would cover the whole second file again: once a few
    // passes have walked, the index is built and kept, and each further pass
    // costs what its samples cost.
    //
    // The same holds for full searches: where thousands of runs are equally
    // long (the repeated records of a large binary), a search that finds too
    // many is repeated further up, and the cache empties again after a few
    // passes. Walking the second file for each would make every one of them
    // cost the whole file.
    bool IndexPaysOff(Search search) const
    {
        const auto slot = indexes_.find(at_.q);
        if (slot != indexes_.end() && slot->second)
            return true;
        return search == Search::Once ? fullSearches_ > tuning_.fullSearchesBeforeIndex
                                      : passes_ > tuning_.passesBeforeIndex;
    }

    // The runs of the given first-file ranges against every second-file range.
    bool FindInRowsNow(const std::vector<std::uint32_t>& rows, Search search)
    {
        if (limit_ <= 0 || rows.empty())
            return true;
        const bool fewSamples =
            samples_.Count(rows, at_) * tuning_.samplesPerStreamedElement < ranges2_.Elements();
        if (fewSamples && !IndexPaysOff(search))
            return FindByStreaming(rows);
        return FindByIndex(rows);
    }

    bool Interrupted() const { return stop_ || follower_.Found() > budget_; }

    // Searches the rows from `first` on (all rows before it were searched at
    // an x no higher), noting where a search given up can go on.
    Found FindInRowsFrom(std::uint32_t first, int x, std::vector<PIECE>& pieces, std::size_t budget)
    {
        // The sample table holds for one x: all rows sampled at it.
        if (x != at_.x)
            samples_.Drop();
        SetThreshold(x);
        follower_.CollectInto(pieces);
        budget_ = budget;
        continueFrom_.reset();
        rowsSearched_ = 0;
        std::vector<std::uint32_t> rows;
        for (std::uint32_t r1 = first; r1 < ranges1_.Count(); ++r1)
            rows.push_back(r1);
        searchedByIndex_ = false;
        const bool done = FindInRowsNow(rows, Search::Once);
        budget_ = std::numeric_limits<std::size_t>::max();
        if (done)
            return Found::All;
        if (stop_)
            return Found::Stopped;
        if (searchedByIndex_) {
            // The row given up in is searched again from its start: the runs
            // it found already are kept, and found once more, which the
            // cache takes once.
            continueFrom_ = first + static_cast<std::uint32_t>(rowsSearched_);
            long long before = 0;
            for (std::uint32_t r1 = 0; r1 < *continueFrom_; ++r1)
                before += ranges1_[r1].length;
            shareSearched_ =
                ranges1_.Elements() > 0 ? static_cast<double>(before) / ranges1_.Elements() : 0.0;
        } else {
            shareSearched_ = 0.0;
        }
        return Found::TooMany;
    }

    bool StopNow(long long& counter) const
    {
        return ++counter % tuning_.samplesBetweenStopChecks == 0 && Interrupted();
    }

    // --- After cuts ------------------------------------------------------------

    enum class SampleMadeRows
    {
        No,
        Yes,
    };

    bool SearchShiftedWindows(const std::vector<RANGE>& cut1, const std::vector<RANGE>& cut2,
                              std::vector<PIECE>& pieces, SampleMadeRows sampleMadeRows)
    {
        pieces.clear();
        follower_.CollectInto(pieces);
        continueFrom_.reset();
        standIns_.ForgetNoted();
        ++passes_;
        windows_.BeginAfterCuts(ranges1_, cut1, ranges2_, cut2);
        if (sampleMadeRows == SampleMadeRows::Yes)
            samples_.Add(windows_.MadeRows(), at_);
        const bool done =
            limit_ <= 0 || (FindInRowsNow(windows_.ReachingRows(), Search::PassAfterPass) &&
                            FindInColumns(windows_.ReachingRows(), windows_.ReachingColumns()));
        windows_.End();
        return done;
    }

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
                std::min<long long>(range2.end() - at_.q, range2.start + alongHi + window.hi)};
    }

    // --- Sample by sample, through the index of the second file -------------

    const CGramIndex<T>& IndexFor(int q)
    {
        auto& slot = indexes_[q];
        // Rebuilt once half of what it indexed has been matched, so lookups do
        // not keep wading through positions that are gone.
        if (!slot || ranges2_.Elements() * 2 < slot->BuiltElements()) {
            // The old index goes first, so that two are never held at once.
            slot.reset();
            slot = std::make_unique<CGramIndex<T>>(e2_, ranges2_, q);
        }
        return *slot;
    }

    bool FindByIndex(const std::vector<std::uint32_t>& rows)
    {
        const CGramIndex<T>& index = IndexFor(at_.q);
        SortColumnsByLength();
        searchedByIndex_ = true;
        follower_.CountAs(counts_.rowsThroughIndex);
        // A search gives up only once it has searched its first row to the
        // end, so that one that goes on from where it gave up moves on.
        const std::size_t budget = budget_;
        budget_ = std::numeric_limits<std::size_t>::max();
        long long counter = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::uint32_t r1 = rows[i];
            const RANGE& range1 = ranges1_[r1];
            rowsSearched_ = i;
            if (i == 1)
                budget_ = budget;
            if (Interrupted())
                return false;
            if (range1.length < at_.x)
                continue;
            follower_.ForgetFollowed();
            cursorsInUse_ = 0;
            for (int a = range1.start; a + at_.q <= range1.end(); a += at_.step) {
                if (StopNow(counter))
                    return false;
                if (const UNIFORM* stretch1 = stretches_.GramAt1(a, at_.q)) {
                    a = LookUpUniformSamples(r1, *stretch1, a);
                    // The samples of a long stretch can find more runs at
                    // once than thousands of others: the budget is looked at
                    // after each stretch.
                    if (Interrupted())
                        return false;
                } else {
                    LookUpSample(index, r1, a);
                }
            }
        }
        budget_ = budget;
        return true;
    }

    // A hit of a sample `along` elements into its range can lie only in the
    // window of a second-file range long enough to reach that far. A common
    // gram has hits all over the file, most of them in no window: then the
    // windows of the ranges that can hold one are looked up instead, each by
    // a binary search of the (ascending) bucket. A sample inside a stretch of
    // one repeated element never comes here (LookUpUniformSamples).
    void LookUpSample(const CGramIndex<T>& index, std::uint32_t r1, int a)
    {
        const auto bucket = index.Lookup(GramHash<T>::Of(e1_ + a, at_.q));
        if (bucket.Size() == 0)
            return;
        const int along = a - ranges1_[r1].start;
        const std::size_t reaching = ColumnsReaching(along);
        const std::size_t perWindow = static_cast<std::size_t>(std::bit_width(bucket.Size())) + 2;
        if (bucket.Size() <= tuning_.crowdedBucketMinimum || bucket.Size() < reaching * perWindow) {
            // The bucket ascends, so the range of each hit is found by
            // moving on from the range of the one before.
            const std::size_t ranges = ranges2_.Count();
            std::size_t r2 = 0;
            for (const std::int32_t* it = bucket.begin; it != bucket.end; ++it) {
                const int b = *it;
                if (r2 < ranges && ranges2_[r2].end() <= b)
                    r2 = ranges2_.FirstEndingAfter(b, r2);
                if (r2 < ranges && ranges2_[r2].start <= b)
                    follower_.Follow(r1, a, static_cast<std::uint32_t>(r2), b,
                                     static_cast<std::uint32_t>(r2));
            }
            return;
        }
        for (std::size_t k = 0; k < reaching; ++k) {
            const std::uint32_t r2 = columnsByLength_[k];
            const GRAM_SPAN grams = GramsInWindow(ranges2_[r2], windows_.Of(r1, r2), along, along);
            if (grams.first > grams.last)
                continue;
            for (const std::int32_t* it = std::lower_bound(bucket.begin, bucket.end, grams.first);
                 it != bucket.end && *it <= grams.last; ++it)
                follower_.Follow(r1, a, r2, *it, r2);
        }
    }

    struct Segment
    {
        long long first;
        long long last;
    };
    // At most three, kept off the heap: this runs for every stretch hit.
    struct Segments
    {
        std::array<Segment, 3> items;
        std::size_t count = 0;
        const Segment* begin() const { return items.data(); }
        const Segment* end() const { return items.data() + count; }
    };

    // The segments in ascending order, the empty ones dropped and the ones
    // that overlap or touch joined: overlapping segments would visit a hit
    // twice.
    static Segments SortedAndMerged(Segments segments)
    {
        // Three at most: an insertion sort by hand (std::sort on so short a
        // range makes GCC 12 warn of bounds its short-range path never uses).
        for (std::size_t i = 1; i < segments.count; ++i) {
            for (std::size_t j = i; j > 0 && segments.items[j].first < segments.items[j - 1].first;
                 --j)
                std::swap(segments.items[j], segments.items[j - 1]);
        }
        Segments merged;
        for (std::size_t i = 0; i < segments.count; ++i) {
            const Segment& segment = segments.items[i];
            if (segment.first > segment.last)
                continue;
            Segment& previous = merged.items[merged.count == 0 ? 0 : merged.count - 1];
            if (merged.count > 0 && segment.first <= previous.last + 1)
                previous.last = std::max(previous.last, segment.last);
            else
                merged.items[merged.count++] = segment;
        }
        return merged;
    }

    // The hits of the sample at a (inside stretch1) on the diagonals where
    // the stretches' starts or their ends meet, ascending.
    Segments StretchMeets(const UNIFORM& stretch1, int a, const UNIFORM& stretch2) const
    {
        Segments meets;
        const long long startsMeet = 1LL * stretch2.start + (a - stretch1.start);
        const long long endsMeet = 1LL * stretch2.end - (stretch1.end - a);
        meets.items[meets.count++] = {std::min(startsMeet, endsMeet),
                                      std::min(startsMeet, endsMeet)};
        if (startsMeet != endsMeet)
            meets.items[meets.count++] = {std::max(startsMeet, endsMeet),
                                          std::max(startsMeet, endsMeet)};
        return meets;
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
        const RANGE& range1 = ranges1_[r1];
        const int lastGram = std::min(stretch1.end, range1.end()) - at_.q;
        const int last = first + (lastGram - first) / at_.step * at_.step;
        const auto [from, to] = stretches_.SecondsOf(e1_[first]);
        if (from == to)
            return last;
        const int alongFirst = first - range1.start;
        const int alongLast = last - range1.start;
        const std::size_t reaching = ColumnsReaching(alongFirst);
        std::vector<const UNIFORM*>* cursors = CursorsOf(e1_[first]);
        for (std::size_t k = 0; k < reaching; ++k) {
            const std::uint32_t r2 = columnsByLength_[k];
            const RANGE& range2 = ranges2_[r2];
            const WINDOW window = windows_.Of(r1, r2);
            // The grams of the column that some sample's window reaches.
            const GRAM_SPAN grams = GramsInWindow(range2, window, alongFirst, alongLast);
            if (grams.first > grams.last)
                continue;
            // The first stretch with a gram at grams.first or further on.
            const UNIFORM* first2 = cursors ? (*cursors)[k] : nullptr;
            first2 = CUniformStretches<T>::FirstEndingFrom(first2 ? first2 : from, to,
                                                           grams.first + at_.q);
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
        if (cursorsInUse_ >= tuning_.elementsWithCursors)
            return nullptr;
        if (stretchCursors_.size() == cursorsInUse_)
            stretchCursors_.emplace_back();
        auto& [cursorElement, cursors] = stretchCursors_[cursorsInUse_++];
        cursorElement = element;
        cursors.assign(columnsByLength_.size(), nullptr);
        return &cursors;
    }

    // The diagonals of pair (r1, r2) on which the samples first, first +
    // at_.step, ..., last (inside stretch1) hit grams inside stretch2, as the
    // samples' own look-ups would visit them: where the stretches' starts or
    // ends meet, and where their overlap holds a run of x unless the pair
    // stands in for those.
    void FollowStretchPair(std::uint32_t r1, std::uint32_t r2, const WINDOW& window,
                           const UNIFORM& stretch1, const UNIFORM& stretch2, int first, int last)
    {
        const RANGE& range1 = ranges1_[r1];
        const RANGE& range2 = ranges2_[r2];
        // The grams inside both stretch2 and the column.
        const long long gramsLo = std::max(stretch2.start, range2.start);
        const long long gramsHi = std::min(stretch2.end, range2.end()) - at_.q;
        if (gramsLo > gramsHi)
            return;
        const long long corner = static_cast<long long>(range2.start) - range1.start;
        const bool standIn = follower_.StandsIn(stretch1, stretch2);
        Segments deltas;
        const long long startsMeet = 1LL * stretch2.start - stretch1.start;
        const long long endsMeet = 1LL * stretch2.end - stretch1.end;
        deltas.items[deltas.count++] = {startsMeet, startsMeet};
        deltas.items[deltas.count++] = {endsMeet, endsMeet};
        if (!standIn && stretch1.end - stretch1.start >= at_.x &&
            stretch2.end - stretch2.start >= at_.x)
            deltas.items[deltas.count++] = {1LL * at_.x + stretch2.start - stretch1.end,
                                            1LL * stretch2.end - stretch1.start - at_.x};
        deltas = SortedAndMerged(deltas);
        for (const Segment& segment : deltas) {
            const long long deltaLo = std::max(segment.first, corner + window.lo);
            const long long deltaHi = std::min(segment.last, corner + window.hi);
            for (long long delta = deltaLo; delta <= deltaHi; ++delta) {
                // The first sample whose hit on this diagonal lies in the grams.
                const long long need = gramsLo - delta - first;
                const long long a =
                    first + (need <= 0 ? 0 : (need + at_.step - 1) / at_.step * at_.step);
                if (a > last || a + delta > gramsHi)
                    continue;
                if (delta == startsMeet || delta == endsMeet)
                    follower_.Follow(r1, static_cast<int>(a), r2, static_cast<int>(a + delta), r2);
                else
                    follower_.TakeOverlap(range1, range2, stretch1, stretch2, delta);
            }
        }
        if (standIn)
            follower_.NoteStretchPair(r1, r2, stretch1, stretch2, window);
    }

    // The stretch of the second file that holds the gram at b, if it is long
    // enough for a stand-in: a column walk takes such a stretch as a whole,
    // and a short one gram by gram, which costs less.
    const UNIFORM* LongStretchAt(int b) const
    {
        const UNIFORM* stretch = stretches_.GramAt2(b, at_.q);
        return stretch && stretch->end - stretch->start >= tuning_.shortestStandIn ? stretch
                                                                                   : nullptr;
    }

    // Orders the second file's ranges longest first, for ColumnsReaching.
    void SortColumnsByLength()
    {
        columnsByLength_.clear();
        for (std::uint32_t r2 = 0; r2 < ranges2_.Count(); ++r2)
            columnsByLength_.push_back(r2);
        std::sort(columnsByLength_.begin(), columnsByLength_.end(),
                  [this](std::uint32_t l, std::uint32_t r) {
                      return ranges2_[l].length > ranges2_[r].length;
                  });
    }

    // How many of the longest second-file ranges can hold a hit of a sample
    // `along` elements into its range: those with a gram at least
    // along - limit + 1 elements in.
    std::size_t ColumnsReaching(int along) const
    {
        const long long shortest = 1LL * along - limit_ + 1 + at_.q;
        return static_cast<std::size_t>(
            std::partition_point(
                columnsByLength_.begin(), columnsByLength_.end(),
                [&](std::uint32_t r2) { return ranges2_[r2].length >= shortest; }) -
            columnsByLength_.begin());
    }

    // --- Walking the second file past a table of the samples ----------------

    // Walks the grams of the given second-file ranges past a table of samples.
    // onSample(h, r2, b) looks up the gram at b and says where the walk goes
    // on: b + 1, or past a stretch it took as a whole.
    template<typename OnSample>
    bool WalkColumns(const std::vector<std::uint32_t>& columns, OnSample onSample)
    {
        const std::uint64_t top = GramHash<T>::TopWeight(at_.q);
        long long counter = 0;
        for (std::uint32_t r2 : columns) {
            const RANGE& range2 = ranges2_[r2];
            if (Interrupted())
                return false;
            if (range2.length < at_.q)
                continue;
            follower_.ForgetFollowed();
            std::uint64_t h = GramHash<T>::Of(e2_ + range2.start, at_.q);
            for (int b = range2.start;;) {
                if (StopNow(counter))
                    return false;
                const int next = onSample(h, r2, b);
                if (next + at_.q > range2.end())
                    break;
                h = next == b + 1 ? GramHash<T>::Roll(h, e2_[b], e2_[b + at_.q], top)
                                  : GramHash<T>::Of(e2_ + next, at_.q);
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
        const RANGE& range2 = ranges2_[r2];
        const int last = std::min(stretch2.end, range2.end()) - at_.q;
        const T element = e2_[b];
        // Each sample meets many diagonals here, and the runs on a diagonal
        // are followed in first-file order: the samples are taken in that
        // order, whatever order they are kept in.
        stretchSamples_.clear();
        forEach(1LL * b - range2.start - limit_ + 1, 1LL * last - range2.start + limit_ - 1,
                [&](const SAMPLE& sample, std::uint32_t r1) {
                    if (e1_[sample.a] == element)
                        stretchSamples_.push_back({sample.a, r1});
                });
        std::sort(stretchSamples_.begin(), stretchSamples_.end());
        for (const auto& [a, r1] : stretchSamples_) {
            const UNIFORM* stretch1 = stretches_.GramAt1(a, at_.q);
            if (!stretch1)
                continue;
            // Off the two diagonals where the stretches' starts or ends meet,
            // the run through a hit is the stretches' overlap: a long stretch
            // stands in for those when both can hold x, and when one cannot,
            // no overlap reaches x.
            const bool standIn = follower_.StandsIn(*stretch1, stretch2);
            for (const Segment& segment : StretchMeets(*stretch1, a, stretch2)) {
                for (long long hit = std::max<long long>(segment.first, b);
                     hit <= std::min<long long>(segment.last, last); ++hit)
                    follower_.Follow(r1, a, r2, static_cast<int>(hit), r1);
            }
            if (standIn)
                follower_.NoteStretchPair(r1, r2, *stretch1, stretch2, windows_.Of(r1, r2));
        }
        return last + 1;
    }

    std::vector<std::uint32_t> AllColumns() const
    {
        std::vector<std::uint32_t> columns;
        for (std::uint32_t r2 = 0; r2 < ranges2_.Count(); ++r2)
            columns.push_back(r2);
        return columns;
    }

    bool FindByStreaming(const std::vector<std::uint32_t>& rows)
    {
        CSampleTable<T> table;
        samples_.Build(rows, at_, table);
        if (table.IsEmpty())
            return !Interrupted();
        follower_.CountAs(counts_.rowsPastTable);
        return WalkColumns(AllColumns(), [&](std::uint64_t h, std::uint32_t r2, int b) {
            if (const UNIFORM* stretch2 = LongStretchAt(b)) {
                return PassStretchInColumn(
                    r2, b, *stretch2, [&](long long lo, long long hi, auto visit) {
                        table.ForEachAlong(h, lo, hi, [&](const SAMPLE& s) { visit(s, s.row); });
                    });
            }
            const long long along = b - ranges2_[r2].start;
            table.ForEachAlong(h, along - limit_ + 1, along + limit_ - 1, [&](const SAMPLE& s) {
                follower_.Follow(s.row, s.a, r2, b, s.row);
            });
            return b + 1;
        });
    }

    // --- Columns: new second-file ranges against the unchanged first-file ones

    // The columns given are searched against every row but the rows given,
    // whose pairs the row search covers. A column is searched one of two
    // ways. A short one is walked gram
    // by gram past the samples. A long one, typically what is left of a
    // range after a run was cut out of it, is searched the other way round
    // once the index pays off: each sample is looked up in the index of the
    // second file, only within the window its diagonals allow in that column.
    // Walking the remainder of a large range every pass would make each pass
    // cost the whole file.
    bool FindInColumns(const std::vector<std::uint32_t>& rows,
                       const std::vector<std::uint32_t>& columns)
    {
        if (limit_ <= 0 || columns.empty())
            return true;
        std::vector<char> searchedAsRow(ranges1_.Count(), 0);
        for (std::uint32_t r1 : rows)
            searchedAsRow[r1] = 1;
        // What a look-up of a column costs: the samples of the other rows.
        // Counted only once look-ups are in question at all.
        long long samples = -1;
        if (IndexPaysOff(Search::PassAfterPass)) {
            std::vector<std::uint32_t> oldRows;
            for (std::uint32_t r1 = 0; r1 < ranges1_.Count(); ++r1) {
                if (!searchedAsRow[r1])
                    oldRows.push_back(r1);
            }
            samples = samples_.Count(oldRows, at_);
        }
        std::vector<std::uint32_t> walked;
        for (std::uint32_t r2 : columns) {
            if (samples >= 0 && samples * tuning_.samplesPerStreamedElement < ranges2_[r2].length) {
                if (!LookUpColumn(r2, searchedAsRow))
                    return false;
            } else {
                walked.push_back(r2);
            }
        }
        if (!walked.empty())
            samples_.BuildIfStale(at_);
        follower_.CountAs(counts_.columnsPastTable);
        // The samples of gram h between alongLo and alongHi elements into
        // their rows, each with the row it is live in, if that row is not
        // searched as a row.
        const auto forEachLiveSample = [&](std::uint64_t h, long long alongLo, long long alongHi,
                                           auto visit) {
            samples_.ForEachKept(h, alongLo, alongHi, [&](const SAMPLE& s) {
                const std::size_t r1 = samples_.LiveRowOf(s);
                if (r1 < ranges1_.Count() && !searchedAsRow[r1])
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
            const long long along = b - ranges2_[r2].start;
            forEachLiveSample(
                h, along - limit_ + 1, along + limit_ - 1,
                [&](const SAMPLE& s, std::uint32_t r1) { follower_.Follow(r1, s.a, r2, b, r1); });
            return b + 1;
        });
    }

    // Every sample of a row not searched as a row against one column, through
    // the index.
    // A row that is still as it was when its samples were taken has them
    // every at_.step elements from its start, so they are taken again here row
    // by row: that visits them in first-file order, the order in which a walk
    // of the column would meet them along each diagonal.
    bool LookUpColumn(std::uint32_t r2, const std::vector<char>& searchedAsRow)
    {
        const CGramIndex<T>& index = IndexFor(at_.q);
        const RANGE range2 = ranges2_[r2];
        follower_.CountAs(counts_.columnsThroughIndex);
        // The samples further into their row than this have no diagonal in
        // the column.
        const long long reach = static_cast<long long>(range2.length) - at_.q + limit_ - 1;
        long long counter = 0;
        follower_.ForgetFollowed();
        for (std::uint32_t r1 = 0; r1 < ranges1_.Count(); ++r1) {
            const RANGE range1 = ranges1_[r1];
            if (searchedAsRow[r1] || range1.length < at_.x)
                continue;
            for (int a = range1.start; a + at_.q <= range1.end() && a - range1.start <= reach;
                 a += at_.step) {
                if (StopNow(counter))
                    return false;
                const long long along = a - range1.start;
                const GRAM_SPAN grams = GramsInWindow(range2, windows_.Of(r1, r2), along, along);
                if (grams.first > grams.last)
                    continue;
                const auto bucket = index.Lookup(GramHash<T>::Of(e1_ + a, at_.q));
                for (const std::int32_t* it =
                         std::lower_bound(bucket.begin, bucket.end, grams.first);
                     it != bucket.end && *it <= grams.last; ++it)
                    follower_.Follow(r1, a, r2, *it, r1, StretchHits::Possible);
            }
        }
        return true;
    }

    const T* e1_;
    const T* e2_;
    const CRangeList& ranges1_;
    const CRangeList& ranges2_;
    int limit_;
    CStopCheck stop_;
    Tuning tuning_;
    SearchCounts& counts_;

    // How the rows are sampled at the present x.
    SAMPLING at_;
    // Searches of new ranges so far, one per pass.
    int passes_ = 0;
    // Searches of every range, one per FindAll.
    int fullSearches_ = 0;
    std::size_t budget_ = std::numeric_limits<std::size_t>::max();
    // Where a full search given up goes on (ContinueAll): the first row it
    // has not searched to the end, if it went row by row through the index.
    std::optional<std::uint32_t> continueFrom_;
    bool searchedByIndex_ = false;
    std::size_t rowsSearched_ = 0;
    double shareSearched_ = 0.0;
    // The stretches of one repeated element of both files.
    CUniformStretches<T> stretches_;
    // The second file's ranges, longest first, while samples are looked up.
    std::vector<std::uint32_t> columnsByLength_;
    // Per element, where each column's look-up of its stretches stands for
    // the row searched (CursorsOf); the first cursorsInUse_ are the row's.
    std::vector<std::pair<T, std::vector<const UNIFORM*>>> stretchCursors_;
    std::size_t cursorsInUse_ = 0;
    CShiftedWindows windows_;
    std::unordered_map<int, std::unique_ptr<CGramIndex<T>>> indexes_;
    CRowSamples<T> samples_;
    CStandIns standIns_;
    CRunFollower<T> follower_;
    // The samples met by a column walk at a stretch: position, live row.
    std::vector<std::pair<int, std::uint32_t>> stretchSamples_;
};
