#include "document/diff_doc.h"
#include "shell/dialog_bar.h"
#include "shell/encoding_menu.h"
#include "shell/frame_actions.h"
#include "tests/document/wide_text.h"
#include "tests/shell/main_frame_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDevice>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

namespace {

// What the window's bars say and offer around the panes.
class FrameStatusTest : public MainFrameTest
{
protected:
    FrameStatusTest() { frame_->show(); }
    // A shown window makes Qt register input devices as children of the
    // application; they must go before Qt's globals do at the program's end.
    ~FrameStatusTest() override
    {
        frame_.reset();
        qDeleteAll(qApp->findChildren<QInputDevice*>(Qt::FindDirectChildrenOnly));
    }

    // The width the status bar leaves its message area: from its left edge
    // to the first pane shown on its right.
    int MessageAreaWidth() const
    {
        const QStatusBar* bar = frame_->statusBar();
        int right = bar->width();
        for (const QLabel* pane : bar->findChildren<QLabel*>()) {
            if (pane->isVisible() && pane->parentWidget() == bar)
                right = std::min(right, pane->geometry().left());
        }
        return right;
    }
};

TEST_F(FrameStatusTest, TheMessageAreaKeepsItsRoomBesideLongPaths)
{
    const std::string deep(150, 'd');
    frame_->CompareFiles(Write(deep + "/old.txt", "a\nb\n"), Write(deep + "/other.txt", "a\nc\n"));
    Settle();
    QApplication::processEvents();
    EXPECT_GE(MessageAreaWidth(), frame_->statusBar()->width() / 4);
    EXPECT_EQ(frame_->statusBar()->currentMessage(), "Ready");

    // A menu item's prompt shows there, and when it is gone "Ready" is back.
    frame_->statusBar()->showMessage(frame_->Actions().reload->statusTip());
    EXPECT_EQ(frame_->statusBar()->currentMessage(), "Re-load files or directories");
    frame_->statusBar()->clearMessage();
    EXPECT_EQ(frame_->statusBar()->currentMessage(), "Ready");
}

TEST_F(FrameStatusTest, TheDialogBarIsDisabledUntilSomethingIsCompared)
{
    int lists = 0;
    for (const QComboBox* list : frame_->DialogBar().findChildren<QComboBox*>()) {
        ++lists;
        EXPECT_FALSE(list->isEnabled()) << list->currentText().toStdString();
    }
    EXPECT_EQ(lists, 4);
    EXPECT_FALSE(frame_->DialogBar().findChild<QCheckBox*>()->isEnabled());
}

TEST_F(FrameStatusTest, TheBarsContextMenuOffersTheWindowsOwnToggles)
{
    std::unique_ptr<QMenu> menu(frame_->createPopupMenu());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> offered = menu->actions();
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0], frame_->Actions().toolBar);
    EXPECT_EQ(offered[1], frame_->Actions().statusBar);

    // Hiding the bar from there is the View menu's Tool Bar: stored and checked alike.
    ASSERT_TRUE(frame_->Actions().toolBar->isChecked());
    offered[0]->trigger();
    EXPECT_FALSE(frame_->DialogBar().isVisible());
    EXPECT_FALSE(frame_->Actions().toolBar->isChecked());
    EXPECT_FALSE(frame_->ViewSettings().showToolBar);
}

TEST_F(FrameStatusTest, AStoppedComparisonSaysItIsPreliminaryUntilTheNextOne)
{
    // The files are opened from the folders they are in, as from a tree.
    const std::string old = Write("a/old.txt", "a\nb\nc\nd\n");
    const std::string now = Write("b/new.txt", "a\nb\nx\nd\n");
    frame_->CompareDirectories(dir_.filePath("a").toStdString(), dir_.filePath("b").toStdString());
    Settle();
    {
        // Stopped while it still waits for its first file.
        CHeldPipe pipe;
        doc_.AcceptStreamInputs(pipe.Path(), now);
        frame_->CompareFiles(pipe.Path(), now);
        frame_->StopComparison();
        pipe.Give("a\nb\nc\nd\n");
        Settle();
    }
    EXPECT_TRUE(doc_.IsPreliminary());
    EXPECT_TRUE(frame_->windowTitle().endsWith(" vs new.txt (preliminary) - Varnel"))
        << frame_->windowTitle().toStdString();
    EXPECT_EQ(frame_->statusBar()->currentMessage(),
              "Preliminary result: the comparison was stopped");

    frame_->CompareFiles(old, now);
    Settle();
    EXPECT_EQ(frame_->windowTitle(), "old.txt vs new.txt - Varnel");
    EXPECT_EQ(frame_->statusBar()->currentMessage(), "Ready");
}

} // namespace

