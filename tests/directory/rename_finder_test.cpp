/*
 * Tests how a directory comparison pairs entries that exist in only one tree as renames. Each case
 * builds two trees in a temporary folder and runs CDirComparison with a chosen similarity
 * threshold. It then compares each side's node list, written as "name:status" words with any
 * rename target and similarity, against the expected text. The cases cover edited, moved and
 * byte-identical files, the threshold itself, and files too short, empty or binary to judge by
 * lines. They also cover tie-breaks between candidates and whole folders renamed.
 */
#include "directory/dir_comparison.h"
#include "directory/sync_dir_user_seam.h"
#include "document/comparison_settings.h"
#include "tests/directory/tree_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using E = TreeEntry;

// Numbered lines "<stem> 1" to "<stem> count", each ending in a line feed.
std::string Lines(const std::string& stem, int count, int from = 1)
{
    std::string text;
    // With count = 8 and from = 13 the lines are numbered 13 to 20, so a second call can continue
    // the numbering of a first one, as the file-split case does.
    for (int i = from; i < from + count; ++i)
        text += stem + ' ' + std::to_string(i) + " of a line long enough to count\n";
    return text;
}

// The first list as "name:status" words; a renamed node adds where it went
// and, for a file, its similarity: "old.py:R>new.py@80".
std::string Describe(const CDirNodeList& list)
{
    std::string text;
    for (const auto& node : list.Nodes()) {
        if (!text.empty())
            text += ' ';
        // Status letters come from StatusLetter: O only in the first tree, N only in the second, M
        // modified, = alike, R renamed.
        text += node->name + (node->isFile ? "" : "/") + ':' + StatusLetter(node->status);
        if (node->status == DirNodeStatus::Renamed) {
            text += '>' + node->counterpart->name + (node->isFile ? "" : "/");
            // Renamed folders in the expected text carry no "@" part, so their similarity is
            // negative and only file pairs print a percentage.
            if (node->similarity >= 0)
                text += '@' + std::to_string(node->similarity);
        }
    }
    return text;
}

struct RENAME_CASE
{
    const char* name;
    std::vector<TreeEntry> first;
    std::vector<TreeEntry> second;
    // The first tree, then the second, as Describe gives them.
    const char* firstList;
    const char* secondList;
    // Cases that leave this out use the settings' default, which the case with 4 of 10 lines in
    // common shows is above 40.
    int threshold = ComparisonSettings::kDefaultRenameSimilarity;
};

// A fresh temporary folder, seam and comparison are made for each case, so trees and options never
// carry over between cases.
void ExpectRenames(const RENAME_CASE& c)
{
    TreeFolder folder;
    CSyncDirUserSeam seam;
    CDirComparison comparison(seam);
    ComparisonSettings settings;
    settings.renameSimilarity = c.threshold;
    comparison.SetOptions(settings);
    // ASSERT stops this case if the comparison itself fails, since the lists would then mean
    // nothing.
    ASSERT_TRUE(comparison.RunDirComparison(folder.Build("first", c.first),
                                            folder.Build("second", c.second)));
    EXPECT_EQ(Describe(comparison.firstList()), c.firstList);
    EXPECT_EQ(Describe(comparison.secondList()), c.secondList);
    // Every pair is a pair both ways.
    for (const CDirNodeList* list : {&comparison.firstList(), &comparison.secondList()}) {
        for (const auto& node : list->Nodes()) {
            if (node->counterpart) {
                // A rename or a match links both nodes, so following counterpart twice must lead
                // back to the starting node.
                EXPECT_EQ(node->counterpart->counterpart, node.get()) << node->name;
            }
        }
    }
    // Every case leaves at least one entry renamed, unmatched or modified, so the trees are never
    // reported identical.
    EXPECT_FALSE(comparison.dirsIdentical);
}

} // namespace

