#pragma once

#include "engine/gram_index.h"
#include "engine/sample_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// The samples of the ranges made since the table was built, taken in
// pass after pass: chained by slot in flat arrays, so that taking one in
// and looking a gram up allocate nothing per sample and divide nothing.
template<typename T> class CAddedSamples
{
public:
    bool IsEmpty() const { return samples_.empty(); }
    std::size_t Size() const { return samples_.size(); }
    void Clear()
    {
        samples_.clear();
        next_.clear();
        heads_.clear();
    }
    void Add(const SAMPLE& s)
    {
        // Two slots or more per sample keep the chains short.
        if (2 * (samples_.size() + 1) > heads_.size())
            Rehash(std::max<std::size_t>(64, 2 * heads_.size()));
        samples_.push_back(s);
        next_.push_back(kNone);
        Link(static_cast<std::uint32_t>(samples_.size() - 1));
    }
    // Visits the samples of gram h, newest first.
    template<typename Visit> void ForEach(std::uint64_t h, Visit visit) const
    {
        if (samples_.empty())
            return;
        const std::uint32_t key = GramHash<T>::Key(h);
        for (std::uint32_t i = heads_[GramHash<T>::SlotOfKey(key, bits_)]; i != kNone;
             i = next_[i]) {
            if (samples_[i].key == key)
                visit(samples_[i]);
        }
    }

private:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    void Rehash(std::size_t slots)
    {
        bits_ = std::countr_zero(slots);
        heads_.assign(slots, kNone);
        for (std::uint32_t i = 0; i < samples_.size(); ++i)
            Link(i);
    }
    // Puts sample i at the head of its slot's chain.
    void Link(std::uint32_t i)
    {
        std::uint32_t& head = heads_[GramHash<T>::SlotOfKey(samples_[i].key, bits_)];
        next_[i] = head;
        head = i;
    }

    std::vector<SAMPLE> samples_;
    std::vector<std::uint32_t> next_;
    std::vector<std::uint32_t> heads_;
    int bits_ = 0;
};
