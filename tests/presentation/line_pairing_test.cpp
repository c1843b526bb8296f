#include "../document/document_fixture.h"
#include "../document/edited_move_pair.h"
#include "document/diff_doc.h"
#include "presentation/block_partners.h"
#include "presentation/line_changes.h"
#include "presentation/line_pairing.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Lines removed and lines added in their place, and which of them are one
// line edited: each pair as (removed line, added line), counted from 0.
struct PAIRING_CASE
{
    const char* name;
    std::vector<std::string> removed;
    std::vector<std::string> added;
    std::vector<std::pair<int, int>> pairs;

    friend void PrintTo(const PAIRING_CASE& c, std::ostream* out) { *out << c.name; }
};

const PAIRING_CASE kCases[] = {
    {"LineInsertedAboveAnEdit",
     {"total = price * count;"},
     {"log(\"pricing\");", "total = price * count * tax;"},
     {{0, 1}}},
    // Only one of the two can pair without crossing the other; the first
    // one in the file does.
    {"TwoEditsSwapped",
     {"alpha = read(1);", "beta = write(2);"},
     {"beta = write(3);", "alpha = read(4);"},
     {{0, 1}}},
    // Pairing by place had this one right already, and must keep it.
    {"EditWithANewLineAfterIt", {"x = shape(a);"}, {"x = shape(a, b);", "y = grow(x);"}, {{0, 0}}},
    {"LineSplitInTwo",
     {"value = first_part + second_part + third_part + fourth_part;"},
     {"value = first_part", "    + second_part + third_part + fourth_part;"},
     {{0, 1}}},
    {"NewLineAboveTheEditUsesPartOfIt",
     {"heading = fmt(indent, \"\", self.heading)"},
     {"text = tr(self.heading)", "heading = fmt(indent, \"\", text)"},
     {{0, 1}}},
    {"UnlikeLinesStayUnpaired", {"int counter = 0;"}, {"print(message);"}, {}},
    {"EditsAroundAnUnlikeLine",
     {"open(path);", "close(path);"},
     {"open(path, mode);", "flush();", "close(path, force);"},
     {{0, 0}, {1, 2}}},
};

class LinePairingCase : public CDocumentFixture, public ::testing::WithParamInterface<PAIRING_CASE>
{
protected:
    CDiffDoc doc_;
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Each line of one side with the line the other side pairs it with, or "-".
std::string Described(const std::vector<std::string>& lines,
                      const std::vector<std::optional<std::string>>& partners)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += lines[i] + " => " + partners[i].value_or("-") + "\n";
    return text;
}

// The removed and the added lines of a comparison stand opposite each other,
// and every line asks the document's block partners for its partner, as the
// window and the HTML report do.
TEST_P(LinePairingCase, PairsEachLineWithTheLineItBecame)
{
    const PAIRING_CASE& c = GetParam();
    const std::string before = "begin 1\nbegin 2\nbegin 3\n";
    const std::string after = "end 1\nend 2\nend 3\n";
    ASSERT_TRUE(doc_.RunFileComparison(Write("old", before + Joined(c.removed) + after),
                                       Write("new", before + Joined(c.added) + after)));
    ASSERT_EQ(DescribeBlocks(doc_.allList()), "=3 -" + std::to_string(c.removed.size()) + " +" +
                                                  std::to_string(c.added.size()) + " =4");
    const DIFF_BLOCK& removed = *doc_.allList().Blocks()[1];
    const DIFF_BLOCK& added = *doc_.allList().Blocks()[2];
    CBlockPartners partners;
    partners.Refresh(doc_);

    std::vector<std::optional<std::string>> expectedOfRemoved(c.removed.size());
    std::vector<std::optional<std::string>> expectedOfAdded(c.added.size());
    for (const auto& [r, a] : c.pairs) {
        expectedOfRemoved[static_cast<std::size_t>(r)] = c.added[static_cast<std::size_t>(a)];
        expectedOfAdded[static_cast<std::size_t>(a)] = c.removed[static_cast<std::size_t>(r)];
    }
    std::vector<std::optional<std::string>> ofRemoved;
    for (int i = 0; i < removed.length; ++i) {
        const auto lines = partners.OppositeLines(doc_, removed, i);
        ofRemoved.push_back(lines ? std::optional<std::string>(lines->second) : std::nullopt);
        if (lines) {
            EXPECT_EQ(lines->key, 3 + i);
        }
    }
    std::vector<std::optional<std::string>> ofAdded;
    for (int i = 0; i < added.length; ++i) {
        const auto lines = partners.OppositeLines(doc_, added, i);
        ofAdded.push_back(lines ? std::optional<std::string>(lines->first) : std::nullopt);
    }
    EXPECT_EQ(Described(c.removed, ofRemoved), Described(c.removed, expectedOfRemoved));
    EXPECT_EQ(Described(c.added, ofAdded), Described(c.added, expectedOfAdded));
}

