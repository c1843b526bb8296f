/*
 * Tests the main window through its actions, dialog bar, command-line entry point and settings
 * store, using the fixture's frame_, doc_, dirs_, seam_ and store_. Each test writes files under
 * dir_ with Write, which returns their paths, asks the frame to show them and calls Settle before
 * checking the pane row, the update hints, which commands are enabled or what the seam recorded.
 * Hints and seam records build up across calls within a test, so several tests clear them just
 * before the step they check. The command-line and settings tests build their own frame instead of
 * using frame_.
 */
#include "directory/folder_opener.h"
#include "shell/dialog_bar.h"
#include "shell/window_program.h"
#include "tests/document/edited_move_pair.h"
#include "tests/shell/main_frame_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <cerrno>
#include <map>
#include <string_view>

namespace {

using P = PaneClass;

TEST_F(MainFrameTest, PaneRowsFollowWhatIsShownAndTheLayout)
{
    // With nothing shown the row holds only the License pane; two compared files give diff,
    // overview, diff.
    EXPECT_EQ(Row(), std::vector<P>{P::License});
    frame_->CompareFiles(Write("a.txt", "a\nb\nc\n"), Write("b.txt", "a\nx\nc\n"));
    Settle();
    EXPECT_EQ(Row(), (std::vector<P>{P::Diff, P::Overview, P::Diff}));
    const CPaneRow& panes = frame_->Panes();
    // The overview sits between the two diff views, so the second file's view is at splitter
    // column 2, not 1.
    EXPECT_EQ(static_cast<QWidget*>(panes.FindDiffView(1)), panes.Splitter().GetPane(2));
    EXPECT_EQ(static_cast<QWidget*>(panes.GetFirstDiffView()), panes.Splitter().GetPane(0));
    // The last hint after showing files carries both flags combined in one value.
    EXPECT_EQ(hints_.back(), UpdateHint::AppearanceChanged | UpdateHint::IconColorsChanged);

    // Composite drops one diff view, hiding the overview drops another, and closing the files
    // brings back the License pane.
    frame_->Actions().filesComposite->trigger();
    EXPECT_EQ(Row(), (std::vector<P>{P::Overview, P::Diff}));
    frame_->Actions().overview->trigger();
    EXPECT_EQ(Row(), std::vector<P>{P::Diff});
    frame_->Actions().closeFiles->trigger();
    EXPECT_EQ(Row(), std::vector<P>{P::License});
    EXPECT_EQ(frame_->FileCount(), 0);
}

TEST_F(MainFrameTest, ALayoutCommandThatChangesNothingSendsNothing)
{
    frame_->CompareFiles(Write("a.txt", "a\n"), Write("b.txt", "b\n"));
    Settle();
    hints_.clear();
    // Side by side is already the layout after CompareFiles here, so triggering it must add no
    // hint, while sorting by status adds exactly one.
    frame_->Actions().filesSideBySide->trigger();
    EXPECT_TRUE(hints_.empty());
    frame_->Actions().sortByStatus->trigger();
    EXPECT_EQ(hints_, std::vector<UpdateHints>{UpdateHint::DirSortChanged});
}

TEST_F(MainFrameTest, TheDialogBarSetsTheLayoutLikeTheMenu)
{
    frame_->CompareFiles(Write("a.txt", "a\n"), Write("b.txt", "b\n"));
    Settle();
    const QList<QComboBox*> lists = frame_->DialogBar().findChildren<QComboBox*>();
    // The test relies on the order of the four lists: index 3 sets the file layout and index 2 the
    // sorting.
    ASSERT_EQ(lists.size(), 4);

    // Item 0 of the layout list gives the same row as the composite menu command, and the menu
    // check follows.
    emit lists[3]->activated(0);
    EXPECT_EQ(Row(), (std::vector<P>{P::Overview, P::Diff}));
    EXPECT_TRUE(frame_->Actions().filesComposite->isChecked());
    // The dialog bar's single check box toggles the overview, and the menu's check mark follows
    // it.
    frame_->DialogBar().findChild<QCheckBox*>()->click();
    EXPECT_EQ(Row(), std::vector<P>{P::Diff});
    EXPECT_FALSE(frame_->Actions().overview->isChecked());

    hints_.clear();
    emit lists[2]->activated(1);
    EXPECT_TRUE(frame_->Actions().sortByStatus->isChecked());
    EXPECT_EQ(hints_, std::vector<UpdateHints>{UpdateHint::DirSortChanged});
}

struct CommandState
{
    const char* name;
    bool closeFiles, closeDirectories, editFirst, editSecond, reload;
};

TEST_F(MainFrameTest, CommandsAreEnabledByWhatIsShown)
{
    const auto check = [this](const CommandState& s) {
        SCOPED_TRACE(s.name);
        const CFrameActions& a = frame_->Actions();
        EXPECT_EQ(a.closeFiles->isEnabled(), s.closeFiles);
        EXPECT_EQ(a.closeDirectories->isEnabled(), s.closeDirectories);
        EXPECT_EQ(a.editFirstFile->isEnabled(), s.editFirst);
        EXPECT_EQ(a.editSecondFile->isEnabled(), s.editSecond);
        EXPECT_EQ(a.reload->isEnabled(), s.reload);
        // Comparing files stays possible in every state.
        EXPECT_TRUE(a.compareFiles->isEnabled());
    };
    check({"nothing shown", false, false, false, false, false});
    frame_->ShowSingleFile(Write("one.txt", "1\n"));
    Settle();
    check({"one file", true, false, true, false, true});
    frame_->CompareFiles(Write("a.txt", "a\n"), Write("b.txt", "b\n"));
    Settle();
    check({"two files", true, false, true, true, true});
    const std::string first = Write("d1/x", "1");
    const std::string second = Write("d2/x", "2");
    frame_->CompareDirectories(dir_.filePath("d1").toStdString(),
                               dir_.filePath("d2").toStdString());
    Settle();
    // Once directories are shown, closing and editing files are off and the row holds only the
    // directory tree.
    check({"directories", false, true, false, false, true});
    EXPECT_EQ(Row(), std::vector<P>{P::DirTree});
}

// The window compares directories with the filter and the pairing of names
// of its settings, and a reload takes their current values.
TEST_F(MainFrameTest, DirectoriesFollowTheFilterAndNamePairingOfTheSettings)
{
    Write("d1/keep.c", "1");
    Write("d1/drop.o", "1");
    Write("d1/Readme", "r");
    Write("d2/keep.c", "1");
    Write("d2/README", "r");
    const std::string d1 = dir_.filePath("d1").toStdString();
    const std::string d2 = dir_.filePath("d2").toStdString();
    // Collects node names in list order, so the checks below also fix the order.
    const auto names = [](const CDirNodeList& list) {
        std::vector<std::string> found;
        for (const auto& node : list.Nodes())
            found.push_back(node->name);
        return found;
    };

    doc_.settings.exclude = "*.o";
    doc_.settings.renameSimilarity = 0;
    frame_->CompareDirectories(d1, d2);
    Settle();
    ASSERT_TRUE(frame_->DirsShown());
    // With "*.o" excluded and case respected, drop.o is left out and Readme stays unpaired, since
    // README differs in case.
    EXPECT_EQ(names(dirs_.firstList()), (std::vector<std::string>{"keep.c", "Readme"}));
    EXPECT_EQ(dirs_.firstList().FindByName("Readme")->counterpart, nullptr);

    doc_.settings.exclude.clear();
    doc_.settings.ignoreNameCase = true;
    // The reload uses the changed settings: drop.o is listed again and Readme pairs with README.
    frame_->OnReload();
    Settle();
    EXPECT_EQ(names(dirs_.firstList()), (std::vector<std::string>{"drop.o", "keep.c", "Readme"}));
    ASSERT_NE(dirs_.firstList().FindByName("Readme")->counterpart, nullptr);
    EXPECT_EQ(dirs_.firstList().FindByName("Readme")->counterpart->name, "README");
}

TEST_F(MainFrameTest, CommandsTellTheUserWhatWentWrong)
{
    const std::string a = Write("a.txt", "a\n");
    frame_->CompareFiles(a, a);
    Settle();
    // The same path twice goes to messages, while the directory failures below go to errors, in
    // call order.
    EXPECT_EQ(seam_.messages, std::vector<QString>{"Cannot compare file with itself!"});

    Write("d/sub/f", "1");
    frame_->CompareDirectories(dir_.filePath("d").toStdString(),
                               dir_.filePath("d/sub").toStdString());
    Settle();
    frame_->CompareDirectories(dir_.filePath("d").toStdString(),
                               dir_.filePath("missing").toStdString());
    Settle();
    EXPECT_EQ(seam_.errors, (std::vector<QString>{"Overlapping directories cannot be compared!",
                                                  "Failed to compare directories!"}));
    // After the failed directory comparison nothing is shown and the row falls back to License.
    EXPECT_FALSE(frame_->DirsShown());
    EXPECT_EQ(Row(), std::vector<P>{P::License});
}

// Folders that refuse to be listed, as permissions would refuse them: the
// tests may run as the superuser, whom permissions do not stop.
class RefusingOpener : public CFolderOpener
{
public:
    int Open(int parent, const char* name) const override
    {
        // Refuses any name starting with "locked", such as "locked10", with -1 and EACCES; "same"
        // goes on to the base opener.
        if (std::string_view(name).starts_with("locked")) {
            errno = EACCES;
            return -1;
        }
        return CFolderOpener::Open(parent, name);
    }
};

// What could not be read is shown in one message after the result, each
// entry with the reason; a long list is cut short. A reload says it again.
TEST_F(MainFrameTest, EntriesThatCannotBeReadAreListedInOneMessageAfterTheRun)
{
    Write("d1/same", "s");
    Write("d2/same", "s");
    // This makes 23 refused folders in d1, locked10 to locked32, and one more, locked10, in d2.
    for (int i = 10; i < 33; ++i)
        Write("d1/locked" + std::to_string(i) + "/f", "1");
    Write("d2/locked10/f", "1");
    const RefusingOpener opener;
    dirs_.SetFolderOpener(opener);
    const std::string d1 = dir_.filePath("d1").toStdString();
    const std::string d2 = dir_.filePath("d2").toStdString();

    frame_->CompareDirectories(d1, d2);
    Settle();

    EXPECT_TRUE(frame_->DirsShown());
    EXPECT_FALSE(dirs_.dirsIdentical);
    ASSERT_EQ(seam_.errors.size(), 1U);
    QString expected = QStringLiteral("These entries could not be read:");
    // 24 entries in all, but only 20 are listed (d1's locked10 to locked29); the other 4 are
    // counted in the last line.
    for (int i = 10; i < 30; ++i)
        expected +=
            QStringLiteral("\n%1/locked%2 (Permission denied)").arg(dir_.filePath("d1")).arg(i);
    expected += QStringLiteral("\nand 4 more");
    EXPECT_EQ(seam_.errors[0], expected);

    frame_->OnReload();
    Settle();
    // The reload reports the same entries again as a second error.
    EXPECT_EQ(seam_.errors.size(), 2U);
    dirs_.SetFolderOpener(CFolderOpener::System());
    frame_->CompareDirectories(d1, d2);
    Settle();
    // Back on the system opener the locked folders can be read, so no third error appears.
    EXPECT_EQ(seam_.errors.size(), 2U) << "nothing unreadable, no message";
}

TEST_F(MainFrameTest, ChoosersAskForTheOldThenTheNewInput)
{
    // Answers are taken in order, one for each chooser, and each chooser's title is recorded.
    seam_.answers = {Write("a.txt", "a\n"), Write("b.txt", "b\n")};
    frame_->Actions().compareFiles->trigger();
    Settle();
    EXPECT_EQ(seam_.titles,
              (std::vector<QString>{"Select first (old) file", "Select second (new) file"}));
    EXPECT_EQ(frame_->FileCount(), 2);
    EXPECT_FALSE(frame_->FirstPathText().isEmpty());

    seam_.titles.clear();
    // A nullopt answer cancels the first chooser, so the second is never asked and the two files
    // shown stay.
    seam_.answers = {std::nullopt};
    frame_->Actions().compareDirectories->trigger();
    Settle();
    EXPECT_EQ(seam_.titles, std::vector<QString>{"Select first (old) directory."});
    EXPECT_EQ(frame_->FileCount(), 2);
}

// Sets environment variables for one test and puts back what was there.
class ScopedEnvironment
{
public:
    // For each name, stores whether it was set and its old value before changing it; a null value
    // unsets the variable.
    explicit ScopedEnvironment(std::vector<std::pair<const char*, const char*>> values)
    {
        for (const auto& [name, value] : values) {
            kept_.emplace_back(name, qEnvironmentVariableIsSet(name), qgetenv(name));
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    // Puts each variable back as recorded: the old value if it was set, otherwise unset.
    ~ScopedEnvironment()
    {
        for (const auto& [name, was, value] : kept_) {
            if (was)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    // Copying is disabled, so each recorded value is put back by exactly one object.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Name, whether it was set, and its value before the change.
    std::vector<std::tuple<const char*, bool, QByteArray>> kept_;
};

TEST_F(MainFrameTest, EditOpensTheFileOrSaysWhyNot)
{
    // With neither variable set, editing falls back to opening the file through the seam.
    const ScopedEnvironment noEditor({{"VISUAL", nullptr}, {"EDITOR", nullptr}});
    frame_->CompareFiles(Write("a.txt", "a\n"), Write("b.txt", "b\n"));
    Settle();
    frame_->Actions().editSecondFile->trigger();
    ASSERT_EQ(seam_.opened.size(), 1u);
    EXPECT_TRUE(seam_.opened[0].toLocalFile().endsWith("b.txt"));
    // When opening fails, the user gets the no-editor message.
    seam_.openSucceeds = false;
    frame_->Actions().editFirstFile->trigger();
    EXPECT_EQ(seam_.messages,
              std::vector<QString>{"There is no editor defined for this type of file!"});
}

// With $VISUAL or $EDITOR set, F9 and F10 open that editor at the line of
// their file that stands at the reading line.
TEST_F(MainFrameTest, EditOpensTheNamedEditorAtTheReadingLine)
{
    // EDITOR is unset, so VISUAL is the only variable naming an editor.
    const ScopedEnvironment editor({{"VISUAL", "gedit"}, {"EDITOR", nullptr}});
    std::string old;
    std::string now = "inserted 1\ninserted 2\n";
    // Both files share 300 lines, but the second has two extra lines at its top, so line n of the
    // first file is line n+2 of the second.
    for (int i = 0; i < 300; ++i) {
        old += "line " + std::to_string(i) + "\n";
        now += "line " + std::to_string(i) + "\n";
    }
    const std::string first = Write("a.txt", old);
    const std::string second = Write("b.txt", now);
    frame_->show();
    frame_->CompareFiles(first, second);
    Settle();
    for (const FileLayout layout :
         {FileLayout::SideBySide, FileLayout::Composite, FileLayout::Aligned}) {
        SCOPED_TRACE(static_cast<int>(layout));
        frame_->SetTxtViewMode(layout);
        CDiffView* view = frame_->Panes().FindDiffView(0);
        ASSERT_NE(view, nullptr);
        // Line 150 of the first file, 152 of the second.
        const double row = layout == FileLayout::SideBySide ? 149.5 : 151.5;
        view->SetReadingRow(row);
        seam_.started.clear();
        frame_->Actions().editFirstFile->trigger();
        frame_->Actions().editSecondFile->trigger();
        ASSERT_EQ(seam_.started.size(), 2u);
        const auto gedit = [](const char* line, const std::string& path) {
            // The shell expands the editor text from the variable, while "$@" passes the +line
            // argument and the absolute path unsplit, with "sh" as $0.
            return QStringList{
                "sh", "-c", "gedit \"$@\"",
                "sh", line, QFileInfo(QString::fromStdString(path)).absoluteFilePath()};
        };
        EXPECT_EQ(seam_.started[0], gedit("+150", first));
        EXPECT_EQ(seam_.started[1], gedit("+152", second));
    }
    // Once an editor is named, nothing goes through the seam's open fallback.
    EXPECT_TRUE(seam_.opened.empty());
    // If the process cannot start, the user is told so.
    seam_.startSucceeds = false;
    frame_->Actions().editFirstFile->trigger();
    EXPECT_EQ(seam_.messages, std::vector<QString>{"Failed to launch editor!"});
}

struct StartCase
{
    const char* name;
    std::vector<std::string> paths;
    std::vector<QString> messages;
    int fileCount;
    bool dirsShown;
};

TEST_F(MainFrameTest, CommandLineChecksBothPathsFirst)
{
    const std::string a = Write("a.txt", "a\n");
    const std::string b = Write("b.txt", "b\n");
    Write("d1/x", "1");
    Write("d2/x", "1");
    Write("d3/a.txt", "changed\n");
    const std::string d1 = dir_.filePath("d1").toStdString();
    const std::string d2 = dir_.filePath("d2").toStdString();
    const std::string d3 = dir_.filePath("d3").toStdString();
    const std::string missing = dir_.filePath("missing").toStdString();
    // A file paired with a directory is compared with the file of the same name in that directory,
    // so d3 works and d1 reports d1/a.txt; with both paths missing only the first is reported.
    const std::vector<StartCase> cases = {
        {"one path", {a}, {}, 0, false},
        {"missing first",
         {missing, missing + "2"},
         {QString("Failed to read %1!").arg(QString::fromStdString(missing))},
         0,
         false},
        {"missing second",
         {a, missing},
         {QString("Failed to read %1!").arg(QString::fromStdString(missing))},
         0,
         false},
        {"file and directory without it",
         {a, d1},
         {QString("Failed to read %1/a.txt!").arg(QString::fromStdString(d1))},
         0,
         false},
        {"file and directory holding one of its name", {a, d3}, {}, 2, false},
        {"directory and file", {d3, a}, {}, 2, false},
        {"same file", {a, a}, {"Cannot compare file with itself!"}, 0, false},
        {"two files", {a, b}, {}, 2, false},
        {"two directories", {d1, d2}, {}, 0, true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh seam, document, comparison and frame for each case keep records and state from
        // carrying over; only dirSeam_ and store_ are shared.
        RecordingFrameSeam seam;
        CDiffDoc doc;
        CDirComparison dirs(dirSeam_);
        CMainFrame frame(doc, dirs, seam, store_);
        // With a single path the entry point is never called, so nothing is shown and no message
        // is expected.
        if (c.paths.size() == 2) {
            CWindowProgram::CompareFromCommandLine(frame, doc, seam,
                                                   CInputCheck::Check(c.paths[0], c.paths[1]));
        }
        // Settles this local frame, not frame_.
        Settle(frame);
        EXPECT_EQ(seam.messages, c.messages);
        EXPECT_EQ(frame.FileCount(), c.fileCount);
        EXPECT_EQ(frame.DirsShown(), c.dirsShown);
    }
}

// Join Moves With Edits regroups the blocks shown at once, without comparing
// again, and the next comparison is made with it too.
TEST_F(MainFrameTest, JoiningEditedMovesRegroupsWhatIsShown)
{
    const EDITED_MOVE_PAIR pair = EditedMovePair("total = price;\n", "total = price * tax;\n");
    frame_->CompareFiles(Write("a.txt", pair.oldText), Write("b.txt", pair.newText));
    Settle();
    QAction* join = frame_->Actions().joinEditedMoves;
    // Joining is on when the files are first compared, and the pair yields exactly one edited
    // move.
    ASSERT_TRUE(join->isChecked());
    // Kept so that the regrouped result can be checked against the same engine result.
    const auto joined = doc_.Comparison();
    EXPECT_EQ(joined->EditedMoves().size(), 1u);

    join->trigger();
    // Turning joining off regroups at once without starting a comparison: the engine result is the
    // same object and the full list keeps its length.
    EXPECT_FALSE(frame_->IsComparing());
    EXPECT_FALSE(doc_.settings.joinEditedMoves);
    EXPECT_TRUE(doc_.Comparison()->EditedMoves().empty());
    EXPECT_EQ(&doc_.Comparison()->EngineResult(), &joined->EngineResult());
    EXPECT_EQ(doc_.allList().GetCount(), joined->EngineResult().all().GetCount());

    frame_->Actions().reload->trigger();
    Settle();
    // The reload uses the setting, which is now off, so it finds no edited moves either.
    EXPECT_TRUE(doc_.Comparison()->EditedMoves().empty());
    join->trigger();
    EXPECT_TRUE(doc_.settings.joinEditedMoves);
    EXPECT_EQ(doc_.Comparison()->EditedMoves().size(), 1u);
    // Turning joining back on restores the one edited move and the list length of the first joined
    // comparison.
    EXPECT_EQ(doc_.allList().GetCount(), joined->allList().GetCount());
}

// Within each menu, a letter after "&" opens one command only: a letter that
// two commands share makes the key pick the first and wait for a second press.
TEST_F(MainFrameTest, EveryMenuGivesEachKeyLetterOnce)
{
    // Only top-level entries that open a menu are gathered here; submenus are added below as they
    // are found.
    std::vector<QMenu*> menus;
    for (QAction* top : frame_->menuBar()->actions()) {
        if (top->menu())
            menus.push_back(top->menu());
    }
    // An index loop is needed because push_back below can reallocate the vector while it grows
    // with the submenus it visits.
    for (std::size_t m = 0; m < menus.size(); ++m) {
        std::map<QChar, QString> letters;
        for (QAction* action : menus[m]->actions()) {
            if (action->menu())
                menus.push_back(action->menu());
            const QString text = action->text();
            // Only the first "&" counts; a trailing "&" has no letter and is skipped.
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (amp < 0 || amp + 1 >= text.size())
                continue;
            // Letters are lowercased, so "&A" and "&a" clash as the same key.
            const QChar letter = text[amp + 1].toLower();
            const auto [other, fresh] = letters.emplace(letter, text);
            EXPECT_TRUE(fresh) << menus[m]->title().toStdString() << ": " << text.toStdString()
                               << " and " << other->second.toStdString();
        }
    }
    // More than four menus, submenus included, shows that the walk reached into the menu bar.
    EXPECT_GT(menus.size(), 4u);
}

TEST_F(MainFrameTest, SettingsAreWrittenBackWhenTheWindowCloses)
{
    // frame_ is destroyed first, so its write-back on closing happens before the store is prepared
    // and cannot overwrite what the local frame writes.
    frame_.reset();
    store_.setValue("Settings/ShowAscii", 2);
    store_.setValue("Settings/TxtViewMode", 0);
    store_.setValue("Window size/Rect", "0010 0010 0500 0400");
    RecordingFrameSeam seam;
    {
        CMainFrame frame(doc_, dirs_, seam, store_);
        // A stored ShowAscii of 2 reads as off, and TxtViewMode 0 as the composite layout.
        EXPECT_FALSE(frame.Appearance().GetShowAscii());
        EXPECT_TRUE(frame.IsTxtComposite());
    }
    // On closing, the values read are written back: ShowAscii as 0, the layout as 0, and a font
    // name that was never stored.
    EXPECT_EQ(store_.value("Settings/ShowAscii").toInt(), 0);
    EXPECT_EQ(store_.value("Settings/TxtViewMode").toInt(), 0);
    EXPECT_EQ(store_.value("Settings/FontName").toString(), QStringLiteral("Courier New"));
    // "0010 0010 0500 0400" is four 4-digit fields and three spaces, 19 characters; the rectangle
    // is written back in that width.
    EXPECT_EQ(store_.value("Window size/Rect").toString().size(), 19);
}

} // namespace
