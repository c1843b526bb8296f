#include "engine/bin_buf.h"
#include "engine/greedy_matcher.h"
#include "tests/engine/literal/literal_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Bytes as compiled code has them: short stretches of zeros between a few
// repeated patterns, so that runs of nearly the same length abound.
std::vector<char> CompiledLike(std::mt19937& random, int size)
{
    std::vector<std::string> patterns;
    for (int k = 0; k < 6; ++k) {
        std::string pattern;
        for (int i = 0; i < 6; ++i)
            pattern.push_back(static_cast<char>(random() % 5 == 0 ? 0 : random() % 30));
        patterns.push_back(pattern);
    }
    std::vector<char> bytes;
    while (static_cast<int>(bytes.size()) < size) {
        const unsigned what = random() % 10;
        if (what < 3)
            bytes.insert(bytes.end(), 10 + random() % 12, '\0');
        else if (what < 8) {
            const std::string& pattern = patterns[random() % patterns.size()];
            bytes.insert(bytes.end(), pattern.begin(), pattern.end());
        } else
            bytes.push_back(static_cast<char>(random()));
    }
    return bytes;
}

std::vector<char> Edited(std::mt19937& random, std::vector<char> bytes)
{
    for (int k = 0; k < 12; ++k) {
        const std::size_t at = random() % bytes.size();
        switch (random() % 3) {
        case 0:
            bytes[at] = static_cast<char>(random());
            break;
        case 1:
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        default:
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), 3, 'x');
            break;
        }
    }
    return bytes;
}

// Two files and the matcher's settings for them.
struct BYTES_CASE
{
    const char* name;
    std::vector<char> first;
    std::vector<char> second;
    int minLength;
    int limit;
};

// The default tuning with other flood budgets and cache size.
Tuning Budgeted(std::size_t floodBudget, std::size_t mostKept = Tuning{}.mostKept,
                std::size_t floodBudgetPerRange = Tuning{}.floodBudgetPerRange)
{
    Tuning tuning;
    tuning.floodBudget = floodBudget;
    tuning.mostKept = mostKept;
    tuning.floodBudgetPerRange = floodBudgetPerRange;
    return tuning;
}

// What a run of the matcher gave: the Common blocks in the order they were
// accepted, then what it left unmatched in each file; and which ways it took.
struct MATCHER_RUN
{
    std::vector<DIFF_BLOCK> blocks;
    SearchCounts counts;
};

MATCHER_RUN RunMatcher(const CBinBuf& a, const CBinBuf& b, int minLength, int limit,
                       const Tuning& tuning)
{
    const std::atomic<bool> stop{false};
    const auto* e1 = reinterpret_cast<const std::uint8_t*>(a.data());
    const auto* e2 = reinterpret_cast<const std::uint8_t*>(b.data());
    CGreedyMatcher<std::uint8_t> matcher(e1, a.GetCount(), e2, b.GetCount(), minLength, limit, stop,
                                         tuning);
    CDiffResult result;
    matcher.Run(result, nullptr);
    MATCHER_RUN run;
    for (const DIFF_BLOCK* block : result.all().Blocks())
        run.blocks.push_back(*block);
    for (const RANGE& r : matcher.Ranges1().Ranges())
        run.blocks.push_back(DIFF_BLOCK::MakeSided(0, BlockKind::Unmatched, r.length, 0, r.start));
    for (const RANGE& r : matcher.Ranges2().Ranges())
        run.blocks.push_back(DIFF_BLOCK::MakeSided(0, BlockKind::Unmatched, r.length, 1, r.start));
    run.counts = matcher.Counts();
    return run;
}

bool SameBlocks(const std::vector<DIFF_BLOCK>& engine, const std::vector<DIFF_BLOCK>& literal)
{
    if (engine.size() != literal.size())
        return false;
    for (std::size_t i = 0; i < engine.size(); ++i) {
        const DIFF_BLOCK& e = engine[i];
        const DIFF_BLOCK& l = literal[i];
        if (e.kind != l.kind || e.length != l.length || e.field[0] != l.field[0] ||
            e.field[1] != l.field[1])
            return false;
    }
    return true;
}

