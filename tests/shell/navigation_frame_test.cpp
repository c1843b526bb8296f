#include "tests/shell/main_frame_fixture.h"

#include "shell/dialog_bar.h"
#include "views/scroll_link.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Navigation through the window: F7 and F8 scroll the comparison panes.
class NavigationFrameTest : public MainFrameTest
{
protected:
    NavigationFrameTest() { frame_->show(); }

    // 200 lines, of which line 100 differs.
    void CompareOneChangeInTheMiddle()
    {
        std::string old;
        std::string now;
        for (int i = 0; i < 200; ++i) {
            old += "line " + std::to_string(i) + "\n";
            now += (i == 100 ? std::string("changed") : "line " + std::to_string(i)) + "\n";
        }
        frame_->CompareFiles(Write("old.txt", old), Write("new.txt", now));
        Settle();
    }

    void Press(QAction* action)
    {
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }

    void Focus(const CDiffView* view)
    {
        CPaneSplitter& splitter = frame_->Panes().Splitter();
        for (int column = 0; column < splitter.GetColumnCount(); ++column) {
            if (splitter.GetPane(column) == view)
                splitter.SetActivePane(column);
        }
        ASSERT_EQ(splitter.GetActivePane(), view);
    }

    // The content row at the reading line of a pane, which the jumps place
    // there to within half a pixel.
    static long long ReadingRow(const CDiffView& view)
    {
        const double reading = view.viewport()->height() * 0.25 + view.ScrollPosition().y();
        return std::llround(reading / view.Metrics().lineHeight);
    }
};

TEST_F(NavigationFrameTest, CompositeJumpsBringTheDifferenceToTheReadingLine)
{
    CompareOneChangeInTheMiddle();
    frame_->SetTxtViewMode(FileLayout::Composite);
    CDiffView* view = frame_->Panes().GetFirstDiffView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->ScrollPosition().y(), 0);

    // Composite rows: 100 common, "line 100" removed, "changed" added, 99 common.
    Press(frame_->Actions().nextDifference);
    EXPECT_EQ(ReadingRow(*view), 100);
    Press(frame_->Actions().nextDifference);
    EXPECT_EQ(ReadingRow(*view), 101);
    Press(frame_->Actions().previousDifference);
    EXPECT_EQ(ReadingRow(*view), 100);
}

