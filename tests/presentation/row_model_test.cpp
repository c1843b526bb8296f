#include "document/comparison_settings.h"
#include "document/file_comparer.h"
#include "engine/block_list.h"
#include "presentation/moved_block_excerpt.h"
#include "presentation/row_model.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class RowModelTest : public ::testing::Test
{
protected:
    std::shared_ptr<const CFileComparison> Compare(const std::string& first,
                                                   const std::string& second)
    {
        // Blocks of a single line or byte, so that small fixtures show every
        // kind of block.
        ComparisonSettings settings;
        settings.txtBlockSize = 1;
        settings.binBlockSize = 1;
        const std::atomic<bool> stop{false};
        FILE_OUTCOME outcome =
            CFileComparer(settings).Compare(Write("a", first), Write("b", second), stop, nullptr);
        EXPECT_TRUE(outcome.comparison);
        return outcome.comparison;
    }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = folder_.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }

    // The runs as "kind:first+count@file:from", one after the other.
    static std::string Describe(const std::vector<CRowModel::RUN>& runs)
    {
        static const char* const kNames[] = {"=", "+", "-", ">", "<"};
        std::ostringstream text;
        for (const CRowModel::RUN& run : runs) {
            text << kNames[static_cast<int>(run.kind)] << run.first << '+' << run.count << '@'
                 << run.file << ':' << run.from << ' ';
        }
        return text.str();
    }

    QTemporaryDir folder_;
};

// Line 2 was edited; the composite list shows it removed and added, each
// from its own file, and common lines from the first file.
TEST_F(RowModelTest, RunsSayWhereEachRowsContentComesFrom)
{
    const auto comparison = Compare("a\nb\nc\nd\n", "a\nX\nc\nd\n");
    struct LAYOUT_CASE
    {
        int pane;
        const char* runs;
        const char* text;
    };
    const LAYOUT_CASE cases[] = {
        {-1, "=0+1@0:0 -1+1@0:1 +2+1@1:1 =3+3@0:2 ", "a\nb\nX\nc\nd\n"},
        {0, "=0+1@0:0 -1+1@0:1 =2+3@0:2 ", "a\nb\nc\nd\n"},
        {1, "=0+1@1:0 +1+1@1:1 =2+3@1:2 ", "a\nX\nc\nd\n"},
    };
    for (const LAYOUT_CASE& c : cases) {
        SCOPED_TRACE(c.pane);
        const CRowModel rows(comparison, {c.pane, 16});
        EXPECT_FALSE(rows.IsHex());
        EXPECT_EQ(Describe(rows.Runs(0, rows.ContentLength())), c.runs);
        // The empty row after the last line break is not copied.
        EXPECT_EQ(rows.Text(0, rows.RowCount() - 1).toStdString(), c.text);
    }

    const CRowModel composite(comparison, {-1, 16});
    // A range cuts the runs at its ends.
    EXPECT_EQ(Describe(composite.Runs(2, 4)), "+2+1@1:1 =3+1@0:2 ");
    EXPECT_EQ(composite.RowString(2), QStringLiteral("X"));
    EXPECT_EQ(composite.RowString(99), QString());
}

// Common rows carry both line numbers in the composite layout; the others
// one, and a side's pane its own file's.
TEST_F(RowModelTest, LineNumbersFollowTheLayout)
{
    const auto comparison = Compare("x\na\nb\n", "a\nb\n");
    const CRowModel composite(comparison, {-1, 16});
    const std::vector<CRowModel::RUN> runs = composite.Runs(0, composite.ContentLength());
    ASSERT_EQ(Describe(runs), "-0+1@0:0 =1+3@0:1 ");
    EXPECT_TRUE(runs[0].HasNumber(0, -1));
    EXPECT_FALSE(runs[0].HasNumber(1, -1));
    EXPECT_EQ(runs[0].NumberAt(0, 0), 1);
    EXPECT_TRUE(runs[1].HasNumber(0, -1) && runs[1].HasNumber(1, -1));
    EXPECT_EQ(runs[1].NumberAt(0, 2), 3);
    EXPECT_EQ(runs[1].NumberAt(1, 2), 2);

    const CRowModel second(comparison, {1, 16});
    const CRowModel::RUN run = second.RunAt(1);
    EXPECT_TRUE(run.HasNumber(1, 1));
    EXPECT_FALSE(run.HasNumber(0, 1));
    EXPECT_EQ(run.NumberAt(1, 1), 2);
}

