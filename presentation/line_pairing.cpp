#include "presentation/line_pairing.h"

#include "presentation/line_changes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>

namespace {

using Keys = std::vector<std::uint64_t>;

// How many keys two lines share, each counted as often as both lines have
// it; the keys of each line are sorted, so one walk along both finds them.
long long SharedKeys(const Keys& a, const Keys& b)
{
    long long shared = 0;
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++shared;
            ++i;
            ++j;
        }
    }
    return shared;
}

// A pair of lines alike enough to be paired, if the pairs taken before it
// leave it room.
struct CANDIDATE
{
    int first;
    int second;
    long long shared; // keys in both lines
    long long keys;   // of both lines together
};

// The likelier pair first: the larger share of keys in common; between
// pairs as alike, the one that shares more, so that two long lines win over
// two short ones; then file order, so that the answer never depends on the
// sort.
bool Likelier(const CANDIDATE& a, const CANDIDATE& b)
{
    // a.shared / a.keys against b.shared / b.keys, without rounding; no
    // line is long enough for the products to overflow.
    const long long left = a.shared * b.keys;
    const long long right = b.shared * a.keys;
    if (left != right)
        return left > right;
    if (a.shared != b.shared)
        return a.shared > b.shared;
    if (a.first != b.first)
        return a.first < b.first;
    return a.second < b.second;
}

// The lines [from, to) of the longer side that a line of the shorter side is
// compared with: those within reach of its place scaled to the longer side.
struct REACH
{
    int from;
    int to;
};

REACH ReachOf(int line, int shorter, int longer, int reach)
{
    // The middle of the line's share of the shorter side, on the longer one;
    // for sides of one length, the line of the same number.
    const long long place = (2LL * line + 1) * longer / (2LL * shorter);
    return {static_cast<int>(std::max(0LL, place - reach)),
            static_cast<int>(std::min<long long>(longer, place + reach + 1))};
}

} // namespace

CLinePairing::CLinePairing(const std::vector<std::string_view>& first,
                           const std::vector<std::string_view>& second, bool ignoreCase)
{
    partners_[0].assign(first.size(), std::nullopt);
    partners_[1].assign(second.size(), std::nullopt);
    if (first.empty() || second.empty())
        return;
    long long bytes = 0;
    for (const std::vector<std::string_view>* side : {&first, &second})
        for (const std::string_view line : *side)
            bytes += static_cast<long long>(line.size());
    if (bytes > kMostBytes) {
        for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
            partners_[0][i] = static_cast<int>(i);
            partners_[1][i] = static_cast<int>(i);
        }
        return;
    }
    // Each line of the shorter side looks for its partner among the lines of
    // the longer one, so that the reach below bounds the work by the
    // shorter side's length.
    const bool firstIsShorter = first.size() <= second.size();
    const std::vector<std::string_view>& shortLines = firstIsShorter ? first : second;
    const std::vector<std::string_view>& longLines = firstIsShorter ? second : first;
    const int shorter = static_cast<int>(shortLines.size());
    const int longer = static_cast<int>(longLines.size());
    std::vector<Keys> shortKeys;
    std::vector<Keys> longKeys;
    shortKeys.reserve(shortLines.size());
    longKeys.reserve(longLines.size());
    for (const std::string_view line : shortLines)
        shortKeys.push_back(LineLikenessKeys(line, ignoreCase));
    // The keys of the longer side's lines before each line, for the work
    // of a reach.
    std::vector<long long> keysBefore{0};
    keysBefore.reserve(longLines.size() + 1);
    for (const std::string_view line : longLines) {
        longKeys.push_back(LineLikenessKeys(line, ignoreCase));
        keysBefore.push_back(keysBefore.back() + static_cast<long long>(longKeys.back().size()));
    }

    // The steps of comparing within a reach; counting stops past the
    // bound, so that finding the reach costs no more than the bound either.
    const auto stepsWithin = [&](int reach) {
        long long steps = 0;
        for (int i = 0; i < shorter && steps <= kMostSteps; ++i) {
            const REACH r = ReachOf(i, shorter, longer, reach);
            steps += static_cast<long long>(r.to - r.from) *
                         static_cast<long long>(shortKeys[static_cast<std::size_t>(i)].size() + 1) +
                     keysBefore[static_cast<std::size_t>(r.to)] -
                     keysBefore[static_cast<std::size_t>(r.from)];
        }
        return steps;
    };
    // A reach of the whole longer side compares every line with every line.
    int reach = longer;
    if (stepsWithin(reach) > kMostSteps) {
        // The widest reach up to kMostReach whose work fits; the work grows
        // with the reach. Reach 0 is taken whatever it costs: it compares
        // each line once, which the block's own length already costs.
        int fits = 0;
        int tooWide = kMostReach + 1;
        while (tooWide - fits > 1) {
            const int middle = fits + (tooWide - fits) / 2;
            if (stepsWithin(middle) <= kMostSteps)
                fits = middle;
            else
                tooWide = middle;
        }
        reach = fits;
    }

    std::vector<CANDIDATE> candidates;
    for (int i = 0; i < shorter; ++i) {
        const Keys& mine = shortKeys[static_cast<std::size_t>(i)];
        const REACH r = ReachOf(i, shorter, longer, reach);
        for (int j = r.from; j < r.to; ++j) {
            const Keys& theirs = longKeys[static_cast<std::size_t>(j)];
            const long long shared = SharedKeys(mine, theirs);
            const long long keys = static_cast<long long>(mine.size() + theirs.size());
            // Twice the shared keys over the keys of both, as a percentage.
            if (shared == 0 || 200 * shared < kLeastLikenessPercent * keys)
                continue;
            candidates.push_back(firstIsShorter ? CANDIDATE{i, j, shared, keys}
                                                : CANDIDATE{j, i, shared, keys});
        }
    }
    std::sort(candidates.begin(), candidates.end(), Likelier);

    // Pairs taken so far, by their first line. A candidate fits when the
    // nearest pairs above and below it on the first side stand above and
    // below it on the second side too; taking the likeliest fitting pair
    // each time is the same as pairing the likeliest lines of a block, then
    // doing so again above and below that pair.
    std::map<int, int> taken;
    for (const CANDIDATE& c : candidates) {
        const auto below = taken.lower_bound(c.first);
        if (below != taken.end() && (below->first == c.first || below->second <= c.second))
            continue;
        if (below != taken.begin() && std::prev(below)->second >= c.second)
            continue;
        taken.emplace_hint(below, c.first, c.second);
        partners_[0][static_cast<std::size_t>(c.first)] = c.second;
        partners_[1][static_cast<std::size_t>(c.second)] = c.first;
    }
}

std::optional<int> CLinePairing::PartnerOf(int side, int line) const
{
    const std::vector<std::optional<int>>& partners = partners_[side == 0 ? 0 : 1];
    if (line < 0 || static_cast<std::size_t>(line) >= partners.size())
        return std::nullopt;
    return partners[static_cast<std::size_t>(line)];
}
