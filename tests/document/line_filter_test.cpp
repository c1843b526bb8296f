/*
 * Checks that a line filter, built from regular-expression patterns and a blank-line switch, takes
 * a line when any pattern matches it, or when the line is blank and blank lines are asked for. It
 * also checks that the filter names what is wrong with a pattern. The later tests run whole file
 * comparisons through the fixture's files. A change whose removed and added lines are all taken is
 * expected to be marked unimportant, and the verdict becomes NoRelevantDifferences only when every
 * change is. A moved block stays a difference. The last test regroups a comparison by joining
 * edited moves and expects the same unimportant blocks back.
 */
#include "document/file_comparer.h"
#include "document/line_filter.h"
#include "document_fixture.h"

#include <atomic>
#include <string>
#include <vector>

TEST(LineFilter, TakesLinesThatMatchAPatternOrAreBlank)
{
    // One case: the filter's patterns and blank-line switch, one line, and whether the filter must
    // take that line.
    struct CASE
    {
        std::vector<std::string> patterns;
        bool blankLines;
        std::string line;
        bool taken;
    };
    // An unanchored pattern is found anywhere in the line, as "Revision \\d+" is in the middle of
    // a comment. A line starting "  Date:" is missed, because "^" anchors at the very start. Any
    // one of several patterns is enough. An empty line or a whitespace-only line is taken only
    // with blankLines set, and "^Date:" does not take an empty line.
    const std::vector<CASE> cases = {
        {{"^Date:"}, false, "Date: 2026-12-13", true},
        {{"^Date:"}, false, "  Date: indented", false},
        {{"Revision \\d+"}, false, "# Revision 1234 of the file", true},
        {{"^Date:", "^Version"}, false, "Version 2.1", true},
        {{"caf\u00e9"}, false, "le caf\u00e9", true},
        // Characters, not bytes, and letters of any script.
        {{"^\\w{4}$"}, false, "\u00e9t\u00e9s", true},
        {{"^\\w{4}$"}, false, "caf\u00e9s", false},
        {{}, true, "", true},
        {{}, true, " \t ", true},
        {{}, true, "x", false},
        {{"^Date:"}, false, "", false},
        {{}, false, "", false},
        // A bad pattern is left out, not taken as matching everything.
        {{"x("}, false, "x(", false},
    };
    for (const CASE& c : cases) {
        const CLineFilter filter(c.patterns, c.blankLines);
        // The line is streamed into the failure message so that a failing case can be told apart.
        EXPECT_EQ(filter.Takes(c.line), c.taken) << c.line;
    }
    // A filter with no patterns and no blank switch is empty, and so is one whose only pattern did
    // not compile, since a bad pattern is left out.
    EXPECT_TRUE(CLineFilter().IsEmpty());
    EXPECT_TRUE(CLineFilter({"x("}, false).IsEmpty());
}

TEST(LineFilter, NamesWhatIsWrongWithAPattern)
{
    // Problem gives an empty string for a pattern that compiles and a message otherwise. The exact
    // wording is checked only for "x(", and "[a-" is only expected to give some message.
    EXPECT_EQ(CLineFilter::Problem("^Date: \\d+"), "");
    EXPECT_EQ(CLineFilter::Problem("x("), "missing closing parenthesis at character 3");
    EXPECT_NE(CLineFilter::Problem("[a-"), "");
}

namespace {

// One comparison case: the two files' texts, the filter settings, the verdict expected, and the
// composite list spelled as Describe writes it.
struct FILTER_CASE
{
    const char* name;
    std::string oldText;
    std::string newText;
    std::vector<std::string> patterns;
    bool blankLines;
    Verdict verdict;
    // The blocks of the composite list, "!" after one that is unimportant.
    std::string blocks;
};

class UnimportantChanges : public CDocumentFixture
{
protected:
    // Writes the texts to files named "old" and "new" through the fixture and compares them with
    // the case's filters. The stop flag is never raised and the last argument is null. A missing
    // comparison is recorded as a failure but still returned, so callers assert on it before use.
    std::shared_ptr<const CFileComparison> Compare(const FILTER_CASE& c)
    {
        ComparisonSettings settings;
        settings.lineFilters = c.patterns;
        settings.ignoreBlankLines = c.blankLines;
        const std::atomic<bool> stop{false};
        FILE_OUTCOME outcome = CFileComparer(settings).Compare(
            Write("old", c.oldText), Write("new", c.newText), stop, nullptr);
        EXPECT_TRUE(outcome.comparison);
        return outcome.comparison;
    }