TEST_F(RowModelTest, ADifferenceEndsWhereCommonContentStarts)
{
    const auto comparison = Compare("a\nb\nc\nd\n", "a\nX\nY\nd\n");
    const CRowModel composite(comparison, {-1, 16});
    ASSERT_EQ(Describe(composite.Runs(0, composite.ContentLength())),
              "=0+1@0:0 -1+2@0:1 +3+2@1:1 =5+2@0:3 ");
    EXPECT_EQ(composite.DifferenceEnd(1), 5);
    EXPECT_EQ(composite.DifferenceEnd(3), 5);
    EXPECT_EQ(composite.DifferenceEnd(0), 0);
}

// Hex rows hold bytesPerRow bytes of the content, across block edges.
TEST_F(RowModelTest, HexRowsHoldBytesOfSeveralBlocks)
{
    const auto comparison = Compare(std::string("\x00\x01\x02\x03\x04\x05", 6),
                                    std::string("\x00\x01\xFF\x03\x04\x05", 6));
    const CRowModel composite(comparison, {-1, 4});
    ASSERT_TRUE(composite.IsHex());
    EXPECT_EQ(composite.ContentLength(), 7);
    EXPECT_EQ(composite.RowCount(), 2);
    EXPECT_EQ(composite.Bytes(), std::string("\x00\x01\x02\xFF\x03\x04\x05", 7));
    EXPECT_EQ(composite.RowString(0), QStringLiteral("00 01 02 FF"));
    EXPECT_EQ(composite.RowString(1), QStringLiteral("03 04 05"));
    const CRowModel second(comparison, {1, 4});
    EXPECT_EQ(second.RowString(0), QStringLiteral("00 01 FF 03"));
    EXPECT_EQ(second.BytesOf(1, 4, 3), nullptr);
    ASSERT_NE(second.BytesOf(1, 4, 2), nullptr);
    EXPECT_EQ(*second.BytesOf(1, 4, 2), 0x04);
}

// A copy of composite rows takes one file's rows, or every row marked; the
// plain copy never mixes the two files' lines without markers.
TEST_F(RowModelTest, CopiesTakeOneFileOrMarkEveryRow)
{
    const auto comparison = Compare("a\nb\nc\nd\ne\n", "a\nb\nx\nd\ne\n");
    const CRowModel composite(comparison, {-1, 16});
    const long long last = composite.RowCount() - 1;
    struct COPY_CASE
    {
        const char* name;
        CRowModel::Copy copy;
        const char* text;
    };
    const COPY_CASE cases[] = {
        {"shown", CRowModel::Copy::Shown, "a\nb\nc\nx\nd\ne\n"},
        {"first file", CRowModel::Copy::FirstFile, "a\nb\nc\nd\ne\n"},
        {"second file", CRowModel::Copy::SecondFile, "a\nb\nx\nd\ne\n"},
        {"marked", CRowModel::Copy::Marked, "  a\n  b\n- c\n+ x\n  d\n  e\n"},
    };
    for (const COPY_CASE& c : cases)
        EXPECT_EQ(composite.Text(0, last, c.copy).toStdString(), c.text) << c.name;

    EXPECT_EQ(composite.PlainCopy(0, last), CRowModel::Copy::Marked);
    EXPECT_EQ(composite.PlainCopy(0, 2), CRowModel::Copy::FirstFile);
    EXPECT_EQ(composite.PlainCopy(3, 4), CRowModel::Copy::SecondFile);
    EXPECT_EQ(CRowModel(comparison, {1, 16}).PlainCopy(0, 3), CRowModel::Copy::Shown);

    const auto moved = Compare("a\nb\nc\nd\n", "c\nd\na\nb\n");
    const CRowModel movedRows(moved, {-1, 16});
    EXPECT_EQ(movedRows.Text(0, movedRows.RowCount() - 1, CRowModel::Copy::Marked).toStdString(),
              "< a\n< b\n  c\n  d\n> a\n> b\n");
}

