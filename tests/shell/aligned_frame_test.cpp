#include "tests/shell/main_frame_fixture.h"

#include "dialogs/moved_block_dlg.h"
#include "views/connector_gap.h"
#include "views/scroll_link.h"

#include <QScrollBar>

#include <cmath>

namespace {

// The aligned layout in the window: a layout of its own, stored; two panes
// on one row grid that scroll as one; and the gap between them, whose bands
// join the two places of a move.
class AlignedFrameTest : public MainFrameTest
{
protected:
    AlignedFrameTest() { frame_->show(); }

    // 200 numbered lines; the second file has ten lines more after line 20,
    // lost line 150, and has lines 100 to 104 moved to its end.
    void CompareEditedAndMoved()
    {
        std::string old;
        std::string now;
        std::string moved;
        for (int i = 0; i < 200; ++i) {
            const std::string line = "line number " + std::to_string(i) + "\n";
            old += line;
            if (i == 20) {
                for (int k = 0; k < 10; ++k)
                    now += "inserted " + std::to_string(k) + "\n";
            }
            if (i >= 100 && i < 105)
                moved += line;
            else if (i != 150)
                now += line;
        }
        now += moved;
        frame_->CompareFiles(Write("a.txt", old), Write("b.txt", now));
        Settle();
    }

    CConnectorGap* Gap() const
    {
        const CPaneSplitter& splitter = frame_->Panes().Splitter();
        for (int i = 0; i < splitter.GetColumnCount(); ++i) {
            if (auto* gap = qobject_cast<CConnectorGap*>(splitter.GetPane(i)))
                return gap;
        }
        return nullptr;
    }

    // The row the reading line falls in.
    static long long ReadingLine(const CDiffView& view)
    {
        return static_cast<long long>(std::floor(view.ReadingRow()));
    }

    // Whether a row stands wholly in the pane (no folds).
    static bool InSight(const CDiffView& view, long long row)
    {
        const long long top = row * view.Metrics().lineHeight - view.ScrollPosition().y();
        return top >= 0 && top + view.Metrics().lineHeight <= view.viewport()->height();
    }
};

TEST_F(AlignedFrameTest, AlignedIsALayoutOfItsOwnAndIsStored)
{
    CFrameActions& a = frame_->Actions();
    EXPECT_EQ(a.filesAligned->text().remove(QLatin1Char('&')), QStringLiteral("Aligned"));
    EXPECT_EQ(a.filesAligned->shortcut(), QKeySequence(Qt::Key_F6));
    CompareEditedAndMoved();
    a.filesAligned->trigger();
    EXPECT_TRUE(a.filesAligned->isChecked());
    EXPECT_FALSE(a.filesSideBySide->isChecked());
    EXPECT_EQ(Row(), (std::vector<PaneClass>{PaneClass::Diff, PaneClass::Connectors,
                                             PaneClass::Diff, PaneClass::Overview}));
    CDiffView* first = frame_->Panes().FindDiffView(0);
    CDiffView* second = frame_->Panes().FindDiffView(1);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->Rows().IsAligned() && second->Rows().IsAligned());
    // Aligned panes scroll as one even where side-by-side panes would not.
    if (a.scrollTogether->isChecked())
        a.scrollTogether->trigger();
    EXPECT_TRUE(frame_->Panes().ScrollLink().IsLinked());

    a.filesComposite->trigger();
    EXPECT_FALSE(frame_->Panes().FindDiffView(0)->Rows().IsAligned());
    a.filesAligned->trigger();
    frame_.reset();
    EXPECT_EQ(store_.value("Settings/TxtViewMode").toInt(), 2);
    CMainFrame again(doc_, dirs_, seam_, store_);
    EXPECT_EQ(again.ViewSettings().txtViewMode, FileLayout::Aligned);
}

