/*
 * Each block is stored once in the deque through Keep, and the three lists hold pointers to those
 * stored blocks. A run appends blocks; then Finish marks moved content, sorts and derives the
 * per-file lists. FromOrderedBlocks skips the marking and sorting.
 */
#include "engine/diff_result.h"

#include <algorithm>

CDiffResult CDiffResult::WholeFile(int length)
{
    CDiffResult result;
    DIFF_BLOCK* whole = result.Keep(DIFF_BLOCK::MakeCommon(result.NextId(), length, 0, 0));
    result.all_.AddTail(whole);
    result.first_.AddTail(whole);
    return result;
}

DIFF_BLOCK* CDiffResult::Keep(const DIFF_BLOCK& block)
{
    blocks_.push_back(block);
    return &blocks_.back();
}

void CDiffResult::Append(const DIFF_BLOCK& block)
{
    all_.AddTail(Keep(block));
}

void CDiffResult::Finish()
{
    all_.MarkMovedBlocks([this](const DIFF_BLOCK& block) { return Keep(block); });
    all_.Resort();
    FillFileLists();
}

CDiffResult CDiffResult::FromOrderedBlocks(const std::vector<DIFF_BLOCK>& blocks)
{
    CDiffResult result;
    for (const DIFF_BLOCK& block : blocks) {
        result.Append(block);
        // nextId_ is raised past the largest given id, so blocks numbered later never reuse one.
        result.nextId_ = std::max(result.nextId_, block.id + 1);
    }
    result.FillFileLists();
    return result;
}

void CDiffResult::FillFileLists()
{
    for (DIFF_BLOCK* block : all_.Blocks()) {
        if (block->IsCommon()) {
            first_.AddTail(block);
            second_.AddTail(block);
        } else if (block->side() == 0) {
            first_.AddTail(block);
        } else if (block->side() == 1) {
            second_.AddTail(block);
        }
    }
    first_.SortByOwnPosition();
    second_.SortByOwnPosition();
}
