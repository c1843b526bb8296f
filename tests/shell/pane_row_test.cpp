/*
 * Tests the pane row (CPaneRow) in a bare QMainWindow, driving a real CDiffDoc and CDirComparison
 * and checking which pane classes the splitter holds, which update hints the row emits and how the
 * file and directory panes react to new results and to changed settings. The fixture appends each
 * hint that UpdateAllPanes carries to hints_, so a test clears it and then compares the exact
 * sequence the step under test produced. Results come from files written into a temporary
 * directory; layout settings are changed directly on settings_, and Arrange or SendUpdate then
 * makes the panes take them up.
 */
#include "dir_views/dir_list_view.h"
#include "dir_views/dir_view.h"
#include "directory/dir_comparison.h"
#include "directory/sync_dir_user_seam.h"
#include "document/diff_doc.h"
#include "shell/frame_settings.h"
#include "shell/pane_row.h"
#include "tests/shell/main_frame_fixture.h"
#include "views/appearance.h"
#include "views/diff_view.h"
#include "views/over_view.h"
#include "views/pane_splitter.h"

#include <QMainWindow>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

namespace {

using P = PaneClass;

// A pane row in a bare window, over a real document and directory result.
class PaneRowTest : public ::testing::Test
{
protected:
    // dirs_ reports through dirSeam_, and panes_ works over the window, document, directory
    // result, appearance and settings, all of which are declared before it and so already exist
    // here.
    PaneRowTest()
        : dirs_(dirSeam_), panes_(window_, doc_, dirs_, appearance_, settings_)
    {
        // A shown window of fixed size gives the panes real viewport heights, which the scroll-bar
        // checks need to have a range to move in.
        window_.resize(1000, 600);
        window_.show();
        // Each emitted hints value is kept in order, so one SendUpdate with two flags shows up as
        // one combined entry, not two.
        QObject::connect(&panes_, &CPaneRow::UpdateAllPanes,
                         [this](UpdateHints hints) { hints_.push_back(hints); });
    }

    // Parent folders are created first so names like "d1/x" work; binary mode writes the bytes
    // exactly as given, and writing an existing name replaces its content.
    std::string Write(const std::string& name, const std::string& content)
    {
        // The returned full path is what the comparison calls take.
        const std::filesystem::path path = std::filesystem::path(dir_.path().toStdString()) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::string Path(const std::string& name) const
    {
        // The same full path as Write builds, without touching the disk, for folders that Write
        // created implicitly.
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }

    std::vector<PaneClass> Row() const
    {
        // One entry per splitter column, left to right, so tests can compare the whole arrangement
        // against a literal vector.
        std::vector<PaneClass> row;
        for (int i = 0; i < panes_.Splitter().GetColumnCount(); ++i)
            row.push_back(panes_.Splitter().GetPaneClass(i));
        return row;
    }

    static int ItemCount(const CDirView& view)
    {
        // QTreeWidgetItemIterator walks nested items too, whether expanded or not, so the count
        // covers the whole tree; its constructor takes a non-const pointer, hence the const_cast.
        int count = 0;
        for (QTreeWidgetItemIterator it(const_cast<CDirView*>(&view)); *it; ++it)
            ++count;
        return count;
    }

    // Initialised first in member order, so the application object is obtained before any widget
    // member is built.
    QApplication& app_ = App();
    QTemporaryDir dir_;
    CSyncDirUserSeam dirSeam_;
    CDiffDoc doc_;
    CDirComparison dirs_;
    CAppearance appearance_;
    CFrameSettings settings_;
    std::vector<UpdateHints> hints_;
    QMainWindow window_;
    // Declared last: built after everything it refers to and destroyed before any of it.
    CPaneRow panes_;
};

TEST_F(PaneRowTest, EachResultReachesThePanesWithItsOwnHint)
{
    // Before any result the row holds only the License pane.
    EXPECT_EQ(Row(), std::vector<P>{P::License});
    doc_.RunFileComparison(Write("a.txt", "a\n"), Write("b.txt", "b\n"));
    EXPECT_EQ(hints_, std::vector<UpdateHints>{UpdateHint::FileResultChanged});

    hints_.clear();
    Write("d1/x", "1");
    Write("d2/x", "2");
    ASSERT_TRUE(dirs_.RunDirComparison(Path("d1"), Path("d2")));
    dirs_.ClearDirs();
    // Running the directory comparison and then clearing it each emit their own DirResultChanged.
    EXPECT_EQ(hints_, (std::vector<UpdateHints>{UpdateHint::DirResultChanged,
                                                UpdateHint::DirResultChanged}));

    hints_.clear();
    panes_.SendUpdate(UpdateHint::AppearanceChanged | UpdateHint::DirSortChanged);
    EXPECT_EQ(hints_,
              std::vector<UpdateHints>{UpdateHint::AppearanceChanged | UpdateHint::DirSortChanged});
}

// Both file panes are scrolled halfway down a 300-line comparison; reloading yields a new file
// result, after which each vertical scroll bar must read 0.
TEST_F(PaneRowTest, ANewFileResultTakesTheFilePanesBackToTheTop)
{
    std::string lines;
    for (int i = 0; i < 300; ++i)
        lines += "line " + std::to_string(i) + "\n";
    const std::string a = Write("a.txt", lines);
    const std::string b = Write("b.txt", lines + "end\n");
    ASSERT_TRUE(doc_.RunFileComparison(a, b));
    panes_.Arrange(false, 2, false);
    ASSERT_EQ(Row(), (std::vector<P>{P::Diff, P::Overview, P::Diff}));
    for (int side : {0, 1}) {
        QScrollBar* bar = panes_.FindDiffView(side)->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum() / 2);
    }