TEST(RenameFinderTest, PairsFilesOnlyInOneTreeByTheirContent)
{
    const std::string ten = Lines("line", 10);
    // eightOfTen keeps the first 8 of ten's 10 lines and replaces 2, so the pair scores 8/10 = 80
    // percent.
    const std::string eightOfTen = Lines("line", 8) + Lines("other", 2);
    // Worked numbers: Lines("a", 4) + Lines("b", 6) against Lines("a", 4) + Lines("c", 6) share 4
    // of 10 lines, giving 40. That stays unpaired under the default threshold and pairs once the
    // threshold is 40. Ties go first to the candidate that kept its name, then to the one that
    // moved least.
    const std::vector<RENAME_CASE> cases = {
        {"a file renamed with edits",
         {E::File("old.py", ten)},
         {E::File("new.py", eightOfTen)},
         "old.py:R>new.py@80",
         "new.py:R>old.py@80"},
        {"the same bytes under another name",
         {E::File("a.bin", std::string("\0\1\2", 3))},
         {E::File("b.bin", std::string("\0\1\2", 3))},
         "a.bin:R>b.bin@100",
         "b.bin:R>a.bin@100"},
        {"moved to another folder, the folders paired by name",
         {E::File("src/x.py", ten), E::File("src/keep", "k"), E::File("lib/keep", "k")},
         {E::File("src/keep", "k"), E::File("lib/keep", "k"), E::File("lib/x.py", ten)},
         "lib/:M lib/keep:= src/:M src/keep:= src/x.py:R>lib/x.py@100",
         "lib/:M lib/keep:= lib/x.py:R>src/x.py@100 src/:M src/keep:="},
        {"only line ends differ: alike, not the same",
         {E::File("dos.txt", "first line\r\nsecond line\r\nthird line\r\nlast\r\n")},
         {E::File("unix.txt", "first line\nsecond line\nthird line\nlast\n")},
         "dos.txt:R>unix.txt@99",
         "unix.txt:R>dos.txt@99"},
        {"too little in common",
         {E::File("a.txt", Lines("a", 4) + Lines("b", 6))},
         {E::File("c.txt", Lines("a", 4) + Lines("c", 6))},
         "a.txt:O",
         "c.txt:N"},
        {"the threshold is the user's",
         {E::File("a.txt", Lines("a", 4) + Lines("b", 6))},
         {E::File("c.txt", Lines("a", 4) + Lines("c", 6))},
         "a.txt:R>c.txt@40",
         "c.txt:R>a.txt@40",
         40},
        {"empty files say nothing of where one went",
         {E::File("e1")},
         {E::File("e2")},
         "e1:O",
         "e2:N"},
        {"short files pair only by their very bytes",
         {E::File("short", "a\nb\n"), E::File("one", "1")},
         {E::File("shorter", "a\nb\nc\n"), E::File("uno", "1")},
         "one:R>uno@100 short:O",
         "shorter:N uno:R>one@100"},
        {"binary files pair only by their very bytes",
         {E::File("a.bin", std::string("\0abcdefgh\nabcdefgh\nabcdefgh\n", 28))},
         {E::File("b.bin", std::string("\0abcdefgh\nabcdefgh\nabcdefgX\n", 28))},
         "a.bin:O",
         "b.bin:N"},
        {"of two candidates the more alike wins",
         {E::File("util.py", ten)},
         {E::File("u1.py", Lines("line", 7) + Lines("x", 3)), E::File("u2.py", eightOfTen)},
         "util.py:R>u2.py@80",
         "u1.py:N u2.py:R>util.py@80"},
        {"of equally alike candidates, the one that kept its name",
         {E::File("util.py", ten)},
         {E::File("a/helpers.py", ten), E::File("b/util.py", ten)},
         "util.py:R>b/util.py@100",
         "a/:N a/helpers.py:N b/:N b/util.py:R>util.py@100"},
        {"of files alike in every way, the one that moved least",
         {E::File("y/logo.gif", "GIF89a\1\2"), E::File("y/keep", "1")},
         {E::File("x/pics/logo.gif", "GIF89a\1\2"), E::File("y/pics/logo.gif", "GIF89a\1\2"),
          E::File("y/keep", "1")},
         "y/:M y/keep:= y/logo.gif:R>y/pics/logo.gif@100",
         "x/:N x/pics/:N x/pics/logo.gif:N y/:M y/keep:= y/pics/:N "
         "y/pics/logo.gif:R>y/logo.gif@100"},
        {"folders renamed in two copies, each within its copy",
         {E::File("one/data/logo.gif", "GIF89a\1\2"), E::File("two/data/logo.gif", "GIF89a\1\2")},
         {E::File("one/images/logo.gif", "GIF89a\1\2"),
          E::File("two/images/logo.gif", "GIF89a\1\2")},
         "one/:M one/data/:R>one/images/ one/data/logo.gif:= two/:M two/data/:R>two/images/ "
         "two/data/logo.gif:=",
         "one/:M one/images/:R>one/data/ one/images/logo.gif:= two/:M two/images/:R>two/data/ "
         "two/images/logo.gif:="},
        {"a file split in two goes to the larger part",
         {E::File("pathlib.py", Lines("code", 20))},
         {E::File("pathlib/_local.py", Lines("code", 12)),
          E::File("pathlib/_abc.py", Lines("code", 8, 13))},
         "pathlib.py:R>pathlib/_local.py@60",
         "pathlib/:N pathlib/_abc.py:N pathlib/_local.py:R>pathlib.py@60"},
        {"a folder renamed with its files, one of them edited",
         {E::File("data/a", Lines("a", 5)), E::File("data/b", Lines("b", 5)),
          E::File("data/c", Lines("c", 5)), E::File("data/sub/d", Lines("d", 5))},
         {E::File("fixtures/a", Lines("a", 5)), E::File("fixtures/b", Lines("b", 4) + "new\n"),
          E::File("fixtures/c", "rewritten\n"), E::File("fixtures/sub/d", Lines("d", 5))},
         "data/:R>fixtures/ data/a:= data/b:M data/c:M data/sub/:= data/sub/d:=",
         "fixtures/:R>data/ fixtures/a:= fixtures/b:M fixtures/c:M fixtures/sub/:= "
         "fixtures/sub/d:="},
        {"a folder that gave away a few files was not renamed",
         {E::File("old/a", Lines("a", 5)), E::File("old/b", Lines("b", 5)),
          E::File("old/c", Lines("c", 5))},
         {E::File("new/a", Lines("a", 5)), E::File("new/x", Lines("x", 5)),
          E::File("new/y", Lines("y", 5))},
         "old/:O old/a:R>new/a@100 old/b:O old/c:O",
         "new/:N new/a:R>old/a@100 new/x:N new/y:N"},
    };
    for (const RENAME_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE names the failing case in the test output.
        ExpectRenames(c);
    }
}
