#include "presentation/diff_navigation.h"

#include "document/file_comparison.h"
#include "engine/block_list.h"

#include <algorithm>
#include <limits>

namespace {

constexpr long long kNone = std::numeric_limits<long long>::min();

bool IsUnimportant(const CFileComparison* comparison, const DIFF_BLOCK* block)
{
    return comparison && block && comparison->IsUnimportant(*block);
}

// Calls stop(position) for each stop of the composite list, in order.
template<class Stop>
void ForEachCompositeStop(const CBlockList& all, const CFileComparison* comparison, Stop stop)
{
    long long start = 0;
    for (const DIFF_BLOCK* block : all.Blocks()) {
        if (!block->IsCommon() && !IsUnimportant(comparison, block))
            stop(start);
        start += block->length;
    }
}

// Calls stop(position) for each stop of a side's list, in order: the file's
// start when its first block is a difference (no common or moved block ends
// there to mark it), then the end of every common or moved block, the file's
// end among them when such a block ends it. A stop before an unimportant
// change of the file's own, or after a common block that only unimportant
// changes follow, is none.
template<class Stop>
void ForEachSideStop(const CBlockList& side, const CFileComparison* comparison, Stop stop)
{
    const auto& blocks = side.Blocks();
    if (!blocks.empty() && !blocks.front()->IsCommon() &&
        !IsUnimportant(comparison, blocks.front()))
        stop(0);
    long long end = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const DIFF_BLOCK* block = blocks[i];
        end += block->length;
        if (block->kind == BlockKind::Unmatched)
            continue;
        const DIFF_BLOCK* next = i + 1 < blocks.size() ? blocks[i + 1] : nullptr;
        const bool ownChangeNext = next && next->kind == BlockKind::Unmatched;
        const bool quiet =
            ownChangeNext ? IsUnimportant(comparison, next)
                          : comparison && block->IsCommon() && comparison->IsQuietAfter(*block);
        if (!quiet)
            stop(end);
    }
}

// The first of the stops after p, or kNone.
template<class Walk> long long FirstAfter(Walk walk, long long p)
{
    long long found = kNone;
    walk([&](long long stop) {
        if (found == kNone && stop > p)
            found = stop;
    });
    return found;
}

// The last of the stops before p, or kNone.
template<class Walk> long long LastBefore(Walk walk, long long p)
{
    long long found = kNone;
    walk([&](long long stop) {
        if (stop < p)
            found = stop;
    });
    return found;
}

} // namespace

long long CDiffNavigation::NextInComposite(const CBlockList& all, long long p,
                                           const CFileComparison* comparison)
{
    const auto walk = [&](auto stop) { ForEachCompositeStop(all, comparison, stop); };
    if (const long long next = FirstAfter(walk, p); next != kNone)
        return next;
    const long long last = LastBefore(walk, std::numeric_limits<long long>::max());
    return last != kNone ? last : 0;
}

long long CDiffNavigation::PreviousInComposite(const CBlockList& all, long long p,
                                               const CFileComparison* comparison)
{
    const auto walk = [&](auto stop) { ForEachCompositeStop(all, comparison, stop); };
    if (const long long previous = LastBefore(walk, p); previous != kNone)
        return previous;
    const long long first = FirstAfter(walk, std::numeric_limits<long long>::min());
    return first != kNone ? first : all.total();
}

long long CDiffNavigation::NextInSide(const CBlockList& side, long long count, long long p,
                                      const CFileComparison* comparison)
{
    const auto walk = [&](auto stop) { ForEachSideStop(side, comparison, stop); };
    const long long next = FirstAfter(walk, p);
    return next != kNone && next <= count ? next : p;
}

long long CDiffNavigation::PreviousInSide(const CBlockList& side, long long p,
                                          const CFileComparison* comparison)
{
    const auto walk = [&](auto stop) { ForEachSideStop(side, comparison, stop); };
    const long long previous = LastBefore(walk, p);
    return previous != kNone ? previous : p;
}

CDiffNavigation::ORDINAL CDiffNavigation::OrdinalInComposite(const CBlockList& all, long long p,
                                                             const CFileComparison* comparison)
{
    ORDINAL ordinal;
    ForEachCompositeStop(all, comparison, [&](long long stop) {
        ++ordinal.count;
        if (stop <= p)
            ordinal.index = ordinal.count;
    });
    return ordinal;
}

CDiffNavigation::ORDINAL CDiffNavigation::OrdinalInSide(const CBlockList& side, long long count,
                                                        long long p,
                                                        const CFileComparison* comparison)
{
    ORDINAL ordinal;
    ForEachSideStop(side, comparison, [&](long long stop) {
        // The file's end is where a jump past the last difference goes, not
        // a difference.
        if (stop >= count)
            return;
        ++ordinal.count;
        if (stop <= p)
            ordinal.index = ordinal.count;
    });
    return ordinal;
}

long long CDiffNavigation::NextOfStops(const std::vector<long long>& stops, long long p)
{
    const auto next = std::upper_bound(stops.begin(), stops.end(), p);
    if (next != stops.end())
        return *next;
    return stops.empty() ? 0 : stops.back();
}

long long CDiffNavigation::PreviousOfStops(const std::vector<long long>& stops, long long total,
                                           long long p)
{
    const auto at = std::lower_bound(stops.begin(), stops.end(), p);
    if (at != stops.begin())
        return *(at - 1);
    return stops.empty() ? total : stops.front();
}

CDiffNavigation::ORDINAL CDiffNavigation::OrdinalOfStops(const std::vector<long long>& stops,
                                                         long long p)
{
    const auto after = std::upper_bound(stops.begin(), stops.end(), p);
    return {static_cast<int>(after - stops.begin()), static_cast<int>(stops.size())};
}
