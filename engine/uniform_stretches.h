#pragma once

#include "engine/tuning.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

// A stretch of one element repeated, [start, end).
struct UNIFORM
{
    int start;
    int end;
};

// Diagonals (as posB - posA) or positions, first to last, both included.
struct SEGMENT
{
    long long first;
    long long last;
};
// At most three, kept off the heap: this runs for every stretch hit.
struct SEGMENTS
{
    std::array<SEGMENT, 3> items;
    std::size_t count = 0;
    const SEGMENT* begin() const { return items.data(); }
    const SEGMENT* end() const { return items.data() + count; }
};

// The segments in ascending order, the empty ones dropped and the ones
// that overlap or touch joined: overlapping segments would visit a hit
// twice.
inline SEGMENTS SortedAndMerged(SEGMENTS segments)
{
    // Three at most: an insertion sort by hand (std::sort on so short a
    // range makes GCC 12 warn of bounds its short-range path never uses).
    for (std::size_t i = 1; i < segments.count; ++i) {
        for (std::size_t j = i; j > 0 && segments.items[j].first < segments.items[j - 1].first; --j)
            std::swap(segments.items[j], segments.items[j - 1]);
    }
    SEGMENTS merged;
    for (std::size_t i = 0; i < segments.count; ++i) {
        const SEGMENT& segment = segments.items[i];
        if (segment.first > segment.last)
            continue;
        SEGMENT& previous = merged.items[merged.count == 0 ? 0 : merged.count - 1];
        if (merged.count > 0 && segment.first <= previous.last + 1)
            previous.last = std::max(previous.last, segment.last);
        else
            merged.items[merged.count++] = segment;
    }
    return merged;
}

// The hits of the sample at a (inside stretch1) on the diagonals where
// the stretches' starts or their ends meet, ascending.
inline SEGMENTS StretchMeets(const UNIFORM& stretch1, int a, const UNIFORM& stretch2)
{
    SEGMENTS meets;
    const long long startsMeet = 1LL * stretch2.start + (a - stretch1.start);
    const long long endsMeet = 1LL * stretch2.end - (stretch1.end - a);
    meets.items[meets.count++] = {std::min(startsMeet, endsMeet), std::min(startsMeet, endsMeet)};
    if (startsMeet != endsMeet)
        meets.items[meets.count++] = {std::max(startsMeet, endsMeet),
                                      std::max(startsMeet, endsMeet)};
    return meets;
}

// The stretches of one repeated element of two files, found once, while the
// ranges still hold the whole files: those that can hold a whole gram of the
// tuning's shortestUniformGram or more, for the hits of samples inside them,
// and those of shortestUniform or more, long enough to be passed at once when
// a run is followed.
template<typename T> class CUniformStretches
{
public:
    CUniformStretches(const T* first, int count1, const T* second, int count2, const Tuning& tuning)
        : second_(second), shortestUniformGram_(tuning.shortestUniformGram),
          gramStretches1_(FindUniform(first, count1, tuning.shortestUniformGram)),
          gramStretches2_(FindUniform(second, count2, tuning.shortestUniformGram)),
          // The long stretches are among the short ones: the files are scanned once.
          long1_(AtLeast(gramStretches1_, tuning.shortestUniform)),
          long2_(AtLeast(gramStretches2_, tuning.shortestUniform)),
          gramStretchesByElement2_(ByElement(second, gramStretches2_))
    {
    }

    // The stretch of the first (second) file whose gram of q elements at pos
    // lies wholly inside it, or nullptr. Only grams of the tuning's
    // shortestUniformGram or more are looked at: shorter grams are too common
    // to treat this way.
    const UNIFORM* GramAt1(int pos, int q) const { return GramAt(gramStretches1_, pos, q); }
    const UNIFORM* GramAt2(int pos, int q) const { return GramAt(gramStretches2_, pos, q); }

    // The long stretch of the first (second) file holding pos, or nullptr.
    const UNIFORM* LongAt1(int pos) const { return UniformAt(long1_, pos); }
    const UNIFORM* LongAt2(int pos) const { return UniformAt(long2_, pos); }

    // The second file's gram stretches that repeat `element`, in position
    // order.
    std::pair<const UNIFORM*, const UNIFORM*> SecondsOf(T element) const
    {
        const UNIFORM* begin = gramStretchesByElement2_.data();
        const UNIFORM* end = begin + gramStretchesByElement2_.size();
        const UNIFORM* from = std::partition_point(
            begin, end, [&](const UNIFORM& u) { return second_[u.start] < element; });
        const UNIFORM* to = std::partition_point(
            from, end, [&](const UNIFORM& u) { return second_[u.start] == element; });
        return {from, to};
    }

    // The first of the stretches [from, to) (in position order) that ends at
    // `end` or later. A cursor moves on by only a few stretches at a time, so
    // those are stepped over before the rest is searched.
    static const UNIFORM* FirstEndingFrom(const UNIFORM* from, const UNIFORM* to, long long end)
    {
        for (int i = 0; i < 8; ++i, ++from) {
            if (from == to || from->end >= end)
                return from;
        }
        return std::lower_bound(from, to, end,
                                [](const UNIFORM& u, long long e) { return u.end < e; });
    }

private:
    const UNIFORM* GramAt(const std::vector<UNIFORM>& stretches, int pos, int q) const
    {
        if (q < shortestUniformGram_)
            return nullptr;
        const UNIFORM* stretch = UniformAt(stretches, pos);
        return stretch && pos + q <= stretch->end ? stretch : nullptr;
    }

    static std::vector<UNIFORM> FindUniform(const T* e, int count, int shortest)
    {
        std::vector<UNIFORM> stretches;
        for (int i = 0; i < count;) {
            int j = i + 1;
            while (j < count && e[j] == e[i])
                ++j;
            if (j - i >= shortest)
                stretches.push_back(UNIFORM{i, j});
            i = j;
        }
        return stretches;
    }

    static std::vector<UNIFORM> AtLeast(const std::vector<UNIFORM>& stretches, int shortest)
    {
        std::vector<UNIFORM> kept;
        for (const UNIFORM& u : stretches) {
            if (u.end - u.start >= shortest)
                kept.push_back(u);
        }
        return kept;
    }

    static std::vector<UNIFORM> ByElement(const T* e, std::vector<UNIFORM> stretches)
    {
        std::stable_sort(
            stretches.begin(), stretches.end(),
            [e](const UNIFORM& l, const UNIFORM& r) { return e[l.start] < e[r.start]; });
        return stretches;
    }

    // The stretch holding pos, or nullptr.
    static const UNIFORM* UniformAt(const std::vector<UNIFORM>& stretches, int pos)
    {
        auto it = std::upper_bound(stretches.begin(), stretches.end(), pos,
                                   [](int p, const UNIFORM& u) { return p < u.start; });
        if (it == stretches.begin())
            return nullptr;
        --it;
        return pos < it->end ? &*it : nullptr;
    }

    const T* second_;
    int shortestUniformGram_;
    std::vector<UNIFORM> gramStretches1_;
    std::vector<UNIFORM> gramStretches2_;
    std::vector<UNIFORM> long1_;
    std::vector<UNIFORM> long2_;
    // The second file's gram stretches by the element they repeat, then by
    // position.
    std::vector<UNIFORM> gramStretchesByElement2_;
};
