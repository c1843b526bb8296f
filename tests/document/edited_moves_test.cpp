#include "document/diff_doc.h"
#include "document_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// count distinct lines, each long enough that no two of them look alike.
std::string Lines(const std::string& name, int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += name + " line number " + std::to_string(i) + " of its own\n";
    return text;
}

// A header long enough that the pieces of the move, not the header, are
// what the engine takes as moved.
const std::string kHead = Lines("head", 20);
const std::string kTail = Lines("tail", 5);
const std::string kPiece1 = Lines("first piece", 6);
const std::string kPiece2 = Lines("second piece", 6);
const std::string kPiece3 = Lines("third piece", 6);

struct EDIT_CASE
{
    const char* name;
    std::string oldText;
    std::string newText;
    // The composite list as the engine found it, and as shown with edited
    // moves joined (DescribeBlocks).
    const char* engine;
    const char* joined;

    friend void PrintTo(const EDIT_CASE& c, std::ostream* out) { *out << c.name; }
};

// clang-format off
const EDIT_CASE kCases[] = {
    {.name = "OneLineEditedBetweenTwoPieces",
     .oldText = kHead + kPiece1 + "edited line, old words\n" + kPiece2 + kTail,
     .newText = kPiece1 + "edited line, new words\n" + kPiece2 + kHead + kTail,
     .engine = ">6 +1 >6 =20 <6 -1 <6 =6", .joined = ">13 =20 <13 =6"},
    {.name = "LinesAddedOnly",
     .oldText = kHead + kPiece1 + kPiece2 + kTail,
     .newText = kPiece1 + "an added line\n" + kPiece2 + kHead + kTail,
     .engine = ">6 +1 >6 =20 <6 <6 =6", .joined = ">13 =20 <12 =6"},
    {.name = "ThreeRemovedTwoAddedStillJoin",
     .oldText = kHead + kPiece1 + Lines("removed", 3) + kPiece2 + kTail,
     .newText = kPiece1 + Lines("added", 2) + kPiece2 + kHead + kTail,
     .engine = ">6 +2 >6 =20 <6 -3 <6 =6", .joined = ">14 =20 <15 =6"},
    {.name = "ThreePiecesTwoEdits",
     .oldText = kHead + kPiece1 + "old a\n" + kPiece2 + "old b\n" + kPiece3 + kTail,
     .newText = kPiece1 + "new a\n" + kPiece2 + "new b\n" + kPiece3 + kHead + kTail,
     .engine = ">6 +1 >6 +1 >6 =20 <6 -1 <6 -1 <6 =6", .joined = ">20 =20 <20 =6"},
    // More edited lines than a few between two pieces: two moves.
    {.name = "FourEditedLinesKeepTwoMoves",
     .oldText = kHead + kPiece1 + Lines("removed", 4) + kPiece2 + kTail,
     .newText = kPiece1 + "added\n" + kPiece2 + kHead + kTail,
     .engine = ">6 +1 >6 =20 <6 -4 <6 =6", .joined = ">6 +1 >6 =20 <6 -4 <6 =6"},
    // Pieces whose order differs between the files are moves of their own.
    {.name = "PiecesInAnotherOrderKeepTwoMoves",
     .oldText = kHead + kPiece1 + "old words\n" + kPiece2 + kTail,
     .newText = kPiece2 + "new words\n" + kPiece1 + kHead + kTail,
     .engine = ">6 +1 >6 =20 <6 -1 <6 =6", .joined = ">6 +1 >6 =20 <6 -1 <6 =6"},
    // A common stretch between two pieces is no edit.
    {.name = "CommonLinesBetweenKeepTwoMoves",
     .oldText = Lines("a", 6) + kHead + kPiece1 + Lines("kept", 10) + kPiece2 + kTail,
     .newText = kPiece1 + Lines("a", 6) + kHead + kPiece2 + Lines("kept", 10) + kTail,
     .engine = "", .joined = ""},
};
// clang-format on

class EditedMoves : public CDocumentFixture, public ::testing::WithParamInterface<EDIT_CASE>
{
protected:
    CDiffDoc doc_;
};

} // namespace