    // Spells the composite list as tokens separated by spaces. A common block is "=", and an
    // unmatched block of the first or second file is "-" or "+". Any other kind, such as a move,
    // is "<" or ">" by side. Then come the length and "!" when the comparison calls the block
    // unimportant. A changed stamp between two and three equal lines gives "=2 -1! +1! =3".
    static std::string Describe(const CFileComparison& comparison)
    {
        std::string text;
        for (const DIFF_BLOCK* block : comparison.allList().Blocks()) {
            // A space goes before every token but the first.
            text += text.empty() ? "" : " ";
            text += block->IsCommon()                     ? '='
                    : block->kind == BlockKind::Unmatched ? (block->side() == 0 ? '-' : '+')
                                                          : (block->side() == 0 ? '<' : '>');
            text += std::to_string(block->length);
            if (comparison.IsUnimportant(*block))
                text += '!';
        }
        return text;
    }
};

} // namespace

// A change is unimportant when every removed and every added line of it is
// taken, in either direction; a move stays a difference.
TEST_F(UnimportantChanges, AreThoseWhoseLinesTheFilterAllTakes)
{
    // Every case puts its changed lines between the same two leading and three trailing lines, so
    // the common blocks read "=2" and "=3".
    const std::string head = "one\ntwo\n";
    const std::string tail = "three\nfour\n";
    // One untaken line keeps a whole two-line block important. A single important change makes the
    // verdict Different, while the other change keeps its "!" marks. Lines taken by the filter do
    // not make a move unimportant.
    const std::vector<FILTER_CASE> cases = {
        {"a stamp changed",
         head + "Date: 1\n" + tail,
         head + "Date: 2\n" + tail,
         {"^Date:"},
         false,
         Verdict::NoRelevantDifferences,
         "=2 -1! +1! =3"},
        {"no filter",
         head + "Date: 1\n" + tail,
         head + "Date: 2\n" + tail,
         {},
         false,
         Verdict::Different,
         "=2 -1 +1 =3"},
        {"the added line is not taken",
         head + "Date: 1\n" + tail,
         head + "Data\n" + tail,
         {"^Date:"},
         false,
         Verdict::Different,
         "=2 -1 +1 =3"},
        {"the removed line is not taken",
         head + "Data\n" + tail,
         head + "Date: 2\n" + tail,
         {"^Date:"},
         false,
         Verdict::Different,
         "=2 -1 +1 =3"},
        {"a stamp added",
         head + tail,
         head + "Date: 2\n" + tail,
         {"^Date:"},
         false,
         Verdict::NoRelevantDifferences,
         "=2 +1! =3"},
        {"one of two patterns each",
         head + "Date: 1\n" + tail,
         head + "Version 2\n" + tail,
         {"^Date:", "^Version"},
         false,
         Verdict::NoRelevantDifferences,
         "=2 -1! +1! =3"},
        {"a blank line removed",
         head + "\n" + tail,
         head + tail,
         {},
         true,
         Verdict::NoRelevantDifferences,
         "=2 -1! =3"},
        {"a blank line removed with another",
         head + "\nx\n" + tail,
         head + tail,
         {},
         true,
         Verdict::Different,
         "=2 -2 =3"},
        {"blank lines without -B",
         head + "\n" + tail,
         head + tail,
         {},
         false,
         Verdict::Different,
         "=2 -1 =3"},
        {"two changes, one unimportant",
         head + "Date: 1\n" + tail + "x\n",
         head + "Date: 2\n" + tail + "y\n",
         {"^Date:"},
         false,
         Verdict::Different,
         "=2 -1! +1! =2 -2 +2"},
        {"a moved stamp is still a move",
         "Date: 1\nDate: 2\n" + head + tail,
         head + "Date: 1\nDate: 2\n" + tail,
         {"^Date:"},
         false,
         Verdict::Different,
         "<2 =2 >2 =3"},
    };
    for (const FILTER_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const auto comparison = Compare(c);
        ASSERT_TRUE(comparison);
        EXPECT_EQ(comparison->verdict(), c.verdict);
        EXPECT_EQ(Describe(*comparison), c.blocks);
    }
}

// Joining edited moves regroups the changes; the unimportant ones are found
// again in the lists shown.
TEST_F(UnimportantChanges, AreFoundAgainInTheRegroupedLists)
{
    // Two stamp lines replaced by one leave a change whose every line matches "^Date:", so the
    // comparison has no relevant differences.
    const std::string stamp = "Date: 1\nDate: 2\n";
    const FILTER_CASE c{"",
                        "a\nb\n" + stamp + "c\nd\n",
                        "a\nb\nDate: 3\nc\nd\n",
                        {"^Date:"},
                        false,
                        Verdict::NoRelevantDifferences,
                        ""};
    const auto comparison = Compare(c);
    ASSERT_TRUE(comparison);
    // The other grouping is asked for, whichever one Compare used. The regrouped list must
    // describe the same blocks with the same "!" marks, and keep the verdict.
    const auto regrouped = comparison->WithEditedMovesJoined(!comparison->JoinsEditedMoves());
    EXPECT_EQ(Describe(*regrouped), Describe(*comparison));
    EXPECT_TRUE(regrouped->HasUnimportant());
    EXPECT_EQ(regrouped->verdict(), Verdict::NoRelevantDifferences);
}
