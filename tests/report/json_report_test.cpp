/*
 * Runs the program with --report=json and checks the parsed report: mode, each file's path, count,
 * encoding and line ends, the identical flag, messages, summary and blocks. Table rows are written
 * to files named old (or the row's oldName) and new. Each listed block is flattened by Describe
 * into a short string for comparison, and HasTheFieldsOfItsKind checks its fields. Further tests
 * cover the "only" key, --brief, /dev/null inputs, edited moves grouped by --join-moves, and
 * changes that -I patterns make unimportant.
 */
#include "../document/edited_move_pair.h"
#include "report_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>

namespace {

// One JSON case. Rows in the table use designated initializers, so oldName stays "old" unless a
// row names another file.
struct JSON_CASE
{
    const char* name;
    std::string oldName = "old";
    std::string oldBytes;
    std::string newBytes;
    int exitStatus;
    const char* mode;
    // Counts are lines in text mode and bytes in binary mode. A text ending in a line feed counts
    // the empty line after it, so "a\nb\n" gives 3 while "same\nsame" gives 2.
    int oldCount;
    int newCount;
    // False for files that differ only in their line ends, even though they exit with 0. A message
    // says what differs.
    bool identical;
    std::vector<std::string> messages;
    // Each block as "id kind length" followed by "posA,posB" for a Common
    // block or "side@pos" for the others.
    std::vector<std::string> blocks;

    // Lets gtest print just the case name for a failing parameter, instead of the struct's raw
    // bytes.
    friend void PrintTo(const JSON_CASE& c, std::ostream* out) { *out << c.name; }
};

// clang-format off
const JSON_CASE kJsonCases[] = {
    // Ids are numbered per comparison from 0, in the order the blocks are found.
    {.name = "ChangedLineKeepsTheDrawnIds",
     .oldBytes = "a\nb\nc\nd\ne", .newBytes = "a\nb\nx\nd\ne",
     .exitStatus = 1, .mode = "text", .oldCount = 5, .newCount = 5, .identical = false,
     .messages = {},
     .blocks = {"0 Common 2 0,0", "2 Unmatched 1 0@2", "3 Unmatched 1 1@2", "1 Common 2 3,3"}},
    {.name = "MovedPairSharesItsId", .oldBytes = "a\nb\nc\nd\ne\nf", .newBytes = "d\ne\nf\na\nb\nc",
     .exitStatus = 1, .mode = "text", .oldCount = 6, .newCount = 6, .identical = false,
     .messages = {},
     .blocks = {"0 Moved 3 0@0", "1 Common 3 3,0", "0 Moved 3 1@3"}},
    {.name = "Identical", .oldBytes = "a\nb\n", .newBytes = "a\nb\n",
     .exitStatus = 0, .mode = "text", .oldCount = 3, .newCount = 3, .identical = true,
     .messages = {"The files are identical!"},
     .blocks = {"0 Common 3 0,0"}},
    {.name = "IgnoredLineEnds", .oldBytes = "a\r\nb\r\n", .newBytes = "a\nb\n",
     .exitStatus = 0, .mode = "text", .oldCount = 3, .newCount = 3, .identical = false,
     .messages = {"The files differ only in their line ends (CR LF / LF)"},
     .blocks = {"0 Common 3 0,0"}},
    // An empty file has no place a block could stand at: the block the
    // comparison gives it holds nothing and is not listed.
    {.name = "EmptyFirst", .oldBytes = "", .newBytes = "x",
     .exitStatus = 1, .mode = "text", .oldCount = 0, .newCount = 1, .identical = false,
     .messages = {"old is empty!"},
     .blocks = {"1 Unmatched 1 1@0"}},
    {.name = "EmptySecond", .oldBytes = "x\ny", .newBytes = "",
     .exitStatus = 1, .mode = "text", .oldCount = 2, .newCount = 0, .identical = false,
     .messages = {"new is empty!"},
     .blocks = {"0 Unmatched 2 0@0"}},
    {.name = "BothEmpty", .oldBytes = "", .newBytes = "",
     .exitStatus = 0, .mode = "text", .oldCount = 0, .newCount = 0, .identical = true,
     .messages = {"old is empty!", "new is empty!", "The files are identical!"},
     .blocks = {}},
    {.name = "BinaryCountsBytes",
     .oldBytes = "0123456789AB", .newBytes = std::string("0123456789\0B", 12),
     .exitStatus = 1, .mode = "binary", .oldCount = 12, .newCount = 12, .identical = false,
     .messages = {},
     .blocks = {"0 Common 10 0,0", "1 Unmatched 2 0@10", "2 Unmatched 2 1@10"}},
    {.name = "PathIsEscaped", .oldName = "we\"ird\\name",
     .oldBytes = "same\nsame", .newBytes = "same\nsame",
     .exitStatus = 0, .mode = "text", .oldCount = 2, .newCount = 2, .identical = true,
     .messages = {"The files are identical!"},
     .blocks = {"0 Common 2 0,0"}},
};
// clang-format on

std::string Describe(const QJsonObject& block)
{
    // Builds "id kind length " and then "posA,posB" when posA is present, else "side@pos". A
    // missing field prints as -1, so a block lacking one still shows in the failure text. For
    // example, id 2, Unmatched, length 1, side 0, pos 2 gives "2 Unmatched 1 0@2".
    std::string text = std::to_string(block[QStringLiteral("id")].toInt(-1)) + " " +
                       block[QStringLiteral("kind")].toString().toStdString() + " " +
                       std::to_string(block[QStringLiteral("length")].toInt(-1)) + " ";
    if (block.contains(QStringLiteral("posA"))) {
        text += std::to_string(block[QStringLiteral("posA")].toInt(-1)) + "," +
                std::to_string(block[QStringLiteral("posB")].toInt(-1));
    } else {
        text += std::to_string(block[QStringLiteral("side")].toInt(-1)) + "@" +
                std::to_string(block[QStringLiteral("pos")].toInt(-1));
    }
    return text;
}

// A block carries either the two positions of a Common block or the side and
// position of any other, never a mixture.
bool HasTheFieldsOfItsKind(const QJsonObject& block)
{
    // Comparing each contains() with common catches both a missing key and a stray extra one.
    const bool common = block[QStringLiteral("kind")].toString() == QStringLiteral("Common");
    return block.contains(QStringLiteral("posA")) == common &&
           block.contains(QStringLiteral("posB")) == common &&
           block.contains(QStringLiteral("side")) != common &&
           block.contains(QStringLiteral("pos")) != common;
}

class JsonReport : public CReportFixture, public ::testing::WithParamInterface<JSON_CASE>
{
};

} // namespace

