/*
 * Tests the dialog bar's four lists and its overview check box. The controls show the values of a
 * CFrameSettings and are enabled by what the window shows. Sync pushes settings in without raising
 * signals, while a user's choice raises one signal per control. Lists finds the combo boxes
 * through findChildren and takes the order it returns as the order the bar shows them.
 */
#include "shell/dialog_bar.h"
#include "shell/frame_settings.h"
#include "tests/shell/main_frame_fixture.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// The bar's lists in the order it shows them: directory type, directory
// mode, sort order, file mode.
std::vector<QComboBox*> Lists(const CDialogBar& bar)
{
    // findChildren keeps the order the combo boxes became the bar's children, and the helper
    // relies on that order.
    const QList<QComboBox*> lists = bar.findChildren<QComboBox*>();
    return {lists.begin(), lists.end()};
}

TEST(DialogBarTest, ShowsTheSettingsAndWhatCanBeChosen)
{
    // A QApplication must exist before any widget is built.
    App();
    CFrameSettings settings;
    settings.dirViewType = DirPaneKind::List;
    settings.txtViewMode = FileLayout::Composite;
    settings.txtOverview = false;
    CDialogBar bar(settings);
    const std::vector<QComboBox*> lists = Lists(bar);
    ASSERT_EQ(lists.size(), 4u);
    auto* overview = bar.findChild<QCheckBox*>();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(lists[0]->currentText(), "Directory List");
    EXPECT_EQ(lists[1]->currentText(), "Composite Directory");
    EXPECT_EQ(lists[2]->currentText(), "Sort by Name");
    EXPECT_EQ(lists[3]->currentText(), "Composite File");
    EXPECT_EQ(overview->text(), "File Overview");
    EXPECT_FALSE(overview->isChecked());

    struct SHOWN
    {
        const char* name;
        bool dirsShown;
        int fileCount;
    };
    // Directory lists are enabled only when directories are shown; the file list and the overview
    // only with two files.
    for (const SHOWN& s : std::vector<SHOWN>{{"nothing", false, 0},
                                             {"directories", true, 0},
                                             {"one file", false, 1},
                                             {"two files", false, 2},
                                             {"both", true, 2}}) {
        SCOPED_TRACE(s.name);
        // Odd file counts choose ByStatus and even ones ByName, so the sort changes between cases;
        // list 2's index must follow, which holds while the enum values match the list's indexes.
        settings.dirSort = s.fileCount % 2 == 1 ? CDirComposite::ByStatus : CDirComposite::ByName;
        bar.Sync(settings, s.dirsShown, s.fileCount);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lists[static_cast<std::size_t>(i)]->isEnabled(), s.dirsShown) << i;
        EXPECT_EQ(lists[3]->isEnabled(), s.fileCount == 2);
        EXPECT_EQ(overview->isEnabled(), s.fileCount == 2);
        EXPECT_EQ(lists[2]->currentIndex(), static_cast<int>(settings.dirSort));
    }
}

// Sync sets every control away from its default with nothing heard. Then activated(0) on each list
// and a click on the box stand in for the user, giving one signal each, in list order.
TEST(DialogBarTest, TellsTheUsersChoicesButNotItsOwnSync)
{
    App();
    CFrameSettings settings;
    CDialogBar bar(settings);
    std::vector<std::string> heard;
    // Builds a slot that records a label with the chosen value cast to int, and the auto parameter
    // lets one helper serve every enum signal.
    const auto hear = [&heard](const char* what) {
        return [&heard, what](auto value) {
            heard.push_back(what + std::to_string(static_cast<int>(value)));
        };
    };
    QObject::connect(&bar, &CDialogBar::DirViewTypeChosen, hear("type "));
    QObject::connect(&bar, &CDialogBar::DirViewModeChosen, hear("mode "));
    QObject::connect(&bar, &CDialogBar::DirSortChosen, hear("sort "));
    QObject::connect(&bar, &CDialogBar::TxtViewModeChosen, hear("files "));
    QObject::connect(&bar, &CDialogBar::OverviewToggled, [&heard] { heard.push_back("overview"); });

    settings.dirViewType = DirPaneKind::List;
    settings.dirViewMode = DirLayout::SideBySide;
    settings.dirSort = CDirComposite::ByStatus;
    settings.txtViewMode = FileLayout::Composite;
    settings.txtOverview = false;
    bar.Sync(settings, true, 2);
    EXPECT_TRUE(heard.empty());

    const std::vector<QComboBox*> lists = Lists(bar);
    for (QComboBox* list : lists)
        emit list->activated(0);
    bar.findChild<QCheckBox*>()->click();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"type 0", "mode 0", "sort 0", "files 0", "overview"}));
}

} // namespace
