/*
 * Checks the unified report in two ways: by feeding it to GNU patch, and against exact expected
 * text. A fixture helper patches a copy of the old file and returns the result, so most cases pass
 * only when patch rebuilds the new file exactly. Other tests pin the hunk format and the notes on
 * the hunks of a moved block. They also check that identical files print nothing and that binary
 * files print one line. For two trees, each changed file gets its own diff and a file in only one
 * tree gets an "Only in" line; patch applies that output inside the first tree with -p1.
 */
#include "report_fixture.h"

#include <QFile>

#include <map>

namespace {

// Applies a unified diff with GNU patch to a copy of the file named first
// and gives what patch made of it.
class UnifiedReport : public CReportFixture
{
protected:
    // The original is copied to "work" so that it stays unchanged. patch -s runs quietly, and -o
    // writes the result to "patched" instead of editing "work". If patch fails, patch's own output
    // and errors are attached to the failure, and "patched" is still read.
    std::string Patched(const std::string& diff, const std::string& original)
    {
        Write("work", Read(original));
        Write("diff", diff);
        QProcess patch;
        patch.setWorkingDirectory(folder_.path());
        patch.start(QStringLiteral("patch"),
                    {QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("patched"),
                     QStringLiteral("work"), QStringLiteral("diff")});
        // The timeout is in milliseconds, so patch gets 60 seconds.
        EXPECT_TRUE(patch.waitForFinished(60000));
        EXPECT_EQ(patch.exitCode(), 0) << patch.readAllStandardOutput().toStdString()
                                       << patch.readAllStandardError().toStdString();
        return Read("patched");
    }