INSTANTIATE_TEST_SUITE_P(LinePairing, LinePairingCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string_view> Views(const std::vector<std::string>& lines)
{
    return {lines.begin(), lines.end()};
}

TEST(LinePairing, LettersOfAnotherCaseAreAlikeOnlyWhenCaseIsIgnored)
{
    const std::vector<std::string> removed = {"RETURN VALUE + OFFSET;"};
    const std::vector<std::string> added = {"return value + offset * 2;"};
    EXPECT_EQ(CLinePairing(Views(removed), Views(added), false).PartnerOf(0, 0), std::nullopt);
    EXPECT_EQ(CLinePairing(Views(removed), Views(added), true).PartnerOf(0, 0), 0);
    EXPECT_EQ(CLinePairing(Views(removed), Views(added), true).PartnerOf(1, 0), 0);
}

TEST(LinePairing, LinesOfBlanksAndEmptySidesPairWithNothing)
{
    const std::vector<std::string> blanks = {"", "   ", "\t"};
    const CLinePairing pairing(Views(blanks), Views(blanks), false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pairing.PartnerOf(0, i), std::nullopt);
        EXPECT_EQ(pairing.PartnerOf(1, i), std::nullopt);
    }
    const CLinePairing oneSided(Views(blanks), {}, false);
    EXPECT_EQ(oneSided.PartnerOf(0, 0), std::nullopt);
    EXPECT_EQ(oneSided.PartnerOf(0, 3), std::nullopt);
}

// Blocks too large to compare every line with every line: each line still
// finds its partner near its own place, but no further than the reach.
TEST(LinePairing, AHugeBlockPairsLinesWithinReachOfTheirPlace)
{
    const int count = 3000;
    std::vector<std::string> removed;
    std::vector<std::string> added = {"inserted_at_the_top();"};
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        removed.push_back("value_" + n + " = compute_" + n + "(input_" + n + ");");
        added.push_back("value_" + n + " = compute_" + n + "(input_" + n + ", extra);");
    }
    // Alike only with the last added line, far out of reach of the first.
    removed.front() = "far_away_line(with, its, own, words);";
    added.back() = "far_away_line(with, its, own, words, too);";
    const CLinePairing pairing(Views(removed), Views(added), false);
    EXPECT_EQ(pairing.PartnerOf(0, 0), std::nullopt);
    EXPECT_EQ(pairing.PartnerOf(1, count), std::nullopt);
    for (int i = 1; i < count - 1; ++i)
        ASSERT_EQ(pairing.PartnerOf(0, i), i + 1) << removed[static_cast<std::size_t>(i)];
}

// Past the bound on bytes no likeness is judged: the lines pair by place,
// as unlike as they are.
TEST(LinePairing, ABlockOfTooManyBytesIsPairedByPlace)
{
    const std::vector<std::string> added = {"print(message);", "int counter = 1;", "one more"};
    std::vector<std::string> removed = {"", "int counter = 0;"};
    std::size_t others = removed[1].size();
    for (const std::string& line : added)
        others += line.size();
    // One byte more than the bound, both sides together.
    removed[0].assign(static_cast<std::size_t>(CLinePairing::kMostBytes) + 1 - others, 'a');
    const CLinePairing byPlace(Views(removed), Views(added), false);
    EXPECT_EQ(byPlace.PartnerOf(0, 0), 0);
    EXPECT_EQ(byPlace.PartnerOf(0, 1), 1);
    EXPECT_EQ(byPlace.PartnerOf(1, 2), std::nullopt);
    // One byte fewer, and likeness decides again.
    removed[0].pop_back();
    const CLinePairing judged(Views(removed), Views(added), false);
    EXPECT_EQ(judged.PartnerOf(0, 0), std::nullopt);
    EXPECT_EQ(judged.PartnerOf(0, 1), 1);
}

} // namespace

// In a move joined from its pieces, the lines of the pieces are the same in
// both files and carry no marks; an edited line pairs with the line it
// became, and a line with no line opposite is marked as a whole.
TEST_F(CDocumentFixture, EditedMoveMarksOnlyItsEditedLines)
{
    const EDITED_MOVE_PAIR pair =
        EditedMovePair("total = price * count;\n", "total = price * count * tax;\nlog(total);\n");
    CDiffDoc doc;
    ASSERT_TRUE(doc.RunFileComparison(Write("old", pair.oldText), Write("new", pair.newText)));
    ASSERT_EQ(DescribeBlocks(doc.allList()), ">8 =20 <7 =3");
    const DIFF_BLOCK& movedTo = *doc.allList().Blocks()[0];
    const DIFF_BLOCK& movedFrom = *doc.allList().Blocks()[2];
    CBlockPartners partners;
    partners.Refresh(doc);

    for (int line : {0, 1, 2, 4, 5, 6})
        EXPECT_FALSE(partners.OppositeLines(doc, movedFrom, line)) << line;
    const auto edited = partners.OppositeLines(doc, movedFrom, 3);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->first, "total = price * count;");
    EXPECT_EQ(edited->second, "total = price * count * tax;");
    EXPECT_EQ(edited->key, 23);
    const auto fromNew = partners.OppositeLines(doc, movedTo, 3);
    ASSERT_TRUE(fromNew);
    EXPECT_EQ(fromNew->first, "total = price * count;");
    EXPECT_EQ(fromNew->key, 23);
    const auto alone = partners.OppositeLines(doc, movedTo, 4);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->first, "");
    EXPECT_EQ(alone->second, "log(total);");
    EXPECT_EQ(alone->key, ~4LL);
    const LineChanges changes = FindLineChanges(alone->first, alone->second, false, false);
    ASSERT_EQ(changes.second.size(), 1u);
    EXPECT_EQ(changes.second.front(), (LineChanges::Span{0, 11}));

    // Apart, the pieces are moves of their own and the edits plain changes.
    doc.settings.joinEditedMoves = false;
    doc.Show(doc.Comparison()->WithEditedMovesJoined(false));
    partners.Refresh(doc);
    for (const DIFF_BLOCK* block : doc.allList().Blocks()) {
        if (block->kind != BlockKind::Moved)
            continue;
        for (int line = 0; line < block->length; ++line) {
            EXPECT_FALSE(partners.OppositeLines(doc, *block, line));
        }
    }
}
