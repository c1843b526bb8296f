/*
 * Runs comparisons of two files, or shows one file, through a document and checks what each run
 * leaves behind: its return value, the messages a window would show, the blocks of the combined
 * list and how many outcomes were announced. The FileComparison fixture connects to ResultChanged
 * when it is built, so every outcome of doc_ adds one to resultsChanged_ and appends either the
 * error's message or the messages after the comparison. Tables of cases drive the parameterized
 * suites, and their expected messages name the files as "<old>" and "<new>", which Substitute
 * turns into real paths. Other tests cover reload, recompare, a stop and the width of the widest
 * line.
 */
#include "document/comparison_messages.h"
#include "document/diff_doc.h"
#include "document/waiting_run.h"
#include "document_fixture.h"
#include "wide_text.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace {

// How one input of a case is made: some bytes, no file at all, or a FIFO.
struct INPUT
{
    // Make reads this: Bytes writes the file, Fifo creates a FIFO, and Missing only names a path
    // in the fixture's folder.
    enum Kind
    {
        Bytes,
        Missing,
        Fifo
    } kind;
    std::string bytes;
};

// Builds a Bytes input and moves the content into it, so a case table can write Bytes("...")
// inline.
INPUT Bytes(std::string bytes)
{
    return {INPUT::Bytes, std::move(bytes)};
}
const INPUT kMissing{INPUT::Missing, {}};
const INPUT kFifo{INPUT::Fifo, {}};

// These texts are compared for exact equality with CComparisonMessages output, so any change to
// the wording there must be made here too.
const char* const kIdentical = "The files are identical!";
const char* const kNoRelevant =
    "The files are not identical,\nbut contains no relevant differences!";

// A field a case leaves out takes its default, so a plain case expects a loaded text pair with no
// blocks and no messages.
struct RUN_CASE
{
    const char* name;
    INPUT oldFile;
    INPUT newFile;
    bool ignoreCase = false;
    // The expected return of RunFileComparison; the buffer types and list totals are checked only
    // when this is true.
    bool loaded = true;
    CDiffBuf::Type type = CDiffBuf::Text;
    // Expected DescribeBlocks of allList; the failing cases keep "" because their list is expected
    // to be empty.
    const char* blocks = "";
    // "<old>" and "<new>" stand for the paths of the two files.
    std::vector<std::string> messages = {};
    // The encoding the first file is read in; empty to find it.
    const char* firstEncoding = "";

    // Lets gtest report a failing case by its name instead of by its bytes.
    friend void PrintTo(const RUN_CASE& c, std::ostream* out) { *out << c.name; }
};

