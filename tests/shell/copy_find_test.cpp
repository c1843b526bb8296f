/*
 * Tests the main window's Copy, Select All and find commands on a pair of five-line files. They
 * work through the window's actions and through key events sent to the find bar's line edit.
 * CompareLines compares the files, waits with Settle for the result, then shows the window.
 * SelectedRow reads where a command left the active pane's selection, so each step is checked
 * against the row it should reach. The destructor removes the window before it deletes the input
 * devices that showing it added to the application.
 */
#include "shell/find_bar.h"
#include "tests/shell/main_frame_fixture.h"

#include <QInputDevice>

#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>

namespace {

class CopyFindTest : public MainFrameTest
{
protected:
    // A shown window makes Qt register input devices as children of the
    // application; they must go before Qt's globals do at the program's end.
    ~CopyFindTest() override
    {
        frame_.reset();
        // Only the application's direct children are deleted; if none were registered the list is
        // empty and nothing happens.
        qDeleteAll(qApp->findChildren<QInputDevice*>(Qt::FindDirectChildrenOnly));
    }

    // The files differ only in row 3 ("four" against "FOUR"), while "Two" and "two" sit at rows 1
    // and 4, so a search that ignores case has two hits to step between.
    void CompareLines()
    {
        frame_->CompareFiles(Write("old.txt", "one\nTwo\nthree\nfour\ntwo\n"),
                             Write("new.txt", "one\nTwo\nthree\nFOUR\ntwo\n"));
        Settle();
        ASSERT_EQ(frame_->FileCount(), 2);
        frame_->show();
    }

    // The event goes straight to the bar's first line edit, so it needs no focus; only the press
    // is sent, which is all the bar's key handling is tested with.
    void PressInFindBar(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QLineEdit* edit = frame_->FindBar().findChild<QLineEdit*>();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(edit, &press);
    }

    // Zero-based row of the first selected row in whichever pane is active.
    long long SelectedRow() const { return frame_->ActiveDiffView()->Selection().First(); }
};

TEST_F(CopyFindTest, CopyPutsTheActivePanesSelectedRowsOnTheClipboard)
{
    CompareLines();
    EXPECT_FALSE(frame_->Actions().copy->shortcuts().isEmpty());
    CDiffView* right = frame_->Panes().FindDiffView(1);
    // Splitter pane 2 is the right diff view, index 1, so pane numbers and view indices are not
    // the same count.
    frame_->Panes().Splitter().SetActivePane(2);
    ASSERT_EQ(frame_->ActiveDiffView(), right);
    // Rows 2 and 3 are "three" and "FOUR", each copied with its line end; the "before" text shows
    // the clipboard is overwritten.
    right->SelectRows(2, 3);
    QGuiApplication::clipboard()->setText("before");
    frame_->Actions().copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "three\nFOUR\n");

    // Select All acts on the active pane only: the right view's selection starts at row 0 and the
    // left one stays empty.
    frame_->Actions().selectAll->trigger();
    EXPECT_EQ(right->Selection().First(), 0);
    EXPECT_TRUE(frame_->Panes().FindDiffView(0)->Selection().IsEmpty());

    // With nothing shown the commands are off, and so are their keys.
    frame_->Actions().closeFiles->trigger();
    // After Close Files all four actions must be disabled; the action's text names the failing
    // one.
    for (QAction* action : {frame_->Actions().copy, frame_->Actions().selectAll,
                            frame_->Actions().find, frame_->Actions().findNext})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
}

