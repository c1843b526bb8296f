#pragma once

#include "engine/tuning.h"

#include <algorithm>
#include <utility>
#include <vector>

// A stretch of one element repeated, [start, end).
struct UNIFORM
{
    int start;
    int end;
};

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