// A comparison opens in the layout chosen for new comparisons, or in the
// one used last; the choice is stored.
TEST_F(AlignedFrameTest, NewComparisonsOpenInTheChosenLayout)
{
    CFrameActions& a = frame_->Actions();
    EXPECT_TRUE(a.newInLastLayout->isChecked());
    frame_->SetTxtViewMode(FileLayout::Composite);
    CompareEditedAndMoved();
    EXPECT_EQ(frame_->ViewSettings().txtViewMode, FileLayout::Composite);

    a.newInAligned->trigger();
    EXPECT_TRUE(a.newInAligned->isChecked());
    // The comparison shown keeps its layout until the next one.
    EXPECT_EQ(frame_->ViewSettings().txtViewMode, FileLayout::Composite);
    CompareEditedAndMoved();
    EXPECT_EQ(frame_->ViewSettings().txtViewMode, FileLayout::Aligned);
    EXPECT_TRUE(a.filesAligned->isChecked());
    EXPECT_TRUE(frame_->Panes().FindDiffView(1)->Rows().IsAligned());
    // A layout chosen for this comparison is the user's to keep.
    a.filesSideBySide->trigger();
    EXPECT_EQ(frame_->ViewSettings().txtViewMode, FileLayout::SideBySide);

    frame_.reset();
    EXPECT_EQ(store_.value("Settings/NewFileLayout").toInt(), 2);
    CMainFrame again(doc_, dirs_, seam_, store_);
    EXPECT_EQ(again.ViewSettings().newFileLayout, FileLayout::Aligned);
    EXPECT_TRUE(again.Actions().newInAligned->isChecked());
}

// Each row of the two panes shows the same line of both files, or a line
// across from filler; scrolling either pane takes the other to the same row.
TEST_F(AlignedFrameTest, BothPanesShowOneRowGrid)
{
    CompareEditedAndMoved();
    frame_->SetTxtViewMode(FileLayout::Aligned);
    CDiffView* first = frame_->Panes().FindDiffView(0);
    CDiffView* second = frame_->Panes().FindDiffView(1);
    ASSERT_TRUE(first && second);
    const CRowModel& left = first->Rows();
    const CRowModel& right = second->Rows();
    ASSERT_EQ(left.RowCount(), right.RowCount());
    for (long long row = 0; row < left.RowCount(); ++row) {
        const CRowModel::RUN l = left.RunAt(row);
        const CRowModel::RUN r = right.RunAt(row);
        ASSERT_FALSE(l.filler && r.filler) << row;
        if (!l.filler && !r.filler && l.kind == ContentKind::Normal) {
            EXPECT_EQ(left.RowString(row), right.RowString(row)) << row;
        }
    }
    for (const double row : {120.5, 33.5, 180.5}) {
        first->SetReadingRow(row);
        EXPECT_EQ(ReadingLine(*second), ReadingLine(*first));
        EXPECT_EQ(left.RowString(ReadingLine(*first)), right.RowString(ReadingLine(*second)));
    }
    second->Scroll(CDiffView::ScrollCommand::PageDown);
    EXPECT_EQ(first->verticalScrollBar()->value(), second->verticalScrollBar()->value());

    // A jump marks the same row in both panes.
    first->Scroll(CDiffView::ScrollCommand::Home);
    // The first pane is the first column and has the focus.
    frame_->Panes().Splitter().SetActivePane(0);
    ASSERT_EQ(frame_->Panes().Splitter().GetActivePane(), first);
    for (int jump = 0; jump < 3; ++jump) {
        frame_->Actions().nextDifference->trigger();
        ASSERT_TRUE(first->HasDifferenceMark());
        EXPECT_EQ(second->MarkedRow(), first->MarkedRow()) << jump;
    }
}

// The line at the reading line stays there when the layout changes to
// aligned and back.
TEST_F(AlignedFrameTest, TheReadingPlaceOutlivesTheLayout)
{
    CompareEditedAndMoved();
    frame_->SetTxtViewMode(FileLayout::SideBySide);
    CDiffView* first = frame_->Panes().FindDiffView(0);
    ASSERT_NE(first, nullptr);
    first->SetReadingRow(140.5);
    const QString line = first->Rows().RowString(ReadingLine(*first));
    ASSERT_EQ(line, QStringLiteral("line number 140"));
    frame_->SetTxtViewMode(FileLayout::Aligned);
    first = frame_->Panes().FindDiffView(0);
    EXPECT_EQ(first->Rows().RowString(ReadingLine(*first)), line);
    frame_->SetTxtViewMode(FileLayout::SideBySide);
    first = frame_->Panes().FindDiffView(0);
    EXPECT_EQ(first->Rows().RowString(ReadingLine(*first)), line);
}

