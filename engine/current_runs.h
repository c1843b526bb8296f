#pragma once

#include "engine/piece.h"
#include "engine/range_list.h"

#include <algorithm>
#include <vector>

// Every run of at least `shortest` elements between the current ranges, pair
// by pair and diagonal by diagonal, in their windows: what the cache and the
// finder are checked against. It walks every diagonal of every window, which
// is what the engine exists to avoid, so it runs only when checks are asked
// for, on inputs small enough to afford it.
template<typename T>
std::vector<PIECE> EveryCurrentRun(const T* e1, const T* e2, const CRangeList& ranges1,
                                   const CRangeList& ranges2, int limit, int shortest)
{
    std::vector<PIECE> runs;
    for (const RANGE& row : ranges1.Ranges()) {
        for (const RANGE& column : ranges2.Ranges()) {
            const int lowest = std::max(-limit + 1, -row.length + 1);
            const int highest = std::min(limit - 1, column.length - 1);
            for (int offset = lowest; offset <= highest; ++offset) {
                // From the diagonal's first place inside the pair.
                int a = row.start + std::max(0, -offset);
                int b = column.start + std::max(0, offset);
                while (a < row.end() && b < column.end()) {
                    int length = 0;
                    while (a + length < row.end() && b + length < column.end() &&
                           e1[a + length] == e2[b + length])
                        ++length;
                    if (length >= std::max(shortest, 1))
                        runs.push_back(PIECE{row.start, row.length, column.start, column.length, a,
                                             b, length});
                    a += length + 1;
                    b += length + 1;
                }
            }
        }
    }
    return runs;
}
