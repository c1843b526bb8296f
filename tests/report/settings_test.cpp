#include "report_fixture.h"

#include <sys/stat.h>

namespace {

// Two files that differ only in letter case: whether they count as equal
// shows which Ignore Case setting the run used.
struct SETTING_CASE
{
    const char* name;
    // The stored settings file; empty when there is none.
    std::string stored;
    std::vector<std::string> options;
    int exitStatus;

    friend void PrintTo(const SETTING_CASE& c, std::ostream* out) { *out << c.name; }
};

// clang-format off
const SETTING_CASE kSettingCases[] = {
    {"NoStoreUsesTheDefaults", "", {}, 1},
    {"StoredIgnoreCaseApplies", "[Settings]\nIgnoreCase=1\n", {}, 0},
    {"StoredOffApplies", "[Settings]\nIgnoreCase=0\n", {}, 1},
    {"OptionOverridesStoredOff", "[Settings]\nIgnoreCase=0\nTxtBlockSize=2\n",
     {"--ignore-case"}, 0},
    {"OptionOverridesStoredOn", "[Settings]\nIgnoreCase=1\n", {"--no-ignore-case"}, 1},
    {"OptionsWithoutStore", "",
     {"--ignore-case", "--ignore-blanks", "--block-size", "3", "--limit=50"}, 0},
    {"StoredBlockSizeApplies", "[Settings]\nIgnoreCase=1\nTxtBlockSize=4\n", {}, 1},
    {"BlockSizeOverridesStore", "[Settings]\nIgnoreCase=1\nTxtBlockSize=4\n",
     {"--block-size=3"}, 0},
};
// clang-format on

class StoredSettings : public CReportFixture, public ::testing::WithParamInterface<SETTING_CASE>
{
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_P(StoredSettings, ApplyAndAreNeverWrittenBack)
{
    const SETTING_CASE& c = GetParam();
    if (!c.stored.empty())
        WriteSettings(c.stored);
    Write("old", "Alpha\nBeta\nGamma");
    Write("new", "alpha\nbeta\ngamma");
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"old", "new"});

    const RUN_RESULT result = Run(args);

    EXPECT_EQ(result.exitStatus, c.exitStatus) << result.out << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(QFile::exists(SettingsFile()), !c.stored.empty());
    EXPECT_EQ(ReadAll(SettingsFile()).toStdString(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredSettings, ::testing::ValuesIn(kSettingCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct UNREADABLE_SETTINGS_CASE
{
    const char* name;
    // The file of the store that is made something other than a file.
    const char* file;
    bool fifo; // a FIFO, else a folder

    friend void PrintTo(const UNREADABLE_SETTINGS_CASE& c, std::ostream* out) { *out << c.name; }
};

const UNREADABLE_SETTINGS_CASE kUnreadableSettingsCases[] = {
    {"FifoAsTheSettingsFile", "config/Orvane/Varnel.conf", true},
    {"FolderAsTheSettingsFile", "config/Orvane/Varnel.conf", false},
    {"FifoAsTheCompanyFile", "config/Orvane.conf", true},
};

class UnreadableSettings : public CReportFixture,
                           public ::testing::WithParamInterface<UNREADABLE_SETTINGS_CASE>
{
};

} // namespace

// Opening a FIFO waits for a writer that never comes: such a store is not
// read at all, the run goes on with the defaults (which tell the case of
// these lines apart), and one line says why.
TEST_P(UnreadableSettings, AreIgnoredWithOneLine)
{
    const UNREADABLE_SETTINGS_CASE& c = GetParam();
    MakeFolder("config/Orvane");
    const std::string path = PathOf(c.file);
    if (c.fifo)
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    else
        MakeFolder(c.file);
    Write("old", "Alpha");
    Write("new", "alpha");

    const RUN_RESULT result = Run({"old", "new"});

    EXPECT_EQ(result.err,
              "varnel: ignoring the settings file " + path + ": it is not a regular file\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(WithoutNames(result.out),
              "- Alpha\n+ alpha\n0 identical, 1 removed, 1 added, 0 moved lines\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSettings, ::testing::ValuesIn(kUnreadableSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Numbered lines from..to-1, each ended by a line break.
std::string NumberedLines(int from, int to)
{
    std::string text;
    for (int i = from; i < to; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

// Lines 1000 to 2199 moved to follow line 3699, and three lines changed
// elsewhere: the block, and the lines it was moved across, lie more than a
// thousand lines from where they were.
const std::string kOldLines = NumberedLines(0, 5000);
const std::string kNewLines =
    NumberedLines(0, 500) + "changed 500\n" + NumberedLines(501, 1000) + NumberedLines(2200, 3000) +
    "changed 3000\n" + NumberedLines(3001, 3700) + NumberedLines(1000, 2200) +
    NumberedLines(3700, 4500) + "changed 4500\n" + NumberedLines(4501, 5000);

struct FAR_MOVE_CASE
{
    const char* name;
    std::string stored;
    std::vector<std::string> options;
    std::string summary;

    friend void PrintTo(const FAR_MOVE_CASE& c, std::ostream* out) { *out << c.name; }
};

// Found, only the changed lines differ; missed, so do lines 1000 to 3699 of
// both files. The empty line after the last line break counts too.
const std::string kMoveFound = "3798 identical, 3 removed, 3 added, 1200 moved lines\n";
const std::string kMoveMissed = "2299 identical, 2702 removed, 2702 added, 0 moved lines\n";

// clang-format off
const FAR_MOVE_CASE kFarMoveCases[] = {
    {"DefaultsFindTheMove", "", {}, kMoveFound},
    {"StoredFormerDefaultStays", "[Settings]\nTxtLimit=1000\n", {}, kMoveMissed},
    {"LimitOptionApplies", "", {"--limit", "1000"}, kMoveMissed},
    {"LargestLimitOptionIsNoLimit", "[Settings]\nTxtLimit=1000\n", {"--limit", "2147483647"},
     kMoveFound},
};
// clang-format on

class FarMove : public CReportFixture, public ::testing::WithParamInterface<FAR_MOVE_CASE>
{
};

} // namespace

// Without a limit set, a block is found however far it moved; a limit that
// is set, stored or given, still keeps the search near the stretches' starts.
TEST_P(FarMove, IsFoundUnlessALimitIsSet)
{
    const FAR_MOVE_CASE& c = GetParam();
    if (!c.stored.empty())
        WriteSettings(c.stored);
    Write("old", kOldLines);
    Write("new", kNewLines);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--brief", "old", "new"});

    const RUN_RESULT result = Run(args);

    EXPECT_EQ(result.exitStatus, 1) << result.err;
    EXPECT_EQ(result.err, "");
    const std::size_t lastLine = result.out.rfind('\n', result.out.size() - 2);
    ASSERT_NE(lastLine, std::string::npos) << result.out;
    EXPECT_EQ(result.out.substr(lastLine + 1), c.summary);
}

INSTANTIATE_TEST_SUITE_P(Cases, FarMove, ::testing::ValuesIn(kFarMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });
