/*
 * Tests CDirListView, a flat list of the files from a directory comparison, through the
 * DirViewsTest fixture, which builds two trees, compares them, and records what a pane asks of its
 * host. Each view has a side index and a composite flag: a side lists that tree's files, and the
 * composite lists each pair once. The rows appear on DirResultChanged. The tests cover headers,
 * icons, sort orders, the only-differences filter, which files clicks and keys open and in which
 * order, how side-by-side lists follow each other, and whether selection and scrolling survive a
 * rebuild. Tests call LetPendingWorkRun before reading host_.opened.
 */
#include "dir_views/dir_list_view.h"
#include "document/comparison_settings.h"
#include "document/diff_doc.h"
#include "tests/dir_views/dir_views_fixture.h"

#include <QHeaderView>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using F = TreeEntry;

class DirListViewTest : public DirViewsTest
{
protected:
    std::unique_ptr<CDirListView> MakeView(int sideIndex, bool composite)
    {
        return MakePane<CDirListView>(sideIndex, composite);
    }

    static std::string Header(const CDirListView& view)
    {
        // The header text of the single column, which names the side or the composite.
        return view.headerItem()->text(0).toStdString();
    }
};

struct LIST_CASE
{
    const char* name;
    int sideIndex;
    bool composite;
    std::string header;
    std::vector<std::string> rows;
};

TEST_F(DirListViewTest, ListsTheFilesOfItsSideOrEachPairOnce)
{
    CompareSmallTrees();
    const std::vector<LIST_CASE> cases = {
        {"first", 0, false, "Files in .../old", {"same.txt", "sub/changed.txt", "sub/gone.txt"}},
        {"second",
         1,
         false,
         "Files in .../new",
         {"newonly/n.txt", "same.txt", "sub/added.txt", "sub/changed.txt"}},
        {"composite",
         0,
         true,
         "Composite List",
         {"newonly/n.txt", "same.txt", "sub/added.txt", "sub/changed.txt", "sub/gone.txt"}},
    };
    for (const LIST_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Built directly instead of through MakeView, so the header can be checked before any
        // result arrives.
        CDirListView view(dirs_, appearance_, host_);
        view.sideIndex = c.sideIndex;
        view.composite = c.composite;
        EXPECT_EQ(Header(view), "Files");
        // Appearance and sort hints alone neither fill an empty view nor change its header; only
        // DirResultChanged does.
        view.OnUpdate(UpdateHint::AppearanceChanged | UpdateHint::DirSortChanged);
        EXPECT_EQ(view.topLevelItemCount(), 0);
        EXPECT_EQ(Header(view), "Files");
        view.OnUpdate(UpdateHint::DirResultChanged);
        EXPECT_EQ(Header(view), c.header);
        EXPECT_EQ(Describe(view), c.rows);
        // Icon-colour and file-result hints rebuild the view without changing which rows it has.
        view.OnUpdate(UpdateHint::IconColorsChanged | UpdateHint::FileResultChanged);
        EXPECT_EQ(Describe(view), c.rows);
        // The column is wide enough for the icon and text of its widest row.
        int widest = 0;
        // The +16 below is the allowance this test makes for the icon beside the widest text.
        for (const std::string& row : c.rows)
            widest =
                std::max(widest, view.fontMetrics().horizontalAdvance(QString::fromStdString(row)));
        EXPECT_GE(view.columnWidth(0), widest + 16);
    }
}

TEST_F(DirListViewTest, TreesOfFoldersOnlyListNothing)
{
    // The trees hold only folders and the list shows only files, so no rows appear, yet the header
    // is still set.
    Compare({F::Folder("a/b"), F::Folder("c")}, {F::Folder("a"), F::Folder("d/e")});
    for (const bool composite : {true, false}) {
        // Side 1 for the non-composite case, so its header names the second tree.
        auto view = MakeView(composite ? 0 : 1, composite);
        EXPECT_EQ(view->topLevelItemCount(), 0);
        EXPECT_EQ(Header(*view), composite ? "Composite List" : "Files in .../new");
    }
}

