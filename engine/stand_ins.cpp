#include "engine/stand_ins.h"

#include <algorithm>

CStandIns::CStandIns(const CRangeList& ranges1, const CRangeList& ranges2, int limit,
                     std::size_t recentPairs)
    : ranges1_(ranges1), ranges2_(ranges2), limit_(limit), recent_(recentPairs)
{
}

bool CStandIns::Note(std::uint32_t r1, std::uint32_t r2, const UNIFORM& stretch1,
                     const UNIFORM& stretch2, int windowLo, int windowHi, int x,
                     std::vector<PIECE>& pieces)
{
    const RANGE& range1 = ranges1_[r1];
    const RANGE& range2 = ranges2_[r2];
    // corner turns the window, given relative to the pair's starts, into absolute diagonals:
    // starts 10 and 25 with window -3..3 give diagonals 12..18.
    const long long corner = static_cast<long long>(range2.start) - range1.start;
    const STRETCH_PAIR pair{std::max(stretch1.start, range1.start),
                            std::min(stretch1.end, range1.end()),
                            std::max(stretch2.start, range2.start),
                            std::min(stretch2.end, range2.end()),
                            corner + windowLo,
                            corner + windowHi,
                            1LL * stretch2.start - stretch1.start,
                            1LL * stretch2.end - stretch1.end};
    // Every sample inside a stretch notes the same pairs again: the last
    // ones noted answer most of them without a look into the set.
    const Key key{r1, r2, pair.start1, pair.start2};
    // A recent slot holds whichever key last hashed there, so it only spares lookups; noted_
    // decides.
    Key& recent = recent_[KeyHash{}(key) % recent_.size()];
    if (recent == key)
        return false;
    recent = key;
    if (!noted_.insert(key).second)
        return false;
    runs_.clear();
    RunsOfStretchPair(pair, ranges1_, ranges2_, limit_, x, runs_);
    if (runs_.empty())
        return false;
    PIECE best =
        *std::min_element(runs_.begin(), runs_.end(), [this](const PIECE& l, const PIECE& r) {
            return RanksBefore(l, r, limit_);
        });
    // The pair's number is the index push_back gives it next.
    best.stretchPair = static_cast<int>(pairs_.size());
    pairs_.push_back(pair);
    pieces.push_back(best);
    return true;
}

void CStandIns::ForgetNoted()
{
    noted_.clear();
    // Stale recent keys would otherwise skip pairs before they reach noted_.
    std::fill(recent_.begin(), recent_.end(), Key{});
}

std::size_t CStandIns::KeyHash::operator()(const Key& k) const
{
    const std::uint64_t ranges = (std::uint64_t{k.r1} << 32) | k.r2;
    const std::uint64_t starts = (std::uint64_t{static_cast<std::uint32_t>(k.start1)} << 32) |
                                 static_cast<std::uint32_t>(k.start2);
    return std::hash<std::uint64_t>{}(ranges * 0x9E3779B97F4A7C15ULL ^ starts);
}