TEST_P(EditedMoves, JoinsTheMovesOfAnEditedBlockForReadingOnly)
{
    const EDIT_CASE& c = GetParam();
    const std::string oldPath = Write("old", c.oldText);
    const std::string newPath = Write("new", c.newText);

    doc_.settings.joinEditedMoves = false;
    ASSERT_TRUE(doc_.RunFileComparison(oldPath, newPath));
    const std::string engine = DescribeBlocks(doc_.allList());
    if (*c.engine) {
        EXPECT_EQ(engine, c.engine);
    }
    EXPECT_TRUE(doc_.Comparison()->EditedMoves().empty());

    doc_.settings.joinEditedMoves = true;
    ASSERT_TRUE(doc_.RunFileComparison(oldPath, newPath));
    const CFileComparison& joined = *doc_.Comparison();
    EXPECT_EQ(DescribeBlocks(joined.allList()), *c.joined ? c.joined : engine);
    // The engine's blocks stay as they were found.
    EXPECT_EQ(DescribeBlocks(joined.EngineResult().all()), engine);
    // Each file's list still tiles its file, in its order.
    for (int side = 0; side < 2; ++side) {
        const CBlockList& list = side == 0 ? joined.firstList() : joined.secondList();
        int next = 0;
        for (const DIFF_BLOCK* block : list.Blocks()) {
            EXPECT_EQ(block->PosIn(side), next) << "side " << side;
            next += block->length;
        }
        EXPECT_EQ(next, (side == 0 ? joined.firstBuf() : joined.secondBuf())->GetCount());
    }
    // Regrouped without comparing again: the same as the comparison made
    // with the setting off.
    const auto separate = joined.WithEditedMovesJoined(false);
    EXPECT_EQ(DescribeBlocks(separate->allList()), engine);
    EXPECT_EQ(separate->firstBuf(), joined.firstBuf());
    EXPECT_EQ(DescribeBlocks(separate->WithEditedMovesJoined(true)->allList()),
              DescribeBlocks(joined.allList()));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditedMoves, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each piece and each edit of a joined move, in order, and the engine's
// blocks it joins.
TEST_F(CDocumentFixture, EditedMoveKnowsItsPiecesAndBlocks)
{
    CDiffDoc doc;
    ASSERT_TRUE(doc.RunFileComparison(
        Write("old", kHead + kPiece1 + "old words\n" + kPiece2 + kTail),
        Write("new", kPiece1 + "new words\n" + "one more\n" + kPiece2 + kHead + kTail)));
    const CFileComparison& comparison = *doc.Comparison();
    ASSERT_EQ(comparison.EditedMoves().size(), 1u);
    const CEditedMoves::MOVE& move = comparison.EditedMoves().front();
    EXPECT_EQ(move.pos[0], 20);
    EXPECT_EQ(move.pos[1], 0);
    ASSERT_EQ(move.pieces.size(), 3u);
    const int lengths[3][2] = {{6, 6}, {1, 2}, {6, 6}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(move.pieces[i].moved, i != 1);
        EXPECT_EQ(move.pieces[i].length[0], lengths[i][0]);
        EXPECT_EQ(move.pieces[i].length[1], lengths[i][1]);
    }
    EXPECT_EQ(move.blocks.size(), 6u);
    EXPECT_EQ(comparison.EditedMove(move.id), &move);
    EXPECT_EQ(comparison.EditedMove(move.id + 1000), nullptr);
    // The joined halves carry the move's id.
    for (const CBlockList* list : {&comparison.firstList(), &comparison.secondList()}) {
        const auto& blocks = list->Blocks();
        EXPECT_EQ(std::count_if(blocks.begin(), blocks.end(),
                                [&](const DIFF_BLOCK* b) {
                                    return b->kind == BlockKind::Moved && b->id == move.id;
                                }),
                  1);
    }
}

// Bytes are no lines: a binary pair is never regrouped.
TEST_F(CDocumentFixture, BinaryMovesAreNeverJoined)
{
    std::string head(400, 'h');
    std::string piece1(64, '1');
    std::string piece2(64, '2');
    head[0] = '\0';
    CDiffDoc doc;
    ASSERT_TRUE(doc.RunFileComparison(Write("old", head + piece1 + "x" + piece2),
                                      Write("new", piece1 + "y" + piece2 + head)));
    EXPECT_TRUE(doc.Comparison()->EditedMoves().empty());
    EXPECT_EQ(DescribeBlocks(doc.allList()),
              DescribeBlocks(doc.Comparison()->EngineResult().all()));
}
