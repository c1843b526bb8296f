/*
 * Tests the block list: an ordered list of pointers to DIFF_BLOCKs held elsewhere, with a running
 * total of their lengths, a side it sorts by, and a generation counter. OwningList keeps the
 * blocks in a deque beside the list, so the pointers handed to the list stay valid as more blocks
 * are added. The list's move marking is given a callback that stores each new block there. The
 * tests cover the order of AddTail, which crossing common blocks become move pairs and in what
 * order, where Resort puts unmatched blocks among common ones, and that every change of contents
 * or order gives a new generation.
 */
#include "engine/block_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace {

// A list with the blocks it refers to: kept in a deque, which never moves
// them, as a comparison's result keeps its blocks.
class OwningList
{
public:
    // The Resort tests show the list ordered by the positions in the file sortSide names, 0 being
    // the first file.
    explicit OwningList(int sortSide = 0) : list(sortSide) {}

    // Stores a copy and returns its address. push_back on a deque never moves existing elements,
    // so earlier pointers stay valid.
    DIFF_BLOCK* Keep(const DIFF_BLOCK& block)
    {
        blocks.push_back(block);
        return &blocks.back();
    }
    DIFF_BLOCK* Add(const DIFF_BLOCK& block)
    {
        DIFF_BLOCK* kept = Keep(block);
        list.AddTail(kept);
        return kept;
    }
    void MarkMovedBlocks()
    {
        // The list hands each block it creates to Keep and uses the returned pointer, so the new
        // move halves live in the deque too.
        list.MarkMovedBlocks([this](const DIFF_BLOCK& block) { return Keep(block); });
    }

    std::deque<DIFF_BLOCK> blocks;
    CBlockList list;
};

DIFF_BLOCK Common(int id, int length, int posA, int posB)
{
    return DIFF_BLOCK::MakeCommon(id, length, posA, posB);
}

// side is 0 for the first file and 1 for the second, and pos is the block's start in that file.
DIFF_BLOCK Unmatched(int id, int length, int side, int pos)
{
    return DIFF_BLOCK::MakeSided(id, BlockKind::Unmatched, length, side, pos);
}

std::vector<int> Ids(const CBlockList& list)
{
    std::vector<int> ids;
    for (const DIFF_BLOCK* b : list.Blocks())
        ids.push_back(b->id);
    return ids;
}

TEST(BlockListTest, AddTailKeepsTheOrderAndSumsTheLengths)
{
    OwningList owner;
    CBlockList& list = owner.list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.total(), 0);

    // total sums the lengths added so far: 1 + 4 = 5.
    DIFF_BLOCK* a = owner.Add(Common(1, 1, 0, 0));
    DIFF_BLOCK* b = owner.Add(Common(2, 4, 1, 1));
    EXPECT_FALSE(list.IsEmpty());
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.At(0), a);
    EXPECT_EQ(list.At(1), b);
    EXPECT_EQ(list.Blocks(), (std::vector<DIFF_BLOCK*>{a, b}));
    EXPECT_EQ(list.total(), 5);
}

struct CrossingCase
{
    const char* name;
    std::vector<DIFF_BLOCK> blocks;
    std::vector<int> pickedIds; // in the order the blocks were turned into Moved pairs
};

// The MovedTo halves are appended in the order their blocks were picked, so
// they show which block conflicted most at each step.
TEST(BlockListTest, MarkMovedBlocksPicksTheHeaviestThenShorterThenEarlier)
{
    // A block's weight is the sum of the lengths of the blocks it crosses. In "shorter has the
    // greater weight", block 1 (length 10 at 0/4) and block 2 (length 4 at 10/0) cross. That gives
    // block 1 weight 4 and block 2 weight 10, so block 2 is picked, and nothing crosses after it.
    const std::vector<CrossingCase> cases = {
        {"none", {}, {}},
        {"single", {Common(1, 5, 0, 0)}, {}},
        {"in order", {Common(1, 5, 0, 0), Common(2, 5, 5, 5)}, {}},
        {"equal weights and lengths: earlier", {Common(1, 10, 0, 10), Common(2, 10, 10, 0)}, {1}},
        {"shorter has the greater weight", {Common(1, 10, 0, 4), Common(2, 4, 10, 0)}, {2}},
        // Weights 5, 5, 5: the shortest (3) goes first, which leaves 2
        // crossing 1 by 5 and 1 crossing 2 by 3.
        {"equal weights: shortest",
         {Common(1, 5, 0, 10), Common(2, 3, 5, 0), Common(3, 2, 8, 3), Common(4, 4, 20, 20)},
         {3, 2}},
        // Weights 6, 6, 6: the shorter and earlier 1 goes first, which leaves
        // 2 crossing 3 by 6 and 3 crossing 2 by 3.
        {"equal weights and lengths: earliest",
         {Common(1, 3, 0, 10), Common(2, 3, 3, 13), Common(3, 6, 6, 0)},
         {1, 2}},
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.name);
        OwningList owner;
        for (const DIFF_BLOCK& b : c.blocks)
            owner.Add(b);
        owner.MarkMovedBlocks();
        std::vector<int> picked;
        // The picked blocks stay in place as their first-file halves, and one second-file half per
        // pick is appended after the original blocks, so the tail lists the picks in order.
        for (std::size_t i = c.blocks.size(); i < owner.list.Blocks().size(); ++i)
            picked.push_back(owner.list.Blocks()[i]->id);
        EXPECT_EQ(picked, c.pickedIds);
    }
}