// clang-format off
const RUN_CASE kRunCases[] = {
    {.name = "Identical", .oldFile = Bytes("a\nb\nc\n"), .newFile = Bytes("a\nb\nc\n"),
     .blocks = "=4", .messages = {kIdentical}},
    {.name = "CaseOnlyWithIgnoreCase", .oldFile = Bytes("Alpha\nBeta\n"),
     .newFile = Bytes("alpha\nBETA\n"), .ignoreCase = true,
     .blocks = "=3", .messages = {kNoRelevant}},
    {.name = "CaseOnlyWithoutIgnoreCase", .oldFile = Bytes("Alpha\nBeta\n"),
     .newFile = Bytes("alpha\nBETA\n"),
     .blocks = "-3 +3"},
    {.name = "CrLfAgainstLf", .oldFile = Bytes("a\r\nb\r\n"), .newFile = Bytes("a\nb\n"),
     .blocks = "=3", .messages = {"The files differ only in their line ends (CR LF / LF)"}},
    {.name = "MixedAgainstCrLf", .oldFile = Bytes("a\nb\r\n"), .newFile = Bytes("a\r\nb\r\n"),
     .blocks = "=3", .messages = {"The files differ only in their line ends (LF and CR LF / CR LF)"}},
    // A stray CR makes no other kind of line end to name.
    {.name = "StrayCrBeforeTheEnd", .oldFile = Bytes("a\nb"), .newFile = Bytes("a\nb\r"),
     .blocks = "=2", .messages = {kNoRelevant}},
    // Line ends differ too, but the lines only under the option.
    {.name = "CaseAndLineEndsWithIgnoreCase", .oldFile = Bytes("Alpha\r\nBeta\r\n"),
     .newFile = Bytes("alpha\nBETA\n"), .ignoreCase = true,
     .blocks = "=3", .messages = {kNoRelevant}},
    // Text in UTF-16 is compared as text, its moves found.
    {.name = "Utf16AsText", .oldFile = Bytes(Utf16Le("a\nb\nc\nd\nx\n")),
     .newFile = Bytes(Utf16Le("x\nc\nd\na\nb\n")),
     .blocks = "<2 +1 =2 -2 >2 +1"},
    {.name = "EncodingOnly", .oldFile = Bytes("a\nb\n"), .newFile = Bytes(Utf16Le("a\nb\n")),
     .blocks = "=3",
     .messages = {"The files differ only in their encoding (UTF-8 / UTF-16LE with BOM)"}},
    {.name = "EncodingAndLineEnds", .oldFile = Bytes("caf\xe9\r\n"),
     .newFile = Bytes("caf\xc3\xa9\n"), .blocks = "=2", .messages = {
        "The files differ only in their encoding (ISO-8859-1 / UTF-8) and their line ends "
        "(CR LF / LF)"}, .firstEncoding = "latin1"},
    {.name = "MarkOnly", .oldFile = Bytes("\xEF\xBB\xBFone\n"), .newFile = Bytes("one\n"),
     .blocks = "=2",
     .messages = {"The files differ only in their byte-order mark (UTF-8 with BOM / UTF-8)"}},
    {.name = "Utf16LineEnds", .oldFile = Bytes(Utf16Le("a\r\nb\r\n")),
     .newFile = Bytes(Utf16Le("a\nb\n")), .blocks = "=3",
     .messages = {"The files differ only in their line ends (CR LF / LF)"}},
    // A text file read in an encoding that makes a control byte of it is
    // binary, and so is the pair.
    {.name = "ChosenEncodingMakesBinary", .oldFile = Bytes(Utf16Le("ab\n")),
     .newFile = Bytes(Utf16Le("ab\n")), .type = CDiffBuf::Binary, .blocks = "-8 +8",
     .messages = {kIdentical}, .firstEncoding = "UTF-8"},
    {.name = "NulByteMakesBothBinary", .oldFile = Bytes("0123456789AB"),
     .newFile = Bytes(std::string("0123456789\0B", 12)),
     .type = CDiffBuf::Binary, .blocks = "=10 -2 +2"},
    {.name = "IdenticalShorterThanBlockSize", .oldFile = Bytes("one"), .newFile = Bytes("one"),
     .blocks = "-1 +1", .messages = {kIdentical}},
    {.name = "EmptyAgainstText", .oldFile = Bytes(""), .newFile = Bytes("a\nb"),
     .blocks = "-0 +2", .messages = {"<old> is empty!"}},
    {.name = "MissingFirstNamesOnlyIt", .oldFile = kMissing, .newFile = kMissing,
     .loaded = false, .messages = {"Failed to read <old>!\n"}},
    {.name = "MissingSecond", .oldFile = Bytes("a\nb"), .newFile = kMissing,
     .loaded = false, .messages = {"Failed to read <new>!\n"}},
    {.name = "FifoIsNeverOpened", .oldFile = Bytes("a\nb"), .newFile = kFifo,
     .loaded = false, .messages = {"Failed to read <new>!\n"}},
};
// clang-format on

std::string Substitute(std::string text, const std::string& oldPath, const std::string& newPath)
{
    // Replaces only the first match of each token. "Failed to read <old>!\n" becomes "Failed to
    // read " plus oldPath plus "!\n", and since each message here holds at most one token, that is
    // enough.
    for (const auto& [token, path] :
         {std::pair{std::string("<old>"), oldPath}, std::pair{std::string("<new>"), newPath}}) {
        if (const auto at = text.find(token); at != std::string::npos)
            text.replace(at, token.size(), path);
    }
    return text;
}

