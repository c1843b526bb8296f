/*
 * Checks FindLineChanges, which returns for each of two lines the spans that differ, as byte
 * offset and byte length, with a UTF-8 character kept whole. Each case in the table runs once as
 * written and once with the lines swapped, where the spans must swap too. Cases also cover
 * ignoring case, ignoring blanks, bytes that are not valid UTF-8, and the length past which lines
 * get no marks. The test outside the namespace passes a TextOptions to cover the separate blank
 * rules.
 */
#include "presentation/line_changes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Spans = std::vector<LineChanges::Span>;

struct LINE_CHANGES_CASE
{
    const char* name;
    std::string first;
    std::string second;
    bool ignoreCase;
    bool ignoreBlanks;
    Spans inFirst;
    Spans inSecond;

    // Makes gtest print the case's name instead of its bytes.
    friend void PrintTo(const LINE_CHANGES_CASE& c, std::ostream* out) { *out << c.name; }
};

class FindLineChangesCase : public ::testing::TestWithParam<LINE_CHANGES_CASE>
{
};

std::string LongLine(char last)
{
    // Exactly kLongestMarkedLine bytes; with "z" added, LongLine('y') is one past the limit, so
    // that pair gets no marks although it differs.
    std::string line(static_cast<std::size_t>(kLongestMarkedLine), 'a');
    line.back() = last;
    return line;
}

// "colour" against "color" marks only the "u", {4, 1}, and nothing in the second line; "count"
// against "total" shares too little, so both words are marked whole at {4, 5}.
const LINE_CHANGES_CASE kCases[] = {
    {"EqualLines", "int x = 1;", "int x = 1;", false, false, {}, {}},
    {"UnrelatedWordMarkedWhole", "int count = 0;", "int total = 0;", false, false, {{4, 5}},
     {{4, 5}}},
    {"SimilarWordMarkedByCharacters", "colour = 1", "color = 1", false, false, {{4, 1}}, {}},
    {"AddedArgument", "x = foo(1)", "x = foo(1, 2)", false, false, {}, {{9, 3}}},
    {"CaseMarkedWhenItCounts", "Hello World", "hello world", false, false, {{0, 1}, {6, 1}},
     {{0, 1}, {6, 1}}},
    {"CaseIgnored", "Hello World", "hello world", true, false, {}, {}},
    {"CaseIgnoredNextToRealChange", "Hello World", "hello there", true, false, {{6, 5}},
     {{6, 5}}},
    {"BlanksMarkedWhenTheyCount", "a = b", "a=b", false, false, {{1, 1}, {3, 1}}, {}},
    {"BlanksIgnored", "a = b", "a=b", false, true, {}, {}},
    {"BlanksIgnoredNextToRealChange", "return  x", "return y", false, true, {{8, 1}}, {{7, 1}}},
    {"EmptyAgainstText", "", "abc", false, false, {}, {{0, 3}}},
    {"Utf8CharacterIsOneUnit", "caf\xc3\xa9 au lait", "cafe au lait", false, false, {{3, 2}},
     {{3, 1}}},
    {"InvalidUtf8ByteByByte", "ab\xff", "ab\xfe", false, false, {{2, 1}}, {{2, 1}}},
    {"LongLineNotMarked", LongLine('x'), LongLine('y') + "z", false, false, {}, {}},
};

TEST_P(FindLineChangesCase, MarksWhatDiffers)
{
    const LINE_CHANGES_CASE& c = GetParam();
    const LineChanges changes = FindLineChanges(c.first, c.second, c.ignoreCase, c.ignoreBlanks);
    EXPECT_EQ(changes.first, c.inFirst);
    EXPECT_EQ(changes.second, c.inSecond);
}

// The diff library swaps its inputs when the first is the longer one; the
// spans must still land on the right line.
TEST_P(FindLineChangesCase, SwappedLinesSwapTheMarks)
{
    const LINE_CHANGES_CASE& c = GetParam();
    // Changes.first now belongs to c.second, so it must equal inSecond.
    const LineChanges changes = FindLineChanges(c.second, c.first, c.ignoreCase, c.ignoreBlanks);
    EXPECT_EQ(changes.first, c.inSecond);
    EXPECT_EQ(changes.second, c.inFirst);
}

// The names become the test names, so a failure reports which case it was.
INSTANTIATE_TEST_SUITE_P(LineChanges, FindLineChangesCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindLineChanges, LongestMarkedLineIsStillMarked)
{
    const std::string first(static_cast<std::size_t>(kLongestMarkedLine), 'a');
    // Both lines are exactly the limit long and differ, so the limit itself still gets marks.
    const std::string second = first.substr(1) + "+";
    const LineChanges changes = FindLineChanges(first, second, false, false);
    EXPECT_FALSE(changes.empty());
}

} // namespace

// Under -b a change in the amount of blanks is no change, and under -b or -Z
// the blanks at a line's end are none; a blank where there was none still is.
TEST(FindLineChanges, KindsOfBlanksAreMarkedAsTheyCount)
{
    struct BLANKS_CASE
    {
        const char* name;
        const char* first;
        const char* second;
        bool spaceChange;
        bool trailing;
        Spans inFirst;
        Spans inSecond;
    };
    const BLANKS_CASE cases[] = {
        {"amount alone", "return  x;", "return x;", true, false, {}, {}},
        {"amount next to a change", "return  x; ", "return y;", true, false, {{8, 1}}, {{7, 1}}},
        {"amount counts at the end only",
         "return  x;",
         "return x;",
         false,
         true,
         {{6, 2}},
         {{6, 1}}},
        {"end blanks", "f(a)  ", "f(b)", false, true, {{2, 1}}, {{2, 1}}},
        {"a blank where none was", "a b", "ab", true, false, {{0, 3}}, {{0, 2}}},
    };
    for (const BLANKS_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two flags stay off; the last two choose the -b and -Z behaviour.
        const TextOptions options{false, false, c.spaceChange, c.trailing};
        const LineChanges changes = FindLineChanges(c.first, c.second, options);
        EXPECT_EQ(changes.first, c.inFirst);
        EXPECT_EQ(changes.second, c.inSecond);
    }
}