    // Reload of unchanged files still counts as a new result and resets the position.
    ASSERT_TRUE(doc_.ReloadFiles());

    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(panes_.FindDiffView(side)->verticalScrollBar()->value(), 0);
    }
}

// The tree widget is fetched once and reused after the rerun, so the item counts show it is
// refilled in place rather than replaced.
TEST_F(PaneRowTest, ANewDirectoryResultRebuildsTheDirectoryPanes)
{
    Write("d1/x", "1");
    Write("d2/x", "2");
    ASSERT_TRUE(dirs_.RunDirComparison(Path("d1"), Path("d2")));
    panes_.Arrange(true, 0, false);
    ASSERT_EQ(Row(), std::vector<P>{P::DirTree});
    auto* tree = qobject_cast<CDirView*>(panes_.Splitter().GetPane(0));
    ASSERT_NE(tree, nullptr);
    const int before = ItemCount(*tree);

    Write("d2/y", "new");
    ASSERT_TRUE(dirs_.RunDirComparison(Path("d1"), Path("d2")));
    // d2/y exists only in the second tree, so it adds exactly one item.
    EXPECT_EQ(ItemCount(*tree), before + 1);
    dirs_.ClearDirs();
    EXPECT_LT(ItemCount(*tree), before);
}

// Two trees side by side are aligned and linked by default: both hold the
// same rows, and a folder opened in one is open in the other once a new
// result has filled both; off, each tree holds only its own entries.
TEST_F(PaneRowTest, SideBySideTreesLineUpUnlessTurnedOff)
{
    // d1 holds sub/x and gone; d2 holds sub/x and sub/y, so each side has one entry the other
    // lacks.
    Write("d1/sub/x", "1");
    Write("d1/gone", "g");
    Write("d2/sub/x", "2");
    Write("d2/sub/y", "y");
    ASSERT_TRUE(dirs_.RunDirComparison(Path("d1"), Path("d2")));
    settings_.dirViewMode = DirLayout::SideBySide;
    panes_.Arrange(true, 0, true);
    ASSERT_EQ(Row(), (std::vector<P>{P::DirTree, P::DirTree}));
    auto* left = qobject_cast<CDirView*>(panes_.Splitter().GetPane(0));
    auto* right = qobject_cast<CDirView*>(panes_.Splitter().GetPane(1));
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(left->aligned && right->aligned);
    EXPECT_EQ(ItemCount(*left), ItemCount(*right));
    // The root, "sub" with x and y, and "gone".
    EXPECT_EQ(ItemCount(*left), 5);
    // Collapsing or expanding "sub" in the left tree is mirrored in the right one.
    left->topLevelItem(0)->child(0)->setExpanded(false);
    EXPECT_FALSE(right->topLevelItem(0)->child(0)->isExpanded());
    left->topLevelItem(0)->child(0)->setExpanded(true);
    EXPECT_TRUE(right->topLevelItem(0)->child(0)->isExpanded());

    // Alignment is turned off by the setting, applied by AssignSideIndices and shown only after
    // the DirFilterChanged update rebuilds the trees: left is root, sub, x, gone and right is
    // root, sub, x, y, four items each instead of the shared five.
    settings_.dirTreesAligned = false;
    panes_.AssignSideIndices();
    panes_.SendUpdate(UpdateHint::DirFilterChanged);
    EXPECT_FALSE(left->aligned);
    EXPECT_EQ(ItemCount(*left), 4);
    EXPECT_EQ(ItemCount(*right), 4);
}

