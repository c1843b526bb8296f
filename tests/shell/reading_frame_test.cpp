/*
 * Drives CMainFrame from the MainFrameTest fixture with the window shown, comparing files written
 * to a temporary directory, and checks the View > Files toggles, the window title, linked
 * scrolling, the place kept across layout switches and reloads, and the mark and count left by
 * difference navigation. Stored choices are checked by destroying frame_, reading store_, and
 * building a second CMainFrame over the same doc_, dirs_, seam_ and store_ to see the values read
 * back. Pane pointers are fetched again after each SetTxtViewMode because a layout switch
 * rearranges the panes.
 */
#include "tests/shell/main_frame_fixture.h"

#include "views/scroll_link.h"

#include <QScrollBar>

#include <cmath>

namespace {

// Reading a comparison through the window: the View > Files choices, the
// title, panes that scroll together, the place kept across layouts and
// reloads, and the mark and count of the difference navigation went to.
class ReadingFrameTest : public MainFrameTest
{
protected:
    // Showing the frame gives the panes a viewport, which reading rows and page scrolls depend on.
    ReadingFrameTest() { frame_->show(); }

    // 200 lines in which lines 50 and 150 of the first file were replaced.
    void CompareTwoChanges()
    {
        std::string old;
        std::string now;
        for (int i = 0; i < 200; ++i) {
            old += "line " + std::to_string(i) + "\n";
            now += (i == 50 || i == 150 ? "changed " + std::to_string(i)
                                        : "line " + std::to_string(i)) +
                   "\n";
        }
        frame_->CompareFiles(Write("a.txt", old), Write("b.txt", now));
        Settle();
    }

