#pragma once

#include <vector>

class CBlockList;
class CFileComparison;

// Where Next Difference (F7) and Previous Difference (F8) go, in content
// units (lines or bytes), from a place p, and which difference stands at a
// place as the status bar counts them ("Difference 3 of 41"): one rule of
// stops for both, so that a jump always lands on a difference it counts.
//
// In the composite list the stops are the starts of the blocks that are not
// common. On one side's list they are the ends of common and moved blocks,
// the places where that file's own removed or added content begins, and the
// file's start when a difference begins there; the end of the file, where
// the last common block may end, is a place to go to but no difference.
// p may lie before the first element (-1: a pane at its very top stands
// before every difference) or at the total. An unimportant change
// (CLineFilter) is no difference: with the comparison the lists belong to
// given, its places are no stops.
class CDiffNavigation
{
public:
    struct ORDINAL
    {
        int index = 0; // 1 for the first stop; 0 when p lies before it
        int count = 0;
    };

    // The first stop after p; else the last stop; else 0.
    static long long NextInComposite(const CBlockList& all, long long p,
                                     const CFileComparison* comparison = nullptr);
    // The last stop before p; else the first stop; else the total.
    static long long PreviousInComposite(const CBlockList& all, long long p,
                                         const CFileComparison* comparison = nullptr);
    // The first stop of a side's list after p, the file's end included;
    // else p. count is the side's length.
    static long long NextInSide(const CBlockList& side, long long count, long long p,
                                const CFileComparison* comparison = nullptr);
    // The last stop before p; else p.
    static long long PreviousInSide(const CBlockList& side, long long p,
                                    const CFileComparison* comparison = nullptr);

    // The same rules as the composite list's over stops given in order, as
    // the aligned grid has them; total: the content's length.
    static long long NextOfStops(const std::vector<long long>& stops, long long p);
    static long long PreviousOfStops(const std::vector<long long>& stops, long long total,
                                     long long p);
    static ORDINAL OrdinalOfStops(const std::vector<long long>& stops, long long p);

    // How many stops lie at or before p, and how many there are.
    static ORDINAL OrdinalInComposite(const CBlockList& all, long long p,
                                      const CFileComparison* comparison = nullptr);
    static ORDINAL OrdinalInSide(const CBlockList& side, long long count, long long p,
                                 const CFileComparison* comparison = nullptr);
};
