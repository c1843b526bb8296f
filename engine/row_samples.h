#pragma once

#include "engine/added_samples.h"
#include "engine/gram_index.h"
#include "engine/range_list.h"
#include "engine/sample_table.h"
#include "engine/tuning.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// How the rows are sampled for runs of at least x: a gram of q elements
// every step = x - q + 1 elements from a row's start, so that every run of x
// or more holds one.
struct SAMPLING
{
    int x = 1;
    int q = 1;
    int step = 1;

    // Longer grams are rarer, so fewer false hits are followed; shorter ones
    // allow sampling further apart. Lines are varied enough that a gram of
    // half a run is rare already. Bytes are not: compiled code repeats short
    // patterns everywhere, and grams of half a run hit millions of times
    // without extending to one, so bytes take grams nearly as long as the
    // run and sample more often instead.
    template<typename T> static SAMPLING For(int x)
    {
        int q = x;
        if (x > 2) {
            const int wanted = sizeof(T) == 1 ? x : x / 2 + x % 2;
            q = static_cast<int>(std::bit_floor(static_cast<unsigned>(std::min(16, wanted))));
        }
        return SAMPLING{x, q, x - q + 1};
    }
};

// The samples of the rows (the first file's ranges) kept from search to
// search at one sampling: a table of every row's samples, built when first
// needed, and the samples of the rows made since. One earlier set can be put
// aside for a later return to its x.
template<typename T> class CRowSamples
{
public:
    CRowSamples(const T* first, const CRangeList& ranges1, const Tuning& tuning)
        : e1_(first), ranges1_(ranges1), addedBeforeRebuild_(tuning.addedSamplesBeforeRebuild)
    {
    }

    // The samples kept no longer hold: they are built anew when next needed.
    // Built when a column walk first needs them after x changed, not at once:
    // late in a large comparison, full searches follow each other closely and
    // most columns are looked up through the index, and building a table of
    // the whole first file after each search was a fifth of the time.
    void Drop()
    {
        stale_ = true;
        table_ = CSampleTable<T>{};
        added_ = CAddedSamples<T>{};
    }

    bool IsStale() const { return stale_; }

    // Builds the table of every row's samples, if it is to be built anew.
    void BuildIfStale(const SAMPLING& at)
    {
        if (stale_)
            Rebuild(at);
    }

    // Adds the samples of the given rows, made by cuts, to a table that is
    // built.
    void Add(const std::vector<std::uint32_t>& rows, const SAMPLING& at)
    {
        // A table still to be built takes every row as it is then.
        if (stale_)
            return;
        ForEachOf(rows, at, [this](const SAMPLE& s) { added_.Add(s); });
        // Samples of cut ranges pile up; folding everything into a fresh
        // table now and then keeps lookups short.
        if (added_.Size() > table_.Size() + addedBeforeRebuild_)
            Rebuild(at);
    }

    // Puts the samples taken at x aside, leaving none kept: taking them anew
    // for a return to x would cost a walk over the whole first file.
    void PutAside(int x)
    {
        asideX_ = x;
        asideStale_ = stale_;
        asideTable_ = std::move(table_);
        asideAdded_ = std::move(added_);
        Drop();
    }

    // Takes the samples put aside back, if they were taken at x; they lack
    // those of the rows made since. Forgets them either way.
    bool TakeBackFor(int x)
    {
        const bool taken = asideX_ == x;
        if (taken) {
            table_ = std::move(asideTable_);
            added_ = std::move(asideAdded_);
            stale_ = asideStale_;
        }
        ForgetPutAside();
        return taken;
    }

    void ForgetPutAside()
    {
        asideX_ = 0;
        asideTable_ = CSampleTable<T>{};
        asideAdded_ = CAddedSamples<T>{};
    }

    // The samples kept of gram h between alongLo and alongHi elements into
    // their rows, whether their rows are still as they were or not.
    template<typename Visit>
    void ForEachKept(std::uint64_t h, long long alongLo, long long alongHi, Visit visit) const
    {
        table_.ForEachAlong(h, alongLo, alongHi, visit);
        added_.ForEach(h, [&](const SAMPLE& s) {
            if (s.Along() >= alongLo && s.Along() <= alongHi)
                visit(s);
        });
    }

    // The row a sample was taken from, if it is still unchanged; else the
    // number of rows.
    std::size_t LiveRowOf(const SAMPLE& s) const
    {
        const std::size_t r1 = ranges1_.IndexOf(s.a);
        if (r1 == ranges1_.Count() || ranges1_[r1].start != s.rangeStart ||
            ranges1_[r1].length != s.rangeLength)
            return ranges1_.Count();
        return r1;
    }

    // How many samples the given rows have.
    long long Count(const std::vector<std::uint32_t>& rows, const SAMPLING& at) const
    {
        long long samples = 0;
        for (std::uint32_t r1 : rows) {
            const RANGE& r = ranges1_[r1];
            if (r.length >= at.x)
                samples += (r.length - at.q) / at.step + 1;
        }
        return samples;
    }

    // Visits the samples of the given rows, in position order.
    template<typename Visit>
    void ForEachOf(const std::vector<std::uint32_t>& rows, const SAMPLING& at, Visit visit) const
    {
        for (std::uint32_t r1 : rows) {
            const RANGE& range1 = ranges1_[r1];
            if (range1.length < at.x)
                continue;
            for (int a = range1.start; a + at.q <= range1.end(); a += at.step)
                visit(SAMPLE{GramHash<T>::Key(GramHash<T>::Of(e1_ + a, at.q)), a, range1.start,
                             range1.length, r1});
        }
    }

    // A table of the samples of the given rows alone.
    void Build(const std::vector<std::uint32_t>& rows, const SAMPLING& at,
               CSampleTable<T>& table) const
    {
        table.Build(static_cast<std::size_t>(Count(rows, at)),
                    [&](auto visit) { ForEachOf(rows, at, visit); });
    }

    // Unless they are to be built anew, the samples kept hold every sample
    // of every current row long enough for x, taken from the row as it is
    // now. Empty when that holds, else the first sample missing.
    std::string CheckInvariants(const SAMPLING& at) const
    {
        if (stale_)
            return {};
        for (const RANGE& row : ranges1_.Ranges()) {
            if (row.length < at.x)
                continue;
            for (int a = row.start; a + at.q <= row.end(); a += at.step) {
                if (!Has(row, a, at.q))
                    return "the row " + std::to_string(row.start) + "+" +
                           std::to_string(row.length) + " lacks its sample at " +
                           std::to_string(a) + " for x " + std::to_string(at.x);
            }
        }
        return {};
    }

private:
    void Rebuild(const SAMPLING& at)
    {
        std::vector<std::uint32_t> rows;
        for (std::uint32_t r1 = 0; r1 < ranges1_.Count(); ++r1)
            rows.push_back(r1);
        Build(rows, at, table_);
        added_.Clear();
        stale_ = false;
    }

    bool Has(const RANGE& row, int a, int q) const
    {
        bool found = false;
        const long long along = a - row.start;
        ForEachKept(GramHash<T>::Of(e1_ + a, q), along, along, [&](const SAMPLE& s) {
            found |= s.a == a && s.rangeStart == row.start && s.rangeLength == row.length;
        });
        return found;
    }

    const T* e1_;
    const CRangeList& ranges1_;
    std::size_t addedBeforeRebuild_;
    CSampleTable<T> table_;
    CAddedSamples<T> added_;
    // The two above must be built anew before they are used.
    bool stale_ = true;
    // The samples put aside, taken at asideX_ (0 for none).
    int asideX_ = 0;
    bool asideStale_ = false;
    CSampleTable<T> asideTable_;
    CAddedSamples<T> asideAdded_;
};