    // The reading row can be fractional; rounding to the nearest row lets tests compare it with
    // whole line numbers.
    static long long ReadingLine(const CDiffView& view) { return std::lround(view.ReadingRow()); }
};

TEST_F(ReadingFrameTest, FileViewChoicesAreOnByDefaultReachThePanesAndAreStored)
{
    CFrameActions& a = frame_->Actions();
    CompareTwoChanges();
    for (QAction* action : {a.lineChanges, a.scrollTogether, a.lineNumbers}) {
        EXPECT_TRUE(action->isCheckable());
        EXPECT_TRUE(action->isChecked()) << action->text().toStdString();
    }
    // The '&' mnemonic marker is stripped so only the visible wording is checked.
    EXPECT_EQ(a.lineChanges->text().remove(QLatin1Char('&')), QStringLiteral("Changes Inside Lines"));
    EXPECT_EQ(a.scrollTogether->text().remove(QLatin1Char('&')), QStringLiteral("Scroll Together"));
    EXPECT_EQ(a.lineNumbers->text().remove(QLatin1Char('&')), QStringLiteral("Line Numbers"));
    CDiffView* first = frame_->Panes().FindDiffView(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->showLineChanges);
    EXPECT_TRUE(first->showLineNumbers);
    // The gutter has width only while line numbers are shown; switching them off below brings it
    // to 0.
    EXPECT_GT(first->GutterWidth(), 0);
    EXPECT_TRUE(frame_->Panes().ScrollLink().IsLinked());

    a.lineChanges->trigger();
    a.lineNumbers->trigger();
    a.scrollTogether->trigger();
    EXPECT_FALSE(first->showLineChanges);
    EXPECT_FALSE(first->showLineNumbers);
    EXPECT_EQ(first->GutterWidth(), 0);
    EXPECT_FALSE(frame_->Panes().ScrollLink().IsLinked());
    EXPECT_FALSE(a.lineNumbers->isChecked());

    // Destroying the frame writes its choices to store_, so the stored values are read only after
    // reset.
    frame_.reset();
    EXPECT_EQ(store_.value("Settings/LineChanges").toInt(), 0);
    EXPECT_EQ(store_.value("Settings/ScrollTogether").toInt(), 0);
    EXPECT_EQ(store_.value("Settings/LineNumbers").toInt(), 0);
    CMainFrame again(doc_, dirs_, seam_, store_);
    EXPECT_FALSE(again.ViewSettings().lineChanges);
    EXPECT_FALSE(again.ViewSettings().scrollTogether);
    EXPECT_FALSE(again.ViewSettings().lineNumbers);
}

// Off by default; on, a short move shows as removed and added in the panes,
// and the choice is stored.
TEST_F(ReadingFrameTest, ShortMovesAsChangesIsAStoredChoice)
{
    const CFrameActions& a = frame_->Actions();
    EXPECT_EQ(a.shortMovesAsChanges->text(), QStringLiteral("Show short moves as changes"));
    EXPECT_FALSE(a.shortMovesAsChanges->isChecked());
    // Set on the document before CompareFiles so this comparison runs with it.
    doc_.settings.txtBlockSize = 1;
    // The "}" moves from the first to the last line; composite rows are then "}" (first file) at
    // 0, x, y, z at 1 to 3 and "}" (second file) at 4.
    frame_->CompareFiles(Write("a.txt", "}\nx\ny\nz\n"), Write("b.txt", "x\ny\nz\n}\n"));
    Settle();
    frame_->SetTxtViewMode(FileLayout::Composite);
    CDiffView* view = frame_->Panes().GetFirstDiffView();
    ASSERT_NE(view, nullptr);
    // Off, row 0 is shown as moved; on, the same view's rows are redone in place as a removal at
    // row 0 and an addition at row 4, without comparing again.
    EXPECT_EQ(view->Rows().RunAt(0).kind, ContentKind::MovedFrom);

    a.shortMovesAsChanges->trigger();
    EXPECT_TRUE(a.shortMovesAsChanges->isChecked());
    EXPECT_EQ(view->Rows().RunAt(0).kind, ContentKind::Old);
    EXPECT_EQ(view->Rows().RunAt(4).kind, ContentKind::New);

    frame_.reset();
    EXPECT_EQ(store_.value("Settings/ShortMovesAsChanges").toInt(), 1);
    CMainFrame again(doc_, dirs_, seam_, store_);
    EXPECT_TRUE(again.ViewSettings().shortMovesAsChanges);
}

TEST_F(ReadingFrameTest, TheTitleNamesWhatIsCompared)
{
    // With nothing open the title is the program name alone.
    EXPECT_EQ(frame_->windowTitle(), QStringLiteral("Varnel"));
    CompareTwoChanges();
    EXPECT_EQ(frame_->windowTitle(), QStringLiteral("a.txt vs b.txt - Varnel"));
    frame_->OnCloseFiles();
    EXPECT_EQ(frame_->windowTitle(), QStringLiteral("Varnel"));
    frame_->ShowSingleFile(Write("only.txt", "x\n"));
    Settle();
    EXPECT_EQ(frame_->windowTitle(), QStringLiteral("only.txt - Varnel"));
    frame_->OnCloseFiles();
    Write("old/f.txt", "1\n");
    Write("new dir/f.txt", "2\n");
    // Trailing separators are dropped and spaces kept: "old/" and "new dir" become "old vs new
    // dir".
    frame_->CompareDirectories((dir_.path() + "/old/").toStdString(),
                               (dir_.path() + "/new dir").toStdString());
    Settle();
    EXPECT_EQ(frame_->windowTitle(), QStringLiteral("old vs new dir - Varnel"));
}

TEST_F(ReadingFrameTest, SideBySidePanesScrollTogetherUnlessSwitchedOff)
{
    CompareTwoChanges();
    frame_->SetTxtViewMode(FileLayout::SideBySide);
    CDiffView* first = frame_->Panes().FindDiffView(0);
    CDiffView* second = frame_->Panes().FindDiffView(1);
    ASSERT_TRUE(first && second);
    // Scroll together is on by default, so moving the first pane moves the second to the same row,
    // and a page up in the second keeps them equal.
    first->SetReadingRow(120);
    EXPECT_EQ(ReadingLine(*second), 120);
    second->Scroll(CDiffView::ScrollCommand::PageUp);
    EXPECT_EQ(ReadingLine(*first), ReadingLine(*second));

    frame_->Actions().scrollTogether->trigger();
    first->SetReadingRow(30);
    // Once unlinked, the second pane stays where the page up left it.
    EXPECT_NE(ReadingLine(*second), 30);
}

TEST_F(ReadingFrameTest, ThePlaceAtTheReadingLineIsKeptAcrossLayoutsAndReload)
{
    CompareTwoChanges();
    frame_->SetTxtViewMode(FileLayout::SideBySide);
    // The first pane follows to 150 through the scroll link.
    frame_->Panes().FindDiffView(1)->SetReadingRow(150);
    // Composite: line 150 of the second file is the added row after the
    // removed one, row 151.
    frame_->SetTxtViewMode(FileLayout::Composite);
    CDiffView* composite = frame_->Panes().GetFirstDiffView();
    ASSERT_NE(composite, nullptr);
    // The composite view puts the same content at the reading line, which it holds at row 151.
    EXPECT_EQ(ReadingLine(*composite), 151);
    // Hiding or showing the overview rebuilds the row but keeps the reading line's content.
    frame_->ToggleOverview();
    EXPECT_EQ(ReadingLine(*frame_->Panes().GetFirstDiffView()), 151);
    frame_->SetTxtViewMode(FileLayout::SideBySide);
    EXPECT_EQ(ReadingLine(*frame_->Panes().FindDiffView(1)), 150);
    EXPECT_EQ(ReadingLine(*frame_->Panes().FindDiffView(0)), 150);

    frame_->Panes().FindDiffView(0)->SetReadingRow(100);
    // Reload restores the content at the reading line, not just a scroll offset, on both linked
    // panes.
    frame_->OnReload();
    Settle();
    EXPECT_EQ(ReadingLine(*frame_->Panes().FindDiffView(0)), 100);
    EXPECT_EQ(ReadingLine(*frame_->Panes().FindDiffView(1)), 100);
}

TEST_F(ReadingFrameTest, NavigationMarksTheDifferenceAndCountsIt)
{
    CompareTwoChanges();
    frame_->SetTxtViewMode(FileLayout::Composite);
    CDiffView* view = frame_->Panes().GetFirstDiffView();
    ASSERT_NE(view, nullptr);
    // No mark before any navigation.
    EXPECT_FALSE(view->HasDifferenceMark());
    // Composite: four differences, a removed and an added row twice.
    frame_->Actions().nextDifference->trigger();
    EXPECT_TRUE(view->HasDifferenceMark());
    EXPECT_EQ(frame_->DifferenceText(), QStringLiteral("Difference 1 of 4"));
    frame_->Actions().nextDifference->trigger();
    frame_->Actions().nextDifference->trigger();
    EXPECT_EQ(frame_->DifferenceText(), QStringLiteral("Difference 3 of 4"));
    // The third stop of four is the second change's row at 151.
    EXPECT_EQ(ReadingLine(*view), 151);
    // The mark stays until the pane moves on.
    view->Scroll(CDiffView::ScrollCommand::LineDown);
    EXPECT_FALSE(view->HasDifferenceMark());

    // Side by side the first file counts its two stops; both panes are marked.
    frame_->SetTxtViewMode(FileLayout::SideBySide);
    CDiffView* first = frame_->Panes().FindDiffView(0);
    CDiffView* second = frame_->Panes().FindDiffView(1);
    first->Scroll(CDiffView::ScrollCommand::Home);
    frame_->Actions().nextDifference->trigger();
    EXPECT_EQ(frame_->DifferenceText(), QStringLiteral("Difference 1 of 2"));
    EXPECT_EQ(ReadingLine(*first), 50);
    EXPECT_EQ(ReadingLine(*second), 50);
    EXPECT_TRUE(first->HasDifferenceMark());
    EXPECT_TRUE(second->HasDifferenceMark());
}

// A click in the overview that brings a difference to the reading line marks
// it and counts it as F7 would; one on identical content clears the count.
TEST_F(ReadingFrameTest, AnOverviewClickCountsTheDifferenceItBrings)
{
    CompareTwoChanges();
    frame_->SetTxtViewMode(FileLayout::Composite);
    CDiffView* view = frame_->Panes().GetFirstDiffView();
    ASSERT_NE(view, nullptr);
    frame_->Actions().nextDifference->trigger();
    frame_->Actions().nextDifference->trigger();
    frame_->Actions().nextDifference->trigger();
    // The position fraction of the third difference, replayed below through SetDiffViewPosition
    // after scrolling home, as an overview click would set it.
    const double third = view->GetPosition();
    view->Scroll(CDiffView::ScrollCommand::Home);
    frame_->Panes().SetDiffViewPosition(0, third);
    EXPECT_TRUE(view->HasDifferenceMark());
    EXPECT_EQ(frame_->DifferenceText(), QStringLiteral("Difference 3 of 4"));
    frame_->Panes().SetDiffViewPosition(0, 0.0);
    EXPECT_FALSE(view->HasDifferenceMark());
    // Position 0.0 shows identical lines at the reading line, so the mark goes and the count text
    // becomes empty.
    EXPECT_EQ(frame_->DifferenceText(), QString());
}

} // namespace

namespace {

TEST_F(ReadingFrameTest, ADarkGroundDarkensTheWholeWindow)
{
    EXPECT_GT(frame_->palette().color(QPalette::Window).lightness(), 128)
        << "the desktop's colours by default (the offscreen desktop is light)";
    // The fixture's frame is destroyed first so its settings reach store_ before, not after, the
    // values set here.
    frame_.reset();
    store_.setValue("Settings/NormalBgCol", 2); // Black
    store_.setValue("Settings/NormalTxtCol", 1); // White
    CMainFrame dark(doc_, dirs_, seam_, store_);
    // With the stored ground and text colours, the frame's palette Window and WindowText roles
    // take them too, not just the text panes.
    EXPECT_EQ(dark.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(dark.palette().color(QPalette::WindowText), QColor(Qt::white));
}

} // namespace
