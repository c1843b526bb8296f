/*
 * Builds lists of common blocks laid end to end and checks CBlockStarts, which after a Refresh
 * from a list maps a position to the index of the block holding it. Refresh must be called again
 * whenever the list changes.
 */
#include "engine/block_list.h"
#include "presentation/block_starts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class BlockStartsTest : public ::testing::Test
{
protected:
    void Add(int length)
    {
        // Each block's id is its index, and it starts at the running total on both sides, so the
        // blocks cover 0 to total with no gap.
        blocks_.push_back(std::make_unique<DIFF_BLOCK>(
            DIFF_BLOCK::MakeCommon(static_cast<int>(blocks_.size()), length, total_, total_)));
        list_.AddTail(blocks_.back().get());
        total_ += length;
    }

    // The list only holds raw pointers, while the blocks themselves are owned here.
    std::vector<std::unique_ptr<DIFF_BLOCK>> blocks_;
    CBlockList list_;
    int total_ = 0;
};

TEST_F(BlockStartsTest, FindsTheBlockHoldingAPosition)
{
    // Blocks 0..4 of lengths 3, 0, 2, 5, 1: starts 0, 3, 3, 5, 10; end 11.
    for (int length : {3, 0, 2, 5, 1})
        Add(length);
    CBlockStarts starts;
    starts.Refresh(list_);
    // The empty block 1 holds nothing, so 3 maps to block 2. Positions below 0 map to block 0, and
    // positions at or past the end of 11 map to 5, the block count.
    const std::vector<std::pair<long long, std::size_t>> cases = {
        {-4, 0}, {0, 0}, {2, 0}, {3, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {11, 5}, {500, 5},
    };
    for (const auto& [pos, block] : cases) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(starts.BlockAt(pos), block);
    }
    EXPECT_EQ(starts.StartOf(3), 5);
}

TEST_F(BlockStartsTest, FollowsTheListWhenItChanges)
{
    CBlockStarts starts;
    starts.Refresh(list_);
    EXPECT_EQ(starts.BlockAt(0), 0u) << "an empty list: every position lies beyond its end";
    Add(4);
    Add(4);
    starts.Refresh(list_);
    EXPECT_EQ(starts.BlockAt(5), 1u);
    // Emptied and refilled to the same count and total: a new layout all the same.
    list_ = CBlockList();
    total_ = 0;
    Add(6);
    Add(2);
    starts.Refresh(list_);
    EXPECT_EQ(starts.BlockAt(5), 0u);
}

} // namespace