// Where short runs abound, a search below what a pass needs gives up once it
// has found more than its budget and searches further up instead, and a pass
// then takes its candidates from above the cache's threshold when there are
// enough of them. With a budget so small that this happens at almost every
// search, the matcher must still accept exactly the literal procedure's runs.
TEST(GreedyMatcherTest, SearchesGivenUpForTooManyRunsKeepTheLiteralResult)
{
    std::mt19937 random(0xf100d);
    long long givenUp = 0;
    for (const int minLength : {1, 3, 6, 10}) {
        for (const int limit : {40, 1000}) {
            SCOPED_TRACE("block size " + std::to_string(minLength) + " limit " +
                         std::to_string(limit));
            const std::vector<char> first = CompiledLike(random, 900);
            CBinBuf a("a");
            CBinBuf b("b");
            ASSERT_TRUE(a.SetData(first));
            ASSERT_TRUE(b.SetData(Edited(random, first)));
            const std::vector<DIFF_BLOCK> literal = literal::LiteralMatch(a, b, minLength, limit);
            for (const std::size_t budget : {std::size_t{0}, std::size_t{50}}) {
                const MATCHER_RUN run = RunMatcher(a, b, minLength, limit, Budgeted(budget));
                EXPECT_TRUE(SameBlocks(run.blocks, literal)) << "flood budget " << budget;
                givenUp += run.counts.searchesGivenUp;
            }
        }
    }
    EXPECT_GT(givenUp, 0) << "no search was given up: the budgets test nothing";
}

// Two files drawn from a few byte values each have short runs on nearly
// every diagonal, and every cut brings a window full of them into view. With
// a cache allowed to keep only a few runs, the shortest are dropped pass
// after pass by raising its threshold, and shorter runs are searched for
// again once a pass needs them; the matcher must still accept exactly the
// literal procedure's runs.
TEST(GreedyMatcherTest, CacheKeepingFewRunsKeepsTheLiteralResult)
{
    std::mt19937 random(0xca5e);
    const auto fewValues = [&](int size, unsigned values) {
        std::vector<char> bytes;
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>(random() % values));
        return bytes;
    };
    const std::vector<BYTES_CASE> cases = {
        {"three values", fewValues(1200, 3), fewValues(1100, 3), 2, 200},
        {"five values, narrow window", fewValues(1200, 5), fewValues(1300, 5), 2, 40},
        {"compiled code", CompiledLike(random, 1200), CompiledLike(random, 1200), 3, 1000},
    };
    long long dropped = 0;
    for (const BYTES_CASE& c : cases) {
        CBinBuf a("a");
        CBinBuf b("b");
        ASSERT_TRUE(a.SetData(c.first));
        ASSERT_TRUE(b.SetData(c.second));
        const std::vector<DIFF_BLOCK> literal = literal::LiteralMatch(a, b, c.minLength, c.limit);
        for (const std::size_t mostKept : {std::size_t{2}, std::size_t{40}, std::size_t{500}}) {
            const MATCHER_RUN run =
                RunMatcher(a, b, c.minLength, c.limit, Budgeted(Tuning{}.floodBudget, mostKept));
            EXPECT_TRUE(SameBlocks(run.blocks, literal))
                << c.name << ", keeping at most " << mostKept << " runs";
            dropped += run.counts.shortestDropped;
        }
    }
    EXPECT_GT(dropped, 0) << "the cache never filled: the sizes test nothing";
}

} // namespace

// A long run that a cut brings into view raises the cache's threshold far
// above the short runs it holds; those are kept, and the passes after the
// long run need them again. The diagonals that the cuts since the raise
// brought into the pairs' windows are then searched down to the runs kept,
// or, where they hold more runs than a search may find, the short runs are
// dropped and searched for anew.
TEST(GreedyMatcherTest, ShortRunsKeptOverARaiseKeepTheLiteralResult)
{
    std::mt19937 random(0x4a15e);
    SearchCounts taken;
    std::vector<char> distinct;
    for (int i = 0; i < 400; ++i)
        distinct.push_back(static_cast<char>(random()));
    for (const int limit : {30, 120}) {
        for (const int minLength : {2, 5}) {
            SCOPED_TRACE("block size " + std::to_string(minLength) + " limit " +
                         std::to_string(limit));
            // The distinct block lies beyond the window from both starts, so
            // only cuts around it bring it into view, late and all at once.
            std::vector<char> first = CompiledLike(random, 1500);
            std::vector<char> second = Edited(random, first);
            first.insert(first.begin() + 700, distinct.begin(), distinct.end());
            second.insert(second.begin() + 1100, distinct.begin(), distinct.end());
            CBinBuf a("a");
            CBinBuf b("b");
            ASSERT_TRUE(a.SetData(first));
            ASSERT_TRUE(b.SetData(second));
            const std::vector<DIFF_BLOCK> literal = literal::LiteralMatch(a, b, minLength, limit);
            for (const std::size_t budget :
                 {std::size_t{0}, std::size_t{200}, Tuning{}.floodBudget}) {
                const MATCHER_RUN run = RunMatcher(a, b, minLength, limit, Budgeted(budget));
                EXPECT_TRUE(SameBlocks(run.blocks, literal)) << "flood budget " << budget;
                taken.raises += run.counts.raises;
                taken.completionsDownToFloor += run.counts.completionsDownToFloor;
            }
        }
    }
    EXPECT_GT(taken.raises, 0);
    EXPECT_GT(taken.completionsDownToFloor, 0);
}

