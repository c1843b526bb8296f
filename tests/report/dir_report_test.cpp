/*
 * Runs the varnel program end to end on pairs of folder trees and checks its standard output, its
 * standard error and its exit status: 0 when the trees match, 1 when they differ, 2 on trouble.
 * Each test builds its trees in the fixture's TreeFolder and hands their paths to Run with a
 * --report option for text, JSON or HTML. It then compares the output byte for byte, parses it
 * with QJsonDocument, or parses the page into HTML_ELEMENT nodes. The parameterized suites draw
 * their cases from constant tables. Tests about unreadable entries go through Unprivileged, which
 * drops the program to user and group 65534 when the test runs as the superuser.
 */
#include "html_page_tree.h"
#include "report_fixture.h"
#include "tests/directory/tree_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <grp.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using E = TreeEntry;
using Tree = std::vector<TreeEntry>;

// A report fixture that builds the compared trees from their descriptions.
class DirReportFixture : public CReportFixture
{
protected:
    // Builds the tree named name from its entry descriptions and returns its path, which the tests
    // pass to the program as is.
    std::string Build(const std::string& name, const Tree& entries) const
    {
        return trees_.Build(name, entries);
    }
    // Path of name inside the tree folder; an empty name gives the tree folder itself, which
    // Unprivileged opens so that the unprivileged user can reach the trees below it.
    std::string TreePath(const std::string& name) const { return trees_.Path(name); }

    // Holds every tree a test builds; each tree is found again by the name it was built under.
    TreeFolder trees_;
};

// ---------------------------------------------------------------------------
// Trouble: one line on standard error, nothing on standard output, status 2.

struct DIR_TROUBLE_CASE
{
    // Used both as the test's name suffix and by PrintTo, so it must be a valid test name:
    // letters, digits and underscores only.
    const char* name;
    // Options as they are; anything else names a path in the tree folder.
    std::vector<std::string> args;
    // "{1}" and "{2}" stand for the two paths as they were passed.
    std::string err;

    // Lets the test framework print a failing case by its name rather than by its raw bytes.
    friend void PrintTo(const DIR_TROUBLE_CASE& c, std::ostream* out) { *out << c.name; }
};

// Every case expects this same line; the test replaces {1} and {2} with the two paths in the order
// they were passed, so the message must name them as given on the command line and not resolved.
const std::string kOverlapping =
    "varnel: Overlapping directories cannot be compared! ({1} and {2})\n";

// clang-format off
const DIR_TROUBLE_CASE kDirTroubleCases[] = {
    {"SameDirectoryTwice", {"A", "A"}, kOverlapping},
    {"DirectoryAndItsSubfolder", {"A", "A/sub"}, kOverlapping},
    {"SubfolderAndItsDirectory", {"A/sub", "A"}, kOverlapping},
    {"SameDirectoryThroughALink", {"A", "links/toA"}, kOverlapping},
    {"SameDirectoryWithDotDot", {"A/sub/..", "A"}, kOverlapping},
    {"OverlappingInJsonToo", {"--report=json", "A", "A/sub"}, kOverlapping},
};
// clang-format on

class DirTrouble : public DirReportFixture, public ::testing::WithParamInterface<DIR_TROUBLE_CASE>
{
protected:
    // A holds a file and the folder A/sub, so A and A/sub overlap; links/toA resolves to
    // links/../A, which is A itself, so the link case compares a folder with itself under another
    // name.
    void SetUp() override
    {
        Build("A", {E::File("file", "a"), E::File("sub/inner", "i")});
        Build("links", {E::Link("toA", "../A")});
    }
};

} // namespace

// Relies on DirTrouble::SetUp having built A and links before the arguments are resolved.
TEST_P(DirTrouble, IsOneLineOnStandardErrorAndStatusTwo)
{
    // --report comes first, so a case's own --report=json follows it; the overlap line is expected
    // even then.
    std::vector<std::string> args = {"--report"};
    std::vector<std::string> paths;
    // Options pass through unchanged; every other argument becomes a path in the tree folder and
    // is also recorded in paths. For {"--report=json", "A", "A/sub"}, args ends up as --report,
    // --report=json, <folder>/A, <folder>/A/sub, and paths holds the last two.
    for (const std::string& arg : GetParam().args) {
        args.push_back(arg.starts_with("-") ? arg : TreePath(arg));
        if (!arg.starts_with("-"))
            paths.push_back(args.back());
    }
    std::string err = GetParam().err;
    // Replaces {1} with the first recorded path and {2} with the second, each at its first
    // occurrence only.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Appended rather than joined with +: GCC 12 misjudges that at -O3.
        std::string mark = "{";
        mark += std::to_string(i + 1);
        mark += "}";
        err.replace(err.find(mark), mark.size(), paths[i]);
    }

    // The program is expected to stop before any output on standard output, with status 2
    // whichever report format was asked for.
    const RUN_RESULT result = Run(args);

    EXPECT_EQ(result.err, err);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.exitStatus, 2);
}

