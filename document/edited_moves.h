#pragma once

#include "engine/diff_result.h"

#include <vector>

// Moves that were also edited. The engine finds a moved block whose lines
// were edited on the way as several moved blocks, one per unedited stretch,
// with the edited lines between them removed at the old place and added at
// the new one. Read that way it is a scatter of small moves; read as one
// move with its edits inside, it is what the author did. An edited move is a
// run of moved blocks, consecutive in the first file, whose other halves are
// consecutive in the same order in the second file, with nothing between
// two of them on either side but removed (first file) or added (second file)
// lines, at most kMostEditLines of them. Joining is for the reader only: the
// engine's blocks stay as they are, and a result with its edited moves
// joined is a second value made from them.
class CEditedMoves
{
public:
    static constexpr int kMostEditLines = 3;

    // A stretch of an edited move, in order: a moved block's lines, the
    // same in both files, or the edited lines between two moved blocks,
    // removed from the first file and added to the second (either count may
    // be 0).
    struct PIECE
    {
        int length[2] = {0, 0};
        bool moved = false;
    };

    struct MOVE
    {
        // The id of its first moved block, which the joined halves keep.
        int id = 0;
        // Where each half starts in its own file.
        int pos[2] = {0, 0};
        std::vector<PIECE> pieces;
        // The engine's blocks it joins, of both files.
        std::vector<const DIFF_BLOCK*> blocks;

        int Length(int side) const;
    };

    // The edited moves of a text comparison's result, in the first file's
    // order.
    static std::vector<MOVE> Find(const CDiffResult& result);

    // The result with each edited move's blocks of a file joined into one
    // moved block, at the place of its first one; every other block as it
    // was.
    static CDiffResult Join(const CDiffResult& result, const std::vector<MOVE>& moves);
};
