/*
 * Runs the program on pairs of small files and checks its plain-text report byte for byte. Each
 * row of a table gives both files' contents, the options, the expected exit status and the
 * expected listing. One parameterized test writes the contents as "old" and "new" and puts those
 * two names after the options. It then compares standard output, an empty standard error and the
 * exit status. A separate test checks the two name lines when the second path is a folder, and
 * when a name holds a tab and the output goes to a terminal.
 */
#include "report_fixture.h"

namespace {

// One row of the table. listing is everything after the "--- old" and "+++ new" lines. exitStatus
// is 0 in the rows whose summary says the files are identical or hold no relevant differences, and
// 1 in the others.
struct LISTING_CASE
{
    const char* name;
    std::string oldBytes;
    std::string newBytes;
    std::vector<std::string> options;
    int exitStatus;
    std::string listing;

    // gtest calls this when it prints a parameter, so failure messages name the case instead of
    // dumping both byte strings.
    friend void PrintTo(const LISTING_CASE& c, std::ostream* out) { *out << c.name; }
};

// The length is given explicitly so that embedded NUL bytes survive. For example,
// Bytes("0123456789\0B", 12) keeps all 12 bytes, where the one-argument constructor would stop
// after 10.
std::string Bytes(const char* bytes, std::size_t size)
{
    return std::string(bytes, size);
}

// clang-format off
const LISTING_CASE kListingCases[] = {
    {.name = "ChangedLine", .oldBytes = "a\nb\nc\nd\ne", .newBytes = "a\nb\nx\nd\ne",
     .options = {"--report"}, .exitStatus = 1,
     .listing = "  a\n  b\n- c\n+ x\n  d\n  e\n"
                "4 identical, 1 removed, 1 added, 0 moved lines\n"},
    {.name = "WithoutReportOptionTheSame", .oldBytes = "a\nb\nc\nd\ne", .newBytes = "a\nb\nx\nd\ne",
     .options = {}, .exitStatus = 1,
     .listing = "  a\n  b\n- c\n+ x\n  d\n  e\n"
                "4 identical, 1 removed, 1 added, 0 moved lines\n"},
    {.name = "MovedHalves", .oldBytes = "a\nb\nc\nd\ne\nf", .newBytes = "d\ne\nf\na\nb\nc",
     .options = {"--report=text"}, .exitStatus = 1,
     .listing = "< a\n< b\n< c\n  d\n  e\n  f\n> a\n> b\n> c\n"
                "3 identical, 0 removed, 0 added, 3 moved lines\n"},
    {.name = "IdenticalFiles", .oldBytes = "one\ntwo", .newBytes = "one\ntwo",
     .options = {}, .exitStatus = 0,
     .listing = "  one\n  two\n"
                "2 identical, 0 removed, 0 added, 0 moved lines\n"
                "The files are identical!\n"},
    {.name = "OnlyIgnoredDifferences", .oldBytes = "One\r\nTwo\r\n", .newBytes = "one\ntwo\n",
     .options = {"--ignore-case"}, .exitStatus = 0,
     .listing = "  One\n  Two\n  \n"
                "3 identical, 0 removed, 0 added, 0 moved lines\n"
                "The files are not identical, but contains no relevant differences!\n"},
    // A run of blanks as one blank, none at a line's end; the second only
    // drops those at the end.
    {.name = "SpaceChangeIgnored", .oldBytes = "a  b \nc \n", .newBytes = "a b\nc\n",
     .options = {"-b"}, .exitStatus = 0,
     .listing = "  a  b \n  c \n  \n"
                "3 identical, 0 removed, 0 added, 0 moved lines\n"
                "The files are not identical, but contains no relevant differences!\n"},
    {.name = "TrailingSpaceIgnored", .oldBytes = "a  b \nc \n", .newBytes = "a b\nc\n",
     .options = {"--ignore-trailing-space"}, .exitStatus = 1,
     .listing = "- a  b \n+ a b\n  c \n  \n"
                "2 identical, 1 removed, 1 added, 0 moved lines\n"},
    {.name = "IdenticalButShorterThanBlockSize", .oldBytes = "one", .newBytes = "one",
     .options = {}, .exitStatus = 0,
     .listing = "- one\n+ one\n"
                "0 identical, 1 removed, 1 added, 0 moved lines\n"
                "The files are identical!\n"},
    {.name = "EmptyFirstFile", .oldBytes = "", .newBytes = "new",
     .options = {}, .exitStatus = 1,
     .listing = "+ new\n"
                "0 identical, 0 removed, 1 added, 0 moved lines\n"
                "old is empty!\n"},
    {.name = "BriefLeavesOutIdenticalRows", .oldBytes = "a\nb\nc\nd\ne", .newBytes = "a\nb\nx\nd\ne",
     .options = {"--report", "--brief"}, .exitStatus = 1,
     .listing = "- c\n+ x\n"
                "4 identical, 1 removed, 1 added, 0 moved lines\n"},
    {.name = "ColorAlways", .oldBytes = "a\nb\nc\nd\ne", .newBytes = "a\nb\nx\nd\ne",
     .options = {"--color=always"}, .exitStatus = 1,
     .listing = "  a\n  b\n\033[31m- c\033[m\n\033[32m+ x\033[m\n  d\n  e\n"
                "4 identical, 1 removed, 1 added, 0 moved lines\n"},
    {.name = "ColorOfMovedRows", .oldBytes = "a\nb\nc\nd\ne\nf", .newBytes = "d\ne\nf\na\nb\nc",
     .options = {"--color"}, .exitStatus = 1,
     .listing = "\033[35m< a\033[m\n\033[35m< b\033[m\n\033[35m< c\033[m\n  d\n  e\n  f\n"
                "\033[36m> a\033[m\n\033[36m> b\033[m\n\033[36m> c\033[m\n"
                "3 identical, 0 removed, 0 added, 3 moved lines\n"},
    {.name = "AutoColorIsOffWhenNotATerminal",
     .oldBytes = "a\nb\nc\nd\ne", .newBytes = "a\nb\nx\nd\ne",
     .options = {"--color=auto"}, .exitStatus = 1,
     .listing = "  a\n  b\n- c\n+ x\n  d\n  e\n"
                "4 identical, 1 removed, 1 added, 0 moved lines\n"},
    {.name = "BinaryIdenticalInRowsOfSixteen",
     .oldBytes = Bytes("\0\1\2\3\4\5\6\7\10\11\12\13\14\15\16\17ABCD", 20),
     .newBytes = Bytes("\0\1\2\3\4\5\6\7\10\11\12\13\14\15\16\17ABCD", 20),
     .options = {}, .exitStatus = 0,
     .listing = "  00000000  00 01 02 03 04 05 06 07  08 09 0a 0b 0c 0d 0e 0f  |................|\n"
                "  00000010  41 42 43 44                                       |ABCD|\n"
                "20 identical, 0 removed, 0 added, 0 moved bytes\n"
                "The files are identical!\n"},
    {.name = "LineNumbersOfBothFiles", .oldBytes = Bytes("a\nb\nc\nd\ne\nf\ng\nh\ni\nj", 19),
     .newBytes = "a\nb\nX\nd\ne\nf\ng\nh\ni\nj\nk",
     .options = {"--line-numbers"}, .exitStatus = 1,
     .listing = " 1  1   a\n 2  2   b\n 3    - c\n    3 + X\n 4  4   d\n 5  5   e\n 6  6   f\n"
                " 7  7   g\n 8  8   h\n 9  9   i\n10 10   j\n   11 + k\n"
                "9 identical, 1 removed, 2 added, 0 moved lines\n"},
    {.name = "BinaryRowsNeverMixBlocks",
     .oldBytes = "0123456789AB", .newBytes = Bytes("0123456789\0B", 12),
     .options = {}, .exitStatus = 1,
     .listing = "  00000000  30 31 32 33 34 35 36 37  38 39                    |0123456789|\n"
                "- 0000000a  41 42                                             |AB|\n"
                "+ 0000000a  00 42                                             |.B|\n"
                "10 identical, 2 removed, 2 added, 0 moved bytes\n"},
};
// clang-format on

class TextReport : public CReportFixture, public ::testing::WithParamInterface<LISTING_CASE>
{
};

} // namespace