// Only a/x.txt differs: one row with the modified page, and a click opens
// the pair, the pane's own side first.
TEST_F(DirListViewTest, ClickOnAModifiedFileOpensThePairOwnSideFirst)
{
    // Folder b exists only in the first tree and is not listed; a/x.txt is the one differing file.
    Compare({F::File("a/x.txt", "old"), F::Folder("b")}, {F::File("a/x.txt", "new")});
    struct SIDE_CASE
    {
        const char* name;
        int sideIndex;
        bool composite;
        bool firstFirst;
    };
    for (const SIDE_CASE& c :
         {SIDE_CASE{"composite", 0, true, true}, SIDE_CASE{"left", 0, false, true},
          SIDE_CASE{"right", 1, false, false}}) {
        SCOPED_TRACE(c.name);
        // Reset for each row so opened, currentDir and clearedExcept hold only this click.
        host_ = CRecordingPaneHost();
        auto view = MakeView(c.sideIndex, c.composite);
        ShowPane(*view);
        ASSERT_EQ(Describe(*view), std::vector<std::string>{"a/x.txt"});
        EXPECT_TRUE(ShowsImage(view->topLevelItem(0)->icon(0), "page-modified-red"));
        ClickItem(*view, view->topLevelItem(0));
        LetPendingWorkRun();
        const std::string first = First("a/x.txt");
        const std::string second = Second("a/x.txt");
        // The right pane puts its own (second) path first in the pair.
        EXPECT_EQ(host_.opened, std::vector<std::string>{c.firstFirst ? Pair(first, second)
                                                                      : Pair(second, first)});
        EXPECT_EQ(host_.currentDir, "a/x.txt");
        // Unlike a tree, a list leaves the other panes' selections alone.
        EXPECT_TRUE(host_.clearedExcept.empty());
    }
}

struct SINGLE_CASE
{
    const char* name;
    int sideIndex;
    bool composite;
    std::string row;
    std::string icon;
    bool inFirst;
};