// Converts to std::string so EXPECT_EQ can compare the result with the case's vector and print
// both sides.
std::vector<std::string> ToStd(const QStringList& list)
{
    std::vector<std::string> result;
    for (const QString& text : list)
        result.push_back(text.toStdString());
    return result;
}

class FileComparison : public CDocumentFixture
{
protected:
    // Notes the messages the window would show after each outcome.
    FileComparison()
    {
        // The connection is made before any run, so the first outcome is recorded too. An error
        // takes precedence over a comparison, and an outcome with neither still adds to the count.
        QObject::connect(&doc_, &CDiffDoc::ResultChanged, [this] {
            ++resultsChanged_;
            if (doc_.LastError())
                messages_.append(CComparisonMessages::For(*doc_.LastError()));
            else if (doc_.Comparison())
                messages_.append(CComparisonMessages::After(*doc_.Comparison()));
        });
    }

    // Missing breaks out of the switch and falls through to PathOf, giving a path where no file
    // was ever made.
    std::string Make(const std::string& name, const INPUT& input) const
    {
        switch (input.kind) {
        case INPUT::Bytes:
            return Write(name, input.bytes);
        case INPUT::Fifo:
            return MakeFifo(name);
        case INPUT::Missing:
            break;
        }
        return PathOf(name);
    }

    std::vector<std::string> Messages() const { return ToStd(messages_); }

    CDiffDoc doc_;
    // Counts outcomes. Tests that set up first reset it to 0, so only the step under test is
    // counted.
    int resultsChanged_ = 0;
    QStringList messages_;
};

class FileComparisonRun : public FileComparison, public ::testing::WithParamInterface<RUN_CASE>
{
};

} // namespace

