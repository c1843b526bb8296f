#pragma once

#include <optional>
#include <string_view>
#include <vector>

// Which removed line became which added line, where a comparison found some
// lines of the first file replaced by lines of the second: the changes
// inside lines are marked between the two lines of a pair. Lines pair by
// likeness, the share of their keys (LineLikenessKeys: pairs of neighbouring
// bytes within their tokens, blanks left out) that they have in common: twice the
// keys shared over the keys of both lines. The order of the keys does not
// count, so one walk along two sorted lists judges a pair. The likeliest
// pairs are taken first, each only when it keeps the order of both sides,
// so that no two pairs cross. A line with no partner at least
// kLeastLikenessPercent alike stays unpaired, and so does a line of blanks.
class CLinePairing
{
public:
    CLinePairing() = default;
    // first: the removed lines, second: the added lines, each in file order.
    CLinePairing(const std::vector<std::string_view>& first,
                 const std::vector<std::string_view>& second, bool ignoreCase);

    // The line of the other side paired with line of side (0 for first,
    // 1 for second), or none.
    std::optional<int> PartnerOf(int side, int line) const;

    // Half of their keys in common: below that, two lines are more
    // different than alike, and marks between them would mark most of both.
    static constexpr int kLeastLikenessPercent = 50;
    // Lines of more bytes than this, both sides together, are paired by
    // place, the i-th line of one side with the i-th line of the other,
    // without judging likeness: finding the keys of half a megabyte of text
    // takes some ten milliseconds, and a window that finds a change block on
    // screen must not stall on it.
    static constexpr long long kMostBytes = 1LL << 19;
    // The work of comparing lines, in steps (a line pair costs the keys of
    // both lines, plus one): a million steps take some ten milliseconds.
    // Within it, every line is compared with every line opposite.
    static constexpr long long kMostSteps = 1LL << 20;
    // Past that bound, each line of the shorter side is compared only with
    // the lines within this reach of its own place, scaled to the longer
    // side; the reach shrinks until the work fits, down to the one line at
    // that place, which is pairing by place with the likeness still
    // required. Edits rarely move a line further than this within one block.
    static constexpr int kMostReach = 32;

private:
    std::vector<std::optional<int>> partners_[2];
};