TEST_F(DirListViewTest, ClickOnAnyOtherFileOpensItAlone)
{
    CompareSmallTrees();
    // An identical file opens from the pane's own side; in the composite, a file present on one
    // side only opens from that side.
    const std::vector<SINGLE_CASE> cases = {
        {"identical, left", 0, false, "same.txt", "page-normal-grey", true},
        {"identical, right", 1, false, "same.txt", "page-normal-grey", false},
        {"only in first", 0, true, "sub/gone.txt", "page-old-green", true},
        {"only in second", 0, true, "sub/added.txt", "page-new-yellow", false},
        {"only in second, right", 1, false, "newonly/n.txt", "page-new-yellow", false},
    };
    for (const SINGLE_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        host_ = CRecordingPaneHost();
        auto view = MakeView(c.sideIndex, c.composite);
        ShowPane(*view);
        QTreeWidgetItem* row = ItemWithText(*view, c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(ShowsImage(row->icon(0), c.icon));
        ClickItem(*view, row);
        LetPendingWorkRun();
        EXPECT_EQ(host_.opened, std::vector<std::string>{c.inFirst ? First(c.row) : Second(c.row)});
    }
}

struct SORT_CASE
{
    const char* name;
    CDirComposite::Sort dirSort;
    std::vector<std::string> rows;
};

// The rows sort by whole relative path with letter case folded, where the
// full stop comes before the slash, or by status.
TEST_F(DirListViewTest, RowsFollowTheSortOrder)
{
    // Sorted by name, "a.txt" comes before "A.txt2" because it is a prefix once case is folded,
    // and "A.txt2" comes before "a/b.txt" because '.' precedes '/' at the second character. By
    // status, the expected order is the first-only file, then the second-only one, then the two
    // changed files, then the identical one.
    Compare({F::File("a.txt", "1"), F::File("a/b.txt", "b"), F::File("B/c.txt", "old"),
             F::File("z.txt")},
            {F::File("a.txt", "2"), F::File("a/b.txt", "b"), F::File("A.txt2"),
             F::File("B/c.txt", "new")});
    const std::vector<SORT_CASE> cases = {
        {"by name", CDirComposite::ByName, {"a.txt", "A.txt2", "a/b.txt", "B/c.txt", "z.txt"}},
        {"by status", CDirComposite::ByStatus, {"z.txt", "A.txt2", "a.txt", "B/c.txt", "a/b.txt"}},
    };
    auto view = MakeView(0, true);
    for (const SORT_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The view reads the sort from its host, so the host is set before the hint is sent.
        host_.dirSort = c.dirSort;
        view->OnUpdate(UpdateHint::DirSortChanged);
        EXPECT_EQ(Describe(*view), c.rows);
        // A fresh result keeps the current sort.
        view->OnUpdate(UpdateHint::DirResultChanged);
        EXPECT_EQ(Describe(*view), c.rows);
    }
}

// A click opens the first selected row in row order, whichever row was
// clicked and wherever the click fell.
TEST_F(DirListViewTest, AClickOpensTheFirstSelectedRow)
{
    CompareSmallTrees();
    auto view = MakeView(0, true);
    ShowPane(*view);
    // sub/gone.txt is clicked first, yet same.txt opens, because it comes first in row order; only
    // one entry is recorded for both clicks.
    ClickItem(*view, ItemWithText(*view, "sub/gone.txt"));
    ClickItem(*view, ItemWithText(*view, "same.txt"), Qt::ControlModifier);
    LetPendingWorkRun();
    EXPECT_EQ(SelectedTexts(*view).size(), 2u);
    EXPECT_EQ(host_.opened, std::vector<std::string>{First("same.txt")});
    host_.opened.clear();
    // Below the last row, with Control so that the selection stays.
    const QRect last = view->visualItemRect(view->topLevelItem(view->topLevelItemCount() - 1));
    Click(*view, QPoint(last.center().x(), last.bottom() + 40), Qt::ControlModifier);
    LetPendingWorkRun();
    EXPECT_EQ(host_.opened, std::vector<std::string>{First("same.txt")});
    // A plain click beside the rows selects nothing and opens nothing.
    host_.opened.clear();
    Click(*view, QPoint(last.center().x(), last.bottom() + 40));
    LetPendingWorkRun();
    EXPECT_TRUE(view->selectedItems().isEmpty());
    EXPECT_TRUE(host_.opened.empty());
}

TEST_F(DirListViewTest, ADoubleClickOpensOnce)
{
    CompareSmallTrees();
    auto view = MakeView(0, true);
    ShowPane(*view);
    // Both presses of the double click together record a single open.
    DoubleClickItem(*view, ItemWithText(*view, "same.txt"));
    LetPendingWorkRun();
    EXPECT_EQ(host_.opened, std::vector<std::string>{First("same.txt")});
}

// The keys walk the list as in any list, without opening what they reach.
TEST_F(DirListViewTest, KeysMoveTheSelectionWithoutOpening)
{
    CompareSmallTrees();
    // Setting currentDir before the view is shown makes it select that row at once.
    host_.currentDir = "same.txt";
    auto view = MakeView(0, true);
    ShowPane(*view);
    ASSERT_EQ(SelectedTexts(*view), std::vector<std::string>{"same.txt"});
    // From same.txt, Down reaches sub/added.txt and End the last row. PageDown from the top also
    // reaches the last row, because all five rows fit on one page.
    const std::vector<std::pair<int, std::string>> steps = {
        {Qt::Key_Down, "sub/added.txt"},    {Qt::Key_End, "sub/gone.txt"},
        {Qt::Key_Up, "sub/changed.txt"},    {Qt::Key_Home, "newonly/n.txt"},
        {Qt::Key_PageDown, "sub/gone.txt"},
    };
    for (const auto& [key, selected] : steps) {
        SCOPED_TRACE(selected);
        PressKey(*view, key);
        LetPendingWorkRun();
        EXPECT_EQ(SelectedTexts(*view), std::vector<std::string>{selected});
    }
    EXPECT_TRUE(host_.opened.empty());
    // currentDir is unchanged, since no key opened anything.
    EXPECT_EQ(host_.currentDir, "same.txt");
}

struct OPENING_KEY
{
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool opens;
};

// Enter and Space open the selected file as a click does; Space with Control
// only adds a row to the selection or takes it out.
TEST_F(DirListViewTest, EnterAndSpaceOpenTheSelectedFile)
{
    CompareSmallTrees();
    const std::vector<OPENING_KEY> cases = {
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Control+Space", Qt::Key_Space, Qt::ControlModifier, false},
    };
    for (const OPENING_KEY& c : cases) {
        SCOPED_TRACE(c.name);
        host_ = CRecordingPaneHost();
        host_.currentDir = "same.txt";
        auto view = MakeView(0, true);
        ShowPane(*view);
        // Down moves from same.txt to sub/added.txt, which exists only in the second tree, so it
        // opens alone from there.
        PressKey(*view, Qt::Key_Down);
        PressKey(*view, c.key, c.modifiers);
        LetPendingWorkRun();
        EXPECT_EQ(host_.opened,
                  c.opens ? std::vector<std::string>{Second("sub/added.txt")}
                          : std::vector<std::string>{});
    }
}

// Side by side, each list selects the file the other one selected, or
// nothing when its tree has no such file. Following is not passed back.
TEST_F(DirListViewTest, SideBySideListsSelectTheSameFile)
{
    CompareSmallTrees();
    auto left = MakeView(0, false);
    auto right = MakeView(1, false);
    // The test host passes each selection on to the other list only; SelectPartnerOf does not
    // report back, so the two lists never bounce it between them.
    host_.followSelection = [&](const QWidget* from, const CDirNode* node) {
        (from == left.get() ? *right : *left).SelectPartnerOf(node);
    };
    ShowPane(*left);
    ShowPane(*right);
    struct STEP
    {
        CDirListView* chosenIn;
        std::string row;
        CDirListView* other;
        std::vector<std::string> otherSelects;
    };
    const std::vector<STEP> steps = {
        {left.get(), "sub/changed.txt", right.get(), {"sub/changed.txt"}},
        {left.get(), "sub/gone.txt", right.get(), {}},
        {right.get(), "same.txt", left.get(), {"same.txt"}},
        {right.get(), "newonly/n.txt", left.get(), {}},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.row);
        ClickItem(*step.chosenIn, ItemWithText(*step.chosenIn, step.row));
        EXPECT_EQ(SelectedTexts(*step.chosenIn), std::vector<std::string>{step.row});
        // A file missing from the other tree leaves that list with no selection.
        EXPECT_EQ(SelectedTexts(*step.other), step.otherSelects);
    }
    // The keys, which open nothing, move the other list too.
    PressKey(*right, Qt::Key_Down);
    EXPECT_EQ(SelectedTexts(*left), std::vector<std::string>{"same.txt"});
    const std::size_t told = host_.followed.size();
    // A null node clears the selection and adds nothing to host_.followed, as the unchanged count
    // shows.
    left->SelectPartnerOf(nullptr);
    EXPECT_TRUE(SelectedTexts(*left).empty());
    EXPECT_EQ(host_.followed.size(), told);
}

