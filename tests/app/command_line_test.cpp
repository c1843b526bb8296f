/*
 * Tests CCommandLine's parsing and ApplyOverrides. A table of cases runs as one parameterised
 * test; each parse is flattened into PARSED so it compares and prints as one value. Further tests
 * check the range of numeric values, the forms -U takes and the exact text of errors for bad
 * values. Others check how options replace stored comparison settings and how --exclude-from reads
 * a pattern file within its size bound.
 */
#include "app/command_line.h"

#include "document/comparison_settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Format = CCommandLine::Format;
using Color = CCommandLine::Color;
using Layout = CCommandLine::Layout;

// What a parse gave, as one comparable value.
struct PARSED
{
    // The defaults are what a parse must give for options nobody named, so a table row states only
    // the fields that differ.
    bool reportRequested = false;
    Format format = Format::Text;
    Color color = Color::Auto;
    Layout layout = Layout::Composite;
    bool brief = false;
    // Unset options stay nullopt, which tells an option not given apart from one given as false.
    std::optional<bool> ignoreCase = std::nullopt;
    std::optional<bool> ignoreBlanks = std::nullopt;
    // The block size and the limit are optional as well, so --limit=0 is told apart from no
    // --limit.
    std::optional<int> blockSize = std::nullopt;
    std::optional<int> limit = std::nullopt;
    std::vector<std::string> paths = {};

    // The defaulted comparison compares every field in declaration order, including paths in their
    // order.
    friend bool operator==(const PARSED&, const PARSED&) = default;
    friend std::ostream& operator<<(std::ostream& out, const PARSED& p)
    {
        // Enums print as their numbers and an unset block size or limit as -1, so a failure shows
        // which field differs.
        out << "{report " << p.reportRequested << ", format " << static_cast<int>(p.format)
            << ", color " << static_cast<int>(p.color) << ", layout " << static_cast<int>(p.layout)
            << ", brief " << p.brief << ", case " << p.ignoreCase.value_or(-1) << ", blanks "
            << p.ignoreBlanks.value_or(-1) << ", block " << p.blockSize.value_or(-1) << ", limit "
            << p.limit.value_or(-1) << ", paths";
        for (const std::string& path : p.paths)
            out << " " << path;
        return out << "}";
    }
};

struct PARSE_CASE
{
    const char* name;
    std::vector<std::string> args;
    PARSED parsed;

    // gtest prints a case by its name alone in failure messages.
    friend void PrintTo(const PARSE_CASE& c, std::ostream* out) { *out << c.name; }
};

// clang-format off
const PARSE_CASE kParseCases[] = {
    {"PathsOnly", {"a", "b"},
     {.paths = {"a", "b"}}},
    {"ReportJsonBetweenPaths", {"a", "--report=json", "b"},
     {.reportRequested = true, .format = Format::Json, .paths = {"a", "b"}}},
    {"ReportHtmlSideBySide", {"--report=html", "--layout", "side-by-side", "a", "b"},
     {.reportRequested = true, .format = Format::Html, .layout = Layout::SideBySide,
      .paths = {"a", "b"}}},
    {"LayoutCompositeWithEquals", {"--layout=side-by-side", "--layout=composite", "a", "b"},
     {.layout = Layout::Composite, .paths = {"a", "b"}}},
    {"BareReportIsText", {"--report", "a", "b"},
     {.reportRequested = true, .format = Format::Text, .paths = {"a", "b"}}},
    {"ValuesInBothForms", {"--block-size", "7", "--limit=0", "a", "b"},
     {.blockSize = 7, .limit = 0, .paths = {"a", "b"}}},
    {"LastWordWins", {"--ignore-case", "--no-ignore-case", "--ignore-blanks", "a", "b"},
     {.ignoreCase = false, .ignoreBlanks = true, .paths = {"a", "b"}}},
    {"BareColorIsAlways", {"--color", "--colour=never", "--color", "a", "b"},
     {.color = Color::Always, .paths = {"a", "b"}}},
    {"Brief", {"a", "--brief", "b"},
     {.brief = true, .paths = {"a", "b"}}},
    {"DashAloneAndAfterDoubleDashArePaths", {"-", "--", "--limit", "-x"},
     {.paths = {"-", "--limit", "-x"}}},
};
// clang-format on

class CommandLine : public ::testing::TestWithParam<PARSE_CASE>
{
};

} // namespace