// Records of one fixed pattern with a byte of their own between them, drawn
// anew for each file: every record meets every other in the windows, and
// once the few longer runs are taken, thousands are exactly as long as the
// pattern. A search for the runs one shorter than all the cache holds that
// finds more than its budget takes those of the first ranges only, up to a
// horizon, and searches the ranges beyond when a pass needs them, while cuts
// bring new runs into view on both sides of the horizon. With budgets down
// to nothing, the horizon moves a range at a time. The matcher must still
// accept exactly the literal procedure's runs.
TEST(GreedyMatcherTest, RunsOfOneLengthHeldUpToAHorizonKeepTheLiteralResult)
{
    std::mt19937 random(0x40c1);
    const auto records = [&](int count, int patternLength) {
        std::vector<char> bytes;
        for (int k = 0; k < count; ++k) {
            for (int i = 0; i < patternLength; ++i)
                bytes.push_back(static_cast<char>(1 + i));
            bytes.push_back(static_cast<char>(100 + random() % 100));
        }
        return bytes;
    };
    // Zero-filled fields, some long enough for their runs to be held as
    // stand-ins, between records.
    const auto fields = [&](int count) {
        std::vector<char> bytes = records(count, 10);
        for (int k = count / 8; k > 0; --k)
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(random() % bytes.size()),
                         8 + random() % 200, '\0');
        return bytes;
    };
    // A distinct block beyond the window from the first file's start: only
    // cuts bring it into view, a run far longer than those held, and the
    // runs of one length are held up to a horizon after it.
    const auto withDistinctBlock = [&](std::vector<char> bytes, std::size_t at) {
        std::mt19937 same(7);
        for (int i = 0; i < 300; ++i)
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         static_cast<char>(same()));
        return bytes;
    };
    const std::vector<char> compiled = CompiledLike(random, 1500);
    const std::vector<BYTES_CASE> cases = {
        {"records as long as a block", records(300, 10), records(300, 10), 10, 1000},
        {"records longer than a block, narrow window", records(200, 12), records(200, 12), 6, 300},
        {"compiled code", compiled, Edited(random, compiled), 4, 1000},
        {"zero-filled fields", fields(200), fields(200), 8, 1000},
        {"a long run late", withDistinctBlock(records(200, 10), 150 * 11),
         withDistinctBlock(records(200, 10), 5 * 11), 5, 300},
    };
    struct BUDGET
    {
        std::size_t runs;
        std::size_t perRange;
    };
    long long horizons = 0;
    long long standIns = 0;
    for (const BYTES_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CBinBuf a("a");
        CBinBuf b("b");
        ASSERT_TRUE(a.SetData(c.first));
        ASSERT_TRUE(b.SetData(c.second));
        const std::vector<DIFF_BLOCK> literal = literal::LiteralMatch(a, b, c.minLength, c.limit);
        for (const BUDGET budget : {BUDGET{0, 0}, BUDGET{0, 1}, BUDGET{300, 8}}) {
            const MATCHER_RUN run =
                RunMatcher(a, b, c.minLength, c.limit,
                           Budgeted(budget.runs, Tuning{}.mostKept, budget.perRange));
            EXPECT_TRUE(SameBlocks(run.blocks, literal))
                << "flood budget " << budget.runs << " and " << budget.perRange << " per range";
            horizons += run.counts.horizons;
            standIns += run.counts.standIns;
        }
    }
    EXPECT_GT(horizons, 0);
    EXPECT_GT(standIns, 0);
}