// Characters run from a byte place of one row to a byte place of another,
// the rows between whole; a marker stands only before a row taken from its
// start, and a place inside a character moves on to the next one.
TEST_F(RowModelTest, CharactersRunFromPlaceToPlace)
{
    const auto comparison = Compare("alpha one\nbeta two\ncaf\xC3\xA9 three\nend\n",
                                    "alpha one\nBETA\ncaf\xC3\xA9 three\nend\n");
    const CRowModel composite(comparison, {-1, 16});
    ASSERT_EQ(composite.RowString(1), QStringLiteral("beta two"));
    struct CHARACTERS_CASE
    {
        const char* name;
        long long first;
        int firstColumn;
        long long last;
        int endColumn;
        CRowModel::Copy copy;
        const char* text;
    };
    const CHARACTERS_CASE cases[] = {
        {"inside one row", 0, 2, 0, 5, CRowModel::Copy::Shown, "pha"},
        {"over rows", 0, 6, 2, 3, CRowModel::Copy::Shown, "one\nbeta two\nBET"},
        {"to the next row's start", 1, 0, 2, 0, CRowModel::Copy::Shown, "beta two\n"},
        {"a whole character", 3, 0, 3, 5, CRowModel::Copy::Shown, "caf\u00e9"},
        {"inside a character, past the line's end", 3, 4, 3, 99, CRowModel::Copy::Shown, " three"},
        {"first file", 0, 6, 3, 3, CRowModel::Copy::FirstFile, "one\nbeta two\ncaf"},
        {"second file", 0, 6, 3, 3, CRowModel::Copy::SecondFile, "one\nBETA\ncaf"},
        {"marked", 0, 6, 2, 4, CRowModel::Copy::Marked, "one\n- beta two\n+ BETA"},
    };
    for (const CHARACTERS_CASE& c : cases) {
        EXPECT_EQ(composite.Characters(c.first, c.firstColumn, c.last, c.endColumn, c.copy),
                  QString::fromUtf8(c.text))
            << c.name;
    }
    EXPECT_EQ(composite.RowBytes(3), "caf\xC3\xA9 three");
}