// Every row must parse, and all of its fields must match; rows put options before, between and
// after the paths.
TEST_P(CommandLine, ReadsOptionsAnywhere)
{
    CCommandLine line;
    ASSERT_TRUE(line.Parse(GetParam().args)) << line.Error();

    // The braces fill PARSED positionally, so their order must follow its fields one for one.
    const PARSED parsed{line.reportRequested, line.format,     line.color,        line.layout,
                        line.brief,           line.ignoreCase, line.ignoreBlanks, line.blockSize,
                        line.limit,           line.paths};
    EXPECT_EQ(parsed, GetParam().parsed);
}

// Each instance is named after its row, as Cases/CommandLine.ReadsOptionsAnywhere/LastWordWins, so
// a failure names its row.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineNumbers, RefuseWhatIsNoWholeNumberInRange)
{
    // Empty, non-numeric, trailing junk, fractional, overflowing and negative values are all
    // refused, and each message names --limit.
    for (const char* bad : {"", "x", "3x", "1.5", "99999999999", "-1"}) {
        CCommandLine line;
        EXPECT_FALSE(line.Parse({"--limit", bad, "a", "b"})) << bad;
        EXPECT_NE(line.Error().find("--limit"), std::string::npos) << line.Error();
    }
}

// The context of a unified diff is given as diff takes it.
TEST(CommandLineUnifiedContext, TakesTheFormsDiffTakes)
{
    // Each row gives the words after --report=unified and the context expected. With no -U the
    // context is 3, and the value may stand apart, be attached, or follow =.
    const std::vector<std::pair<std::vector<std::string>, int>> good = {
        {{}, 3},
        {{"-U", "5"}, 5},
        {{"-U0"}, 0},
        {{"-U=12"}, 12},
    };
    for (const auto& [args, lines] : good) {
        CCommandLine line;
        std::vector<std::string> all = {"--report=unified"};
        all.insert(all.end(), args.begin(), args.end());
        // The paths come last, so each row also checks that -U took only its own value and left
        // both paths.
        all.insert(all.end(), {"a", "b"});
        ASSERT_TRUE(line.Parse(all)) << line.Error();
        EXPECT_EQ(line.format, CCommandLine::Format::Unified);
        EXPECT_EQ(line.unifiedContext, lines);
        EXPECT_EQ(line.paths, (std::vector<std::string>{"a", "b"}));
    }
    // A -U with nothing after it asks for a value. An attached -2 is read as the value of -U and
    // refused by its range, not taken as another option.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"-U"}, "option '-U' needs a value"},
        {{"-U", "x", "a", "b"}, "invalid value 'x' for -U (a whole number of at least 0)"},
        {{"-U-2", "a", "b"}, "invalid value '-2' for -U (a whole number of at least 0)"},
    };
    for (const auto& [args, error] : bad) {
        CCommandLine line;
        // args[0] names the failing row.
        EXPECT_FALSE(line.Parse(args)) << args[0];
        EXPECT_EQ(line.Error(), error);
    }
}

TEST(CommandLineValues, RefuseUnknownFormatsAndLayouts)
{
    // Each row expects the whole error text, so changing a message means changing its row here.
    // --renames tells a value over 100 apart from one that is no whole number, and a bad pattern's
    // message carries the regex library's own words and position.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--report=pdf"}, "unknown report format 'pdf' (text, json, html or unified)"},
        {{"--layout=columns"}, "unknown --layout value 'columns' (composite or side-by-side)"},
        {{"--layout"}, "option '--layout' needs a value"},
        {{"--encoding2=klingon"},
         "unknown encoding 'klingon' for --encoding2 (such as UTF-8, UTF-16LE, ISO-8859-1, "
         "Windows-1252; iconv -l lists them all)"},
        {{"--encoding"}, "option '--encoding' needs a value"},
        {{"-I", "x("}, "bad pattern 'x(' for -I: missing closing parenthesis at character 3"},
        {{"--ignore-matching-lines=[a-"},
         "bad pattern '[a-' for --ignore-matching-lines: missing terminating ] for character "
         "class at character 4"},
        {{"-I"}, "option '-I' needs a value"},
        {{"--renames"}, "option '--renames' needs a value, as --renames=50"},
        {{"--renames=101"}, "invalid value '101' for --renames (a percentage, 0 to 100)"},
        {{"--renames=-1"}, "invalid value '-1' for --renames (a whole number of at least 0)"},
        {{"--renames=half"}, "invalid value 'half' for --renames (a whole number of at least 0)"},
    };
    // Each row is parsed alone, without paths, so the error comes from the option and not from a
    // missing path.
    for (const auto& [args, error] : cases) {
        CCommandLine line;
        EXPECT_FALSE(line.Parse(args)) << args[0];
        EXPECT_EQ(line.Error(), error);
    }
}

