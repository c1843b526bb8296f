/*
 * Checks the exit statuses of the program run through the fixture's Run. Each bad invocation in
 * the table must print exactly one error line on standard error, nothing on standard output, and
 * exit with status 2. The --version and --help runs, and a "--" before a path that starts with
 * dashes, must exit with 0. A report that cannot be written must also give status 2, for both text
 * and json reports of files and of folders.
 */
#include "report_fixture.h"

namespace {

// A folder set up with the files "old" and "new" and the folders "dir1" and
// "dir2"; the cases name what they pass.
struct TROUBLE_CASE
{
    const char* name;
    std::vector<std::string> args;
    std::string err;

    // Lets GoogleTest print a case by its name, not by its raw bytes, in failure messages.
    friend void PrintTo(const TROUBLE_CASE& c, std::ostream* out) { *out << c.name; }
};

// When a file is compared with a folder, the file's name is looked up in that folder: "old"
// against "dir1" reads dir1/old. A lone "--report" with no paths gives the two-files message, not
// a missing-value message.
const TROUBLE_CASE kTroubleCases[] = {
    {"MissingFirst",
     {"missing", "new"},
     "varnel: Failed to read missing! (No such file or directory)\n"},
    {"MissingSecond",
     {"old", "missing"},
     "varnel: Failed to read missing! (No such file or directory)\n"},
    {"FileAndDirectoryWithoutIt",
     {"old", "dir1"},
     "varnel: Failed to read dir1/old! (No such file or directory)\n"},
    {"DirectoryWithoutItAndFile",
     {"dir1", "new"},
     "varnel: Failed to read dir1/new! (No such file or directory)\n"},

    {"UnknownOption",
     {"--frobnicate", "old", "new"},
     "varnel: unknown option '--frobnicate' (see varnel --help)\n"},
    {"BlockSizeNotANumber",
     {"--block-size", "two", "old", "new"},
     "varnel: invalid value 'two' for --block-size (a whole number of at least 1)\n"},
    {"BlockSizeZero",
     {"--block-size=0", "old", "new"},
     "varnel: invalid value '0' for --block-size (a whole number of at least 1)\n"},
    {"LimitNegative",
     {"--limit=-1", "old", "new"},
     "varnel: invalid value '-1' for --limit (a whole number of at least 0)\n"},
    {"LimitWithoutValue", {"old", "new", "--limit"}, "varnel: option '--limit' needs a value\n"},
    {"UnknownFormat",
     {"--report=xml", "old", "new"},
     "varnel: unknown report format 'xml' (text, json, html or unified)\n"},
    {"UnknownColor",
     {"--color=sometimes", "old", "new"},
     "varnel: unknown --color value 'sometimes' (auto, always or never)\n"},
    {"FlagWithValue",
     {"--ignore-case=yes", "old", "new"},
     "varnel: option '--ignore-case' takes no value\n"},
    {"NoPaths", {"--report"}, "varnel: two files are needed, OLD and NEW (see varnel --help)\n"},
    {"OnePath", {"old"}, "varnel: two files are needed, OLD and NEW (see varnel --help)\n"},
    {"ThreePaths",
     {"old", "new", "old"},
     "varnel: too many arguments: only two files, OLD and NEW, are compared\n"},
};

class Trouble : public CReportFixture, public ::testing::WithParamInterface<TROUBLE_CASE>
{
protected:
    // Runs before each case, so every case sees two files that differ in their second line and two
    // empty folders.
    void SetUp() override
    {
        Write("old", "a\nb\n");
        Write("new", "a\nc\n");
        MakeFolder("dir1");
        MakeFolder("dir2");
    }
};

} // namespace

TEST_P(Trouble, IsOneLineOnStandardErrorAndStatusTwo)
{
    const RUN_RESULT result = Run(GetParam().args);

    EXPECT_EQ(result.err, GetParam().err);
    // An error must leave no partial report behind on standard output.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.exitStatus, 2);
}

// The generator makes each case's test name its name field, as in
// Cases/Trouble.IsOneLineOnStandardErrorAndStatusTwo/MissingFirst.
INSTANTIATE_TEST_SUITE_P(Cases, Trouble, ::testing::ValuesIn(kTroubleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CReportFixture, VersionIsPrinted)
{
    const RUN_RESULT result = Run({"--version"});

    // The macro is joined to "\n" at compile time, so it must expand to a string literal.
    EXPECT_EQ(result.out, VARNEL_VERSION_TEXT "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
}

TEST_F(CReportFixture, HelpShowsTheUsageAndTheExitStatuses)
{
    const RUN_RESULT result = Run({"--help"});

    // rfind from position 0 returns 0 only when the output starts with the prefix.
    EXPECT_EQ(result.out.rfind("Usage: varnel ", 0), 0U) << result.out;
    EXPECT_NE(result.out.find("Exit status: 0"), std::string::npos);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
}

TEST_F(CReportFixture, DoubleDashEndsTheOptions)
{
    // Without "--", "--odd" would be read as an option. Status 0 shows that it was compared as a
    // file equal to "new".
    Write("--odd", "same");
    Write("new", "same");

    const RUN_RESULT result = Run({"--", "--odd", "new"});

    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
}

// A report that cannot be written (a full disk) is trouble, never success:
// a script reading the status must not take a lost report for "no
// differences".
TEST_F(CReportFixture, AReportThatCannotBeWrittenIsTrouble)
{
    Write("old", "a\nb\n");
    Write("new", "a\nc\n");
    MakeFolder("dir1");
    MakeFolder("dir2");
    Write("dir1/only.txt", "x");
    // Every write to /dev/full fails with ENOSPC, which gives the "No space left on device" text.
    standardOutputFile_ = QStringLiteral("/dev/full");
    // "old" against "old" would otherwise end with 0, so a lost report must not pass as no
    // differences. dir1 holds only.txt, so the two folders differ.
    const std::vector<std::vector<std::string>> cases = {
        {"old", "new"},
        {"--report=json", "old", "old"},
        {"dir1", "dir2"},
        {"--report=json", "dir1", "dir2"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args.back());
        const RUN_RESULT result = Run(args);
        EXPECT_EQ(result.err, "varnel: cannot write the report: No space left on device\n");
        EXPECT_EQ(result.exitStatus, 2);
    }
}