// "}" moved about is no news: with the option on, a move of fewer than 20
// letters or digits shows as removed and added, a longer one stays a move.
TEST_F(RowModelTest, ShortMovesShowAsChangesWhenAsked)
{
    struct KIND_CASE
    {
        const char* name;
        std::string moved;
        bool option;
        const char* kinds;
    };
    const std::string longLine = "a line with far more than twenty letters";
    const KIND_CASE cases[] = {
        {"short, option off", "}", false, "<===>="},
        {"short, option on", "}", true, "-===+="},
        {"long, option on", longLine, true, "<===>="},
        {"nineteen, option on", "abcdefghij 123456789", true, "-===+="},
        {"twenty, option on", "abcdefghij 1234567890", true, "<===>="},
    };
    static const char kNames[] = "=+-><";
    for (const KIND_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const auto comparison = Compare(c.moved + "\nx\ny\nz\n", "x\ny\nz\n" + c.moved + "\n");
        const CRowModel rows(comparison, {-1, 16, c.option});
        std::string kinds;
        for (const CRowModel::RUN& run : rows.Runs(0, rows.ContentLength())) {
            for (long long i = 0; i < run.count; ++i)
                kinds += kNames[static_cast<int>(run.kind)];
        }
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(RowModelTest, NothingShownIsNoRows)
{
    const CRowModel none;
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.RowCount(), 0);
    EXPECT_TRUE(none.Runs(0, 10).empty());
    EXPECT_EQ(none.Text(0, 5), QString());
    EXPECT_EQ(none.Line(0, 0), std::string_view());
}

// Following is cheap when nothing changed, and takes a new layout or a new
// comparison at once.
TEST_F(RowModelTest, FollowingTakesANewLayoutOrComparison)
{
    const auto first = Compare("a\nb\n", "a\nc\n");
    CRowModel rows(first, {-1, 16});
    EXPECT_EQ(rows.RowCount(), 4);
    rows.Follow(first, {0, 16});
    EXPECT_EQ(rows.RowCount(), 3);
    const auto second = Compare("a\n", "a\n");
    rows.Follow(second, {0, 16});
    EXPECT_EQ(rows.RowCount(), 2);
    EXPECT_EQ(rows.Comparison(), second.get());
}

// The aligned grid, one row a line, each side's cell its kind's marker and
// text ("." for filler), "~" between the two halves of a row whose lines are
// one line edited, "|" between any others.
std::string DescribeGrid(const CRowModel& first, const CRowModel& second)
{
    static const char* const kMarkers[] = {"", "+", "-", ">", "<"};
    const auto cell = [](const CRowModel& rows, long long row) {
        const CRowModel::RUN run = rows.RunAt(row);
        if (run.filler)
            return std::string(".");
        return kMarkers[static_cast<int>(run.kind)] + rows.RowString(row).toStdString();
    };
    std::string text;
    for (long long row = 0; row < first.RowCount(); ++row) {
        const CAlignedGrid::SEGMENT& segment =
            first.Grid()->Segments()[first.Grid()->SegmentAt(row)];
        text += cell(first, row) + (segment.paired ? "~" : "|") + cell(second, row) + " ";
    }
    return text;
}

// Both aligned panes show one grid: common lines across from each other, a
// change across from the lines that replaced it (an edited line on one row
// with the line it became), what one file alone has across from filler; a
// difference is one stop however its rows fall.
TEST_F(RowModelTest, AlignedPanesShareOneGrid)
{
    struct GRID_CASE
    {
        const char* name;
        std::string first;
        std::string second;
        const char* grid;
        std::vector<long long> stops;
    };
    const GRID_CASE cases[] = {
        {"identical", "a\nb\n", "a\nb\n", "a|a b|b | ", {}},
        {"a line edited",
         "a\nthe heading\nc\n",
         "a\nthe headings\nc\n",
         "a|a -the heading~+the headings c|c | ",
         {1}},
        {"a line inserted above an edit",
         "a\nvalue = 1\nz\n",
         "a\nnew line here\nvalue = 2\nz\n",
         "a|a .|+new line here -value = 1~+value = 2 z|z | ",
         {1}},
        {"lines replaced by unlike lines",
         "a\nfoo\nz\n",
         "a\nqqq\nrrr\nz\n",
         "a|a -foo|+qqq .|+rrr z|z | ",
         {1}},
        {"a line removed", "a\nb\nc\n", "a\nc\n", "a|a -b|. c|c | ", {1}},
        {"a line moved",
         "moved line of text\nx\ny\nz\n",
         "x\ny\nz\nmoved line of text\n",
         "<moved line of text|. x|x y|y z|z .|>moved line of text | ",
         {0, 4}},
    };
    for (const GRID_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const auto comparison = Compare(c.first, c.second);
        const CRowModel first(comparison, {0, 16, false, true});
        const CRowModel second(comparison, {1, 16, false, true});
        ASSERT_TRUE(first.IsAligned() && second.IsAligned());
        EXPECT_EQ(first.RowCount(), second.RowCount());
        EXPECT_EQ(DescribeGrid(first, second), c.grid);
        EXPECT_EQ(first.Grid()->Stops(), c.stops);
        // Every line of each file stands on the row that shows it.
        for (int side = 0; side < 2; ++side) {
            const CRowModel& rows = side == 0 ? first : second;
            const CDiffBuf* buffer = side == 0 ? comparison->firstBuf() : comparison->secondBuf();
            for (long long line = 0; line < buffer->GetCount(); ++line) {
                const long long row = rows.Grid()->PlaceOf(side, line);
                const CRowModel::RUN run = rows.RunAt(row);
                EXPECT_FALSE(run.filler) << side << ":" << line;
                EXPECT_EQ(run.from + (row - run.first), line) << side << ":" << line;
            }
            EXPECT_EQ(rows.Grid()->PlaceOf(side, buffer->GetCount() + 5), rows.RowCount());
        }
    }
}

// What a pane of the grid gives its readers: no line numbers and no text on
// filler, copies without it, jumps from stop to stop, and common stretches
// that fold as both panes fold them.
TEST_F(RowModelTest, AlignedRowsLeaveFillerOut)
{
    const auto comparison = Compare("a\nb\nc\nd\ne\nf\n", "a\nX\nY\nc\nd\ne\n");
    const CRowModel second(comparison, {1, 16, false, true});
    const CRowModel first(comparison, {0, 16, false, true});
    ASSERT_EQ(DescribeGrid(first, second), "a|a -b|+X .|+Y c|c d|d e|e -f|. | ");
    const CRowModel::RUN filler = first.RunAt(2);
    EXPECT_TRUE(filler.filler);
    EXPECT_FALSE(filler.HasNumber(0, 0));
    EXPECT_EQ(first.RowString(2), QString());
    EXPECT_EQ(first.Text(0, first.RowCount() - 1).toStdString(), "a\nb\nc\nd\ne\nf\n");
    EXPECT_EQ(second.Text(5, 7).toStdString(), "e\n");
    EXPECT_EQ(first.RunAt(3).NumberAt(0, 3), 3);

    EXPECT_EQ(first.NextDifference(-1), 1);
    EXPECT_EQ(first.NextDifference(1), 6);
    EXPECT_EQ(first.NextDifference(6), 6);
    EXPECT_EQ(second.PreviousDifference(6), 1);
    EXPECT_EQ(second.PreviousDifference(1), 1);
    EXPECT_EQ(first.DifferenceOrdinal(0).index, 0);
    EXPECT_EQ(first.DifferenceOrdinal(3).index, 1);
    EXPECT_EQ(first.DifferenceOrdinal(6).index, 2);
    EXPECT_EQ(first.DifferenceOrdinal(6).count, 2);
    EXPECT_EQ(first.DifferenceEnd(1), 3);
    EXPECT_EQ(second.DifferenceEnd(2), 3);

    using STRETCHES = std::vector<std::pair<long long, long long>>;
    EXPECT_EQ(first.CommonStretches(), (STRETCHES{{0, 1}, {3, 6}, {7, 8}}));
    EXPECT_EQ(second.CommonStretches(), first.CommonStretches());
}

// Replaced bytes stand across from each other by place; filler shows no
// byte in a hex row.
TEST_F(RowModelTest, AlignedHexRowsStandByPlace)
{
    const auto comparison =
        Compare(std::string("\x00\x01\x02\x03\x04", 5), std::string("\x00\x11\x12\x13\x03\x04", 6));
    const CRowModel first(comparison, {0, 4, false, true});
    const CRowModel second(comparison, {1, 4, false, true});
    ASSERT_TRUE(first.IsHex() && first.IsAligned());
    EXPECT_EQ(first.ContentLength(), 6);
    EXPECT_EQ(first.RowString(0), QStringLiteral("00 01 02"));
    EXPECT_EQ(second.RowString(0), QStringLiteral("00 11 12 13"));
    EXPECT_EQ(first.RowString(1), QStringLiteral("03 04"));
    EXPECT_EQ(first.Bytes(), std::string("\x00\x01\x02\x00\x03\x04", 6));
}

// The layouts that are not a side's pane, and a file shown alone, have no
// grid.
TEST_F(RowModelTest, OnlyASidesPaneOfTwoFilesIsAligned)
{
    const auto pair = Compare("a\n", "b\n");
    EXPECT_FALSE(CRowModel(pair, {-1, 16, false, true}).IsAligned());
    EXPECT_TRUE(CRowModel(pair, {0, 16, false, true}).IsAligned());
    EXPECT_FALSE(CRowModel(pair, {0, 16, false, false}).IsAligned());
}

// A moved block's two places, each with the lines around it that the file
// has, whichever half is asked about; nothing for any other block.
TEST_F(RowModelTest, AMovedBlocksPlacesComeWithTheirContext)
{
    const auto comparison = Compare("moved line one\nmoved line two\nx1\nx2\nx3\nx4\n",
                                    "x1\nx2\nx3\nx4\nmoved line one\nmoved line two\n");
    const CRowModel composite(comparison, {-1, 16});
    const CRowModel::RUN away = composite.RunAt(0);
    ASSERT_EQ(away.kind, ContentKind::MovedFrom);
    const CRowModel::RUN in = composite.RunAt(6);
    ASSERT_EQ(in.kind, ContentKind::MovedTo);
    for (const DIFF_BLOCK* half : {away.block, in.block}) {
        const auto places = CMovedBlockExcerpt::Of(*comparison, *half, 3);
        ASSERT_TRUE(places);
        const CMovedBlockExcerpt::PLACE& old = (*places)[0];
        EXPECT_EQ(old.first, 0);
        EXPECT_EQ(old.movedFirst, 0);
        EXPECT_EQ(old.movedCount, 2);
        EXPECT_EQ(old.lines,
                  (std::vector<QString>{"moved line one", "moved line two", "x1", "x2", "x3"}));
        const CMovedBlockExcerpt::PLACE& now = (*places)[1];
        EXPECT_EQ(now.first, 1);
        EXPECT_EQ(now.movedFirst, 4);
        EXPECT_EQ(now.lines,
                  (std::vector<QString>{"x2", "x3", "x4", "moved line one", "moved line two", ""}));
    }
    EXPECT_FALSE(CMovedBlockExcerpt::Of(*comparison, *composite.RunAt(2).block, 3));
    const auto binary =
        Compare(std::string("\x01\x02\x03\x04", 4), std::string("\x03\x04\x01\x02", 4));
    const CRowModel bytes(binary, {-1, 16});
    for (const CRowModel::RUN& run : bytes.Runs(0, bytes.ContentLength()))
        EXPECT_FALSE(CMovedBlockExcerpt::Of(*binary, *run.block, 3));
}

} // namespace