TEST_P(JsonReport, DescribesTheFilesAndEveryBlock)
{
    const JSON_CASE& c = GetParam();
    // The first file takes the case's name, so the JSON path can be checked with characters such
    // as a quote and a backslash.
    Write(c.oldName, c.oldBytes);
    Write("new", c.newBytes);

    const RUN_RESULT result = Run({"--report=json", c.oldName, "new"});

    EXPECT_EQ(result.exitStatus, c.exitStatus);
    // No case writes to standard error, not even for empty files: their messages go into
    // "messages".
    EXPECT_EQ(result.err, "");
    QJsonParseError error{};
    const QJsonDocument json =
        QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error);
    // A report that does not parse stops the case here, and the whole output is printed.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out;
    const QJsonObject report = json.object();
    EXPECT_EQ(report[QStringLiteral("mode")].toString().toStdString(), c.mode);
    EXPECT_EQ(report[QStringLiteral("first")][QStringLiteral("path")].toString().toStdString(),
              c.oldName);
    // toInt(-1) turns a missing or non-numeric count into -1, which no case expects.
    EXPECT_EQ(report[QStringLiteral("first")][QStringLiteral("count")].toInt(-1), c.oldCount);
    EXPECT_EQ(report[QStringLiteral("second")][QStringLiteral("path")].toString(),
              QStringLiteral("new"));
    EXPECT_EQ(report[QStringLiteral("second")][QStringLiteral("count")].toInt(-1), c.newCount);
    // toBool on a missing key would give false. Without this check, cases expecting false would
    // pass even if the key were absent.
    ASSERT_TRUE(report[QStringLiteral("identical")].isBool());
    EXPECT_EQ(report[QStringLiteral("identical")].toBool(), c.identical);

    std::vector<std::string> messages;
    // Messages keep their order. BothEmpty expects the two empty-file messages before the
    // identical one.
    for (const QJsonValue& message : report[QStringLiteral("messages")].toArray())
        messages.push_back(message.toString().toStdString());
    EXPECT_EQ(messages, c.messages);

    std::vector<std::string> blocks;
    // Blocks are kept in report order, which is not id order. In ChangedLineKeepsTheDrawnIds, the
    // Common block with id 1 comes last, after the Unmatched blocks 2 and 3.
    for (const QJsonValue& value : report[QStringLiteral("blocks")].toArray()) {
        EXPECT_TRUE(HasTheFieldsOfItsKind(value.toObject())) << Describe(value.toObject());
        blocks.push_back(Describe(value.toObject()));
    }
    EXPECT_EQ(blocks, c.blocks);
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonReport, ::testing::ValuesIn(kJsonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CReportFixture, JsonSummaryCountsTheElements)
{
    // c and d move to the end, e becomes X, and a, b, f, g, h stay. That gives five identical
    // lines, one removed, one added and two moved.
    Write("old", "a\nb\nc\nd\ne\nf\ng\nh");
    Write("new", "a\nb\nX\nf\ng\nh\nc\nd");

    const RUN_RESULT result = Run({"--report=json", "old", "new"});

    const QJsonObject summary =
        QJsonDocument::fromJson(QByteArray::fromStdString(result.out))[QStringLiteral("summary")]
            .toObject();
    EXPECT_EQ(summary[QStringLiteral("identical")].toInt(-1), 5);
    EXPECT_EQ(summary[QStringLiteral("removed")].toInt(-1), 1);
    EXPECT_EQ(summary[QStringLiteral("added")].toInt(-1), 1);
    EXPECT_EQ(summary[QStringLiteral("moved")].toInt(-1), 2);
}

