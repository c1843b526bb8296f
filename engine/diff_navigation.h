#pragma once

class CBlockList;

// Where Next Difference (F7) and Previous Difference (F8) go, in content
// units (lines or bytes), from the position p at a pane's reading line.
// In the composite list a difference is any block that is not common; on one
// side's list the stops are the ends of common and moved blocks, the places
// where that file's own removed or added content begins, and the file's
// start when a difference begins there. p may lie before the first element
// (-1: a pane at its very top stands before every difference) or at the
// total.
class CDiffNavigation
{
public:
    // The start of the first difference after p; else the start of the last
    // difference; else 0.
    static long long NextInComposite(const CBlockList& all, long long p);
    // The start of the nearest difference before p; else the start of the
    // first difference; else the total.
    static long long PreviousInComposite(const CBlockList& all, long long p);
    // The first stop of a side's list after p: the file's start when it
    // begins with a difference, else the end of a common or moved block; else
    // p. count is the side's length.
    static long long NextInSide(const CBlockList& side, long long count, long long p);
    // The last stop before p (the end of a common or moved block, or the
    // file's start when it begins with a difference); else p.
    static long long PreviousInSide(const CBlockList& side, long long p);
};