// Run once for each row of kListingCases; the test name ends in the row's name.
TEST_P(TextReport, ListsEveryRowThenTheSummary)
{
    // The reference stays valid for the whole test, because it points into the static table.
    const LISTING_CASE& c = GetParam();
    Write("old", c.oldBytes);
    Write("new", c.newBytes);
    // The options are copied so the parameter stays untouched, and the file names must come after
    // them.
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"old", "new"});

    // Run is the fixture's; it returns the process's standard output, standard error and exit
    // status as RUN_RESULT.
    const RUN_RESULT result = Run(args);

    // The two name lines come first in every listing, so they are prepended here rather than
    // repeated in each row. Colour escapes and summary lines must match exactly.
    EXPECT_EQ(result.out, "--- old\n+++ new\n" + c.listing);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, c.exitStatus);
}

// The lambda turns each row's name into the test's suffix. gtest needs these names to be unique
// and made of letters, digits and underscores, which every name in the table is.
INSTANTIATE_TEST_SUITE_P(Cases, TextReport, ::testing::ValuesIn(kListingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The names are the files compared: a file named with a folder is the file
// of its name in that folder; on a terminal a name's control bytes show as
// escapes, so that the name keeps to its line.
TEST_F(CReportFixture, TheTextReportStartsWithTheNamesOfTheFiles)
{
    // "old" and "dir/old" differ, so the listing's first row after the names is a removed line.
    Write("old", "a\n");
    MakeFolder("dir");
    Write("dir/old", "b\n");
    Write("new\tline", "a\n");

    // Given a folder, the second name becomes "dir/old". The 22 characters are the 8 of "---
    // old\n", the 12 of "+++ dir/old\n" and the 2 of the "- " that starts the first row.
    EXPECT_EQ(Run({"old", "dir"}).out.substr(0, 22), "--- old\n+++ dir/old\n- ");
    // On a terminal the tab in the name is shown as backslash and "t", so the name line stays a
    // single line. Only this prefix of the output is compared.
    const std::string names = "--- old\n+++ new\\tline\n";
    EXPECT_EQ(RunOnTerminal({"old", "new\tline"}).out.substr(0, names.size()), names);
}