    // Reads a file under the fixture's folder. If the file cannot be opened, the expectation fails
    // with the file's name and the result is empty.
    std::string Read(const std::string& name) const
    {
        QFile file(QString::fromStdString(PathOf(name)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll().toStdString();
    }
};

// Lines "1" to "n", each with its line break, with the lines named in
// changed (1-based) replaced by their text.
std::string Numbers(int n, const std::map<int, std::string>& changed = {})
{
    // For example, Numbers(3, {{2, "x"}}) gives "1\nx\n3\n".
    std::string text;
    for (int i = 1; i <= n; ++i) {
        const auto found = changed.find(i);
        text += (found == changed.end() ? std::to_string(i) : found->second) + "\n";
    }
    return text;
}

// The options are added after "--report=unified" and before the two file names.
struct PATCH_CASE
{
    const char* name;
    std::string oldBytes;
    std::string newBytes;
    std::vector<std::string> options;
};

// Whatever the files, patch turns the first into the second exactly.
TEST_F(UnifiedReport, PatchMakesTheSecondFileFromTheFirst)
{
    const std::vector<PATCH_CASE> cases = {
        {"changed line", "a\nb\nc\nd\ne\n", "a\nb\nx\nd\ne\n", {}},
        {"added at the start", "b\nc\n", "a\nb\nc\n", {}},
        {"removed at the end", "a\nb\nc\n", "a\nb\n", {}},
        {"no line break at the end", "a\nb\nc", "a\nb\nc\n", {}},
        {"line break taken away", "a\nb\n", "a\nx", {}},
        {"line ends CR LF against LF", "a\r\nb\r\nc\r\n", "a\nb\nc\n", {}},
        {"equal only ignoring case", "One\nTwo\n", "one\nTwo\n", {"--ignore-case"}},
        {"block moved", Numbers(30), Numbers(30).substr(Numbers(10).size()) + Numbers(10), {}},
        {"two changes far apart", Numbers(40), Numbers(40, {{3, "X"}, {36, "Y"}}), {"-U", "1"}},
        {"no context", "a\nb\nc\n", "a\nB\nc\n", {"-U0"}},
        {"from empty", "", "a\nb\n", {}},
        {"to empty", "a\nb\n", "", {}},
    };
    // The same file names are written again for each case. SCOPED_TRACE adds the case's name to
    // any failure inside the loop.
    for (const PATCH_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        Write("old", c.oldBytes);
        Write("new", c.newBytes);
        std::vector<std::string> args = {"--report=unified"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"old", "new"});
        const RUN_RESULT result = Run(args);
        EXPECT_EQ(result.err, "");
        // rfind with position 0 only tests whether the output starts with the names and a hunk
        // header.
        EXPECT_EQ(result.out.rfind("--- old\n+++ new\n@@ ", 0), 0u) << result.out;
        // The comparison is exact, so a missing final line break or CR LF line ends must be
        // rebuilt too.
        EXPECT_EQ(Patched(result.out, "old"), c.newBytes) << result.out;
    }
}

TEST_F(UnifiedReport, HunksAreWrittenAsDiffWritesThem)
{
    Write("old", Numbers(12));
    Write("new", Numbers(12, {{6, "six"}}));

    const RUN_RESULT result = Run({"--report=unified", "-U", "2", "old", "new"});

    EXPECT_EQ(result.out, "--- old\n+++ new\n@@ -4,5 +4,5 @@\n 4\n 5\n-6\n+six\n 7\n 8\n");
    EXPECT_EQ(result.exitStatus, 1);
}

// The two halves of a moved block say where the other one is.
TEST_F(UnifiedReport, MovedBlocksNameTheirOtherPlace)
{
    Write("old", Numbers(20));
    Write("new", Numbers(20).substr(Numbers(5).size()) + Numbers(5));

    const RUN_RESULT result = Run({"--report=unified", "-U0", "old", "new"});

    EXPECT_EQ(result.out, "--- old\n+++ new\n"
                          "@@ -1,5 +0,0 @@ moved to line 16\n-1\n-2\n-3\n-4\n-5\n"
                          "@@ -20,0 +16,5 @@ moved from line 1\n+1\n+2\n+3\n+4\n+5\n");
}

struct QUIET_CASE
{
    const char* name;
    std::string oldBytes;
    std::string newBytes;
    std::string out;
    int exitStatus;
};

// Identical files give nothing, as diff gives nothing; binary files one line.
TEST_F(UnifiedReport, IdenticalFilesGiveNothingAndBinaryFilesOneLine)
{
    // The NUL byte in the last two cases is what these expectations tie to the "Binary files ...
    // differ" line. Identical binary files still print nothing and exit with 0.
    const std::vector<QUIET_CASE> cases = {
        {"identical", "a\nb\n", "a\nb\n", "", 0},
        {"binary", std::string("a\0b", 3), std::string("a\0c", 3),
         "Binary files old and new differ\n", 1},
        {"identical binary", std::string("a\0b", 3), std::string("a\0b", 3), "", 0},
    };
    for (const QUIET_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        Write("old", c.oldBytes);
        Write("new", c.newBytes);
        const RUN_RESULT result = Run({"--report=unified", "old", "new"});
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
    }
}

// Two trees: a diff for each file that differs, which patch applies inside
// the first tree, and a line for what only one tree holds.
TEST_F(UnifiedReport, TreesGiveADiffPerChangedFile)
{
    // b/extra exists only in b, so it is reported as a folder and new.txt inside it is never
    // named. same.txt is the same in both trees and must not appear at all.
    MakeFolder("a/sub");
    MakeFolder("b/sub");
    MakeFolder("b/extra");
    Write("a/same.txt", "same\n");
    Write("b/same.txt", "same\n");
    Write("a/sub/changed.txt", "one\ntwo\nthree\n");
    Write("b/sub/changed.txt", "one\n2\nthree\n");
    Write("a/gone.txt", "gone\n");
    Write("b/extra/new.txt", "new\n");

    const RUN_RESULT result = Run({"--report=unified", "a", "b"});

    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.out.find("--- a/sub/changed.txt\n+++ b/sub/changed.txt\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Only in a: gone.txt\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Only in b: extra\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("new.txt"), std::string::npos) << "inside a folder of one tree";
    EXPECT_EQ(result.out.find("same.txt"), std::string::npos);

    // patch runs inside a. -p1 strips the first path component, "a/" or "b/", and -i reads the
    // diff by its full path.
    Write("diff", result.out);
    QProcess patch;
    patch.setWorkingDirectory(QString::fromStdString(PathOf("a")));
    patch.start(QStringLiteral("patch"),
                {QStringLiteral("-s"), QStringLiteral("-p1"), QStringLiteral("-i"),
                 QString::fromStdString(PathOf("diff"))});
    // ASSERT stops the test here, so a patch that did not finish is never checked.
    ASSERT_TRUE(patch.waitForFinished(60000));
    EXPECT_EQ(patch.exitCode(), 0) << patch.readAllStandardError().toStdString();
    EXPECT_EQ(Read("a/sub/changed.txt"), "one\n2\nthree\n");
}

} // namespace
