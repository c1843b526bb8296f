#pragma once

#include "engine/piece.h"
#include "engine/range_list.h"
#include "engine/uniform_stretches.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

// The stretch pairs a search found, each held by one stand-in run: where two
// stretches of one repeated element overlap and neither their starts nor
// their ends meet, the runs of all such diagonals of a pair's window are one
// stretch pair, and one run goes in for them, placed where the best of them
// would be. The stand-ins refer to their pairs by number.
class CStandIns
{
public:
    CStandIns(const CRangeList& ranges1, const CRangeList& ranges2, int limit,
              std::size_t recentPairs);

    // The stretch pairs that the stand-ins found refer to (PIECE::
    // stretchPair), by number. Their address stays the same for the life of
    // this object.
    const std::vector<STRETCH_PAIR>& Pairs() const { return pairs_; }

    // Keeps only the stretch pairs that the stand-ins visited by
    // forEachStandIn(renumber) refer to, and renumbers those stand-ins: the
    // pairs of stand-ins that are gone pile up search after search.
    template<typename ForEachStandIn> void KeepPairsOf(ForEachStandIn forEachStandIn)
    {
        std::vector<STRETCH_PAIR> kept;
        forEachStandIn([&](PIECE& standIn) {
            kept.push_back(pairs_[static_cast<std::size_t>(standIn.stretchPair)]);
            standIn.stretchPair = static_cast<int>(kept.size() - 1);
        });
        pairs_ = std::move(kept);
    }

    // Notes the pair of stretch1 in row r1 and stretch2 in column r2 for the
    // diagonals windowLo to windowHi (relative to the pair's starts), once per
    // search, and adds its stand-in for the runs of at least x to pieces.
    // Returns whether a stand-in was added: none when the pair was noted in
    // this search already, or holds no run of x in the window.
    bool Note(std::uint32_t r1, std::uint32_t r2, const UNIFORM& stretch1, const UNIFORM& stretch2,
              int windowLo, int windowHi, int x, std::vector<PIECE>& pieces);

    // Each search notes its own stretch pairs: the windows differ.
    void ForgetNoted();

private:
    struct Key
    {
        // No pair has these ranges: an empty slot.
        std::uint32_t r1 = std::numeric_limits<std::uint32_t>::max();
        std::uint32_t r2 = std::numeric_limits<std::uint32_t>::max();
        int start1 = 0;
        int start2 = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& k) const;
    };

    const CRangeList& ranges1_;
    const CRangeList& ranges2_;
    int limit_;
    std::vector<STRETCH_PAIR> pairs_;
    // The pairs noted in the present search, so that each goes in once.
    std::unordered_set<Key, KeyHash> noted_;
    // The last pairs noted, by hash (see Tuning::recentStretchPairs).
    std::vector<Key> recent_;
    std::vector<PIECE> runs_;
};