// In the composite listing Copy takes the one file the rows belong to, and
// marks them all when they belong to both; the three Copy as commands
// choose for themselves.
TEST_F(CopyFindTest, CompositeCopiesNeverMixTheFilesUnmarked)
{
    CompareLines();
    frame_->SetTxtViewMode(FileLayout::Composite);
    // In composite layout one view lists both files, and it is the active one.
    CDiffView* view = frame_->Panes().GetFirstDiffView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(frame_->ActiveDiffView(), view);
    // Rows: one, Two, three, - four, + FOUR, two.
    struct COPY_CASE
    {
        const char* name;
        long long first;
        long long last;
        QAction* action;
        const char* text;
    };
    const CFrameActions& a = frame_->Actions();
    // Rows 2 to 4 are unchanged, removed and added, which belong to no single file, so plain Copy
    // marks them "  ", "- " and "+ "; rows 4 and 5 both belong to the new file and come unmarked.
    // As Old drops the added row, As New the removed one, and As Diff marks even unchanged rows.
    const COPY_CASE cases[] = {
        {"removed and added", 2, 4, a.copy, "  three\n- four\n+ FOUR\n"},
        {"added and after", 4, 5, a.copy, "FOUR\ntwo\n"},
        {"as old", 2, 4, a.copyAsOld, "three\nfour\n"},
        {"as new", 2, 4, a.copyAsNew, "three\nFOUR\n"},
        {"as diff", 0, 1, a.copyAsDiff, "  one\n  Two\n"},
    };
    for (const COPY_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        view->SelectRows(c.first, c.last);
        // A disabled action ignores trigger, which would leave the previous case's text on the
        // clipboard; this check keeps such a failure from hiding.
        ASSERT_TRUE(c.action->isEnabled());
        c.action->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.text);
    }
}

TEST_F(CopyFindTest, TheFindBarFindsOnEnterBackOnShiftEnterAndWraps)
{
    CompareLines();
    EXPECT_TRUE(frame_->FindBar().isHidden());
    EXPECT_EQ(frame_->Actions().find->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_FALSE(
        frame_->Actions().compareFiles->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F)));
    // SelectedRow reads the active view, so pane 0 is chosen before searching; its rows are
    // old.txt's, which holds "four" but not "FOUR".
    frame_->Panes().Splitter().SetActivePane(0);
    frame_->Actions().find->trigger();
    ASSERT_FALSE(frame_->FindBar().isHidden());
    frame_->FindBar().SetText("two");

    // Ignoring case, "two" hits rows 1 and 4; the third Return wraps from 4 to 1 with a message,
    // and Shift+Return from 1 wraps back to 4.
    PressInFindBar(Qt::Key_Return);
    EXPECT_EQ(SelectedRow(), 1);
    PressInFindBar(Qt::Key_Return);
    EXPECT_EQ(SelectedRow(), 4);
    PressInFindBar(Qt::Key_Return);
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(frame_->statusBar()->currentMessage(), "Passed the end; found from the start");
    PressInFindBar(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRow(), 4);
    EXPECT_EQ(frame_->statusBar()->currentMessage(), "Passed the start; found from the end");

    // With case matched, "two" is only at row 4, so Find Next lands there again; "Two" backward
    // reaches row 1; "FOUR" is not in this pane, so FindAgain returns false.
    frame_->FindBar().SetMatchCase(true);
    frame_->Actions().findNext->trigger();
    EXPECT_EQ(SelectedRow(), 4);
    frame_->FindBar().SetText("Two");
    frame_->Actions().findPrevious->trigger();
    EXPECT_EQ(SelectedRow(), 1);
    frame_->FindBar().SetText("FOUR");
    EXPECT_FALSE(frame_->FindAgain(true));
    EXPECT_TRUE(frame_->statusBar()->currentMessage().contains("was not found"));

    // Escape closes the bar and leaves the files shown.
    PressInFindBar(Qt::Key_Escape);
    EXPECT_TRUE(frame_->FindBar().isHidden());
    EXPECT_EQ(frame_->FileCount(), 2);
}

// The match at row 250 of 300 lies far below the first screen, so the view has to scroll to bring
// it to the reading line.
TEST_F(CopyFindTest, AMatchComesToTheReadingLine)
{
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "line " + std::to_string(i) + "\n";
    frame_->CompareFiles(Write("a.txt", many), Write("b.txt", many + "end\n"));
    Settle();
    frame_->show();
    frame_->Panes().Splitter().SetActivePane(0);
    frame_->FindBar().SetText("line 250");
    ASSERT_TRUE(frame_->FindAgain(true));
    CDiffView* view = frame_->ActiveDiffView();
    EXPECT_EQ(view->Selection().First(), 250);
    EXPECT_EQ(view->ReadingLineRow(), 250);
}

} // namespace
