/*
 * Checks CNameFilter against tables of patterns and entries. Each case builds a filter, asks
 * whether one entry (a file or a folder) is excluded, and compares the answer with the expected
 * one. The first table passes a single "; "-separated string through Split, so it also covers
 * trimming and empty pieces. The second table passes the patterns as a list, so each pattern is
 * taken whole, blanks and ";" included. The last test checks that Join and Split undo each other.
 */
#include "directory/name_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the first table: the patterns as a user types them, the entry's path from the root,
// whether that entry is a folder, and whether it should be left out.
struct FILTER_CASE
{
    const char* name;
    const char* patterns;
    const char* entry;
    bool isFolder;
    bool excluded;
};

TEST(NameFilter, TheLastMatchingPatternDecides)
{
    // Worked example: "*.o; !keep.o" splits into two patterns that both match keep.o. The later
    // one, the negation, decides, so keep.o stays. In "!keep.o; *.o" the last match is *.o, so
    // keep.o is excluded.
    const std::vector<FILTER_CASE> cases = {
        {"no pattern keeps all", "", "a.o", false, false},
        {"a glob on the name", "*.o", "a.o", false, true},
        {"a glob leaves other names", "*.o", "a.c", false, false},
        {"a folder pattern skips files", "build/", "build", false, false},
        {"a folder pattern takes folders", "build/", "build", true, true},
        {"a plain pattern takes folders too", "__pycache__", "__pycache__", true, true},
        {"! keeps what an earlier pattern left out", "*.o; !keep.o", "keep.o", false, false},
        {"a later pattern overrides !", "!keep.o; *.o", "keep.o", false, true},
        {"character classes", "[Mm]akefile", "makefile", false, true},
        {"hidden names match *", "*", ".git", true, true},
        {"blanks around patterns are dropped", "  *.o ;  ", "x.o", false, true},
        {"! alone names nothing", "!; /", "x", false, false},
        {"a name pattern matches at any depth", "build/", "sub/build", true, true},
        {"a name pattern looks at the name only", "sub", "sub/x", false, false},
    };
    for (const FILTER_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The filter is local and const in each iteration, so nothing one case sets up can leak
        // into the next.
        const CNameFilter filter(CNameFilter::Split(c.patterns));
        EXPECT_EQ(filter.Excludes(c.entry, c.isFolder), c.excluded);
    }
}

// Unlike FILTER_CASE, the patterns arrive as a ready list that skips Split, so a ";" or a leading
// blank stays part of its pattern.
struct PATH_CASE
{
    const char* name;
    std::vector<std::string> patterns;
    const char* entry;
    bool isFolder;
    bool excluded;
};

// A pattern with a "/" before its end is matched on the path from the root,
// piece by piece, as in a .gitignore file; each pattern is taken whole.
TEST(NameFilter, PatternsWithASlashMatchThePathFromTheRoot)
{
    const std::vector<PATH_CASE> cases = {
        {"a path from the root", {"sub/build"}, "sub/build", true, true},
        {"not the same name elsewhere", {"sub/build"}, "build", true, false},
        {"nor deeper down", {"sub/build"}, "x/sub/build", true, false},
        {"a leading slash ties a name to the root", {"/build"}, "build", true, true},
        {"and leaves it elsewhere", {"/build"}, "sub/build", true, false},
        {"a trailing slash still means folders", {"sub/build/"}, "sub/build", false, false},
        {"and takes the folder", {"sub/build/"}, "sub/build", true, true},
        {"* stops at a slash", {"doc/*.txt"}, "doc/a/b.txt", false, false},
        {"* within one piece", {"doc/*.txt"}, "doc/b.txt", false, true},
        {"** at the start, any depth", {"**/tmp"}, "a/b/tmp", true, true},
        {"** at the start, the root too", {"**/tmp"}, "tmp", true, true},
        {"** in the middle, no folder", {"a/**/z"}, "a/z", false, true},
        {"** in the middle, several", {"a/**/z"}, "a/b/c/z", false, true},
        {"** at the end takes what is inside", {"logs/**"}, "logs/x/y", false, true},
        {"** at the end leaves the folder", {"logs/**"}, "logs", true, false},
        {"! keeps a path", {"*.o", "!keep/*.o"}, "keep/a.o", false, false},
        {"a ; is part of the name", {"a;b"}, "a;b", false, true},
        {"a ; does not split", {"a;b"}, "a", false, false},
        {"a leading blank is kept", {" lead"}, " lead", false, true},
        {"a leading blank is part of the name", {" lead"}, "lead", false, false},
    };
    for (const PATH_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const CNameFilter filter(c.patterns);
        EXPECT_EQ(filter.Excludes(c.entry, c.isFolder), c.excluded);
    }
}

TEST(NameFilter, SplitAndJoinRoundTrip)
{
    const std::vector<std::string> patterns = {"*.o", "build/", "!keep.o"};
    // Join separates the patterns with "; ", which Split reads back into the same three patterns.
    // A string of only separators and blanks yields no pattern, so the filter built from it is
    // empty.
    EXPECT_EQ(CNameFilter::Join(patterns), "*.o; build/; !keep.o");
    EXPECT_EQ(CNameFilter::Split(CNameFilter::Join(patterns)), patterns);
    EXPECT_TRUE(CNameFilter(CNameFilter::Split(" ; ;")).IsEmpty());
}

} // namespace