// The gap joins the two places of the moved lines; a click on the band takes
// the panes from the place in sight to the other one and back.
TEST_F(AlignedFrameTest, ABandJoinsAMovesPlacesAndAClickCrossesIt)
{
    CompareEditedAndMoved();
    frame_->SetTxtViewMode(FileLayout::Aligned);
    CConnectorGap* gap = Gap();
    ASSERT_NE(gap, nullptr);
    const std::vector<CConnectorGap::MOVE> moves = gap->Moves();
    ASSERT_EQ(moves.size(), 1u);
    const CConnectorGap::MOVE move = moves.front();
    CDiffView* first = frame_->Panes().FindDiffView(0);
    CDiffView* second = frame_->Panes().FindDiffView(1);
    EXPECT_EQ(first->Rows().RowString(move.from[0]), QStringLiteral("line number 100"));
    EXPECT_TRUE(first->Rows().RunAt(move.from[0]).kind == ContentKind::MovedFrom);
    EXPECT_EQ(second->Rows().RowString(move.from[1]), QStringLiteral("line number 100"));
    EXPECT_EQ(move.end[1] - move.from[1], 5);

    first->ShowRowAtReadingLine(move.from[0]);
    // The band leaves the first pane level with the moved lines.
    const int bandY =
        static_cast<int>((static_cast<double>(move.from[0]) + 0.5) * first->Metrics().lineHeight -
                         first->ScrollPosition().y()) +
        first->viewport()->mapToGlobal(QPoint(0, 0)).y() - gap->mapToGlobal(QPoint(0, 0)).y();
    EXPECT_EQ(gap->MoveAt(QPoint(1, bandY)), 0);
    EXPECT_EQ(gap->MoveAt(QPoint(1, bandY - 20 * first->Metrics().lineHeight)), -1);

    // The new place stands near the end, where the panes may not scroll
    // far enough to bring it to the reading line: it comes into sight.
    gap->GoAcross(0);
    EXPECT_TRUE(InSight(*second, move.from[1]));
    EXPECT_EQ(ReadingLine(*first), ReadingLine(*second));
    EXPECT_FALSE(InSight(*first, move.from[0]));
    gap->GoAcross(0);
    EXPECT_EQ(ReadingLine(*first), move.from[0]);
}

// On a moved block, Compare Moved Block (also on the pane's context menu)
// shows its two places with the lines around them; elsewhere it says why not.
TEST_F(AlignedFrameTest, CompareMovedBlockShowsBothPlaces)
{
    CompareEditedAndMoved();
    frame_->SetTxtViewMode(FileLayout::Composite);
    CDiffView* view = frame_->Panes().GetFirstDiffView();
    ASSERT_NE(view, nullptr);
    QAction* compare = frame_->Actions().compareMovedBlock;
    EXPECT_TRUE(view->actions().contains(compare));
    EXPECT_EQ(view->contextMenuPolicy(), Qt::ActionsContextMenu);

    view->SetReadingRow(5.5);
    compare->trigger();
    EXPECT_EQ(seam_.messages,
              std::vector<QString>{"There is no moved block of text at the reading line."});
    EXPECT_EQ(frame_->findChild<CMovedBlockDlg*>(), nullptr);

    long long moved = -1;
    for (long long row = 0; row < view->Rows().RowCount() && moved < 0; ++row) {
        if (view->Rows().RunAt(row).kind == ContentKind::MovedTo)
            moved = row;
    }
    ASSERT_GE(moved, 0);
    // The moved lines stand at the end, below where the reading line can
    // go: the selection says which block.
    view->SelectRows(moved + 2, moved + 3);
    compare->trigger();
    const auto* dialog = frame_->findChild<CMovedBlockDlg*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->TitleOf(0), QStringLiteral("First file, moved away from lines 101-105"));
    EXPECT_EQ(dialog->TitleOf(1), QStringLiteral("Second file, moved to lines 205-209"));
    const QStringList old = dialog->TextOf(0).split(QLatin1Char('\n'));
    ASSERT_EQ(old.size(), 11);
    EXPECT_EQ(old.front(), QStringLiteral(" 98  line number 97"));
    EXPECT_EQ(old[3], QStringLiteral("101  line number 100"));
    EXPECT_TRUE(dialog->TextOf(1).contains(QStringLiteral("209  line number 104")));
}

} // namespace
