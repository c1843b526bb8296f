#pragma once

#include "engine/acceptance.h"
#include "engine/match_list.h"
#include "engine/piece.h"
#include "engine/piece_cache.h"
#include "engine/piece_finder.h"
#include "engine/range_list.h"
#include "engine/search_counts.h"
#include "engine/stop_check.h"
#include "engine/tuning.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The runs kept from pass to pass (CPieceCache) and how they are filled by
// the finder: searches of every pair, runs held up to a horizon and the
// horizon moved on, completions down to the floor after a raise, the runs
// that cuts brought into view, and the cache kept within its size. Which of
// these a pass needs is the matcher's business.
template<typename T> class CRunsKept
{
public:
    CRunsKept(const T* first, const T* second, const CRangeList& ranges1, const CRangeList& ranges2,
              int minLength, int limit, const CStopCheck& stop, const Tuning& tuning,
              SearchCounts& counts)
        : ranges1_(ranges1), ranges2_(ranges2), minLength_(minLength), tuning_(tuning),
          counts_(counts), finder_(first, second, ranges1, ranges2, limit, stop, tuning, counts),
          cache_(ranges1, ranges2, limit, finder_.StretchPairs())
    {
    }

    CPieceCache& Cache() { return cache_; }

    // See CPieceFinder::ReportSearchesTo.
    void ReportSearchesTo(std::function<void(double share)> hook)
    {
        finder_.ReportSearchesTo(std::move(hook));
    }

    // The runs of the search under way, or of the last one until they go to
    // the cache: kept here rather than by the search, so that a stop can
    // still accept them.
    const std::vector<PIECE>& Found() const { return found_; }

    // The cache's and the finder's claims for the current ranges, every
    // current run down to the cache's floor given; empty when they hold,
    // else the first one broken.
    std::string CheckInvariants(const std::vector<PIECE>& every) const
    {
        std::string broken = cache_.CheckInvariants(every);
        if (broken.empty())
            broken = finder_.CheckInvariants();
        return broken;
    }

    // The runs a search found go to the cache, or are dropped, once it has
    // ended, and their memory with them: a search can find millions, and the
    // next one may find few.
    void ForgetFound() { found_ = std::vector<PIECE>(); }

    // Once the cache holds runs far shorter than a pass can take (by the
    // tuning's raise factor), the ranges that later passes make are searched
    // for runs of half the pass's threshold only: short grams at every
    // position would find a flood of short runs that no pass wants before
    // many more passes have gone by. The shorter runs held are kept. What the
    // cache lacks then lies on the diagonals the cuts since the raise brought
    // into view, and is added once a pass's threshold falls below the
    // cache's (CompleteDownToFloor).
    void RaiseThreshold(int x)
    {
        ++counts_.raises;
        // The runs as long as the threshold are held only up to the horizon:
        // they are no floor to complete down to later.
        if (cache_.HasHorizon()) {
            cache_.DropBelow(cache_.Threshold() + 1);
            finder_.Raise(cache_.Threshold());
        }
        // The first raise above the floor keeps the finder's samples for the
        // floor, to search the diagonals brought into view since down to it.
        if (cache_.Floor() == cache_.Threshold())
            finder_.RaiseKeepingSamples(x);
        else
            finder_.Raise(x);
        cache_.Raise(x);
    }

    // Searches the diagonals that the cuts since the cache's threshold was
    // raised brought into the pairs' windows for the runs down to its floor,
    // which makes the cache complete down to the floor again. Far cheaper
    // than a full search when the cuts were few, and the runs held are kept.
    // Where the cuts brought too many into view, the runs below the
    // threshold are dropped instead, and a full search follows. False when a
    // stop was requested meanwhile.
    bool CompleteDownToFloor()
    {
        if (cache_.LostOffWindow()) {
            ++counts_.lostOffWindow;
            // Runs the cache lost on diagonals that left their pairs' windows
            // may be back in view, where this search would not look: the
            // runs below the threshold are searched for anew instead.
            ForgetCutsSinceRaise();
            finder_.ForgetKeptSamples();
            cache_.DropBelow(cache_.Threshold());
            return true;
        }
        const auto found = finder_.FindAfterCutsDownTo(
            cache_.Floor(), Outermost(std::move(cutSinceRaise1_)),
            Outermost(std::move(cutSinceRaise2_)), found_, FloodBudget());
        ForgetCutsSinceRaise();
        if (found == CPieceFinder<T>::Found::Stopped) {
            cache_.Invalidate();
            return false;
        }
        if (found == CPieceFinder<T>::Found::TooMany) {
            ++counts_.searchesGivenUp;
            ForgetFound();
            cache_.DropBelow(cache_.Threshold());
            finder_.Raise(cache_.Threshold());
            return true;
        }
        cache_.LowerToFloor();
        ++counts_.completionsDownToFloor;
        AddToCache(found_);
        ForgetFound();
        return true;
    }

    // In 64 bits: a run can be nearly as long as the largest file, and three
    // times that does not fit an int.
    int ThresholdFor(int longest) const
    {
        return std::max(minLength_, static_cast<int>(longest * 3LL / 4));
    }

    // Fills the cache with every run of at least x, lowering x until it holds
    // all runs the pass needs, or a full list of candidates above them.
    // Searching below what is needed right now leaves the cache room for the
    // next passes, whose longest runs will be shorter; but where short runs
    // abound (the stretches of zeros of compiled code) it would find millions
    // that no pass takes before many have gone by. A search below `ceiling`
    // that finds that many is given up for one further up.
    bool SearchAll(int x, int ceiling)
    {
        // The highest x that found too many runs, and the lowest that found
        // too few: a search settles between them.
        int tooMany = 0;
        int tooFew = std::numeric_limits<int>::max();
        bool budgeted = true;
        const auto between = [&](int lo, int hi) {
            const int mid = lo + (hi - lo) / 2;
            if (mid > lo)
                return mid;
            // No room left between them: take all the runs there are.
            budgeted = false;
            return lo;
        };
        // A search given up goes on further up rather than begin again.
        bool goOn = false;
        // Where the cache holds every run longer than the ceiling, the runs
        // of the ceiling itself may be taken up to a horizon.
        const bool horizonAllowed = cache_.IsValid() && cache_.Floor() == cache_.Threshold() &&
                                    ceiling == cache_.Threshold() - 1 && ceiling >= minLength_;
        for (;;) {
            const bool limited = budgeted && (x < ceiling || (x == ceiling && horizonAllowed));
            const std::size_t budget = limited ? FloodBudget() : kNoBudget;
            const auto found =
                goOn ? finder_.ContinueAll(x, found_, budget) : finder_.FindAll(x, found_, budget);
            goOn = false;
            if (found == CPieceFinder<T>::Found::Stopped) {
                cache_.Invalidate();
                return false;
            }
            if (found == CPieceFinder<T>::Found::TooMany)
                ++counts_.searchesGivenUp;
            if (found == CPieceFinder<T>::Found::TooMany && x == ceiling) {
                if (const auto horizon = finder_.GaveUpAt()) {
                    HoldUpToHorizon(ceiling, *horizon);
                    return true;
                }
                // Given up nowhere in particular: all of them are taken.
                budgeted = false;
                goOn = true;
                continue;
            }
            if (found == CPieceFinder<T>::Found::TooMany) {
                tooMany = x;
                const int hi = std::min(tooFew, ceiling + 1);
                x = between(tooMany, hi);
                // Where the search gave a rate to go by, it goes on where half
                // the budget should hold the runs, rather than halfway up.
                if (budgeted) {
                    const int fitting = LowestFitting(found_, finder_.ShareSearched(), budget / 2);
                    if (fitting > 0)
                        x = std::clamp(fitting, tooMany + 1, hi - 1);
                }
                goOn = true;
                continue;
            }
            int longest = 0;
            for (const PIECE& p : found_)
                longest = std::max(longest, p.length);
            if (found_.empty()
                    ? x <= minLength_
                    : x <= ThresholdFor(longest) || found_.size() >= CMatchList::kCapacity)
                break;
            if (!budgeted)
                break;
            tooFew = x;
            if (tooMany > 0)
                x = between(tooMany, tooFew);
            else if (found_.empty())
                x = std::max(minLength_, x / 4);
            else
                x = std::max(minLength_, ThresholdFor(longest) / 2);
        }
        cache_.Reset(x, std::move(found_));
        ForgetFound();
        keptAtSearch_ = cache_.Size();
        ForgetCutsSinceRaise();
        ForgetStretchPairsNotHeld();
        return true;
    }

    // Searches the first-file ranges from the horizon on for the runs as
    // long as the threshold, until a budget of them, and moves the horizon
    // to where the search stopped (or drops it at the end of the file).
    // False when a stop was requested meanwhile.
    bool MoveHorizon()
    {
        auto found =
            finder_.FindRowsFrom(cache_.Horizon(), cache_.Threshold(), found_, FloodBudget());
        std::optional<int> horizon;
        if (found == CPieceFinder<T>::Found::TooMany) {
            horizon = finder_.GaveUpAt();
            if (!horizon)
                found = finder_.FindRowsFrom(cache_.Horizon(), cache_.Threshold(), found_);
        }
        if (found == CPieceFinder<T>::Found::Stopped) {
            cache_.Invalidate();
            return false;
        }
        cache_.MoveHorizon(horizon.value_or(CPieceCache::kNoHorizon));
        ++counts_.horizons;
        AddUpToHorizon(found_);
        ForgetFound();
        ForgetStretchPairsNotHeld();
        return true;
    }

    // Adds the runs that the cuts brought into the windows of the new pairs;
    // the runs of the cut pairs are clipped by the cache as they come up.
    // False when a stop was requested meanwhile.
    bool AddAfterCuts(RANGE_CHANGES& changes)
    {
        const auto byStart = [](const RANGE& l, const RANGE& r) { return l.start < r.start; };
        std::sort(changes.removed1.begin(), changes.removed1.end(), byStart);
        std::sort(changes.removed2.begin(), changes.removed2.end(), byStart);
        if (!finder_.FindAfterCuts(changes.removed1, changes.removed2, found_)) {
            cache_.Invalidate();
            return false;
        }
        NoteCutSinceRaise(changes);
        AddToCache(found_);
        ForgetFound();
        return true;
    }

private:
    // A search for the runs of x, one shorter than every run held, gave up
    // at the first-file range starting at `horizon`: the runs it found
    // before the horizon are taken, and those further on are searched for
    // when a pass needs them (MoveHorizon).
    void HoldUpToHorizon(int x, int horizon)
    {
        ++counts_.horizons;
        cache_.LowerBeforeHorizon(x, horizon);
        AddUpToHorizon(found_);
        ForgetFound();
        keptAtSearch_ = cache_.Size();
        ForgetCutsSinceRaise();
        ForgetStretchPairsNotHeld();
    }

    static constexpr std::size_t kNoBudget = std::numeric_limits<std::size_t>::max();
    std::size_t FloodBudget() const
    {
        return tuning_.floodBudget +
               tuning_.floodBudgetPerRange * (ranges1_.Count() + ranges2_.Count());
    }

    // The ranges of a list of cut ones that no other of them holds: a range
    // cut since the raise and cut again lies inside the one it came from.
    static std::vector<RANGE> Outermost(std::vector<RANGE> cut)
    {
        std::sort(cut.begin(), cut.end(), [](const RANGE& l, const RANGE& r) {
            return l.start != r.start ? l.start < r.start : l.length > r.length;
        });
        std::vector<RANGE> outermost;
        for (const RANGE& r : cut) {
            if (outermost.empty() || r.start >= outermost.back().end())
                outermost.push_back(r);
        }
        return outermost;
    }

    // Notes the ranges a pass cut while the cache lacks runs below its
    // threshold on the diagonals they bring into view.
    void NoteCutSinceRaise(const RANGE_CHANGES& changes)
    {
        if (cache_.Floor() >= cache_.Threshold())
            return;
        cutSinceRaise1_.insert(cutSinceRaise1_.end(), changes.removed1.begin(),
                               changes.removed1.end());
        cutSinceRaise2_.insert(cutSinceRaise2_.end(), changes.removed2.begin(),
                               changes.removed2.end());
    }

    void ForgetCutsSinceRaise()
    {
        cutSinceRaise1_.clear();
        cutSinceRaise2_.clear();
    }

    // Of a search of the ranges up to the horizon, the runs that are as long
    // as the threshold; the longer ones are held already. A stand-in longer
    // than that also stands for runs as long as the threshold, which its
    // stretch pair may not have held before: it goes in, and the runs it
    // has twice are taken once.
    void AddUpToHorizon(const std::vector<PIECE>& pieces)
    {
        for (const PIECE& p : pieces) {
            if (p.r1Start < cache_.Horizon() &&
                (p.length == cache_.Threshold() || p.stretchPair >= 0))
                cache_.Add(p);
        }
    }

    // Stand-ins refer to the finder's stretch pairs by number, and those of
    // the stand-ins gone are let go once they outnumber the runs held.
    void ForgetStretchPairsNotHeld()
    {
        if (finder_.StretchPairs().size() <= 2 * cache_.Size() + tuning_.stretchPairsKeptAnyway)
            return;
        finder_.KeepStretchPairsOf([this](auto renumber) { cache_.ForEachStandIn(renumber); });
    }

    // The lowest length whose runs, at the rate a search that gave up after
    // searching `share` of the first file found them, would be at most
    // `most` in the whole search; 0 when the search gave no rate to go by.
    // Only a guess, and only the speed of finding how high a search must go
    // depends on it: a guess too low gives up again further on, one too
    // high finds too few runs, and a search further down follows.
    static int LowestFitting(const std::vector<PIECE>& pieces, double share, std::size_t most)
    {
        if (share <= 0.0 || pieces.empty())
            return 0;
        std::vector<int> lengths;
        lengths.reserve(pieces.size());
        for (const PIECE& p : pieces)
            lengths.push_back(p.length);
        const auto fitting = static_cast<std::size_t>(static_cast<double>(most) * share);
        if (fitting >= lengths.size())
            return 0;
        // Keeping the `fitting` longest runs: one element longer than the
        // longest run left out.
        const auto nth = lengths.begin() + static_cast<std::ptrdiff_t>(fitting);
        std::nth_element(lengths.begin(), nth, lengths.end(), std::greater<>{});
        return *nth == std::numeric_limits<int>::max() ? *nth : *nth + 1;
    }

    void AddToCache(const std::vector<PIECE>& pieces)
    {
        for (const PIECE& p : pieces) {
            // What a drop below left out is not taken in again.
            if (p.length < cache_.Floor())
                continue;
            cache_.Add(p);
            if (cache_.Size() >= MostKept())
                DropShortestRuns();
        }
    }

    // The most runs the cache keeps (see Tuning::mostKept): never fewer than
    // twice what the last full search found. Where a full search must take in a million runs
    // of one length (the zero-filled fields of a large binary meeting each
    // other), a cap below that would drop them a pass later, and the same
    // full search would follow, again and again.
    std::size_t MostKept() const { return std::max(tuning_.mostKept, 2 * keptAtSearch_); }

    // Keeps about half of the most runs the cache keeps, the longest. The
    // runs below the threshold go first, and the threshold is raised only
    // if that is not enough.
    void DropShortestRuns()
    {
        ++counts_.shortestDropped;
        const int above =
            cache_.Floor() == std::numeric_limits<int>::max() ? cache_.Floor() : cache_.Floor() + 1;
        const int shortest = std::max(above, cache_.LengthKeepingAtMost(MostKept() / 2));
        if (shortest > cache_.Threshold())
            finder_.Raise(shortest);
        // Samples kept for the old floor are no use for the new one.
        finder_.ForgetKeptSamples();
        cache_.DropBelow(shortest);
        if (cache_.Floor() >= cache_.Threshold()) {
            ForgetCutsSinceRaise();
        }
    }

    const CRangeList& ranges1_;
    const CRangeList& ranges2_;
    int minLength_;
    const Tuning& tuning_;
    SearchCounts& counts_;
    // How many runs the last full search found.
    std::size_t keptAtSearch_ = 0;
    // The ranges cut since the cache's threshold was raised above its floor,
    // as they were.
    std::vector<RANGE> cutSinceRaise1_;
    std::vector<RANGE> cutSinceRaise2_;
    std::vector<PIECE> found_;
    CPieceFinder<T> finder_;
    CPieceCache cache_;
};