TEST(BlockListTest, MarkMovedBlocksSplitsTheCrossingBlockIntoTwoHalves)
{
    OwningList owner;
    // Blocks 7 and 8 cross with equal weights and lengths, so the earlier block 7 is split. Its
    // place takes a side-0 move at 0, and a side-1 move at 3 is appended. Both halves count,
    // giving a total of 3 + 3 + 3 = 9.
    owner.Add(Common(7, 3, 0, 3));
    owner.Add(Common(8, 3, 3, 0));
    owner.MarkMovedBlocks();
    ASSERT_EQ(owner.list.GetCount(), 3);
    EXPECT_EQ(*owner.list.At(0), DIFF_BLOCK::MakeSided(7, BlockKind::Moved, 3, 0, 0));
    EXPECT_EQ(*owner.list.At(1), Common(8, 3, 3, 0));
    EXPECT_EQ(*owner.list.At(2), DIFF_BLOCK::MakeSided(7, BlockKind::Moved, 3, 1, 3));
    EXPECT_EQ(owner.list.total(), 9);
}

TEST(BlockListTest, ResortPutsEachSidesBlocksIntoTheirGaps)
{
    OwningList owner;
    owner.Add(Common(1, 2, 3, 3));
    owner.Add(Common(2, 2, 0, 0));
    owner.Add(Unmatched(3, 1, 0, 2));
    owner.Add(Unmatched(4, 1, 0, 5));
    owner.Add(Unmatched(5, 1, 1, 2));
    owner.Add(Unmatched(6, 3, 1, 5));
    owner.list.Resort();
    EXPECT_EQ(Ids(owner.list), (std::vector<int>{2, 3, 5, 1, 4, 6}));
    EXPECT_EQ(owner.list.total(), 10);
}

// Blocks with equal keys keep their former order: here an empty and a
// non-empty unmatched stretch both start where the Common block's second-file
// part ends before.
TEST(BlockListTest, ResortKeepsEqualKeysInTheirFormerOrder)
{
    // With sort side 1, common block 1 starts at 2 of the second file, and both unmatched
    // second-file blocks start at 0, so they go before it. Between themselves they keep the order
    // they were added in, whatever their lengths.
    const struct
    {
        const char* name;
        std::vector<DIFF_BLOCK> former;
        std::vector<int> ids;
    } cases[] = {
        {"longer first",
         {Common(1, 2, 0, 2), Unmatched(2, 2, 1, 0), Unmatched(3, 0, 1, 0)},
         {2, 3, 1}},
        {"empty first",
         {Common(1, 2, 0, 2), Unmatched(3, 0, 1, 0), Unmatched(2, 2, 1, 0)},
         {3, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sorted by the second file, so the unmatched blocks' side-1 positions are compared with
        // the common block's posB.
        OwningList owner(1);
        for (const DIFF_BLOCK& b : c.former)
            owner.Add(b);
        owner.list.Resort();
        EXPECT_EQ(Ids(owner.list), c.ids);
        EXPECT_EQ(owner.list.total(), 4);
    }
}

} // namespace

namespace {

TEST(BlockListTest, GenerationChangesWithEveryChangeOfBlocksOrOrder)
{
    OwningList owner;
    CBlockList& list = owner.list;
    std::vector<unsigned long long> seen = {list.generation()};
    // Each change must give a generation never seen before in this test; the lambda checks the new
    // value against all earlier ones.
    const auto changed = [&](const CBlockList& changedList, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), changedList.generation()), 0);
        seen.push_back(changedList.generation());
    };
    owner.Add(Common(1, 2, 4, 4));
    changed(list, "added at the end");
    owner.Add(Common(2, 2, 0, 0));
    changed(list, "added out of order");
    list.Resort();
    changed(list, "resorted");
    list.SortByOwnPosition();
    changed(list, "sorted by position");
    owner.Add(Common(3, 2, 6, 2));
    owner.MarkMovedBlocks();
    changed(list, "moved content marked");

    // Moving a list carries its generation along, while the moved-from list is left empty with a
    // new generation of its own.
    CBlockList taken = std::move(list);
    EXPECT_EQ(taken.generation(), seen.back()) << "a moved list is the same list";
    // Block 1 (at 4/4) and block 3 (at 6/2) cross, so one move half is appended to the three
    // blocks.
    EXPECT_EQ(taken.GetCount(), 4);
    changed(list, "emptied by the move");
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.total(), 0);
    // A freshly built list, and a list assigned a fresh one, also get generations that differ from
    // every one seen before.
    const CBlockList fresh(0);
    changed(fresh, "a new list");
    list = CBlockList(0);
    changed(list, "replaced by a new list");
}

} // namespace