TEST_P(FileComparisonRun, ReportsAndBuildsTheResult)
{
    const RUN_CASE& c = GetParam();
    const std::string oldPath = Make("old", c.oldFile);
    const std::string newPath = Make("new", c.newFile);
    doc_.settings.ignoreCase = c.ignoreCase;
    // Settings are set before the run because the comparison reads them when it runs.
    doc_.settings.firstEncoding = c.firstEncoding;

    EXPECT_EQ(doc_.RunFileComparison(oldPath, newPath), c.loaded);

    std::vector<std::string> expected;
    for (const std::string& message : c.messages)
        expected.push_back(Substitute(message, oldPath, newPath));
    EXPECT_EQ(Messages(), expected);
    EXPECT_EQ(DescribeBlocks(doc_.allList()), c.blocks);
    // A run announces exactly one outcome, whether it failed or not.
    EXPECT_EQ(resultsChanged_, 1);
    if (c.loaded) {
        EXPECT_EQ(doc_.firstBuf()->type(), c.type);
        EXPECT_EQ(doc_.secondBuf()->type(), c.type);
        // Each list must cover every element of its buffer, lines or bytes, whatever was matched.
        EXPECT_EQ(doc_.firstList().total(), doc_.firstBuf()->GetCount());
        EXPECT_EQ(doc_.secondList().total(), doc_.secondBuf()->GetCount());
    } else {
        // After a failed read no second buffer is kept and the lists are empty. In
        // MissingFirstNamesOnlyIt both files are missing, yet only the old one is reported.
        EXPECT_EQ(doc_.secondBuf(), nullptr);
        EXPECT_TRUE(doc_.firstList().IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FileComparisonRun, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileComparison, ReloadReadsBothFilesAgain)
{
    const std::string oldPath = Write("old", "a\nb\nc\nd\n");
    const std::string newPath = Write("new", "a\nb\nc\nd\n");
    ASSERT_TRUE(doc_.RunFileComparison(oldPath, newPath));
    // Changes the second file on disk between the two reads, so the reload has to read it again to
    // see the inserted line.
    Write("new", "a\nb\nx\nc\nd\n");

    EXPECT_TRUE(doc_.ReloadFiles());

    EXPECT_EQ(DescribeBlocks(doc_.allList()), "=2 +1 =3");
    // The second outcome adds no message: only the first run, of identical files, produced one.
    EXPECT_EQ(Messages(), std::vector<std::string>{kIdentical});
    EXPECT_EQ(resultsChanged_, 2);
}

TEST_F(FileComparison, ReloadOfAVanishedFileFails)
{
    const std::string oldPath = Write("old", "a\nb\n");
    const std::string newPath = Write("new", "a\nc\n");
    ASSERT_TRUE(doc_.RunFileComparison(oldPath, newPath));
    // Removing the first file makes the reload fail, which shows that both files are read again.
    ASSERT_EQ(std::remove(oldPath.c_str()), 0);

    EXPECT_FALSE(doc_.ReloadFiles());

    EXPECT_EQ(Messages(), std::vector<std::string>{"Failed to read " + oldPath + "!\n"});
    EXPECT_TRUE(doc_.allList().IsEmpty());
}

TEST_F(FileComparison, ReloadWithoutTwoFilesDoesNothing)
{
    ASSERT_TRUE(doc_.OpenSingleFile(Write("only", "a\n")));
    // Opening the single file announced one outcome; resetting here lets the assertion show that
    // the reload announced none.
    resultsChanged_ = 0;

    EXPECT_FALSE(doc_.ReloadFiles());

    EXPECT_EQ(resultsChanged_, 0);
    EXPECT_EQ(DescribeBlocks(doc_.allList()), "=2");
}

namespace {

struct SINGLE_CASE
{
    const char* name;
    INPUT file;
    bool loaded;
    const char* blocks;
    std::vector<std::string> messages = {};

    friend void PrintTo(const SINGLE_CASE& c, std::ostream* out) { *out << c.name; }
};

class SingleFile : public FileComparison, public ::testing::WithParamInterface<SINGLE_CASE>
{
};

} // namespace

TEST_P(SingleFile, ShowsOneFileAsOneCommonBlock)
{
    const SINGLE_CASE& c = GetParam();
    const std::string path = Make("only", c.file);

    EXPECT_EQ(doc_.OpenSingleFile(path), c.loaded);

    std::vector<std::string> expected;
    for (const std::string& message : c.messages)
        expected.push_back(Substitute(message, path, path));
    EXPECT_EQ(Messages(), expected);
    EXPECT_EQ(DescribeBlocks(doc_.allList()), c.blocks);
    EXPECT_EQ(DescribeBlocks(doc_.firstList()), c.blocks);
    // A single file fills the first list only, and its blocks equal those of the combined list.
    EXPECT_TRUE(doc_.secondList().IsEmpty());
    EXPECT_EQ(doc_.secondBuf(), nullptr);
    EXPECT_EQ(resultsChanged_, 1);
}

namespace {

const SINGLE_CASE kSingleCases[] = {
    {"TextCountsLines", Bytes("a\nb\nc"), true, "=3", {}},
    {"BinaryCountsBytes", Bytes(std::string("\0\1\2\3\4", 5)), true, "=5", {}},
    {"EmptyIsShownAndTold", Bytes(""), true, "=0", {"<old> is empty!"}},
    {"MissingFails", kMissing, false, "", {"Failed to read <old>!\n"}},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Cases, SingleFile, ::testing::ValuesIn(kSingleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileComparison, RecompareInSingleFileModeDoesNothing)
{
    ASSERT_TRUE(doc_.OpenSingleFile(Write("only", "a\nb\n")));
    const DIFF_BLOCK* before = doc_.allList().At(0);
    // Copied by value so that the check compares block contents, not a pointer that could point at
    // a replaced block.
    const DIFF_BLOCK copy = *before;
    resultsChanged_ = 0;

    doc_.Recompare();

    EXPECT_EQ(resultsChanged_, 0);
    ASSERT_EQ(doc_.allList().GetCount(), 1);
    EXPECT_EQ(*doc_.allList().At(0), copy);
}

TEST_F(FileComparison, RecompareAppliesChangedTextSettingsToTheSameBuffers)
{
    ASSERT_TRUE(doc_.RunFileComparison(Write("old", "Alpha\nBeta\nGamma"),
                                       Write("new", "alpha\nbeta\ngamma")));
    ASSERT_EQ(DescribeBlocks(doc_.allList()), "-3 +3");
    // Kept so the buffers can be compared and so its own list can be checked to stay unchanged
    // after the recompare.
    const std::shared_ptr<const CFileComparison> before = doc_.Comparison();
    // Only the setting changes; Recompare must apply it to the buffers already read, not to a new
    // read.
    doc_.settings.ignoreCase = true;

    doc_.Recompare();

    EXPECT_EQ(DescribeBlocks(doc_.allList()), "=3");
    EXPECT_EQ(doc_.Comparison()->verdict(), Verdict::NoRelevantDifferences);
    EXPECT_EQ(doc_.firstBuf(), before->firstBuf());
    EXPECT_EQ(doc_.secondBuf(), before->secondBuf());
    // The comparison shown before is a value of its own and stays as it was.
    EXPECT_EQ(DescribeBlocks(before->allList()), "-3 +3");
    EXPECT_EQ(resultsChanged_, 2);
}

TEST_F(FileComparison, RecompareOfBinaryFilesUsesTheBinarySettings)
{
    const std::string bytes("\0\1\2\3\4\5", 6);
    ASSERT_TRUE(doc_.RunFileComparison(Write("old", bytes), Write("new", bytes)));
    ASSERT_EQ(DescribeBlocks(doc_.allList()), "-6 +6");
    // txtBlockSize is set to 100 so that the match can only come from binBlockSize: six equal
    // bytes with a block size of 6 form one common run.
    doc_.settings.binBlockSize = 6;
    doc_.settings.txtBlockSize = 100;

    doc_.Recompare();

    EXPECT_EQ(DescribeBlocks(doc_.allList()), "=6");
}

namespace {

struct UNUSABLE_SETTING_CASE
{
    const char* name;
    // Stored straight into the settings and never checked by the setters, so it can hold values no
    // dialog would allow.
    int blockSize;
    int limit;
    const char* blocks;

    friend void PrintTo(const UNUSABLE_SETTING_CASE& c, std::ostream* out) { *out << c.name; }
};

class UnusableSettings : public FileComparison,
                         public ::testing::WithParamInterface<UNUSABLE_SETTING_CASE>
{
};

} // namespace

// Fields set directly (as the Properties dialog or an edited store could) are
// corrected when used: a block size below 1 counts as 1, a negative limit as 0.
TEST_P(UnusableSettings, AreCorrectedWhenUsed)
{
    const UNUSABLE_SETTING_CASE& c = GetParam();
    doc_.settings.txtBlockSize = c.blockSize;
    doc_.settings.txtLimit = c.limit;

    ASSERT_TRUE(doc_.RunFileComparison(Write("old", "a\nb"), Write("new", "a\nb")));

    EXPECT_EQ(DescribeBlocks(doc_.allList()), c.blocks);
}

// For the two equal lines "a\nb", a block size of 0 or -5 acts as 1 and both lines match ("=2"); a
// limit of -3 acts as 0, so nothing is searched ("-2 +2").
INSTANTIATE_TEST_SUITE_P(Cases, UnusableSettings,
                         ::testing::Values(UNUSABLE_SETTING_CASE{"ZeroBlockSize", 0, 1000, "=2"},
                                           UNUSABLE_SETTING_CASE{"NegativeBlockSize", -5, 1000,
                                                                 "=2"},
                                           UNUSABLE_SETTING_CASE{"NegativeLimit", 1, -3, "-2 +2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stop asked for before the start stops the comparison before its first
// pass: nothing is matched, yet the result covers both files, and it says it
// is preliminary. One never asked for leaves the comparison alone.
TEST_F(CDocumentFixture, AStopGivesAPreliminaryResult)
{
    struct STOP_CASE
    {
        bool stop;
        const char* blocks;
    };
    const std::string oldPath = Write("old", "a\nb\nc\n");
    const std::string newPath = Write("new", "a\nb\nd\n");
    // The first case asks for a stop and expects nothing matched; the second expects the common
    // run "=2" before the differing line.
    for (const STOP_CASE c : {STOP_CASE{true, "-4 +4"}, STOP_CASE{false, "=2 -2 +2"}}) {
        SCOPED_TRACE(c.stop);
        // Set before Compare starts, so the comparer sees a stop at its first check.
        const std::atomic<bool> stop{c.stop};

        // Called directly with default settings and no progress sink, without a document.
        const FILE_OUTCOME outcome =
            CFileComparer(ComparisonSettings{}).Compare(oldPath, newPath, stop, nullptr);

        // A stopped comparison is still a result, not an error.
        ASSERT_TRUE(outcome.comparison);
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(DescribeBlocks(outcome.comparison->allList()), c.blocks);
        EXPECT_EQ(outcome.comparison->IsPreliminary(), c.stop);
    }
}

// The run of a program without a window: the stop check is asked at the
// start, and a yes reaches the comparison as its stop.
TEST_F(CDocumentFixture, AWaitingRunStopsItsJobWhenTheStopCheckSaysSo)
{
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop);
        int asked = 0;
        // Counts how often the run asks, and answers with the case's stop.
        CWaitingRun run({}, [&] {
            ++asked;
            return stop;
        });
        bool stopSeen = false;

        // The job only records the flag it was handed, so stopSeen shows what reached it.
        run.Run([&](const std::atomic<bool>& flag, CProgressSink*) { stopSeen = flag.load(); });

        EXPECT_EQ(stopSeen, stop);
        EXPECT_EQ(run.Stopped(), stop);
        // Checked as at least once, because the run may ask again after the start.
        EXPECT_GE(asked, 1);
    }
}

namespace {

struct WIDTH_CASE
{
    const char* name;
    // With neither file given nothing is loaded; with only oldBytes a single file is opened.
    std::optional<std::string> oldBytes;
    std::optional<std::string> newBytes;
    int width;

    friend void PrintTo(const WIDTH_CASE& c, std::ostream* out) { *out << c.name; }
};

class MaxLineWidth : public FileComparison, public ::testing::WithParamInterface<WIDTH_CASE>
{
};

} // namespace

TEST_P(MaxLineWidth, IsTheWiderFileOrOneForBinary)
{
    const WIDTH_CASE& c = GetParam();
    if (c.oldBytes && c.newBytes) {
        ASSERT_TRUE(doc_.RunFileComparison(Write("old", *c.oldBytes), Write("new", *c.newBytes)));
    } else if (c.oldBytes) {
        ASSERT_TRUE(doc_.OpenSingleFile(Write("old", *c.oldBytes)));
    }

    // The tab size passed is 4. In TabCountsTabSize, "a\tb" is 1 + 4 + 1 = 6 columns, wider than
    // "abc" with its 3.
    EXPECT_EQ(doc_.GetMaxLineWidth(4), c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaxLineWidth,
    ::testing::Values(WIDTH_CASE{"NothingLoaded", std::nullopt, std::nullopt, 1},
                      WIDTH_CASE{"TabCountsTabSize", "a\tb\n", "abc", 6},
                      WIDTH_CASE{"SecondIsWider", "ab", "ab\nabcdefgh", 8},
                      WIDTH_CASE{"SingleText", "abc", std::nullopt, 3},
                      WIDTH_CASE{"EmptyTextsAreNoWidth", "", "", 0},
                      WIDTH_CASE{"Binary", std::string("a long line\0", 12), "a long line", 1}),
    [](const auto& info) { return std::string(info.param.name); });
