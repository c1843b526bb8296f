#pragma once

#include "engine/gram_index.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// A sample of the first file: the gram at a, and the range it was taken
// from, so that a sample of a range that has since been cut is ignored.
struct SAMPLE
{
    // GramHash<T>::Key of the gram: a full table of samples is one of
    // the largest things the engine holds.
    std::uint32_t key;
    int a;
    int rangeStart;
    int rangeLength;
    // The range's index when the sample was taken; ranges are renumbered
    // by cuts, so it holds only until the next one.
    std::uint32_t row;
    int Along() const { return a - rangeStart; }
};

// Samples sorted by hash slot, then by position, with the start of each
// slot: a gram of the second file visits the samples of its slot in
// first-file order.
template<typename T> class CSampleTable
{
public:
    // Builds the table of the samples forEach(visit) visits, about
    // `count` of them. They are visited twice, to count each slot and
    // then to place them, rather than gathered first: a full table is
    // one of the largest things the engine holds, and a second copy of
    // it while it is built would double that.
    template<typename ForEach> void Build(std::size_t count, ForEach forEach)
    {
        // The old table goes first, so that two are never held at once.
        samples_ = {};
        bits_ = std::clamp(static_cast<int>(std::bit_width(count)) + 1, 4, 30);
        // Placed by slot (a counting sort: there are more slots than
        // samples), then within a slot by offset in their range, so that
        // a walk can visit only the samples whose diagonals can lie in
        // its pairs' windows.
        starts_.assign((std::size_t{1} << bits_) + 1, 0);
        forEach([this](const SAMPLE& s) { ++starts_[SlotOf(s) + 1]; });
        for (std::size_t k = 0; k + 1 < starts_.size(); ++k)
            starts_[k + 1] += starts_[k];
        samples_.resize(starts_.back());
        // Each slot's start serves as its cursor, and ends up as the next
        // slot's start: the starts are moved back by one slot after.
        forEach([this](const SAMPLE& s) { samples_[starts_[SlotOf(s)]++] = s; });
        for (std::size_t k = starts_.size() - 1; k > 0; --k)
            starts_[k] = starts_[k - 1];
        starts_[0] = 0;
        for (std::size_t k = 0; k + 1 < starts_.size(); ++k) {
            const auto first = samples_.begin() + starts_[k];
            const auto last = samples_.begin() + starts_[k + 1];
            if (last - first > 1)
                std::sort(first, last, [](const SAMPLE& l, const SAMPLE& r) {
                    return l.Along() != r.Along() ? l.Along() < r.Along() : l.a < r.a;
                });
        }
    }
    bool IsEmpty() const { return samples_.empty(); }
    std::size_t Size() const { return samples_.size(); }
    // The samples of gram h that lie between alongLo and alongHi (both
    // included) elements into their ranges.
    template<typename Visit>
    void ForEachAlong(std::uint64_t h, long long alongLo, long long alongHi, Visit visit) const
    {
        const std::uint32_t key = GramHash<T>::Key(h);
        const std::size_t k = GramHash<T>::SlotOfKey(key, bits_);
        const auto end = samples_.begin() + starts_[k + 1];
        auto it = std::lower_bound(
            samples_.begin() + starts_[k], end, alongLo,
            [](const SAMPLE& sample, long long along) { return sample.Along() < along; });
        for (; it != end && it->Along() <= alongHi; ++it) {
            if (it->key == key)
                visit(*it);
        }
    }

private:
    std::size_t SlotOf(const SAMPLE& s) const { return GramHash<T>::SlotOfKey(s.key, bits_); }

    std::vector<SAMPLE> samples_;
    int bits_ = 4;
    std::vector<std::uint32_t> starts_;
};