// A change the line filters take all of is shown, dimmed, but no difference:
// F7 passes it and the count leaves it out, in every layout, also in the
// pane of the file that has none of its lines.
TEST_F(RowModelTest, UnimportantChangesAreShownButNoStops)
{
    struct CASE
    {
        const char* name;
        std::string oldText;
        std::string newText;
        // Where F7 goes from the top: composite, first pane, second pane,
        // aligned. The composite list stops at the removed and at the added
        // line of the one change left.
        long long next[4];
    };
    const int counts[4] = {2, 1, 1, 1};
    const CASE cases[] = {
        {"a stamp changed",
         "a\nb\nDate: 1\nc\nd\nx\ne\n",
         "a\nb\nDate: 2\nc\nd\ny\ne\n",
         {6, 5, 5, 5}},
        {"a stamp added", "a\nb\nc\nd\nx\ne\n", "a\nb\nDate: 2\nc\nd\ny\ne\n", {5, 4, 5, 5}},
        {"a stamp removed", "a\nb\nDate: 1\nc\nd\nx\ne\n", "a\nb\nc\nd\ny\ne\n", {5, 5, 4, 5}},
    };
    ComparisonSettings settings;
    settings.txtBlockSize = 1;
    settings.lineFilters = {"^Date:"};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const std::atomic<bool> stop{false};
        const auto comparison =
            CFileComparer(settings)
                .Compare(Write("a", c.oldText), Write("b", c.newText), stop, nullptr)
                .comparison;
        ASSERT_TRUE(comparison);
        ASSERT_TRUE(comparison->HasUnimportant());
        const CRowModel::LAYOUT layouts[4] = {{-1}, {0}, {1}, {0, 16, false, true}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const CRowModel rows(comparison, layouts[i]);
            EXPECT_EQ(rows.NextDifference(-1), c.next[i]);
            EXPECT_EQ(rows.DifferenceOrdinal(rows.ContentLength()).count, counts[i]);
            EXPECT_EQ(rows.PreviousDifference(rows.ContentLength()), c.next[i] + counts[i] - 1);
        }
        const CRowModel composite(comparison, {});
        int dimmed = 0;
        for (const CRowModel::RUN& run : composite.Runs(0, composite.ContentLength())) {
            if (run.unimportant) {
                ++dimmed;
                EXPECT_NE(composite.Line(run.file, run.from).find("Date:"), std::string::npos);
            }
        }
        EXPECT_GE(dimmed, 1);
    }
}
