#pragma once

#include "engine/common_length.h"
#include "engine/piece.h"
#include "engine/range_list.h"
#include "engine/row_samples.h"
#include "engine/search_counts.h"
#include "engine/shifted_windows.h"
#include "engine/stamped_map.h"
#include "engine/stand_ins.h"
#include "engine/tuning.h"
#include "engine/uniform_stretches.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Whether a hit given to CRunFollower::Follow may lie inside two long
// stretches off the diagonals where they meet. Most callers pass such hits to
// a stand-in themselves, and need not have every hit looked at again.
enum class StretchHits
{
    Excluded,
    Possible,
};

// Where every way of searching ends: a gram hit followed to its run, a
// stretch pair's overlap taken as it is, or a stretch pair noted for its
// stand-in. The runs of at least x go to the list of the search under way,
// each counted for the way that found it.
template<typename T> class CRunFollower
{
public:
    // at, windows, stretches and standIns belong to the finder, and hold
    // what the search under way uses.
    CRunFollower(const T* first, const T* second, const CRangeList& ranges1,
                 const CRangeList& ranges2, const SAMPLING& at, const CShiftedWindows& windows,
                 const CUniformStretches<T>& stretches, CStandIns& standIns, const Tuning& tuning,
                 SearchCounts& counts)
        : e1_(first), e2_(second), ranges1_(ranges1), ranges2_(ranges2), at_(at), windows_(windows),
          stretches_(stretches), standIns_(standIns), common_(first, second, stretches, tuning),
          shortestStandIn_(tuning.shortestStandIn), counts_(counts),
          wayCount_(&counts.rowsThroughIndex)
    {
    }

    // The runs found from now on go to pieces.
    void CollectInto(std::vector<PIECE>& pieces) { pieces_ = &pieces; }
    // How many runs the present search has collected.
    std::size_t Found() const { return pieces_->size(); }
    // The runs Follow finds from now on count for this way.
    void CountAs(long long& wayCount) { wayCount_ = &wayCount; }
    // The walk holds another range fixed: what was followed on the
    // diagonals of the last one no longer says anything.
    void ForgetFollowed() { covered_.Clear(); }

    // Follows a gram hit at (a, b) to the maximal run through it inside the
    // pair's rectangle, unless an earlier hit on the same diagonal of the same
    // pair already did. Hits arrive in ascending order along each diagonal;
    // `otherRange` is the range of the pair that the walk does not hold fixed.
    // A possible stretch hit goes to the stretch pair's stand-in instead.
    void Follow(std::uint32_t r1, int a, std::uint32_t r2, int b, std::uint32_t otherRange,
                StretchHits stretchHits = StretchHits::Excluded)
    {
        const RANGE& range1 = ranges1_[r1];
        const RANGE& range2 = ranges2_[r2];
        if (b + at_.q > range2.end())
            return;
        const int off = (b - range2.start) - (a - range1.start);
        const WINDOW window = windows_.Of(r1, r2);
        if (off < window.lo || off > window.hi)
            return;
        const std::uint64_t key =
            (std::uint64_t{otherRange} << 32) | static_cast<std::uint32_t>(off);
        const int* seen = covered_.Find(key);
        if (seen && *seen > a)
            return;
        for (int i = 0; i < at_.q; ++i) {
            if (e1_[a + i] != e2_[b + i])
                return;
        }
        // A gram that is not one element repeated is told at a glance.
        const bool repeats = stretchHits == StretchHits::Possible && e1_[a] == e1_[a + at_.q - 1] &&
                             e1_[a] == e1_[a + at_.q / 2];
        if (const UNIFORM* stretch1 = repeats ? stretches_.GramAt1(a, at_.q) : nullptr) {
            const UNIFORM* stretch2 = stretches_.GramAt2(b, at_.q);
            if (stretch2 && StandsIn(*stretch1, *stretch2)) {
                const long long delta = 1LL * b - a;
                if (delta != 1LL * stretch2->start - stretch1->start &&
                    delta != 1LL * stretch2->end - stretch1->end) {
                    const long long end = std::min({1LL * stretch1->end, 1LL * range1.end(),
                                                    stretch2->end - delta, range2.end() - delta});
                    covered_.Set(key, static_cast<int>(end));
                    NoteStretchPair(r1, r2, *stretch1, *stretch2, window);
                    return;
                }
            }
        }
        const int back = common_.Backward(a, b, std::min(a - range1.start, b - range2.start));
        const int ahead =
            at_.q + common_.Forward(a + at_.q, b + at_.q,
                                    std::min(range1.end() - a, range2.end() - b) - at_.q);
        covered_.Set(key, a + ahead);
        if (back + ahead < at_.x)
            return;
        pieces_->push_back(PIECE{range1.start, range1.length, range2.start, range2.length, a - back,
                                 b - back, back + ahead});
        ++*wayCount_;
    }

    // The run on a diagonal off the two where the stretches' starts or ends
    // meet: their overlap, clipped to the pair's ranges. Known without
    // comparing a single element, and met by no other sample of the row, so
    // it is taken without the bookkeeping that Follow does for runs that
    // other samples may meet again; on data full of short stretches of zeros
    // that bookkeeping was most of a search's time.
    void TakeOverlap(const RANGE& range1, const RANGE& range2, const UNIFORM& stretch1,
                     const UNIFORM& stretch2, long long delta)
    {
        const long long lo = std::max({1LL * stretch1.start, stretch2.start - delta,
                                       1LL * range1.start, range2.start - delta});
        const long long hi = std::min(
            {1LL * stretch1.end, stretch2.end - delta, 1LL * range1.end(), range2.end() - delta});
        if (hi - lo < at_.x)
            return;
        pieces_->push_back(PIECE{range1.start, range1.length, range2.start, range2.length,
                                 static_cast<int>(lo), static_cast<int>(lo + delta),
                                 static_cast<int>(hi - lo)});
        ++counts_.stretchOverlaps;
    }

    // A hit on a diagonal where two stretches of one repeated element overlap
    // and neither their starts nor their ends meet: the pair of stretches
    // goes in once for all such diagonals of the window, as a stand-in placed
    // where its best run would be.
    void NoteStretchPair(std::uint32_t r1, std::uint32_t r2, const UNIFORM& stretch1,
                         const UNIFORM& stretch2, const WINDOW& window)
    {
        if (standIns_.Note(r1, r2, stretch1, stretch2, window.lo, window.hi, at_.x, *pieces_))
            ++counts_.standIns;
    }

    // Whether the runs of a pair of stretches are kept as one stand-in: where
    // one is long and the other can hold a run of x, their runs of x lie on
    // hundreds of diagonals. The zero-filled fields of compiled data are a few
    // dozen bytes each and meet the long stretches of the other file by the
    // thousand: followed run by run, they would fill the cache with millions
    // of runs of one length. Pairs of short ones are followed run by run,
    // which costs less than noting them.
    bool StandsIn(const UNIFORM& stretch1, const UNIFORM& stretch2) const
    {
        const int length1 = stretch1.end - stretch1.start;
        const int length2 = stretch2.end - stretch2.start;
        return std::min(length1, length2) >= at_.x &&
               std::max(length1, length2) >= shortestStandIn_;
    }

private:
    const T* e1_;
    const T* e2_;
    const CRangeList& ranges1_;
    const CRangeList& ranges2_;
    const SAMPLING& at_;
    const CShiftedWindows& windows_;
    const CUniformStretches<T>& stretches_;
    CStandIns& standIns_;
    CCommonLength<T> common_;
    int shortestStandIn_;
    SearchCounts& counts_;
    // The count of the way searching now, which the runs Follow finds go to.
    long long* wayCount_;
    std::vector<PIECE>* pieces_ = nullptr;
    // Per diagonal of the range held fixed by the walk: where the last run
    // followed on it ends in the first file, so each run is followed once.
    CStampedMap covered_;
};
