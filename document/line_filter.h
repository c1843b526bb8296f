#pragma once

#include <QRegularExpression>

#include <string>
#include <string_view>
#include <vector>

// Lines that make a change unimportant: lines that match one of the user's
// patterns (Perl-compatible, as diff -I and git -I take them, found anywhere
// in the line), and, when asked, blank lines (nothing but blanks, as
// diff -B). A change all of whose removed and added lines are such lines
// still shows, dimmed, but is no difference: F7 and F8 pass it, the count
// leaves it out and it does not make the files differ.
class CLineFilter
{
public:
    CLineFilter() = default;
    // A pattern that is not valid (see Problem) is left out.
    CLineFilter(const std::vector<std::string>& patterns, bool blankLines);

    // Whether the filter takes any line at all.
    bool IsEmpty() const { return patterns_.empty() && !blankLines_; }
    // Whether a line, its text without the line break, is one a change may
    // consist of and stay unimportant.
    bool Takes(std::string_view line) const;

    // Why a pattern cannot be used ("missing closing parenthesis at
    // character 3"), or empty when it can.
    static std::string Problem(const std::string& pattern);

private:
    std::vector<QRegularExpression> patterns_;
    bool blankLines_ = false;
};
