#include "engine/block_list.h"
#include "presentation/diff_navigation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A block list described as kinds and lengths: "C5" five common lines, "U2"
// two lines of this side only, "M3" three moved lines. Positions follow from
// the order; the navigation reads only kinds and lengths.
class DescribedList
{
public:
    explicit DescribedList(const std::vector<std::string>& blocks)
    {
        int pos = 0;
        for (const std::string& b : blocks) {
            const int length = std::stoi(b.substr(1));
            const int id = static_cast<int>(owned_.size());
            DIFF_BLOCK block = b[0] == 'C'
                                   ? DIFF_BLOCK::MakeCommon(id, length, pos, pos)
                                   : DIFF_BLOCK::MakeSided(
                                         id, b[0] == 'M' ? BlockKind::Moved : BlockKind::Unmatched,
                                         length, 0, pos);
            owned_.push_back(std::make_unique<DIFF_BLOCK>(block));
            list_.AddTail(owned_.back().get());
            pos += length;
        }
    }
    const CBlockList& list() const { return list_; }

private:
    std::vector<std::unique_ptr<DIFF_BLOCK>> owned_;
    CBlockList list_;
};

struct STEP_CASE
{
    const char* name;
    std::vector<std::string> blocks;
    long long p;
    long long next;
    long long previous;
};

// F7 and F8 from each case's place on a side's list.
void ExpectSideSteps(const std::vector<STEP_CASE>& cases)
{
    for (const STEP_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const DescribedList list(c.blocks);
        EXPECT_EQ(CDiffNavigation::NextInSide(list.list(), list.list().total(), c.p), c.next);
        EXPECT_EQ(CDiffNavigation::PreviousInSide(list.list(), c.p), c.previous);
    }
}

TEST(DiffNavigationTest, CompositeStopsAtTheStartsOfDifferences)
{
    // Differences start at 10 (U2) and 20 (M3); the total is 28.
    const std::vector<std::string> blocks = {"C10", "U2", "C8", "M3", "C5"};
    const std::vector<STEP_CASE> cases = {
        {"before the first", blocks, 0, 10, 10},
        {"just before the first", blocks, 9, 10, 10},
        {"at the first", blocks, 10, 20, 10},
        {"between", blocks, 15, 20, 10},
        {"at the last", blocks, 20, 20, 10},
        {"after the last goes back to it", blocks, 25, 20, 20},
        {"at the end", blocks, 28, 20, 20},
        {"only common blocks: to the top and the end", {"C4", "C6"}, 5, 0, 10},
        {"a difference first", {"U3", "C7"}, 0, 0, 0},
        {"before everything", blocks, -1, 10, 10},
        {"before a difference that comes first", {"U3", "C7"}, -1, 0, 0},
    };
    for (const STEP_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const DescribedList list(c.blocks);
        EXPECT_EQ(CDiffNavigation::NextInComposite(list.list(), c.p), c.next);
        EXPECT_EQ(CDiffNavigation::PreviousInComposite(list.list(), c.p), c.previous);
    }
}

TEST(DiffNavigationTest, ASideStopsAtTheEndsOfCommonAndMovedBlocks)
{
    // Block ends: C10 at 10, U2 at 12, C8 at 20, M3 at 23, U1 at 24, C4 at 28.
    // The stops are 10, 20, 23 and 28.
    const std::vector<std::string> blocks = {"C10", "U2", "C8", "M3", "U1", "C4"};
    const std::vector<STEP_CASE> cases = {
        {"at the top", blocks, 0, 10, 0},
        {"inside the first block", blocks, 5, 10, 5},
        {"at a stop", blocks, 10, 20, 10},
        {"inside a side's own lines", blocks, 11, 20, 10},
        {"after a moved block", blocks, 23, 28, 20},
        {"inside the last common block: to the end", blocks, 25, 28, 23},
        {"at the very end: stays", blocks, 28, 28, 23},
        {"nothing but own lines: the start is its stop", {"U5"}, 2, 2, 0},
        {"before everything", blocks, -1, 10, -1},
    };
    ExpectSideSteps(cases);
}

// A difference at a file's very first line has no common or moved block
// ending there; the file's start is its stop.
TEST(DiffNavigationTest, ASideThatBeginsWithADifferenceStopsAtItsStart)
{
    // Ends: U2 at 2, C8 at 10, M2 at 12, U1 at 13. Stops: 0, 10, 12.
    const std::vector<std::string> blocks = {"U2", "C8", "M2", "U1"};
    const std::vector<STEP_CASE> cases = {
        {"before everything", blocks, -1, 0, -1},
        {"at the start", blocks, 0, 10, 0},
        {"inside the first common block", blocks, 5, 10, 0},
        {"after the moved block", blocks, 12, 12, 10},
        {"a moved block first", {"M2", "C3"}, -1, 0, -1},
        {"a common block first: no stop at the start", {"C2", "U3"}, 1, 2, 1},
    };
    ExpectSideSteps(cases);
}

// Jumps and the count follow one rule: F7 from before everything lands on
// each counted difference in turn, "1 of n" to "n of n", and F8 from the end
// back again; past the last, a side goes to its end, which is no difference.
TEST(DiffNavigationTest, JumpsLandOnEveryCountedDifferenceInTurn)
{
    const std::vector<std::vector<std::string>> lists = {
        {"C10", "U2", "C8", "M3", "C5"},
        {"U2", "C8", "M2", "U1"},
        {"M2", "U3", "C4", "M1"},
        {"C4", "C6"},
        {"U5"},
    };
    for (const std::vector<std::string>& blocks : lists) {
        const DescribedList described(blocks);
        const CBlockList& list = described.list();
        const long long total = list.total();
        for (const bool composite : {true, false}) {
            SCOPED_TRACE(::testing::PrintToString(blocks) + (composite ? " composite" : " side"));
            const auto next = [&](long long p) {
                return composite ? CDiffNavigation::NextInComposite(list, p)
                                 : CDiffNavigation::NextInSide(list, total, p);
            };
            const auto previous = [&](long long p) {
                return composite ? CDiffNavigation::PreviousInComposite(list, p)
                                 : CDiffNavigation::PreviousInSide(list, p);
            };
            const auto ordinal = [&](long long p) {
                return composite ? CDiffNavigation::OrdinalInComposite(list, p)
                                 : CDiffNavigation::OrdinalInSide(list, total, p);
            };
            const int count = ordinal(total).count;
            std::vector<long long> visited;
            long long p = -1;
            for (int k = 1; k <= count; ++k) {
                p = next(p);
                visited.push_back(p);
                EXPECT_EQ(ordinal(p).index, k) << "at " << p;
                EXPECT_EQ(ordinal(p).count, count);
            }
            for (int k = count; k >= 1; --k) {
                p = k == count ? previous(total) : previous(p);
                EXPECT_EQ(p, visited[static_cast<std::size_t>(k - 1)]);
            }
        }
    }
}

} // namespace