// Alt+Down and Alt+Up jump as F7 and F8 do while a pane has the focus; in
// the dialog bar's lists the keys stay theirs.
TEST_F(NavigationFrameTest, AltDownAndAltUpJumpFromThePanes)
{
    CompareOneChangeInTheMiddle();
    frame_->SetTxtViewMode(FileLayout::Composite);
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    CDiffView* view = frame_->Panes().GetFirstDiffView();
    ASSERT_NE(view, nullptr);

    // The file layout's list: the lists for trees are disabled here.
    QComboBox* list = nullptr;
    for (QComboBox* box : frame_->DialogBar().findChildren<QComboBox*>()) {
        if (box->isEnabled())
            list = box;
    }
    ASSERT_NE(list, nullptr);
    list->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    EXPECT_EQ(view->ScrollPosition().y(), 0) << "the list's key, not a jump";

    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(ReadingRow(*view), 100);
    QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(ReadingRow(*view), 101);
    QTest::keyClick(view, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(ReadingRow(*view), 100);
}

TEST_F(NavigationFrameTest, SideBySideEachSideJumpsInItsOwnFile)
{
    CompareOneChangeInTheMiddle();
    frame_->SetTxtViewMode(FileLayout::SideBySide);
    CDiffView* first = frame_->Panes().FindDiffView(0);
    CDiffView* second = frame_->Panes().FindDiffView(1);
    ASSERT_TRUE(first && second);

    // Each file's stop is the end of its first common block, line 100; the
    // second file's pane starts further down and goes to its own stop.
    second->verticalScrollBar()->setValue(second->Metrics().lineHeight * 20);
    Press(frame_->Actions().nextDifference);
    EXPECT_EQ(ReadingRow(*first), 100);
    EXPECT_EQ(ReadingRow(*second), 100);
    Press(frame_->Actions().nextDifference);
    EXPECT_EQ(first->verticalScrollBar()->value(), first->verticalScrollBar()->maximum())
        << "after the last difference: the end of the file";
    Press(frame_->Actions().previousDifference);
    EXPECT_EQ(ReadingRow(*first), 100);
}

// Rows "row 1" to "row 300", with the rows named (1-based) replaced.
std::string Rows(const std::vector<int>& changed, const std::string& before = {},
                 const std::string& after = {})
{
    std::string text = before;
    for (int i = 1; i <= 300; ++i) {
        const bool isChanged = std::find(changed.begin(), changed.end(), i) != changed.end();
        text += (isChanged ? "other " : "row ") + std::to_string(i) + "\n";
    }
    return text + after;
}

// Differences at the very first and last rows of a file never reach the
// reading line a quarter down the pane; from the top and from the end, F7
// and F8 still reach every one of them, in every layout, folded or not.
TEST_F(NavigationFrameTest, DifferencesAtTheFirstAndLastRowsAreReached)
{
    struct CASE
    {
        const char* name;
        std::string old;
        std::string now;
        FileLayout mode;
        int side; // whose pane has the focus and jumps, side by side
        // The rows F7 marks from the top, first to last.
        std::vector<long long> stops;
    };
    // Side by side the first file's stops are where its own lines begin;
    // row 1 alone is too short a run to be common, so rows 1-2 are one
    // difference (row 300 and the empty line after the last line break are
    // common again).
    const std::string old = Rows({});
    const std::string now = Rows({2, 150, 299});
    constexpr FileLayout kComposite = FileLayout::Composite;
    constexpr FileLayout kSideBySide = FileLayout::SideBySide;
    constexpr FileLayout kAligned = FileLayout::Aligned;
    const std::vector<CASE> cases = {
        {"side by side, changes at both ends", old, now, kSideBySide, 0, {0, 149, 298}},
        {"side by side, the same in the second file", old, now, kSideBySide, 1, {0, 149, 298}},
        {"composite, changes at both ends", old, now, kComposite, 0, {0, 2, 151, 152, 301, 302}},
        // Aligned, a change and the lines that replaced it share their rows.
        {"aligned, changes at both ends", old, now, kAligned, 0, {0, 149, 298}},
        {"aligned, the same in the second pane", old, now, kAligned, 1, {0, 149, 298}},
        {"aligned, a line added above and below the second file",
         old,
         Rows({}, "first\n", "last\n"),
         kAligned,
         0,
         {0, 301}},
        {"side by side, a line added above and below the second file",
         old,
         Rows({}, "first\n", "last\n"),
         kSideBySide,
         1,
         {0, 301}},
        {"side by side, the first file's own first and last lines",
         Rows({}, "gone\n", "end\n"),
         old,
         kSideBySide,
         0,
         {0, 301}},
    };
    for (const bool folded : {false, true}) {
        for (const CASE& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (folded ? ", folded" : ""));
            frame_->CompareFiles(Write("old.txt", c.old), Write("new.txt", c.now));
            Settle();
            frame_->SetTxtViewMode(c.mode);
            if (frame_->Actions().onlyDifferences->isChecked() != folded)
                frame_->Actions().onlyDifferences->trigger();
            CDiffView* view =
                frame_->Panes().FindDiffView(c.mode != FileLayout::Composite ? c.side : 0);
            ASSERT_NE(view, nullptr);
            Focus(view);
            const QString last = QStringLiteral("Difference %1 of %1").arg(c.stops.size());

            view->Scroll(CDiffView::ScrollCommand::Home);
            std::vector<long long> marked;
            for (std::size_t i = 0; i < c.stops.size(); ++i) {
                Press(frame_->Actions().nextDifference);
                marked.push_back(view->MarkedRow());
            }
            EXPECT_EQ(marked, c.stops);
            EXPECT_EQ(frame_->DifferenceText(), last);

            // Back from the last difference to the first.
            for (std::size_t i = 1; i < c.stops.size(); ++i)
                Press(frame_->Actions().previousDifference);
            EXPECT_EQ(view->MarkedRow(), c.stops.front());
            EXPECT_EQ(frame_->DifferenceText(),
                      QStringLiteral("Difference 1 of %1").arg(c.stops.size()));

            // From the end, away from every mark, F8 reaches the last one.
            view->Scroll(CDiffView::ScrollCommand::End);
            if (view->verticalScrollBar()->maximum() == 0)
                continue; // folded, the whole file fits in the pane
            ASSERT_FALSE(view->HasDifferenceMark());
            Press(frame_->Actions().previousDifference);
            EXPECT_EQ(view->MarkedRow(), c.stops.back());
            EXPECT_EQ(frame_->DifferenceText(), last);
        }
    }
}