namespace {

// Elements 0 to count - 1, each one distinct, as the lines of a text.
std::vector<std::uint32_t> Numbered(std::uint32_t count)
{
    std::vector<std::uint32_t> elements;
    for (std::uint32_t i = 0; i < count; ++i)
        elements.push_back(i);
    return elements;
}

// The elements with the one at `at` replaced by one found nowhere else.
std::vector<std::uint32_t> ChangedAt(std::vector<std::uint32_t> elements, std::size_t at)
{
    elements[at] += 1000000;
    return elements;
}

// The elements from `at` on moved in front of the ones before.
std::vector<std::uint32_t> Rotated(std::vector<std::uint32_t> elements, std::size_t at)
{
    std::rotate(elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(at),
                elements.end());
    return elements;
}

// What a run of the matcher gave: its blocks (the Common ones in the order
// they were accepted, then what it left unmatched in each file), and, when
// its stop check fired, the runs its search had found by then.
struct STOPPABLE_RUN
{
    std::vector<DIFF_BLOCK> blocks;
    bool stopped = false;
    std::vector<PIECE> foundAtStop;
};

// Runs the matcher with a stop check that fires, if stopOnceFound, at the
// first check after the search under way has found a run.
STOPPABLE_RUN RunStoppable(const std::vector<std::uint32_t>& first,
                           const std::vector<std::uint32_t>& second, int minLength, int limit,
                           bool stopOnceFound)
{
    STOPPABLE_RUN run;
    const CGreedyMatcher<std::uint32_t>* running = nullptr;
    const CStopCheck check([&] {
        if (!run.stopped && stopOnceFound && running && !running->RunsFound().empty()) {
            run.stopped = true;
            run.foundAtStop = running->RunsFound();
        }
        return run.stopped;
    });
    CGreedyMatcher<std::uint32_t> matcher(first.data(), static_cast<int>(first.size()),
                                          second.data(), static_cast<int>(second.size()), minLength,
                                          limit, check);
    running = &matcher;
    CDiffResult result;
    matcher.Run(result, nullptr);
    for (const DIFF_BLOCK* block : result.all().Blocks())
        run.blocks.push_back(*block);
    for (int side = 0; side < 2; ++side) {
        for (const RANGE& r : (side == 0 ? matcher.Ranges1() : matcher.Ranges2()).Ranges())
            run.blocks.push_back(
                DIFF_BLOCK::MakeSided(0, BlockKind::Unmatched, r.length, side, r.start));
    }
    return run;
}

std::vector<MATCH> CommonBlocks(const std::vector<DIFF_BLOCK>& blocks)
{
    std::vector<MATCH> common;
    for (const DIFF_BLOCK& b : blocks) {
        if (b.IsCommon())
            common.push_back(MATCH{b.posA(), b.posB(), b.length});
    }
    return common;
}

// Whether the blocks make a complete result: every Common block a run of
// equal elements, and the blocks of each file, Common and unmatched, cover
// it from its first element to its last, each element once.
bool IsComplete(const std::vector<DIFF_BLOCK>& blocks, const std::vector<std::uint32_t>& first,
                const std::vector<std::uint32_t>& second)
{
    for (const MATCH& m : CommonBlocks(blocks)) {
        if (!std::equal(first.begin() + m.posA, first.begin() + m.posA + m.length,
                        second.begin() + m.posB))
            return false;
    }
    for (int side = 0; side < 2; ++side) {
        std::vector<std::pair<int, int>> stretches;
        for (const DIFF_BLOCK& b : blocks) {
            if (b.IsCommon() || b.side() == side)
                stretches.emplace_back(b.PosIn(side), b.length);
        }
        std::sort(stretches.begin(), stretches.end());
        long long next = 0;
        for (const auto& [pos, length] : stretches) {
            if (pos != next)
                return false;
            next += length;
        }
        if (next != static_cast<long long>((side == 0 ? first : second).size()))
            return false;
    }
    return true;
}

struct STOP_CASE
{
    const char* name;
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> second;
    int limit;
};

std::string Describe(const std::vector<MATCH>& matches)
{
    std::ostringstream text;
    for (const MATCH& m : matches)
        text << '(' << m.posA << ", " << m.posB << ", " << m.length << ") ";
    return text.str();
}

} // namespace

// A stop that comes while the first pass searches, once the search has found
// its first runs, ends the run after that pass, which still accepts them as
// Common blocks. The rest stays unmatched, and the result covers both files.
TEST(GreedyMatcherTest, AStopDuringASearchAcceptsTheRunsFoundSoFar)
{
    const std::vector<std::uint32_t> numbered = Numbered(20000);
    const std::vector<STOP_CASE> cases = {
        {"one line changed", numbered, ChangedAt(numbered, 12000), 1000},
        {"halves swapped, one line changed", numbered, ChangedAt(Rotated(numbered, 10000), 15000),
         std::numeric_limits<int>::max()},
    };
    for (const STOP_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const STOPPABLE_RUN full = RunStoppable(c.first, c.second, 2, c.limit, false);
        const STOPPABLE_RUN stopped = RunStoppable(c.first, c.second, 2, c.limit, true);

        ASSERT_TRUE(stopped.stopped);
        ASSERT_FALSE(stopped.foundAtStop.empty());
        std::vector<MATCH> found;
        for (const PIECE& p : stopped.foundAtStop)
            found.push_back(MATCH{p.posA, p.posB, p.length});
        const std::vector<MATCH> accepted = CommonBlocks(stopped.blocks);
        const auto same = [](const MATCH& l, const MATCH& r) {
            return l.posA == r.posA && l.posB == r.posB && l.length == r.length;
        };
        EXPECT_TRUE(
            std::is_permutation(accepted.begin(), accepted.end(), found.begin(), found.end(), same))
            << "accepted " << Describe(accepted) << "found " << Describe(found);
        // The stop ended the run early: a full run accepts more.
        EXPECT_LT(accepted.size(), CommonBlocks(full.blocks).size());
        for (const STOPPABLE_RUN* run : {&full, &stopped})
            EXPECT_TRUE(IsComplete(run->blocks, c.first, c.second));
    }
}
