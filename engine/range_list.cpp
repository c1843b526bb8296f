/*
 * Finds and removes positions in an ordered list of disjoint ranges, keeping the sum of their
 * lengths. IndexOf binary-searches by start, and FirstEndingAfter by end. Cut uses IndexOf to find
 * the range holding a matched stretch, then shrinks, splits or erases it.
 */
#include "engine/range_list.h"

#include <algorithm>
#include <stdexcept>

std::size_t CRangeList::IndexOf(int pos) const
{
    // The last range starting at or before pos is the only one that can hold it.
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), pos,
                               [](int p, const RANGE& r) { return p < r.start; });
    if (it == ranges_.begin())
        return ranges_.size();
    --it;
    // With ranges {0,5} and {8,4}, pos 6 lands on {0,5}, which ends at 5, so the result is
    // Count().
    return pos < it->end() ? static_cast<std::size_t>(it - ranges_.begin()) : ranges_.size();
}

std::size_t CRangeList::FirstEndingAfter(int pos, std::size_t from) const
{
    const auto begin = ranges_.begin() + static_cast<std::ptrdiff_t>(std::min(from, ranges_.size()));
    // Ranges are disjoint and in order, so their ends ascend too.
    const auto it = std::upper_bound(begin, ranges_.end(), pos,
                                     [](int p, const RANGE& r) { return p < r.end(); });
    return static_cast<std::size_t>(it - ranges_.begin());
}

void CRangeList::Cut(int pos, int length)
{
    const std::size_t i = IndexOf(pos);
    if (i == ranges_.size() || pos + length > ranges_[i].end())
        throw std::logic_error("accepted match does not lie inside one unmatched range");
    RANGE& g = ranges_[i];
    elements_ -= length;
    if (g.start == pos) {
        if (g.length == length) {
            ranges_.erase(ranges_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            g.start += length;
            g.length -= length;
        }
    } else if (pos + length == g.end()) {
        g.length -= length;
    } else {
        // Splitting {10,10} by a cut of 2 at 13 leaves {10,3} and {15,5}. The insert comes last
        // because it can invalidate the reference g.
        const RANGE before{g.start, pos - g.start};
        g = RANGE{pos + length, g.end() - pos - length};
        ranges_.insert(ranges_.begin() + static_cast<std::ptrdiff_t>(i), before);
    }
}

long long CRangeList::ElementsOf(const std::vector<std::uint32_t>& indexes) const
{
    long long elements = 0;
    for (std::uint32_t i : indexes)
        elements += ranges_[i].length;
    return elements;
}
