/*
 * Checks that CMovesBetweenFiles reports blocks of lines that left one file for another. Each is
 * reported as a MOVE of source path and line, target path and line, and line count. Most cases
 * write two trees to disk, let CDirComparison scan and compare them, and hand its two lists to the
 * finder. The last test builds the lists by hand in both orders, to show the listing order changes
 * nothing.
 */
#include "directory/dir_comparison.h"
#include "directory/moves_between_files.h"
#include "directory/sync_dir_user_seam.h"
#include "document/comparison_settings.h"
#include "tests/directory/tree_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using E = TreeEntry;
using MOVE = CMovesBetweenFiles::MOVE;

// A function of its own name and body, "lines" lines long.
std::string Function(const std::string& name, int lines)
{
    // Gives a header line and lines - 1 body lines, each carrying the name and its own number, so
    // no line repeats within a function or between functions of other names: Function("moved", 6)
    // is 6 lines long.
    std::string text = "def " + name + "(value):\n";
    for (int i = 1; i < lines; ++i)
        text += "    value = value * " + std::to_string(i) + " + len('" + name + "')\n";
    return text;
}

// The same settings reach both the comparison, before it runs, and the finder, so both see the
// trees alike.
std::vector<MOVE> MovesOf(const std::vector<TreeEntry>& first, const std::vector<TreeEntry>& second,
                          const ComparisonSettings& settings = {})
{
    TreeFolder folder;
    CSyncDirUserSeam seam;
    CDirComparison comparison(seam);
    comparison.SetOptions(settings);
    EXPECT_TRUE(comparison.RunDirComparison(folder.Build("first", first),
                                            folder.Build("second", second)));
    return CMovesBetweenFiles(comparison.firstList(), comparison.secondList(), settings).Find({});
}

struct MOVES_CASE
{
    const char* name;
    std::vector<TreeEntry> first;
    std::vector<TreeEntry> second;
    // The expected moves in the order Find returns them, since EXPECT_EQ compares the whole
    // vector.
    std::vector<MOVE> moves;
};

} // namespace

// Read in a failure as "a.py:5 > b.py:5 (6)".
void PrintTo(const MOVE& move, std::ostream* out)
{
    *out << move.fromPath << ':' << move.fromLine << " > " << move.toPath << ':' << move.toLine
         << " (" << move.count << ')';
}

TEST(MovesBetweenFilesTest, FindsBlocksThatLeftOneFileForAnother)
{
    const std::string head = Function("head", 4);
    const std::string moved = Function("moved", 6);
    const std::string tail = Function("tail", 4);
    const std::vector<MOVES_CASE> cases = {
        {"a function moved from one file to another",
         {E::File("a.py", head + moved + tail), E::File("b.py", head)},
         {E::File("a.py", head + tail), E::File("b.py", head + moved)},
         {{"a.py", 5, "b.py", 5, 6}}},
        {"a file split in two: its renamed half and the part that went elsewhere",
         {E::File("big.py", head + Function("one", 8) + Function("two", 5))},
         {E::File("big/one.py", head + Function("one", 8)),
          E::File("big/two.py", Function("two", 5))},
         {{"big.py", 13, "big/two.py", 1, 5}}},
        {"a deleted file's block found in a new file too unlike it to be it renamed",
         {E::File("gone.py", moved), E::File("keep.py", head)},
         {E::File("keep.py", head), E::File("fresh/new.py", Function("tail", 8) + moved)},
         {{"gone.py", 1, "fresh/new.py", 9, 6}}},
        {"braces and blank lines are no moves",
         {E::File("a.c", "int a;\n}\n\n}\n\n}\nint b;\n"), E::File("b.c", "int c;\n")},
         {E::File("a.c", "int a;\nint b;\n"), E::File("b.c", "int c;\n}\n\n}\n\n}\n")},
         {}},
        {"a block moved within its own file is that file's move",
         {E::File("a.py", moved + head + tail)},
         {E::File("a.py", head + tail + moved)},
         {}},
    };
    for (const MOVES_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MovesOf(c.first, c.second), c.moves);
    }
}

// The moves depend on the trees, not on the order their entries are listed
// in: the same nodes listed backwards give the same moves.
TEST(MovesBetweenFilesTest, TheListingOrderChangesNothing)
{
    TreeFolder folder;
    const std::string block = Function("shared", 5);
    const std::string first = folder.Build("first", {E::File("a.py", block), E::File("b.py", "x\n")});
    const std::string second =
        folder.Build("second", {E::File("c.py", block), E::File("d.py", block)});
    // Builds each list with AddNode alone, without a scan; rootPath gives the folder the names sit
    // in, and isFirst false marks the second tree.
    const auto moves = [&](bool backwards) {
        CDirNodeList old;
        CDirNodeList young;
        old.rootPath = first;
        young.rootPath = second;
        young.isFirst = false;
        const std::vector<std::string> firstNames = backwards ? std::vector<std::string>{"b.py", "a.py"}
                                                              : std::vector<std::string>{"a.py", "b.py"};
        const std::vector<std::string> secondNames = backwards ? std::vector<std::string>{"d.py", "c.py"}
                                                               : std::vector<std::string>{"c.py", "d.py"};
        for (const std::string& name : firstNames)
            old.AddNode(name, true, nullptr);
        for (const std::string& name : secondNames)
            young.AddNode(name, true, nullptr);
        return CMovesBetweenFiles(old, young, ComparisonSettings()).Find({});
    };
    // Though c.py and d.py both hold the block, one move to c.py is expected whichever order the
    // nodes are added in.
    const std::vector<MOVE> expected = {{"a.py", 1, "c.py", 1, 5}};
    EXPECT_EQ(moves(false), expected);
    EXPECT_EQ(moves(true), expected);
}