// Files told apart only by how their text is written say so in "only";
// files that the options make equal carry no "only". Each file says how its
// text is written.
TEST_F(CReportFixture, JsonSaysWhatAloneDiffers)
{
    // Each case overwrites the same old and new files. oldEncoding and oldBom default to plain
    // UTF-8 and are set only by the encoding cases.
    struct ONLY_CASE
    {
        std::string oldBytes;
        std::string newBytes;
        std::vector<std::string> options;
        const char* only;
        const char* oldEncoding = "UTF-8";
        bool oldBom = false;
    };
    // An empty only means the key must be absent, both for files the options make equal and for
    // files that are truly identical. The UTF-16LE case is built with an explicit length of 6
    // because it holds NUL bytes.
    const ONLY_CASE cases[] = {
        {"a\r\nb\r\n", "a\nb\n", {}, "line-ends"},
        {"A\r\nb\r\n", "a\nb\n", {"--ignore-case"}, ""},
        {"a\nb\n", "a\nb\n", {}, ""},
        {"caf\xe9\n", "caf\xc3\xa9\n", {"--encoding1=latin1"}, "encoding", "ISO-8859-1"},
        {std::string("\xFF\xFE"
                     "a\0\n\0",
                     6),
         "a\n",
         {},
         "encoding",
         "UTF-16LE",
         true},
        {"\xEF\xBB\xBF"
         "a\n",
         "a\n",
         {},
         "bom",
         "UTF-8",
         true},
    };
    for (const ONLY_CASE& c : cases) {
        Write("old", c.oldBytes);
        Write("new", c.newBytes);
        std::vector<std::string> args = {"--report=json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"old", "new"});
        const RUN_RESULT result = Run(args);
        // Every case compares equal as text, so each must exit with 0 whatever "only" says.
        EXPECT_EQ(result.exitStatus, 0) << c.only;
        const QJsonObject report =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
        EXPECT_EQ(report[QStringLiteral("only")].toString().toStdString(), c.only) << result.out;
        // A missing key also reads as an empty string, so the check above cannot tell absent from
        // empty; this one can.
        EXPECT_EQ(report.contains(QStringLiteral("only")), *c.only != '\0') << result.out;
        const QJsonObject first = report[QStringLiteral("first")].toObject();
        EXPECT_EQ(first[QStringLiteral("encoding")].toString().toStdString(), c.oldEncoding);
        EXPECT_EQ(first[QStringLiteral("bom")].toBool(), c.oldBom);
        // The second file is always written with LF line ends, whatever the case.
        EXPECT_EQ(report[QStringLiteral("second")][QStringLiteral("line_ends")].toString(),
                  QStringLiteral("LF"));
    }
}

// --brief lists only the blocks that differ; what is left out is still
// counted in the summary, and the object keeps every key.
TEST_F(CReportFixture, JsonBriefListsOnlyTheBlocksThatDiffer)
{
    // The same texts as in the summary test: one removed, one added, two moved and five identical
    // lines.
    Write("old", "a\nb\nc\nd\ne\nf\ng\nh");
    Write("new", "a\nb\nX\nf\ng\nh\nc\nd");

    const RUN_RESULT full = Run({"--report=json", "old", "new"});
    const RUN_RESULT brief = Run({"--report=json", "--brief", "old", "new"});

    EXPECT_EQ(brief.exitStatus, 1);
    EXPECT_EQ(brief.err, "");
    QJsonParseError error{};
    const QJsonObject fullReport =
        QJsonDocument::fromJson(QByteArray::fromStdString(full.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << full.out;
    const QJsonObject briefReport =
        QJsonDocument::fromJson(QByteArray::fromStdString(brief.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << brief.out;
    // Both reports must carry the same keys, so --brief drops no field.
    EXPECT_EQ(briefReport.keys(), fullReport.keys());
    EXPECT_EQ(briefReport[QStringLiteral("summary")], fullReport[QStringLiteral("summary")]);
    QJsonArray differing;
    for (const QJsonValue& block : fullReport[QStringLiteral("blocks")].toArray()) {
        if (block[QStringLiteral("kind")].toString() != QStringLiteral("Common"))
            differing.append(block);
    }
    // This input gives both Common and other blocks, so the brief list must be strictly shorter.
    // Otherwise the comparison below would prove nothing.
    ASSERT_LT(differing.size(), fullReport[QStringLiteral("blocks")].toArray().size());
    // The brief list must equal the full report's non-Common entries, in order, with ids and
    // positions unchanged.
    EXPECT_EQ(briefReport[QStringLiteral("blocks")].toArray(), differing);
}

// /dev/null, which git gives for the missing side of an added or deleted
// file, is listed as no block at all, on either side or both.
TEST_F(CReportFixture, JsonListsNoBlockForDevNull)
{
    Write("new", "x\ny\n");
    // /dev/null on the first side, the second side, and both.
    const std::vector<std::vector<std::string>> runs = {
        {"/dev/null", "new"}, {"new", "/dev/null"}, {"/dev/null", "/dev/null"}};
    for (const std::vector<std::string>& paths : runs) {
        SCOPED_TRACE(paths[0] + " " + paths[1]);
        const RUN_RESULT result = Run({"--report=json", paths[0], paths[1]});

        QJsonParseError error{};
        const QJsonDocument json =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out;
        const QJsonArray blocks = json[QStringLiteral("blocks")].toArray();
        // The empty side would give a zero-length block, which must not be listed.
        for (const QJsonValue& block : blocks)
            EXPECT_GT(block[QStringLiteral("length")].toInt(-1), 0) << result.out;
        // One block for the side that has text, and none when both sides are /dev/null.
        EXPECT_EQ(blocks.size(), paths[0] == paths[1] ? 0 : 1) << result.out;
    }
}

// The blocks stay the engine's; the pieces of a move edited on the way, and
// the edited lines between them, share the move's id as "edited_move", and
// nothing else carries one. Without joining, none does.
TEST_F(CReportFixture, JsonGroupsTheBlocksOfAnEditedMove)
{
    // The pair's oldText and newText become the two files. Both runs below must list eight blocks
    // from them.
    const EDITED_MOVE_PAIR pair =
        EditedMovePair("total = price * count;\n", "total = price * count * tax;\n");
    Write("old", pair.oldText);
    Write("new", pair.newText);

    // Each run uses the same files, once joining moves and once not. Only the edited_move keys may
    // differ between them.
    for (const bool join : {true, false}) {
        const RUN_RESULT result =
            Run({"--report=json", join ? "--join-moves" : "--no-join-moves", "old", "new"});
        QJsonParseError error{};
        const QJsonObject report =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out;
        std::vector<std::string> grouped;
        std::vector<std::string> all;
        std::set<int> moves;
        for (const QJsonValue& value : report[QStringLiteral("blocks")].toArray()) {
            const QJsonObject block = value.toObject();
            all.push_back(Describe(block));
            // -1 stands for an edited_move that is not a number, so it would show as a separate
            // id.
            if (block.contains(QStringLiteral("edited_move"))) {
                grouped.push_back(Describe(block));
                moves.insert(block[QStringLiteral("edited_move")].toInt(-1));
            }
        }
        EXPECT_EQ(all.size(), 8u) << result.out;
        if (!join) {
            EXPECT_TRUE(grouped.empty()) << result.out;
            continue;
        }
        // Every grouped block shares one id, so the set holds exactly one.
        EXPECT_EQ(moves.size(), 1u) << result.out;
        std::vector<std::string> expected;
        // With joining, every non-Common block must carry edited_move and no Common block may. So
        // the grouped list equals all non-Common blocks, in order.
        for (const std::string& block : all) {
            if (block.find("Common") == std::string::npos)
                expected.push_back(block);
        }
        EXPECT_EQ(grouped, expected) << result.out;
        // With joining, the summary counts six moved lines.
        EXPECT_EQ(report[QStringLiteral("summary")][QStringLiteral("moved")].toInt(-1), 6);
    }
}

// A change whose lines the filters all take is listed, flagged and faint,
// but does not make the files differ.
TEST_F(CReportFixture, UnimportantChangesAreListedButMakeNoDifference)
{
    // The only difference is on a line matching ^Date:, which -I takes as unimportant.
    Write("old", "a\nb\nDate: 1\nc\nd\n");
    Write("new", "a\nb\nDate: 2\nc\nd\n");
    const auto unimportantBlocks = [](const RUN_RESULT& result) {
        const QJsonObject report =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
        int flagged = 0;
        // A block without the key reads as false and is not counted.
        for (const QJsonValue block : report[QStringLiteral("blocks")].toArray())
            flagged += block[QStringLiteral("unimportant")].toBool() ? 1 : 0;
        return flagged;
    };

    const RUN_RESULT filtered = Run({"--report=json", "-I", "^Date:", "old", "new"});
    EXPECT_EQ(filtered.exitStatus, 0) << filtered.err;
    // The changed line gives two flagged blocks, one on each side. The status is 0 because nothing
    // important differs.
    EXPECT_EQ(unimportantBlocks(filtered), 2) << filtered.out;
    const RUN_RESULT plain = Run({"--report=json", "old", "new"});
    EXPECT_EQ(plain.exitStatus, 1);
    EXPECT_EQ(unimportantBlocks(plain), 0);

    // In the colored text report, the unimportant removed line gets the dim escape after the red
    // one.
    const RUN_RESULT text = Run({"--report", "--color=always", "-I", "^Date:", "old", "new"});
    EXPECT_EQ(text.exitStatus, 0);
    EXPECT_NE(text.out.find("\033[31m\033[2m- Date: 1"), std::string::npos) << text.out;
    const RUN_RESULT page = Run({"--report=html", "-I", "^Date:", "old", "new"});
    // Dimmed, not marked inside, and no stop of the difference links.
    EXPECT_NE(page.out.find("<td class=\"t k2 u\"><bdi>Date: 1</bdi>"), std::string::npos)
        << page.out;
    EXPECT_EQ(page.out.find("title=\"next difference\""), std::string::npos);

    // An unbalanced parenthesis is not a valid pattern. -I then reports trouble with status 2 and
    // quotes the pattern.
    const RUN_RESULT bad = Run({"--report", "-I", "(", "old", "new"});
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_NE(bad.err.find("bad pattern '(' for -I"), std::string::npos) << bad.err;
}