// Names paired regardless of case are one file, under either name.
TEST_F(DirListViewTest, ListsFollowAPairNamedInAnotherCase)
{
    ComparisonSettings settings;
    settings.ignoreNameCase = true;
    // Set before Compare, so Readme and README are paired as one file.
    dirs_.SetOptions(settings);
    Compare({F::File("Readme", "1")}, {F::File("README", "2")});
    auto left = MakeView(0, false);
    auto right = MakeView(1, false);
    host_.followSelection = [&](const QWidget*, const CDirNode* node) {
        right->SelectPartnerOf(node);
    };
    ShowPane(*left);
    ClickItem(*left, ItemWithText(*left, "Readme"));
    EXPECT_EQ(SelectedTexts(*right), std::vector<std::string>{"README"});
}

TEST_F(DirListViewTest, ReselectsTheFileChosenLastWithoutOpeningIt)
{
    CompareSmallTrees();
    auto view = MakeView(1, false);
    ShowPane(*view);
    ClickItem(*view, ItemWithText(*view, "sub/changed.txt"));
    LetPendingWorkRun();
    ASSERT_EQ(host_.opened.size(), 1u);
    host_.opened.clear();
    // A second comparison yields a fresh result; the rebuild reselects the row named by
    // host_.currentDir, which the earlier click set.
    ASSERT_TRUE(dirs_.RunDirComparison(firstRoot_, secondRoot_));
    view->OnUpdate(UpdateHint::DirResultChanged);
    EXPECT_EQ(SelectedTexts(*view), std::vector<std::string>{"sub/changed.txt"});
    host_.dirSort = CDirComposite::ByStatus;
    view->OnUpdate(UpdateHint::DirSortChanged);
    EXPECT_EQ(SelectedTexts(*view), std::vector<std::string>{"sub/changed.txt"});
    // A name that no longer exists selects nothing.
    host_.currentDir = "sub/vanished.txt";
    view->OnUpdate(UpdateHint::DirResultChanged);
    EXPECT_TRUE(view->selectedItems().isEmpty());
    LetPendingWorkRun();
    EXPECT_TRUE(host_.opened.empty());
}

