#pragma once

#include <unordered_set>

class CFileComparison;

// Moved blocks too short to be worth following as moves: fewer than 20
// letters or digits in all their lines, as git's --color-moved counts them
// ("}" and blank lines moved about are no news). With "Show short moves as
// changes" on, the panes and the overview show them as removed and added.
class CShortMoves
{
public:
    static constexpr int kFewestLettersOrDigits = 20;

    // The ids of the short moved blocks of a text comparison (both halves of
    // a move share one id); none for a binary one.
    static std::unordered_set<int> Find(const CFileComparison& comparison);
};
