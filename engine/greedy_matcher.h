#pragma once

#include "engine/acceptance.h"
#include "engine/current_runs.h"
#include "engine/diff_result.h"
#include "engine/match_list.h"
#include "engine/piece_cache.h"
#include "engine/range_list.h"
#include "engine/runs_kept.h"
#include "engine/search_counts.h"
#include "engine/stop_check.h"
#include "engine/tuning.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The greedy matcher over two element sequences. In each pass it finds the runs
// of equal elements between every pair of unmatched ranges (a range of the
// first file against a range of the second, on the diagonals that start less
// than `limit` elements from the pair's starts), takes the longest as candidates
// and accepts them longest first, cutting the ranges around each.
//
// What a pass accepts depends only on the longest run B of the pass and on the
// runs of at least three quarters of B, in the order a scan of the pairs would
// meet them: shorter runs never survive acceptance, and the rising threshold of
// a scan never hides a run that long. So instead of walking every diagonal of
// every pair, the long runs are looked up directly (CPieceFinder), kept from
// pass to pass (CPieceCache, filled by CRunsKept), and ranked in scan order.
template<typename T> class CGreedyMatcher
{
public:
    // Called after each accepted match with the total length accepted so far.
    using AcceptedHook = CAcceptance::AcceptedHook;
    // Called now and then during a search of every row with the share of it
    // done.
    using SearchedHook = std::function<void(double share)>;

    CGreedyMatcher(const T* first, int count1, const T* second, int count2, int minLength,
                   int limit, CStopCheck stopRequested, const Tuning& tuning = Tuning{})
        : e1_(first), e2_(second), ranges1_(count1), ranges2_(count2),
          minLength_(std::max(1, minLength)), limit_(std::max(0, limit)),
          stop_(std::move(stopRequested)), tuning_(tuning.WithinBounds()),
          kept_(first, second, ranges1_, ranges2_, minLength_, limit_, stop_, tuning_, counts_),
          cache_(kept_.Cache())
    {
    }

    // Runs the passes, appending a Common block per accepted match. A stop
    // ends the run before the next pass; one that comes while a pass
    // searches ends it after that pass, which accepts what it had found.
    void Run(CDiffResult& result, const AcceptedHook& onAccepted,
             const SearchedHook& onSearched = {})
    {
        kept_.ReportSearchesTo(onSearched);
        while (!ranges1_.IsEmpty() && !ranges2_.IsEmpty()) {
            if (stop_)
                return;
            CMatchList candidates;
            int t2 = 0;
            const bool searched = SearchPass(candidates, t2);
            if (!searched)
                TakeFoundBeforeStop(candidates, t2);
            if (candidates.IsEmpty())
                return;
            RANGE_CHANGES changes;
            acceptance_.Accept(candidates, t2, ranges1_, ranges2_, result, onAccepted, changes);
            if (!searched || !kept_.AddAfterCuts(changes))
                return;
            if (tuning_.checkInvariants)
                CheckInvariants();
        }
    }

    // Throws std::logic_error naming the first claim of the cache or the
    // finder that does not hold for the current ranges.
    void CheckInvariants() const
    {
        const std::vector<PIECE> every =
            EveryCurrentRun(e1_, e2_, ranges1_, ranges2_, limit_, cache_.Floor());
        if (const std::string broken = kept_.CheckInvariants(every); !broken.empty())
            throw std::logic_error(broken);
    }

    const CRangeList& Ranges1() const { return ranges1_; }
    const CRangeList& Ranges2() const { return ranges2_; }
    // Which ways the passes so far took.
    const SearchCounts& Counts() const { return counts_; }

    // The runs the search under way has found so far, which a stop now
    // would add to the pass's candidates: for a stop check that stops at a
    // chosen point of the work.
    const std::vector<PIECE>& RunsFound() const { return kept_.Found(); }

private:
    // What a pass does next while it looks for its candidates.
    struct Step
    {
        enum class Kind
        {
            // The candidates are chosen (none when nothing is left to match).
            Done,
            // The runs past the horizon are needed: move it on.
            MoveHorizon,
            // The runs down to the floor are needed: search where cuts
            // brought diagonals into view since the threshold was raised.
            CompleteDownToFloor,
            // The runs below the threshold are needed: search every pair.
            SearchAll,
        };
        Kind kind = Kind::Done;
        // For SearchAll: the shortest run looked for, and the length below
        // which a search that finds too many is given up.
        int shortest = 0;
        int ceiling = 0;
    };

    // Finds the pass's candidates: the runs of at least t2 = max(minLength,
    // 3/4 of the longest run), up to 25, as a scan would offer them. Each
    // round either chooses them from the cache or takes the step that makes
    // the cache hold what they are chosen from. Returns false when a stop
    // was requested meanwhile.
    bool SearchPass(CMatchList& candidates, int& t2)
    {
        if (!cache_.IsValid() && !kept_.SearchAll(FirstSearchShortest(), 0))
            return false;
        for (;;) {
            const Step step =
                cache_.IsEmpty() ? StepWithEmptyCache() : ChooseOrStep(candidates, t2);
            if (step.kind == Step::Kind::Done)
                return true;
            if (!Take(step))
                return false;
        }
    }

    // The first search looks for runs of half the shorter file: a pass with
    // a longer run needs no shorter ones, and a pass without one searches
    // further down.
    int FirstSearchShortest() const
    {
        const long long shorter = std::min(ranges1_.Elements(), ranges2_.Elements());
        return std::max(minLength_, static_cast<int>(shorter / 2));
    }

    // Nothing as long as the cache's threshold is held where the cache is
    // complete: look past the horizon, then down to the floor, then below
    // the threshold, until the block size is reached.
    Step StepWithEmptyCache() const
    {
        if (cache_.HasHorizon())
            return {Step::Kind::MoveHorizon};
        if (cache_.Floor() < cache_.Threshold())
            return {Step::Kind::CompleteDownToFloor};
        if (cache_.Threshold() <= minLength_)
            return {Step::Kind::Done};
        return {Step::Kind::SearchAll, std::max(minLength_, cache_.Threshold() / 4),
                cache_.Threshold() - 1};
    }

    // Chooses the candidates from the cache when it holds every run they
    // could be; otherwise leaves them empty and says which step comes first.
    Step ChooseOrStep(CMatchList& candidates, int& t2)
    {
        const int longest = cache_.Longest().length;
        t2 = kept_.ThresholdFor(longest);
        bool pastHorizon = false;
        if (t2 >= cache_.Threshold()) {
            if (t2 > static_cast<long long>(tuning_.raiseFactor) * cache_.Threshold())
                kept_.RaiseThreshold(t2 / 2);
            SelectCandidates(t2, candidates, pastHorizon);
            if (!pastHorizon)
                return {Step::Kind::Done};
            candidates.Clear();
            return {Step::Kind::MoveHorizon};
        }
        // The cache lacks runs this pass could take, shorter than what it
        // holds. They matter only if fewer than a full list of candidates
        // is as long as the cache's threshold: every run it lacks ranks
        // after those.
        if (SelectCandidates(cache_.Threshold(), candidates, pastHorizon) == CMatchList::kCapacity)
            return {Step::Kind::Done};
        candidates.Clear();
        if (pastHorizon)
            return {Step::Kind::MoveHorizon};
        if (cache_.Floor() < cache_.Threshold())
            return {Step::Kind::CompleteDownToFloor};
        return {Step::Kind::SearchAll, std::max(minLength_, t2 / 2),
                std::min(longest, cache_.Threshold() - 1)};
    }

    // False when a stop was requested during the step.
    bool Take(const Step& step)
    {
        switch (step.kind) {
        case Step::Kind::MoveHorizon:
            return kept_.MoveHorizon();
        case Step::Kind::CompleteDownToFloor:
            return kept_.CompleteDownToFloor();
        case Step::Kind::SearchAll:
            return kept_.SearchAll(step.shortest, step.ceiling);
        case Step::Kind::Done:
            break;
        }
        return true;
    }

    // A stop that came while the pass searched: the pass still accepts the
    // runs found so far, as a scan broken off accepts the candidates it had
    // met. Those are the runs the cache holds, as they come up in its
    // ranking (clipped to the current ranges, a stand-in made into its
    // runs), and the runs the broken-off search had found, which lie in the
    // current ranges as they are: no range is cut while a pass searches.
    // Each is a run of at least the block size inside one pair of current
    // ranges, and that is all acceptance needs: it trims every candidate
    // against the ones accepted before it, so that no two accepted runs
    // overlap and each lies inside one range of each file when it is cut
    // out. Which runs a stopped pass takes depends on when the stop came, as
    // in a scan; a search that is not stopped never comes here.
    void TakeFoundBeforeStop(CMatchList& candidates, int& t2)
    {
        candidates.Clear();
        for (std::size_t k = 0; k < CMatchList::kCapacity; ++k) {
            const PIECE* ranked = cache_.RankedAt(k);
            if (!ranked)
                break;
            candidates.Offer(MATCH{ranked->posA, ranked->posB, ranked->length});
        }
        cache_.EndRanked();
        // The list keeps the longest; the others are turned away at once.
        for (const PIECE& p : kept_.Found())
            candidates.Offer(MATCH{p.posA, p.posB, p.length});
        kept_.ForgetFound();
        if (!candidates.IsEmpty())
            t2 = kept_.ThresholdFor(candidates.Best().length);
    }

    // The best 25 runs of at least t2, in candidate order. A scan skips a
    // first-file range no longer than 3/4 of the best run found before it;
    // such a range can hold a run of t2 only when the run fills it, and then
    // that run is never offered.
    // Returns how many candidates were taken.
    // pastHorizon tells when the runs held ran out before a full list while
    // runs of t2 beyond the horizon might come next.
    std::size_t SelectCandidates(int t2, CMatchList& candidates, bool& pastHorizon)
    {
        std::size_t taken = 0;
        pastHorizon = false;
        for (std::size_t k = 0; taken < CMatchList::kCapacity; ++k) {
            const PIECE* ranked = cache_.RankedAt(k);
            if (!ranked) {
                pastHorizon = cache_.HasHorizon() && t2 <= cache_.Threshold();
                break;
            }
            if (ranked->length < t2)
                break;
            // A copy: ranking further may move what the cache has taken.
            const PIECE p = *ranked;
            if (SkippedByScan(p))
                continue;
            candidates.Offer(MATCH{p.posA, p.posB, p.length});
            ++taken;
        }
        cache_.EndRanked();
        return taken;
    }

    // A scan would skip the range only if the best run before it were at
    // least 4/3 as long as this one, so only the few runs that long are
    // looked at: the first of them in rank order that lies in an earlier
    // range is the best before it.
    bool SkippedByScan(const PIECE& p)
    {
        const RANGE& range1 = ranges1_[ranges1_.IndexOf(p.posA)];
        if (p.length != range1.length)
            return false;
        const long long enough = (4LL * range1.length + 2) / 3;
        for (std::size_t j = 0;; ++j) {
            const PIECE* q = cache_.RankedAt(j);
            if (!q || q->length < enough)
                return false;
            if (q->r1Start < p.r1Start)
                return true;
        }
    }

private:
    const T* e1_;
    const T* e2_;
    CRangeList ranges1_;
    CRangeList ranges2_;
    int minLength_;
    int limit_;
    CStopCheck stop_;
    Tuning tuning_;
    SearchCounts counts_;
    CAcceptance acceptance_;
    CRunsKept<T> kept_;
    // The runs kept, which a pass ranks to choose its candidates.
    CPieceCache& cache_;
};