// Opening a file rebuilds the list, which stays scrolled where it was.
TEST_F(DirListViewTest, ARebuildKeepsTheScrollPosition)
{
    // Names run from f100 to f179, all three digits, so name order matches number order; both
    // trees are equal, giving 80 rows.
    std::vector<F> files;
    for (int i = 0; i < 80; ++i)
        files.push_back(F::File(std::string("f").append(std::to_string(100 + i)).append(".txt")));
    Compare(files, files);
    auto view = MakeView(0, true);
    // 300 pixels cannot hold 80 rows, so a scroll bar appears; the ASSERT_GT below confirms that
    // the list really scrolled.
    view->resize(300, 300);
    view->show();
    LetPendingWorkRun();
    view->scrollToItem(ItemWithText(*view, "f150.txt"), QAbstractItemView::PositionAtTop);
    const int scrolled = view->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 20);
    ClickItem(*view, ItemWithText(*view, "f155.txt"));
    LetPendingWorkRun();
    // These hints rebuild the list, and both the scroll value and the selection must come back.
    view->OnUpdate(UpdateHint::IconColorsChanged | UpdateHint::AppearanceChanged);
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(SelectedTexts(*view), std::vector<std::string>{"f155.txt"});
}

TEST_F(DirListViewTest, OpeningSurvivesTheRebuildItCauses)
{
    CompareSmallTrees();
    RebuildingHost host;
    CDirListView view(dirs_, appearance_, host);
    // The host is given the view, so it can reach that view while handling the open the view
    // sends.
    host.panes = {&view};
    view.OnUpdate(UpdateHint::DirResultChanged);
    ShowPane(view);
    ClickItem(view, ItemWithText(view, "sub/changed.txt"));
    LetPendingWorkRun();
    EXPECT_EQ(host.opened,
              std::vector<std::string>{Pair(First("sub/changed.txt"), Second("sub/changed.txt"))});
    EXPECT_EQ(SelectedTexts(view), std::vector<std::string>{"sub/changed.txt"});
    // A second click on the same row opens again after the rebuild, bringing the count to two.
    ClickItem(view, ItemWithText(view, "sub/changed.txt"));
    LetPendingWorkRun();
    EXPECT_EQ(host.opened.size(), 2u);
}

// Only the files that differ are listed when only the differences are shown.
TEST_F(DirListViewTest, OnlyDifferencesListsTheFilesThatDiffer)
{
    CompareSmallTrees();
    for (const bool composite : {true, false}) {
        SCOPED_TRACE(composite);
        auto view = MakeView(composite ? 0 : 1, composite);
        // Setting the flag alone changes nothing; DirFilterChanged makes the view rebuild with it.
        view->onlyDifferences = true;
        view->OnUpdate(UpdateHint::DirFilterChanged);
        // same.txt is the only identical file, so it is dropped; the second side never had
        // sub/gone.txt.
        const std::vector<std::string> expected =
            composite ? std::vector<std::string>{"newonly/n.txt", "sub/added.txt",
                                                 "sub/changed.txt", "sub/gone.txt"}
                      : std::vector<std::string>{"newonly/n.txt", "sub/added.txt",
                                                 "sub/changed.txt"};
        EXPECT_EQ(Describe(*view), expected);
    }
}

} // namespace