namespace {

// git difftool waits for the window it opened; once the comparison it was
// opened for is closed, the window closes rather than stand empty.
TEST_F(FrameStatusTest, ClosingTheComparisonAWindowWasOpenedForClosesIt)
{
    const std::string old = Write("a/f.txt", "one\n");
    const std::string now = Write("b/f.txt", "two\n");
    const std::string first = dir_.filePath("a").toStdString();
    const std::string second = dir_.filePath("b").toStdString();

    // Files: Esc (Close Files) closes the window.
    frame_->SetClosesWithComparison(true);
    frame_->CompareFiles(old, now);
    Settle();
    frame_->Actions().closeFiles->trigger();
    EXPECT_FALSE(frame_->isVisible());

    // Folders with one of their files open: closing the file goes back to
    // the folders; closing them too closes the window.
    frame_->show();
    frame_->CompareDirectories(first, second);
    Settle();
    frame_->CompareFiles(old, now);
    Settle();
    frame_->Actions().closeFiles->trigger();
    EXPECT_TRUE(frame_->isVisible());
    frame_->Actions().closeDirectories->trigger();
    EXPECT_FALSE(frame_->isVisible());

    // A window opened empty goes back to its start page.
    frame_->show();
    frame_->SetClosesWithComparison(false);
    frame_->CompareFiles(old, now);
    Settle();
    frame_->Actions().closeFiles->trigger();
    EXPECT_TRUE(frame_->isVisible());
}

} // namespace

// Each file's pane on the status bar says how its text is written; choosing
// another encoding in its menu reads the files again with it.
TEST_F(FrameStatusTest, EachFileSaysHowItsTextIsWrittenAndMayBeReadAnotherWay)
{
    frame_->CompareFiles(Write("a.txt", "a\nb\n"), Write("b.txt", Utf16Le("a\r\nb\r\n")));
    Settle();
    EXPECT_EQ(frame_->FormText(0), QString::fromUtf8("UTF-8 \u00B7 LF"));
    EXPECT_EQ(frame_->FormText(1), QString::fromUtf8("UTF-16LE with BOM \u00B7 CR LF"));
    EXPECT_EQ(doc_.Comparison()->verdict(), Verdict::NoRelevantDifferences);

    CEncodingMenu& first = *frame_->Actions().firstEncodingMenu;
    const auto choose = [&first](const QString& text) {
        for (QAction* action : first.actions()) {
            if (action->text() == text)
                action->trigger();
        }
    };
    choose(QStringLiteral("UTF-16BE"));
    Settle();
    EXPECT_EQ(doc_.settings.firstEncoding, "UTF-16BE");
    EXPECT_EQ(first.Selected(), "UTF-16BE");
    EXPECT_EQ(frame_->FormText(0), QString::fromUtf8("UTF-16BE \u00B7 no line end"));
    EXPECT_EQ(doc_.Comparison()->verdict(), Verdict::Different);
    EXPECT_TRUE(doc_.settings.secondEncoding.empty());

    choose(QStringLiteral("&Found From the Bytes"));
    Settle();
    EXPECT_TRUE(doc_.settings.firstEncoding.empty());
    EXPECT_EQ(frame_->FormText(0), QString::fromUtf8("UTF-8 \u00B7 LF"));

    frame_->OnCloseFiles();
    Settle();
    EXPECT_TRUE(frame_->FormText(0).isEmpty());
    EXPECT_TRUE(frame_->FormText(1).isEmpty());
}

// Two trees shown say on the status bar what they hold apart; a file opened
// from them says "Ready" again.
TEST_F(FrameStatusTest, TwoTreesSayTheirCountsOnTheStatusBar)
{
    Write("d1/same", "1");
    Write("d1/changed", "a");
    Write("d1/gone/old", "x");
    Write("d2/same", "1");
    Write("d2/changed", "b");
    Write("d2/new1", "y");
    Write("d2/new2", "z");
    frame_->CompareDirectories(dir_.filePath("d1").toStdString(),
                               dir_.filePath("d2").toStdString());
    Settle();
    ASSERT_TRUE(frame_->DirsShown());
    EXPECT_EQ(frame_->statusBar()->currentMessage(),
              QStringLiteral("1 modified, 2 only in first, 2 only in second"));

    frame_->CompareFiles(Write("a.txt", "a\n"), Write("b.txt", "b\n"));
    Settle();
    EXPECT_EQ(frame_->statusBar()->currentMessage(), QStringLiteral("Ready"));
}