// A file with a few lines of its own at its top opens at its top beside the
// other file, and stays there while the other pane is at its top.
TEST_F(NavigationFrameTest, PanesThatScrollTogetherOpenAtBothTops)
{
    frame_->CompareFiles(Write("old.txt", Rows({})), Write("new.txt", Rows({}, "added\n")));
    Settle();
    frame_->SetTxtViewMode(FileLayout::SideBySide);
    ASSERT_TRUE(frame_->Panes().ScrollLink().IsLinked());
    CDiffView* first = frame_->Panes().FindDiffView(0);
    CDiffView* second = frame_->Panes().FindDiffView(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->verticalScrollBar()->value(), 0);
    first->verticalScrollBar()->setValue(first->Metrics().lineHeight * 50);
    EXPECT_EQ(ReadingRow(*second), ReadingRow(*first) + 1) << "in between, the same content";
    first->Scroll(CDiffView::ScrollCommand::Home);
    EXPECT_EQ(second->verticalScrollBar()->value(), 0);
    first->Scroll(CDiffView::ScrollCommand::End);
    EXPECT_EQ(second->verticalScrollBar()->value(), second->verticalScrollBar()->maximum());

    // More than a page of lines of its own at the top: the reading lines
    // meet, rather than jump by all of them at the first line scrolled.
    std::string many;
    for (int i = 0; i < 200; ++i)
        many += "own " + std::to_string(i) + "\n";
    frame_->CompareFiles(Write("old.txt", Rows({})), Write("new.txt", Rows({}, many)));
    Settle();
    first = frame_->Panes().FindDiffView(0);
    second = frame_->Panes().FindDiffView(1);
    ASSERT_TRUE(first && second);
    first->verticalScrollBar()->setValue(first->Metrics().lineHeight * 50);
    first->Scroll(CDiffView::ScrollCommand::Home);
    EXPECT_EQ(ReadingRow(*second), ReadingRow(*first) + 200);
}

// Side by side and scrolling together, the jumps go through the stops of the
// file whose pane has the focus, and the other pane follows.
TEST_F(NavigationFrameTest, JumpsFollowTheFileOfThePaneWithTheFocus)
{
    // The first file's own lines at 100-109; the second's at 200-204.
    std::string old;
    std::string now;
    for (int i = 0; i < 300; ++i) {
        if (i >= 100 && i < 110)
            old += "old only " + std::to_string(i) + "\n";
        else if (i >= 200 && i < 205)
            now += "new only " + std::to_string(i) + "\n";
        else {
            old += "same " + std::to_string(i) + "\n";
            now += "same " + std::to_string(i) + "\n";
        }
    }
    frame_->CompareFiles(Write("old.txt", old), Write("new.txt", now));
    Settle();
    frame_->SetTxtViewMode(FileLayout::SideBySide);
    CDiffView* first = frame_->Panes().FindDiffView(0);
    CDiffView* second = frame_->Panes().FindDiffView(1);
    ASSERT_TRUE(first && second && frame_->Panes().ScrollLink().IsLinked());
    Focus(second);

    // The second file's stops: 100 (where the first file's lines were) and
    // 190, where its own begin.
    Press(frame_->Actions().nextDifference);
    EXPECT_EQ(second->MarkedRow(), 100);
    Press(frame_->Actions().nextDifference);
    EXPECT_EQ(second->MarkedRow(), 190);
    EXPECT_EQ(ReadingRow(*second), 190);
    EXPECT_EQ(ReadingRow(*first), 200) << "the first pane follows to the same content";
    EXPECT_EQ(frame_->DifferenceText(), QStringLiteral("Difference 2 of 2"));
}

TEST_F(NavigationFrameTest, NothingToJumpToLeavesThePanesAlone)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "same " + std::to_string(i) + "\n";
    const std::string single = Write("single.txt", text);
    struct SHOWN
    {
        const char* name;
        std::function<void()> show;
    };
    const std::vector<SHOWN> cases = {
        {"identical files",
         [&] {
             frame_->CompareFiles(Write("a.txt", text), Write("b.txt", text));
             Settle();
         }},
        {"a single file",
         [&] {
             frame_->ShowSingleFile(single);
             Settle();
         }},
    };
    for (const SHOWN& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        CDiffView* view = frame_->Panes().GetFirstDiffView();
        ASSERT_NE(view, nullptr);
        view->verticalScrollBar()->setValue(view->Metrics().lineHeight * 30);
        const QPoint before = view->ScrollPosition();
        Press(frame_->Actions().nextDifference);
        Press(frame_->Actions().previousDifference);
        EXPECT_EQ(view->ScrollPosition(), before);
    }
}

} // namespace
