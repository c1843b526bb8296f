#pragma once

#include "engine/column_walk.h"
#include "engine/index_search.h"
#include "engine/piece.h"
#include "engine/range_list.h"
#include "engine/row_samples.h"
#include "engine/run_follower.h"
#include "engine/search_context.h"
#include "engine/search_counts.h"
#include "engine/shifted_windows.h"
#include "engine/stand_ins.h"
#include "engine/stop_check.h"
#include "engine/tuning.h"
#include "engine/uniform_stretches.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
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
// its grams up among the samples (CColumnWalk); when they are many, by looking
// each sample up in an index of the second file's grams, which is kept across
// passes (CIndexSearch). Both end in CRunFollower, which follows a hit to its
// run; the finder decides which way searches what, and keeps what lasts from
// search to search: the samples, the stand-ins' stretch pairs, the indexes.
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
                    counts),
          context_{.e1 = first,
                   .e2 = second,
                   .ranges1 = ranges1,
                   .ranges2 = ranges2,
                   .limit = limit,
                   .tuning = tuning_,
                   .counts = counts,
                   .stop = stop_,
                   .at = at_,
                   .windows = windows_,
                   .stretches = stretches_,
                   .follower = follower_},
          index_(context_), walk_(context_)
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

    // hook(share) is told, now and then during each search of every row,
    // which share of it is done: a long search is not silent.
    void ReportSearchesTo(std::function<void(double share)> hook)
    {
        context_.onSearched = std::move(hook);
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
        context_.budget = budget;
        const bool done = SearchShiftedWindows(cut1, cut2, pieces, sampleMadeRows);
        context_.budget = std::numeric_limits<std::size_t>::max();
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
        return index_.CheckInvariants();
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
        if (index_.Has(at_.q))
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
            return walk_.FindRows(rows, samples_);
        searchedByIndex_ = true;
        return index_.FindRows(rows);
    }

    // Searches the rows from `first` on (all rows before it were searched at
    // an x no higher), noting where a search given up can go on.
    Found FindInRowsFrom(std::uint32_t first, int x, std::vector<PIECE>& pieces, std::size_t budget)
    {
        // The sample table holds for one x: all rows sampled at it.
        if (x != at_.x)
            samples_.Drop();
        SetThreshold(x);
        follower_.CollectInto(pieces);
        context_.budget = budget;
        continueFrom_.reset();
        std::vector<std::uint32_t> rows;
        for (std::uint32_t r1 = first; r1 < ranges1_.Count(); ++r1)
            rows.push_back(r1);
        searchedByIndex_ = false;
        context_.reporting = true;
        const bool done = FindInRowsNow(rows, Search::Once);
        context_.reporting = false;
        context_.budget = std::numeric_limits<std::size_t>::max();
        if (done)
            return Found::All;
        if (stop_)
            return Found::Stopped;
        if (searchedByIndex_) {
            // The row given up in is searched again from its start: the runs
            // it found already are kept, and found once more, which the
            // cache takes once.
            continueFrom_ = first + static_cast<std::uint32_t>(index_.RowsSearched());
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
                if (!index_.LookUpColumn(r2, searchedAsRow))
                    return false;
            } else {
                walked.push_back(r2);
            }
        }
        if (!walked.empty())
            samples_.BuildIfStale(at_);
        return walk_.WalkPastKept(walked, samples_, searchedAsRow);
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
    // Where a full search given up goes on (ContinueAll): the first row it
    // has not searched to the end, if it went row by row through the index.
    std::optional<std::uint32_t> continueFrom_;
    bool searchedByIndex_ = false;
    double shareSearched_ = 0.0;
    // The stretches of one repeated element of both files.
    CUniformStretches<T> stretches_;
    CShiftedWindows windows_;
    CRowSamples<T> samples_;
    CStandIns standIns_;
    CRunFollower<T> follower_;
    SEARCH_CONTEXT<T> context_;
    CIndexSearch<T> index_;
    CColumnWalk<T> walk_;
};
