#pragma once

#include "engine/block_list.h"
#include "engine/diff_block.h"

#include <deque>
#include <vector>

// The result of one file comparison as a value: it keeps its blocks and the
// three lists that refer to them. The list of all blocks is in composite
// order; the per-file lists hold the blocks of one file each, in that file's
// order. The blocks live in a deque, which neither moves them when it grows
// nor when the result is moved, so the lists' pointers stay valid.
class CDiffResult
{
public:
    CDiffResult() = default;
    CDiffResult(const CDiffResult&) = delete;
    CDiffResult& operator=(const CDiffResult&) = delete;
    CDiffResult(CDiffResult&&) = default;
    CDiffResult& operator=(CDiffResult&&) = default;

    // A file shown alone: one Common block of length elements that covers it,
    // in the list of all blocks and in the first file's list.
    static CDiffResult WholeFile(int length);

    // Block ids are numbered per result, from 0 in the order the blocks are
    // found, so that a comparison run twice numbers its blocks alike; the
    // two halves of a moved block share the id of the run it came from.
    int NextId() { return nextId_++; }
    // Keeps a block and appends it to the list of all blocks, in the order in
    // which a comparison run finds them.
    void Append(const DIFF_BLOCK& block);
    // The post-processing of a run: marks moved content, puts the list of all
    // blocks in composite order and fills the per-file lists (which must still
    // be empty) in their files' order.
    void Finish();
    // A result whose list of all blocks is blocks as given, already in
    // composite order (each block kept as it is, ids included); the
    // per-file lists are filled in their files' order. For a result derived
    // from another one, whose blocks were marked and sorted when it was made.
    static CDiffResult FromOrderedBlocks(const std::vector<DIFF_BLOCK>& blocks);

    const CBlockList& all() const { return all_; }
    const CBlockList& first() const { return first_; }
    const CBlockList& second() const { return second_; }

private:
    DIFF_BLOCK* Keep(const DIFF_BLOCK& block);
    // Fills the per-file lists from the list of all blocks.
    void FillFileLists();

    std::deque<DIFF_BLOCK> blocks_;
    int nextId_ = 0;
    CBlockList all_{0};
    CBlockList first_{0};
    CBlockList second_{1};
};