// Repeating an identical Arrange emits no hint and keeps the same pane widget; passing true as the
// last argument rebuilds and announces appearance and icon colours together.
TEST_F(PaneRowTest, AnUnchangedRowStaysUnlessForced)
{
    doc_.RunFileComparison(Write("a.txt", "a\n"), Write("b.txt", "b\n"));
    panes_.Arrange(false, 2, false);
    QWidget* first = panes_.Splitter().GetPane(0);
    hints_.clear();

    panes_.Arrange(false, 2, false);
    EXPECT_TRUE(hints_.empty());
    EXPECT_EQ(panes_.Splitter().GetPane(0), first);

    panes_.Arrange(false, 2, true);
    EXPECT_EQ(hints_, std::vector<UpdateHints>{UpdateHint::AppearanceChanged |
                                               UpdateHint::IconColorsChanged});
    EXPECT_EQ(Row(), (std::vector<P>{P::Diff, P::Overview, P::Diff}));
}

TEST_F(PaneRowTest, SidesFollowTheLayoutSettings)
{
    doc_.RunFileComparison(Write("a.txt", "a\n"), Write("b.txt", "b\n"));
    panes_.Arrange(false, 2, false);
    // In the default side-by-side layout the second diff view sits in column 2, after the overview
    // in column 1.
    EXPECT_FALSE(panes_.FindDiffView(0)->composite);
    EXPECT_EQ(static_cast<QWidget*>(panes_.FindDiffView(1)), panes_.Splitter().GetPane(2));

    settings_.txtViewMode = FileLayout::Composite;
    panes_.Arrange(false, 2, false);
    // Composite puts the overview first and a single diff view after it, so there is no
    // second-side view.
    EXPECT_EQ(Row(), (std::vector<P>{P::Overview, P::Diff}));
    EXPECT_TRUE(panes_.GetFirstDiffView()->composite);
    EXPECT_EQ(static_cast<QWidget*>(panes_.GetOverView()), panes_.Splitter().GetPane(0));
    EXPECT_EQ(panes_.FindDiffView(1), nullptr);

    settings_.dirSort = CDirComposite::ByStatus;
    // ByStatus is reported as sort 1.
    EXPECT_EQ(panes_.GetDirSort(), 1);
}

TEST_F(PaneRowTest, FilesChosenInAPaneGoToTheWindow)
{
    std::vector<std::string> chosen;
    QObject::connect(&panes_, &CPaneRow::FilesChosen,
                     [&chosen](const std::string& first, const std::string& second) {
                         chosen.push_back(first + "|" + second);
                     });
    QObject::connect(&panes_, &CPaneRow::SingleFileChosen,
                     [&chosen](const std::string& path) { chosen.push_back(path); });
    // The calls go through the CPaneHost interface, as a pane would make them; the paths need not
    // exist because only the signals are checked.
    CPaneHost& host = panes_;

    host.CompareFiles("old/x", "new/x");
    host.ShowSingleFile("new/y");
    host.SetCurrentDir("sub/y");

    // SetCurrentDir emits neither signal; it is only stored and read back by CurrentDir.
    EXPECT_EQ(chosen, (std::vector<std::string>{"old/x|new/x", "new/y"}));
    EXPECT_EQ(host.CurrentDir(), "sub/y");
}

// Side by side, a file selected in one list is selected in the other; a
// file the other tree lacks leaves the other list without a selection.
TEST_F(PaneRowTest, SideBySideListsSelectTheSameFile)
{
    // gone.txt exists only in the first tree.
    Write("d1/a.txt", "1");
    Write("d1/gone.txt", "g");
    Write("d2/a.txt", "2");
    ASSERT_TRUE(dirs_.RunDirComparison(Path("d1"), Path("d2")));
    settings_.dirViewMode = DirLayout::SideBySide;
    settings_.dirViewType = DirPaneKind::List;
    panes_.Arrange(true, 0, false);
    ASSERT_EQ(Row(), (std::vector<P>{P::DirList, P::DirList}));
    auto* left = qobject_cast<CDirListView*>(panes_.Splitter().GetPane(0));
    auto* right = qobject_cast<CDirListView*>(panes_.Splitter().GetPane(1));
    ASSERT_TRUE(left && right);
    auto selected = [](const CDirListView& list) {
        std::vector<std::string> texts;
        for (const QTreeWidgetItem* row : list.selectedItems())
            texts.push_back(row->text(0).toStdString());
        return texts;
    };
    auto select = [](CDirListView& list, const std::string& text) {
        list.clearSelection();
        // The named item is looked up by exact text in column 0 and selected alone.
        list.findItems(QString::fromStdString(text), Qt::MatchExactly).value(0)->setSelected(true);
    };
    select(*left, "a.txt");
    EXPECT_EQ(selected(*right), std::vector<std::string>{"a.txt"});
    select(*left, "gone.txt");
    // With no gone.txt in the right list, its selection is left empty rather than kept on a.txt.
    EXPECT_TRUE(selected(*right).empty());
    select(*right, "a.txt");
    EXPECT_EQ(selected(*left), std::vector<std::string>{"a.txt"});
}

} // namespace