namespace {

struct OVERRIDE_CASE
{
    const char* name;
    std::vector<std::string> args;
    ComparisonSettings expected;
};

} // namespace

// Stored settings of 3/30 block sizes, 300/3000 limits and both flags on, so a
// row shows which fields the options replaced and which kept the store's.
TEST(CommandLineOverrides, ReplaceOnlyTheFieldsTheOptionsSet)
{
    // Brace order follows ComparisonSettings' members; members after the last one given keep their
    // defaults.
    const ComparisonSettings stored{3, 30, 300, 3000, true, true, "*.o", false, false, {}};
    // The store's settings with what one row's options change in them.
    const auto StoredWith = [&stored](const auto& change) {
        // A copy of the store with one lambda's edits, so a later row names only the fields it
        // changes.
        ComparisonSettings changed = stored;
        change(changed);
        return changed;
    };
    // --block-size and --limit each set the text and the binary value alike. Each --exclude value
    // is kept whole, semicolon and leading space included. Later rows show that the last of
    // --renames and --no-renames counts, and that --encoding sets both sides before --encoding2
    // sets the second.
    const std::vector<OVERRIDE_CASE> cases = {
        {"no option keeps the store", {}, stored},
        {"block size sets both",
         {"--block-size=5"},
         {5, 5, 300, 3000, true, true, "*.o", false, false, {}}},
        {"limit sets both", {"--limit", "0"}, {3, 30, 0, 0, true, true, "*.o", false, false, {}}},
        {"flags turned off",
         {"--no-ignore-case", "--no-ignore-blanks"},
         {3, 30, 300, 3000, false, false, "*.o", false, false, {}}},
        {"several options at once",
         {"--ignore-case", "--block-size", "2", "--limit=7"},
         {2, 2, 7, 7, true, true, "*.o", false, false, {}}},
        {"exclusions come after the stored ones, each whole",
         {"--exclude", "build/", "--exclude=!keep.o", "--exclude=a;b", "--exclude= lead"},
         {3,
          30,
          300,
          3000,
          true,
          true,
          "*.o",
          false,
          false,
          {"build/", "!keep.o", "a;b", " lead"}}},
        {"names paired ignoring case",
         {"--ignore-name-case"},
         {3, 30, 300, 3000, true, true, "*.o", false, true, {}}},
        {"kinds of blanks, short and long",
         {"-b", "--ignore-trailing-space"},
         {3, 30, 300, 3000, true, true, "*.o", false, false, {}, true, true, true}},
        {"moves kept apart",
         {"--no-join-moves", "-Z", "--no-ignore-trailing-space"},
         {3, 30, 300, 3000, true, true, "*.o", false, false, {}, false, false, false}},
        {"one encoding for both, then one for the second",
         {"--encoding", "latin1", "--encoding2=UTF-16LE"},
         StoredWith([](ComparisonSettings& s) {
             s.firstEncoding = "latin1";
             s.secondEncoding = "UTF-16LE";
         })},
        {"line filters after the stored ones, each form; blank lines",
         {"-I", "^Date:", "-Ia=b", "--ignore-matching-lines=x y", "-B"},
         StoredWith([](ComparisonSettings& s) {
             // -I takes its pattern standing apart, attached, or in the long form with =, and the
             // list keeps the order given.
             s.lineFilters = {"^Date:", "a=b", "x y"};
             s.ignoreBlankLines = true;
         })},
        {"an encoding for the first only",
         {"--encoding1=cp1252"},
         StoredWith([](ComparisonSettings& s) { s.firstEncoding = "cp1252"; })},
        {"renames at a similarity of one's own",
         {"--renames=75"},
         StoredWith([](ComparisonSettings& s) { s.renameSimilarity = 75; })},
        {"renames off, the last word counts",
         {"--renames=75", "--no-renames"},
         StoredWith([](ComparisonSettings& s) { s.renameSimilarity = 0; })},
        {"moves between files",
         {"--moves-between-files"},
         StoredWith([](ComparisonSettings& s) { s.movesBetweenFiles = true; })},
        {"text options for the trees' files",
         {"--dir-text-options"},
         StoredWith([](ComparisonSettings& s) { s.dirTextOptions = true; })},
    };
    for (const OVERRIDE_CASE& c : cases) {
        // Names the row in any failure below.
        SCOPED_TRACE(c.name);
        CCommandLine options;
        std::vector<std::string> args = c.args;
        // Two paths are appended, so every row parses as a comparison.
        args.insert(args.end(), {"old", "new"});
        ASSERT_TRUE(options.Parse(args)) << options.Error();
        ComparisonSettings settings = stored;
        // Overrides are applied to a fresh copy of the store for each row, so no row sees
        // another's changes.
        options.ApplyOverrides(settings);
        EXPECT_TRUE(settings == c.expected);
    }
}

