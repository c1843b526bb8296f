#pragma once

#include <cstddef>
#include <vector>

class CFileComparison;
struct DIFF_BLOCK;

// The one row grid that two aligned panes share, so that a reader's eye goes
// straight across: content common to both files stands across from itself;
// removed lines stand across from the added lines that replaced them, the
// lines that are one line edited (CLinePairing) on one row and the others
// across from each other in their order, the longer side's rest across from
// filler; a moved block, and any other stretch of one file only, stands at
// its place in its file across from filler. Positions count lines of text
// files, bytes of binary files, whose replaced bytes stand across from each
// other by place.
class CAlignedGrid
{
public:
    // A stretch of the grid where each side shows the consecutive content of
    // one block, or filler.
    struct SEGMENT
    {
        long long first = 0; // in the grid
        long long count = 0;
        // The block each side shows here, or null where that side shows
        // filler.
        const DIFF_BLOCK* block[2] = {nullptr, nullptr};
        // Where the segment starts, from the start of each side's block.
        long long offset[2] = {0, 0};
        // The two sides' lines across from each other are one line edited:
        // its changes are marked between them.
        bool paired = false;
        // A difference starts here: the first row of a stretch of removed,
        // added or moved content, taken once for a change and the lines that
        // replaced it.
        bool stop = false;

        bool IsFiller(int side) const { return block[side] == nullptr; }
        // side's position in its file at the segment's first row.
        long long From(int side) const;
    };

    CAlignedGrid() = default;
    // ignoreCase: how the lines of a change are judged alike, as the
    // comparison's options have it.
    CAlignedGrid(const CFileComparison& comparison, bool ignoreCase);

    long long Length() const { return length_; }
    const std::vector<SEGMENT>& Segments() const { return segments_; }
    // The index of the segment that holds grid position pos; the number of
    // segments at or past the end.
    std::size_t SegmentAt(long long pos) const;
    // The grid position where an element (line or byte) of side's file
    // stands; the grid's length past the file's end.
    long long PlaceOf(int side, long long element) const;
    // The grid positions where differences start, in order.
    const std::vector<long long>& Stops() const { return stops_; }

private:
    void Add(SEGMENT segment);
    // A common, removed, added or moved block alone, across from filler
    // where it is not common.
    // A block that is a difference stops F7 and F8 unless it is part of an
    // unimportant change.
    void AddBlock(const DIFF_BLOCK& block, bool stops);
    // Removed content and the added content next to it: the first file's
    // block and the second file's.
    void AddChange(const CFileComparison& comparison, const DIFF_BLOCK& removed,
                   const DIFF_BLOCK& added, bool ignoreCase);
    // Unpaired rest of a change: count0 removed from offset0 and count1
    // added from offset1, across from each other as far as both go.
    void AddAcross(const DIFF_BLOCK& removed, long long offset0, long long count0,
                   const DIFF_BLOCK& added, long long offset1, long long count1);

    std::vector<SEGMENT> segments_;
    long long length_ = 0;
    std::vector<long long> stops_;
    // Where the change being added starts: its first segment is its stop.
    long long stopAt_ = -1;
    // Per side, the segments that show that side's content, in file order.
    std::vector<std::size_t> shown_[2];
};