// Names each instance after its case, so a failure reads as
// Cases/DirTrouble.IsOneLineOnStandardErrorAndStatusTwo/SameDirectoryTwice.
INSTANTIATE_TEST_SUITE_P(Cases, DirTrouble, ::testing::ValuesIn(kDirTroubleCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Whether an unprivileged user can reach the program: every folder on its
// path searchable by others, the program executable by others.
bool ReachableByOthers(const std::string& program)
{
    // Starts from the program file itself and then walks up its parent folders one at a time.
    std::filesystem::path path = std::filesystem::absolute(program);
    for (;;) {
        struct stat status = {};
        // stat follows links, so the mode checked is that of the file or folder reached. A failed
        // stat, or a missing execute bit for others, meaning search on a folder or execute on the
        // program, makes the program unreachable. For /usr/bin/varnel the checks run on
        // /usr/bin/varnel, /usr/bin, /usr and /.
        if (::stat(path.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0)
            return false;
        // The root is its own parent, so the walk ends here after the root has passed its own
        // check.
        if (path == path.root_path())
            return true;
        path = path.parent_path();
    }
}

// The user and group nobody has on Debian; no account needs to exist for it.
constexpr uid_t kNobody = 65534;

// What the run as another user needs: the program runs as an unprivileged
// user when the test runs as the superuser, whom permissions do not stop; the
// folders named are opened for it. None when that user cannot start the
// program.
std::optional<std::function<void()>> Unprivileged(const std::vector<std::string>& folders)
{
    // Three outcomes: an empty function when no user switch is needed, nullopt when the switch
    // cannot work and the test should skip, and otherwise the callback that switches users.
    // Without superuser rights permission bits already stop the test's own user, so nothing needs
    // to change.
    if (::geteuid() != 0)
        return std::function<void()>();
    // After the switch, user 65534 must still be able to reach and run the binary, or every run
    // would fail for that reason alone.
    if (!ReachableByOthers(VARNEL_BINARY))
        return std::nullopt;
    // Opens the folders for search and read by others; EXPECT rather than ASSERT, so a failure is
    // reported and the test still goes on. Folders a test makes unreadable are closed only after
    // this call, so it does not reopen them.
    for (const std::string& folder : folders)
        EXPECT_EQ(::chmod(folder.c_str(), 0755), 0) << folder;
    // The order is required: supplementary groups and the group are dropped while the process is
    // still the superuser, because after setuid to 65534 it no longer has the right to change
    // them. If any step fails, _exit ends the process with 99, a status none of the tests expect,
    // rather than letting the program run with superuser rights.
    return std::function<void()>([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(99);
    });
}

// The parameter says whether the unreadable folder is passed as the first path (true) or the
// second (false).
class UnreadableRoot : public DirReportFixture, public ::testing::WithParamInterface<bool>
{
};

} // namespace

// A folder without read permission cannot be listed. The superuser can list
// any folder, so when the test runs as the superuser the program runs as an
// unprivileged user instead, and the tree folder is opened for it.
TEST_P(UnreadableRoot, FailsToCompare)
{
    // Both orders must give the same message, naming the unreadable folder wherever it stands.
    const bool firstUnreadable = GetParam();
    const std::string readable = Build("readable", {E::File("file", "x")});
    // An empty folder is enough: the failure comes from listing it, not from anything it holds.
    const std::string unreadable = Build("unreadable", {});
    // The unreadable folder is left out here because chmod to 0 comes after this call and must not
    // be undone by it.
    const std::optional<std::function<void()>> childSetup = Unprivileged({TreePath(""), readable});
    if (!childSetup)
        GTEST_SKIP() << "an unprivileged user cannot start " << VARNEL_BINARY;
    // Mode 0 removes read and search for everyone; only a superuser would still get through, which
    // is why the program may run as 65534.
    ASSERT_EQ(::chmod(unreadable.c_str(), 0), 0);

    const RUN_RESULT result = firstUnreadable
                                  ? Run({"--report", unreadable, readable}, *childSetup)
                                  : Run({"--report", readable, unreadable}, *childSetup);
    ::chmod(unreadable.c_str(), 0755);

    // The message names the folder by the path it was given on the command line, followed by the
    // system error text.
    EXPECT_EQ(result.err,
              "varnel: Failed to compare directories! (" + unreadable + ": Permission denied)\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.exitStatus, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableRoot, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "First" : "Second"; });

// A folder or a file inside the trees that cannot be read is listed like the
// rest, and then named on standard error with the reason; the status is
// trouble, as diff -r gives it, and never "identical".
TEST_F(DirReportFixture, EntriesThatCannotBeReadAreListedNamedAndMakeTrouble)
{
    // Both trees hold the same names and contents, so any difference the program reports comes
    // from the permissions set below.
    const std::string first =
        Build("A", {E::File("same", "s"), E::File("secret", "x"), E::File("locked/in", "i")});
    const std::string second =
        Build("B", {E::File("same", "s"), E::File("secret", "x"), E::File("locked/in", "i")});
    // second/locked is opened explicitly so that its contents can be read; first/locked and
    // first/secret are closed below instead.
    const std::optional<std::function<void()>> childSetup =
        Unprivileged({TreePath(""), first, second, second + "/locked"});
    if (!childSetup)
        GTEST_SKIP() << "an unprivileged user cannot start " << VARNEL_BINARY;
    // Folder and file are closed only after Unprivileged, so its chmod to 0755 cannot reopen them.
    ASSERT_EQ(::chmod((first + "/locked").c_str(), 0), 0);
    ASSERT_EQ(::chmod((first + "/secret").c_str(), 0), 0);

    // Both runs happen before first/locked is opened again, so each one sees the same unreadable
    // entries.
    const RUN_RESULT text = Run({"--report", first, second}, *childSetup);
    const RUN_RESULT json = Run({"--report=json", first, second}, *childSetup);
    ::chmod((first + "/locked").c_str(), 0755);

    // secret is named before locked: the scan takes a folder's files before its sub-folders, while
    // the text listing shows folders first.
    const std::string named = "varnel: Failed to read " + first + "/secret! (Permission denied)\n" +
                              "varnel: Failed to read " + first + "/locked! (Permission denied)\n";
    // The unlistable folder is Modified and its content in the second tree counts as added. The
    // tally is 1 identical (same), 2 modified (locked/ and secret) and 1 added (locked/in), and
    // the status is still 2 rather than 1.
    EXPECT_EQ(text.out, "M locked/\n+ locked/in\n  same\nM secret\n"
                        "1 identical, 2 modified, 0 removed, 1 added entries\n");
    EXPECT_EQ(text.err, named);
    EXPECT_EQ(text.exitStatus, 2);
    EXPECT_EQ(json.err, named);
    EXPECT_EQ(json.exitStatus, 2);
    // In JSON the unreadable file keeps its counterpart and carries the system error text in an
    // error field.
    EXPECT_NE(json.out.find(R"({"name": "secret", "isFile": true, "status": "Modified", )"
                            R"("counterpart": "secret", "error": "Permission denied"})"),
              std::string::npos)
        << json.out;
    // Even with trouble the report never says the trees are identical.
    EXPECT_NE(json.out.find(R"("identical": false)"), std::string::npos);
}

// A file that could not be read is never paired by its content: it keeps its
// place only in its own tree, and is named as unreadable.
TEST_F(DirReportFixture, AnUnreadableFileIsNeverTakenAsRenamed)
{
    // Several whole lines of content, so that the two files could otherwise be paired as a rename
    // by their content.
    const std::string lines = "a line of text\nanother line\nand a third one\n";
    // The same content under a different name in each tree: a renamed file if both could be read.
    const std::string first = Build("A", {E::File("secret", lines)});
    const std::string second = Build("B", {E::File("open", lines)});
    const std::optional<std::function<void()>> childSetup =
        Unprivileged({TreePath(""), first, second});
    if (!childSetup)
        GTEST_SKIP() << "an unprivileged user cannot start " << VARNEL_BINARY;
    ASSERT_EQ(::chmod((first + "/secret").c_str(), 0), 0);

    const RUN_RESULT text = Run({"--report", first, second}, *childSetup);

    // No renamed count appears in the summary, as it does when a rename is found, so the pair was
    // not matched by content.
    EXPECT_EQ(text.out, "+ open\n- secret\n0 identical, 0 modified, 1 removed, 1 added entries\n");
    EXPECT_EQ(text.err, "varnel: Failed to read " + first + "/secret! (Permission denied)\n");
    EXPECT_EQ(text.exitStatus, 2);
}

// ---------------------------------------------------------------------------
// The text report.

namespace {

// One text report case: the two trees, the options and the exact output and status expected.
struct LISTING_CASE
{
    const char* name;
    Tree first;
    Tree second;
    // Placed after --report and before the two paths.
    std::vector<std::string> options;
    // 0 for the cases whose listing shows no difference, 1 for the others; none of these cases
    // leads to trouble.
    int exitStatus;
    // The whole of standard output, summary line included.
    std::string listing;

    friend void PrintTo(const LISTING_CASE& c, std::ostream* out) { *out << c.name; }
};

// Two trees with an entry of every status, at the top and inside a folder.
const Tree kEveryStatusFirst = {E::File("same", "s"),   E::File("changed", "1"),
                                E::File("gone", "g"),   E::File("old/o", "o"),
                                E::File("keep/x", "x"), E::File("keep/y", "1")};
// Worked tally for 252: identical are same and keep/x (2); modified are changed, keep/y and keep/,
// a folder with a changed entry (3); removed are gone, old/ and old/o (3); added are new/, new/n
// and keep/z (3).
const Tree kEveryStatusSecond = {E::File("same", "s"),   E::File("changed", "2"),
                                 E::File("new/n", "n"),  E::File("keep/x", "x"),
                                 E::File("keep/y", "2"), E::File("keep/z", "z")};
// Folders count as entries alongside files, which is why three entries are added although only two
// files are new.
const std::string kEveryStatusSummary = "2 identical, 3 modified, 3 removed, 3 added entries\n";

// clang-format off
const LISTING_CASE kListingCases[] = {
    {.name = "EveryStatusFoldersFirst",
     .first = kEveryStatusFirst, .second = kEveryStatusSecond,
     .options = {}, .exitStatus = 1,
     .listing = "M keep/\n  keep/x\nM keep/y\n+ keep/z\n+ new/\n+ new/n\n- old/\n- old/o\n"
                "M changed\n- gone\n  same\n" + kEveryStatusSummary},
    {.name = "BriefListsOnlyWhatDiffers",
     .first = kEveryStatusFirst, .second = kEveryStatusSecond,
     .options = {"--brief"}, .exitStatus = 1,
     .listing = "M keep/\nM keep/y\n+ keep/z\n+ new/\n+ new/n\n- old/\n- old/o\n"
                "M changed\n- gone\n" + kEveryStatusSummary},
    {.name = "NamesInOrderWithCaseFoldedThenBytes",
     .first = {E::File("b.txt"), E::File("A.txt"), E::File("C.txt"), E::File("B.txt"),
               E::File("z/m.txt"), E::File("z/sub/q"), E::File("Y/k")},
     .second = {E::File("b.txt"), E::File("A.txt"), E::File("C.txt"), E::File("B.txt"),
                E::File("z/m.txt"), E::File("z/sub/q"), E::File("Y/k")},
     .options = {}, .exitStatus = 0,
     .listing = "  Y/\n  Y/k\n  z/\n  z/sub/\n  z/sub/q\n  z/m.txt\n"
                "  A.txt\n  B.txt\n  b.txt\n  C.txt\n"
                "10 identical, 0 modified, 0 removed, 0 added entries\n"},
    {.name = "BriefOfIdenticalTreesIsTheSummary",
     .first = {E::File("a", "1"), E::Folder("empty")},
     .second = {E::File("a", "1"), E::Folder("empty")},
     .options = {"--brief"}, .exitStatus = 0,
     .listing = "2 identical, 0 modified, 0 removed, 0 added entries\n"},
    {.name = "EmptyTrees", .first = {}, .second = {},
     .options = {}, .exitStatus = 0,
     .listing = "0 identical, 0 modified, 0 removed, 0 added entries\n"},
    {.name = "FileAgainstFolderOfTheSameName",
     .first = {E::File("data", "d")}, .second = {E::File("data/in.txt", "d")},
     .options = {"--no-renames"}, .exitStatus = 1,
     .listing = "+ data/\n+ data/in.txt\n- data\n"
                "0 identical, 0 modified, 1 removed, 2 added entries\n"},
    {.name = "NamesPairedByteForByte",
     .first = {E::File("Docs/r", "r")}, .second = {E::File("docs/r", "r"), E::File("docs/new")},
     .options = {"--no-renames"}, .exitStatus = 1,
     .listing = "- Docs/\n- Docs/r\n+ docs/\n+ docs/new\n+ docs/r\n"
                "0 identical, 0 modified, 2 removed, 3 added entries\n"},
    {.name = "NamesPairedIgnoringCaseEachShownAsFound",
     .first = {E::File("Docs/r", "r")}, .second = {E::File("docs/r", "r"), E::File("docs/new")},
     .options = {"--ignore-name-case"}, .exitStatus = 1,
     .listing = "M Docs/\n+ docs/new\n  Docs/r\n"
                "1 identical, 1 modified, 0 removed, 1 added entries\n"},
    {.name = "ExcludedEntriesAreNeitherListedNorCounted",
     .first = {E::File("a.c", "1"), E::File("a.o", "1"), E::File("build/x", "1")},
     .second = {E::File("a.c", "1"), E::File("b.o", "2"), E::File("build/y", "2")},
     .options = {"--exclude=*.o", "--exclude", "build/"}, .exitStatus = 0,
     .listing = "  a.c\n1 identical, 0 modified, 0 removed, 0 added entries\n"},
    {.name = "ExcludedPatternsAreWholeAndPathsStartAtTheTop",
     .first = {E::File("a;b", "1"), E::File(" lead", "1"), E::File("a", "1"), E::File("b", "1"),
               E::File("build/x", "1"), E::File("sub/build/x", "1"), E::File("top/t", "1")},
     .second = {E::File("a;b", "2"), E::File(" lead", "2"), E::File("a", "1"), E::File("b", "1"),
                E::File("build/x", "1"), E::File("sub/build/y", "2"), E::File("sub/top/t", "2")},
     .options = {"--exclude=a;b", "--exclude= lead", "--exclude=sub/build/", "--exclude=/top"},
     .exitStatus = 1,
     .listing = "  build/\n  build/x\nM sub/\n+ sub/top/\n+ sub/top/t\n  a\n  b\n"
                "4 identical, 1 modified, 0 removed, 2 added entries\n"},
    {.name = "AFolderReachedThroughALinkIsComparedLikeAnyOther",
     .first = {E::File("z_real/file", "same"), E::Link("a_link", "z_real")},
     .second = {E::File("z_real/file", "same")},
     .options = {}, .exitStatus = 1,
     .listing = "- a_link/\n- a_link/file\n  z_real/\n  z_real/file\n"
                "2 identical, 0 modified, 2 removed, 0 added entries\n"},
    {.name = "NamesWrittenByteForByteWhenNotATerminal",
     .first = {E::File("line\nfeed"), E::File("tab\tbed"), E::File("esc\033[31m")}, .second = {},
     .options = {}, .exitStatus = 1,
     .listing = "- esc\033[31m\n- line\nfeed\n- tab\tbed\n"
                "0 identical, 0 modified, 3 removed, 0 added entries\n"},
    {.name = "ColorAlways",
     .first = {E::File("changed", "1"), E::File("gone"), E::File("same")},
     .second = {E::File("changed", "2"), E::File("new"), E::File("same")},
     .options = {"--color=always"}, .exitStatus = 1,
     .listing = "\033[33mM changed\033[m\n\033[31m- gone\033[m\n\033[32m+ new\033[m\n  same\n"
                "1 identical, 1 modified, 1 removed, 1 added entries\n"},
    {.name = "AutoColorIsOffWhenNotATerminal",
     .first = {E::File("gone")}, .second = {},
     .options = {"--color=auto"}, .exitStatus = 1,
     .listing = "- gone\n0 identical, 0 modified, 1 removed, 0 added entries\n"},
};
// clang-format on

class DirTextReport : public DirReportFixture, public ::testing::WithParamInterface<LISTING_CASE>
{
};

} // namespace

// The listing order the cases check: inside each folder, sub-folders come first and then files,
// each group sorted case-folded with ties broken by bytes. That gives Y/ before z/, z/sub/ before
// z/m.txt, and B.txt before b.txt before C.txt.
TEST_P(DirTextReport, ListsTheCompositeTreeThenTheSummary)
{
    const LISTING_CASE& c = GetParam();
    std::vector<std::string> args = {"--report"};
    // Options go before the paths, as the program reads them, so a separated option such as
    // "--exclude", "build/" stays one option.
    args.insert(args.end(), c.options.begin(), c.options.end());
    // Every case builds both A and B, even when a tree is empty, so both paths exist.
    args.push_back(Build("A", c.first));
    args.push_back(Build("B", c.second));

    // These cases expect no trouble, so standard error must stay empty.
    const RUN_RESULT result = Run(args);

    EXPECT_EQ(result.out, c.listing);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, c.exitStatus);
}

// Names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Cases, DirTextReport, ::testing::ValuesIn(kListingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The JSON report.

namespace {

// One JSON report case: the trees, the expected status, the identical flag, the counts and the
// nodes of each tree.
struct JSON_CASE
{
    const char* name;
    Tree first;
    Tree second;
    int exitStatus;
    // Compared against the report's top-level identical flag, which must be a JSON boolean.
    bool identical;
    // Identical, modified, removed, added.
    std::vector<int> summary;
    // Each node in scan order as "name status counterpart", a folder's name
    // (and its counterpart's) ending in "/", "-" for no counterpart.
    std::vector<std::string> firstNodes;
    // Worked example from the first case: identical are same.txt, sub/ and sub/inner.txt (3);
    // modified is changed.txt (1); removed are gone.txt and the file data (2); added are added/,
    // added/deep.txt, data/ and data/in.txt (4). The lists show a folder's files before its
    // sub-folders, each in name order.
    std::vector<std::string> secondNodes;

    friend void PrintTo(const JSON_CASE& c, std::ostream* out) { *out << c.name; }
};

// clang-format off
const JSON_CASE kJsonCases[] = {
    {.name = "EveryStatusWithCounterparts",
     .first = {E::File("same.txt", "s"), E::File("changed.txt", "1"), E::File("gone.txt", "g"),
               E::File("sub/inner.txt", "i"), E::File("data", "d")},
     .second = {E::File("same.txt", "s"), E::File("changed.txt", "2"), E::File("sub/inner.txt", "i"),
                E::File("data/in.txt", "n"), E::File("added/deep.txt", "a")},
     .exitStatus = 1, .identical = false, .summary = {3, 1, 2, 4},
     .firstNodes = {"changed.txt Modified changed.txt", "data Old -", "gone.txt Old -",
                    "same.txt Normal same.txt", "sub/ Normal sub/",
                    "sub/inner.txt Normal sub/inner.txt"},
     .secondNodes = {"changed.txt Modified changed.txt", "same.txt Normal same.txt",
                     "added/ New -", "added/deep.txt New -", "data/ New -", "data/in.txt New -",
                     "sub/ Normal sub/", "sub/inner.txt Normal sub/inner.txt"}},
    {.name = "IdenticalTrees",
     .first = {E::File("a", "1"), E::File("f/b", "2"), E::Folder("f/empty")},
     .second = {E::File("a", "1"), E::File("f/b", "2"), E::Folder("f/empty")},
     .exitStatus = 0, .identical = true, .summary = {4, 0, 0, 0},
     .firstNodes = {"a Normal a", "f/ Normal f/", "f/b Normal f/b", "f/empty/ Normal f/empty/"},
     .secondNodes = {"a Normal a", "f/ Normal f/", "f/b Normal f/b", "f/empty/ Normal f/empty/"}},
    {.name = "EmptyTrees", .first = {}, .second = {},
     .exitStatus = 0, .identical = true, .summary = {0, 0, 0, 0},
     .firstNodes = {}, .secondNodes = {}},
    {.name = "OnlyTheSecondHasAFile", .first = {}, .second = {E::File("new")},
     .exitStatus = 1, .identical = false, .summary = {0, 0, 0, 1},
     .firstNodes = {}, .secondNodes = {"new New -"}},
};
// clang-format on

std::string Describe(const QJsonObject& node)
{
    // A folder gets "/" after both its own name and its counterpart's, so {"name": "sub",
    // "isFile": false, "status": "Normal", "counterpart": "sub"} reads "sub/ Normal sub/".
    const QString slash = node[QStringLiteral("isFile")].toBool() ? QString() : QStringLiteral("/");
    // A missing key reads as undefined, not null, and would show as an empty counterpart rather
    // than "-"; HasItsKeys flags that case.
    const QJsonValue counterpart = node[QStringLiteral("counterpart")];
    return (node[QStringLiteral("name")].toString() + slash + QLatin1Char(' ') +
            node[QStringLiteral("status")].toString() + QLatin1Char(' ') +
            (counterpart.isNull() ? QStringLiteral("-") : counterpart.toString() + slash))
        .toStdString();
}

// Each node has exactly its four keys, with values of their types.
bool HasItsKeys(const QJsonObject& node)
{
    const QJsonValue counterpart = node[QStringLiteral("counterpart")];
    // A size of exactly 4 rejects nodes with any extra field, so these cases also prove that plain
    // nodes carry no error, same_file or rename fields.
    return node.size() == 4 && node[QStringLiteral("name")].isString() &&
           node[QStringLiteral("isFile")].isBool() && node[QStringLiteral("status")].isString() &&
           (counterpart.isString() || counterpart.isNull());
}

std::vector<std::string> Nodes(const QJsonObject& tree)
{
    std::vector<std::string> nodes;
    // A missing nodes key gives an empty array and so an empty list. Order is kept, so the
    // comparison also checks scan order.
    for (const QJsonValue& value : tree[QStringLiteral("nodes")].toArray()) {
        // The failure message shows the node's description, so the case can be found.
        EXPECT_TRUE(HasItsKeys(value.toObject())) << Describe(value.toObject());
        nodes.push_back(Describe(value.toObject()));
    }
    return nodes;
}

QJsonObject ParseReport(const std::string& out)
{
    // On failure the parse error is reported with the whole output; json.object() then gives an
    // empty object, and later lookups fail their checks rather than crash.
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << out;
    return json.object();
}

class DirJsonReport : public DirReportFixture, public ::testing::WithParamInterface<JSON_CASE>
{
};

} // namespace

// Checks the whole report: mode, identical flag, summary, each tree's path and every node in
// order.
TEST_P(DirJsonReport, DescribesBothTreesNodeByNode)
{
    const JSON_CASE& c = GetParam();
    const std::string first = Build("A", c.first);
    const std::string second = Build("B", c.second);

    const RUN_RESULT result = Run({"--report=json", first, second});

    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.err, "");
    const QJsonObject report = ParseReport(result.out);
    EXPECT_EQ(report[QStringLiteral("mode")].toString(), QStringLiteral("directory"));
    // ASSERT first: toBool on a missing key gives false, which would wrongly pass the cases that
    // expect false.
    ASSERT_TRUE(report[QStringLiteral("identical")].isBool());
    EXPECT_EQ(report[QStringLiteral("identical")].toBool(), c.identical);
    const QJsonObject summary = report[QStringLiteral("summary")].toObject();
    // toInt(-1) makes a missing count show as -1, so it cannot pass for an expected 0.
    const std::vector<int> counts = {summary[QStringLiteral("identical")].toInt(-1),
                                     summary[QStringLiteral("modified")].toInt(-1),
                                     summary[QStringLiteral("removed")].toInt(-1),
                                     summary[QStringLiteral("added")].toInt(-1)};
    EXPECT_EQ(counts, c.summary);
    const QJsonObject firstTree = report[QStringLiteral("first")].toObject();
    const QJsonObject secondTree = report[QStringLiteral("second")].toObject();
    // The path must come back exactly as it was passed.
    EXPECT_EQ(firstTree[QStringLiteral("path")].toString().toStdString(), first);
    EXPECT_EQ(secondTree[QStringLiteral("path")].toString().toStdString(), second);
    EXPECT_EQ(Nodes(firstTree), c.firstNodes);
    EXPECT_EQ(Nodes(secondTree), c.secondNodes);
}

// Names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Cases, DirJsonReport, ::testing::ValuesIn(kJsonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A name is bytes. Valid UTF-8 stays as it is, a control byte gets the usual
// JSON escape, and a byte that is no UTF-8 becomes \udcXX, so that the report
// stays valid and every name can be told from every other.
TEST_F(DirReportFixture, JsonNamesKeepEveryByte)
{
    // The byte e9 alone is not valid UTF-8, while c3 a9 is; the two names differ only in those
    // bytes.
    const std::string latin1 = "caf\xe9";
    const std::string utf8 = "caf\xc3\xa9";
    const std::string first = Build("A", {E::File(latin1), E::File(utf8), E::File("tab\tx")});
    const std::string second = Build("B", {E::File(latin1), E::File(utf8), E::File("tab\tx")});

    const RUN_RESULT result = Run({"--report=json", first, second});

    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.out.find(R"({"name": "caf\udce9", "isFile": true, "status": "Normal", )"
                              R"("counterpart": "caf\udce9"})"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("{\"name\": \"caf\xc3\xa9\""), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(R"({"name": "tab\u0009x")"), std::string::npos) << result.out;

    const QJsonArray nodes =
        ParseReport(result.out)[QStringLiteral("first")][QStringLiteral("nodes")].toArray();
    QStringList names;
    for (const QJsonValue& node : nodes)
        names << node[QStringLiteral("name")].toString();
    // In byte order, as the scan lists them: 0xc3 comes before 0xe9.
    const QStringList expected = {QString::fromUtf8(utf8.c_str()),
                                  QStringLiteral("caf") + QChar(0xdce9), QStringLiteral("tab\tx")};
    EXPECT_EQ(names, expected);
}

// Two names of one file, links in both trees, are equal without being read,
// and the JSON says so on both nodes; copies are read and say nothing.
TEST_F(DirReportFixture, JsonMarksTheSameFileOnBothSides)
{
    // The shared file lies outside both trees; Build returns the folder's path, and the file name
    // is appended to it.
    const std::string shared = Build("outside", {E::File("shared", "bytes")}) + "/shared";
    // Each tree holds a link to the same file plus an ordinary file of equal content, so only the
    // link pair is one file on disk.
    const std::string first = Build("A", {E::Link("link", shared), E::File("copy", "c")});
    const std::string second = Build("B", {E::Link("link", shared), E::File("copy", "c")});

    const RUN_RESULT result = Run({"--report=json", first, second});

    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");
    const QJsonObject report = ParseReport(result.out);
    // Both trees must mark the same single entry.
    for (const char* tree : {"first", "second"}) {
        SCOPED_TRACE(tree);
        std::vector<std::string> marked;
        for (const QJsonValue& node :
             report[QLatin1String(tree)][QStringLiteral("nodes")].toArray()) {
            const QJsonValue same = node[QStringLiteral("same_file")];
            // Undefined means the key is missing; when present, it must be true.
            if (!same.isUndefined()) {
                EXPECT_EQ(same, QJsonValue(true));
                marked.push_back(node[QStringLiteral("name")].toString().toStdString());
            }
        }
        // Only the link is marked; the equal copies are read and compared but carry no same_file
        // field.
        EXPECT_EQ(marked, std::vector<std::string>{"link"});
    }
}

// ---------------------------------------------------------------------------
// --brief in every format.

namespace {

// Unlike Describe, adds no slash: a folder appears by its path alone, such as "keep".
std::vector<std::string> JsonNames(const QJsonObject& tree)
{
    std::vector<std::string> names;
    for (const QJsonValue& node : tree[QStringLiteral("nodes")].toArray())
        names.push_back(node[QStringLiteral("name")].toString().toStdString());
    return names;
}

// The names in the page's tree, as the rows show them.
std::vector<std::string> TreeRows(const std::string& page)
{
    QString error;
    // A parse failure is reported and an empty list is returned, so the caller's comparison fails
    // instead of crashing.
    const auto root = ParsePage(page, &error);
    EXPECT_NE(root, nullptr) << error.toStdString();
    std::vector<std::string> rows;
    if (!root)
        return rows;
    // Only tables of class tree are read; each row contributes the text of its first cell. Rows
    // show a folder as its name with "/" and an entry inside it by its last name alone, such as
    // "keep/" then "y".
    for (const HTML_ELEMENT* table : root->WithClass("table", "tree")) {
        for (const HTML_ELEMENT* row : table->Named("tr"))
            rows.push_back(row->Named("td")[0]->text.toStdString());
    }
    return rows;
}

} // namespace

// The same trees as the text cases: with --brief, the identical same and keep/x are left out
// everywhere.
TEST_F(DirReportFixture, BriefLeavesOutIdenticalEntriesInJsonAndHtml)
{
    const std::string first = Build("A", kEveryStatusFirst);
    const std::string second = Build("B", kEveryStatusSecond);

    const RUN_RESULT json = Run({"--report=json", "--brief", first, second});
    const RUN_RESULT html = Run({"--report=html", "--brief", first, second});
    const RUN_RESULT fullHtml = Run({"--report=html", first, second});

    EXPECT_EQ(json.exitStatus, 1);
    const QJsonObject report = ParseReport(json.out);
    // The folder keep stays because it is modified, and in JSON a folder's files come before its
    // sub-folders.
    EXPECT_EQ(JsonNames(report[QStringLiteral("first")].toObject()),
              (std::vector<std::string>{"changed", "gone", "keep", "keep/y", "old", "old/o"}));
    EXPECT_EQ(JsonNames(report[QStringLiteral("second")].toObject()),
              (std::vector<std::string>{"changed", "keep", "keep/y", "keep/z", "new", "new/n"}));
    // The summary still counts what was left out.
    EXPECT_EQ(report[QStringLiteral("summary")][QStringLiteral("identical")].toInt(), 2);

    EXPECT_EQ(html.exitStatus, 1);
    // The page lists folders first, as the text report does.
    EXPECT_EQ(TreeRows(html.out), (std::vector<std::string>{"keep/", "y", "z", "new/", "n", "old/",
                                                            "o", "changed", "gone"}));
    // Without --brief the page also holds x and same, so the two lists differ only by the
    // identical entries.
    EXPECT_EQ(TreeRows(fullHtml.out),
              (std::vector<std::string>{"keep/", "x", "y", "z", "new/", "n", "old/", "o", "changed",
                                        "gone", "same"}));
}

// Files renamed or moved, and a folder renamed with its files, in every
// format: the text lines "R 80% old -> new", the JSON fields, the HTML rows
// and a section for the renamed file that changed; --no-renames classifies by
// name alone.
TEST_F(DirReportFixture, RenamesShowInEveryFormat)
{
    std::string ten;
    for (int i = 1; i <= 10; ++i)
        ten += "line " + std::to_string(i) + " of the module\n";
    const std::string eightOfTen = ten.substr(0, ten.find("line 9")) + "line nine\nline ten\n";
    const std::string first = Build(
        "A", {E::File("old.py", ten), E::File("data/a", "alpha\n"), E::File("data/b", "beta\n")});
    // The files of data move unchanged into fixtures, so the folder as a whole is seen as renamed.
    const std::string second =
        Build("B", {E::File("new.py", eightOfTen), E::File("fixtures/a", "alpha\n"),
                    E::File("fixtures/b", "beta\n")});

    // The folder rename shows no percentage, and its files are listed under their first-tree names
    // as identical. The summary gains a renamed count of 2: the folder and old.py.
    const RUN_RESULT text = Run({"--report", "--color=always", first, second});
    EXPECT_EQ(text.out, "\033[36mR data/ -> fixtures/\033[m\n  data/a\n  data/b\n"
                        "\033[36mR 80% old.py -> new.py\033[m\n"
                        "2 identical, 0 modified, 2 renamed, 0 removed, 0 added entries\n");
    EXPECT_EQ(text.exitStatus, 1);

    // By name alone: data/, data/a, data/b and old.py are removed, and fixtures/, its two files
    // and new.py are added.
    const RUN_RESULT byName = Run({"--report", "--no-renames", first, second});
    EXPECT_EQ(byName.out,
              "- data/\n- data/a\n- data/b\n+ fixtures/\n+ fixtures/a\n+ fixtures/b\n"
              "+ new.py\n- old.py\n0 identical, 0 modified, 4 removed, 4 added entries\n");

    // With --brief, the identical data/a and data/b drop out, leaving the renamed file and the
    // renamed folder in each tree.
    const RUN_RESULT json = Run({"--report=json", "--brief", first, second});
    const QJsonObject report = ParseReport(json.out);
    EXPECT_EQ(report[QStringLiteral("summary")][QStringLiteral("renamed")].toInt(-1), 2);
    for (const char* tree : {"first", "second"}) {
        SCOPED_TRACE(tree);
        const QJsonArray nodes =
            report[QLatin1String(tree)].toObject()[QStringLiteral("nodes")].toArray();
        // In scan order: the files of a folder before its sub-folders.
        ASSERT_EQ(nodes.size(), 2);
        const QJsonObject file = nodes[0].toObject();
        const QJsonObject folder = nodes[1].toObject();
        EXPECT_EQ(folder[QStringLiteral("status")].toString(), QStringLiteral("Renamed"));
        EXPECT_EQ(folder[QStringLiteral("from")].toString(), QStringLiteral("data"));
        EXPECT_EQ(folder[QStringLiteral("to")].toString(), QStringLiteral("fixtures"));
        // A folder rename carries a null similarity; only a file gets a percentage.
        EXPECT_TRUE(folder[QStringLiteral("similarity")].isNull());
        EXPECT_EQ(file[QStringLiteral("status")].toString(), QStringLiteral("Renamed"));
        EXPECT_EQ(file[QStringLiteral("from")].toString(), QStringLiteral("old.py"));
        EXPECT_EQ(file[QStringLiteral("to")].toString(), QStringLiteral("new.py"));
        EXPECT_EQ(file[QStringLiteral("similarity")].toInt(-1), 80);
    }

    const RUN_RESULT html = Run({"--report=html", first, second});
    EXPECT_EQ(TreeRows(html.out), (std::vector<std::string>{"data/ \u2192 fixtures/", "a", "b",
                                                            "old.py \u2192 new.py"}));
    // The one detail section belongs to old.py, the only renamed file whose content changed.
    EXPECT_NE(html.out.find("renamed, 80% alike"), std::string::npos);
    QString error;
    const auto page = ParsePage(html.out, &error);
    ASSERT_NE(page, nullptr) << error.toStdString();
    const auto sections = page->Named("details");
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_TRUE(sections[0]->text.startsWith(QStringLiteral("old.py \u2192 new.py")));
}

// A block that left one file for another is listed as a move in the text
// report and in the JSON, and only when asked for.
TEST_F(DirReportFixture, MovesBetweenFilesAreListedWhenAskedFor)
{
    std::string block;
    for (int i = 1; i <= 4; ++i)
        block += "    total = total + weight(" + std::to_string(i) + ")\n";
    const std::string first =
        Build("A", {E::File("a.py", "def a():\n" + block + "    return 1\n"),
                    E::File("b.py", "def b():\n    return 2\n")});
    const std::string second =
        Build("B", {E::File("a.py", "def a():\n    return 1\n"),
                    E::File("b.py", "def b():\n    return 2\n" + block)});

    const RUN_RESULT text = Run({"--report", "--moves-between-files", first, second});
    // The move line follows the entries and comes before the summary, giving each end as
    // file:first-last.
    EXPECT_EQ(text.out, "M a.py\nM b.py\n< a.py:2-5 > b.py:3-6\n"
                        "0 identical, 2 modified, 0 removed, 0 added entries\n");
    EXPECT_EQ(text.exitStatus, 1);
    // Without the option there is no move line and the rest stays the same.
    const RUN_RESULT plain = Run({"--report", first, second});
    EXPECT_EQ(plain.out, "M a.py\nM b.py\n0 identical, 2 modified, 0 removed, 0 added entries\n");

    const RUN_RESULT json = Run({"--report=json", "--moves-between-files", first, second});
    const QJsonArray moves = ParseReport(json.out)[QStringLiteral("moves")].toArray();
    ASSERT_EQ(moves.size(), 1);
    const QJsonObject from = moves[0][QStringLiteral("from")].toObject();
    const QJsonObject to = moves[0][QStringLiteral("to")].toObject();
    EXPECT_EQ(from[QStringLiteral("path")].toString(), QStringLiteral("a.py"));
    EXPECT_EQ(from[QStringLiteral("line")].toInt(), 2);
    EXPECT_EQ(from[QStringLiteral("count")].toInt(), 4);
    EXPECT_EQ(to[QStringLiteral("path")].toString(), QStringLiteral("b.py"));
    EXPECT_EQ(to[QStringLiteral("line")].toInt(), 3);
    EXPECT_EQ(to[QStringLiteral("count")].toInt(), 4);
    const RUN_RESULT without = Run({"--report=json", first, second});
    // Without the option the JSON has no moves key at all, not even an empty array.
    EXPECT_FALSE(ParseReport(without.out).contains(QStringLiteral("moves")));

    // The page links each end to its file's section.
    const RUN_RESULT html = Run({"--report=html", "--moves-between-files", first, second});
    QString error;
    const auto page = ParsePage(html.out, &error);
    ASSERT_NE(page, nullptr) << error.toStdString();
    // Exactly one table of class moves; its text joins the two ends with an arrow, and each range
    // uses an en dash.
    const auto rows = page->WithClass("table", "moves");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->text.trimmed(),
              QStringLiteral("a.py, lines 2\u20135\u2192b.py, lines 3\u20136"));
    std::vector<QString> links;
    for (const HTML_ELEMENT* link : rows[0]->Named("a"))
        links.push_back(link->Attribute("href"));
    // One link per end, pointing at the sections of a.py and b.py in that order.
    EXPECT_EQ(links, (std::vector<QString>{QStringLiteral("#file-0"), QStringLiteral("#file-1")}));
}

// With --dir-text-options, a pair that differs only in its line ends is no
// difference: listed as such, marked in the JSON, and the exit status says
// the trees are alike.
TEST_F(DirReportFixture, PairsThatDifferOnlyInIgnoredWaysAreNoDifference)
{
    // Same lines in both; only the line ends differ: CR LF in the first tree, LF in the second.
    const std::string first = Build("A", {E::File("ends.txt", "one\r\ntwo\r\n")});
    const std::string second = Build("B", {E::File("ends.txt", "one\ntwo\n")});

    // By bytes alone the pair differs, so it is modified and the status is 1.
    const RUN_RESULT bytes = Run({"--report", first, second});
    EXPECT_EQ(bytes.out, "M ends.txt\n0 identical, 1 modified, 0 removed, 0 added entries\n");
    EXPECT_EQ(bytes.exitStatus, 1);

    // With the option, the pair counts as identical, is marked as such, and the status becomes 0.
    const RUN_RESULT text = Run({"--report", "--dir-text-options", first, second});
    EXPECT_EQ(text.out, "  ends.txt (no relevant differences)\n"
                        "1 identical, 0 modified, 0 removed, 0 added entries\n");
    EXPECT_EQ(text.exitStatus, 0);

    const RUN_RESULT json = Run({"--report=json", "--dir-text-options", first, second});
    const QJsonArray nodes =
        ParseReport(json.out)[QStringLiteral("first")].toObject()[QStringLiteral("nodes")].toArray();
    ASSERT_EQ(nodes.size(), 1);
    EXPECT_EQ(nodes[0][QStringLiteral("status")].toString(), QStringLiteral("Normal"));
    // The node keeps status Normal and adds a flag saying differences were found but ignored.
    EXPECT_TRUE(nodes[0][QStringLiteral("no_relevant_differences")].toBool());
}

// ---------------------------------------------------------------------------
// The HTML page's bound on rows.

// Seven files of 16 000 lines, each with one line changed in the middle,
// need 112 000 rows: more than the page holds. Every file's change is shown;
// the identical lines fill what is left, and the last file's stand around its
// change with a row that says how many were left out.
TEST_F(DirReportFixture, HtmlGivesItsRowsToTheDifferencesFirst)
{
    // 7 files of 16 000 lines give 112 000 rows, well over the page's bound of 100 000 that the
    // end of the test checks.
    constexpr int kFiles = 7;
    constexpr int kLines = 16000;
    Tree first;
    Tree second;
    for (int file = 0; file < kFiles; ++file) {
        std::string a;
        std::string b;
        for (int line = 0; line < kLines; ++line) {
            const std::string text = "line " + std::to_string(line) + "\n";
            a += line == kLines / 2 ? "old " + std::to_string(file) + "\n" : text;
            b += line == kLines / 2 ? "new " + std::to_string(file) + "\n" : text;
        }
        // Names f0.txt to f6.txt, so the sections come in file order.
        const std::string name = std::string("f").append(std::to_string(file)).append(".txt");
        first.push_back(E::File(name, a));
        second.push_back(E::File(name, b));
    }
    const RUN_RESULT result = Run({"--report=html", Build("A", first), Build("B", second)});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "");
    QString error;
    const auto root = ParsePage(result.out, &error);
    ASSERT_NE(root, nullptr) << error.toStdString();

    const auto sections = root->Named("details");
    // One detail section per file, because every file differs.
    ASSERT_EQ(sections.size(), static_cast<std::size_t>(kFiles));
    long long rows = 0;
    for (int file = 0; file < kFiles; ++file) {
        SCOPED_TRACE(file);
        const QString text = sections[static_cast<std::size_t>(file)]->text;
        // No change may be hidden: every section shows both its old and its new line.
        EXPECT_FALSE(text.contains(QStringLiteral("Not shown")));
        EXPECT_TRUE(text.contains(QStringLiteral("old %1").arg(file)));
        EXPECT_TRUE(text.contains(QStringLiteral("new %1").arg(file)));
        // Counts rows across every table of every section, including the rows that say how much
        // was left out.
        for (const HTML_ELEMENT* table : sections[static_cast<std::size_t>(file)]->Named("table"))
            rows += static_cast<long long>(table->Named("tr").size());
    }
    // The last file is the one whose identical lines were cut to fit the bound.
    const QString last = sections.back()->text;
    EXPECT_TRUE(last.contains(QStringLiteral("identical lines left out")));
    // The lines next to the change are kept.
    EXPECT_TRUE(last.contains(QStringLiteral("line %1").arg(kLines / 2 - 1)));
    EXPECT_TRUE(last.contains(QStringLiteral("line %1").arg(kLines / 2 + 1)));
    // The page's bound, and a row in each section that says what was left
    // out.
    EXPECT_LE(rows, 100000 + kFiles * 2);
    // The lower bound shows that identical lines fill the space the changes leave, rather than
    // being dropped as a whole.
    EXPECT_GT(rows, 99000);
}