TEST(CommandLineOverrides, TurnOnWhatTheStoreHasOff)
{
    CCommandLine options;
    ASSERT_TRUE(options.Parse({"--ignore-case", "--ignore-blanks", "old", "new"}));
    // A default store: the two flags come out on, and the block size and binary limit, which no
    // option named, keep their defaults of 2 and kNoLimit.
    ComparisonSettings settings;
    options.ApplyOverrides(settings);
    EXPECT_TRUE(settings.ignoreCase);
    EXPECT_TRUE(settings.ignoreBlanks);
    EXPECT_EQ(settings.txtBlockSize, 2);
    EXPECT_EQ(settings.binLimit, ComparisonSettings::kNoLimit);
}

TEST(CommandLineExcludeFrom, ReadsOnePatternALine)
{
    // The pattern files live in a temporary folder that is removed when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath(QStringLiteral("patterns")).toStdString();
    {
        std::ofstream file(path, std::ios::binary);
        // A comment, a CRLF line, an empty line and a last line without newline. The expected list
        // shows the comment and the empty line dropped and the carriage return stripped, with the
        // earlier --exclude value first.
        file << "# build output\n*.o\r\n\n__pycache__/\n!keep.o";
    }
    CCommandLine options;
    ASSERT_TRUE(options.Parse({"--exclude=*.tmp", "--exclude-from", path, "old", "new"}))
        << options.Error();
    EXPECT_EQ(options.exclude,
              (std::vector<std::string>{"*.tmp", "*.o", "__pycache__/", "!keep.o"}));

    CCommandLine whole;
    // A pattern given on the command line is not split at a semicolon and keeps its leading space.
    ASSERT_TRUE(whole.Parse({"--exclude=a;b", "--exclude", " lead", "old", "new"}));
    EXPECT_EQ(whole.exclude, (std::vector<std::string>{"a;b", " lead"}));

    CCommandLine missing;
    const std::string gone = folder.filePath(QStringLiteral("gone")).toStdString();
    // The file named here does not exist; the parse must fail with a message that names its path.
    std::string option = "--exclude-from=";
    option += gone;
    EXPECT_FALSE(missing.Parse({option, "old", "new"}));
    EXPECT_NE(missing.Error().find(gone), std::string::npos) << missing.Error();
}

// A file larger than the bound, or a device without end, is refused with one
// message that names it; a file just under the bound is read.
TEST(CommandLineExcludeFrom, RefusesMoreThanItsBound)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string large = folder.filePath(QStringLiteral("large")).toStdString();
    const std::string fits = folder.filePath(QStringLiteral("fits")).toStdString();
    {
        // Each line is 1024 bytes with its newline. With the 4 MiB bound the message names, large
        // gets 4096 lines, exactly the bound, and then one line more. fits gets a line only while
        // two more would still fit, so it stops at 4095 lines, 1024 bytes under the bound.
        const std::string line(1023, 'x');
        std::ofstream a(large, std::ios::binary);
        std::ofstream b(fits, std::ios::binary);
        for (std::size_t written = 0; written < CCommandLine::kMostExcludeFileBytes;
             written += line.size() + 1) {
            a << line << '\n';
            if (written + 2 * (line.size() + 1) <= CCommandLine::kMostExcludeFileBytes)
                b << line << '\n';
        }
        a << "one more\n";
    }
    // /dev/zero never ends, so only the bound stops its reading; it must give the same message as
    // the file that is too large.
    for (const std::string& path : {large, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        CCommandLine options;
        EXPECT_FALSE(options.Parse({"--exclude-from=" + path, "old", "new"}));
        EXPECT_EQ(options.Error(),
                  "the patterns of --exclude-from '" + path + "' are larger than 4 MiB");
    }
    CCommandLine options;
    ASSERT_TRUE(options.Parse({"--exclude-from", fits, "old", "new"})) << options.Error();
    // Each 1023-byte line is one pattern, so fits gives 4096 minus 1, that is 4095 patterns.
    EXPECT_EQ(options.exclude.size(), CCommandLine::kMostExcludeFileBytes / 1024 - 1);
}
