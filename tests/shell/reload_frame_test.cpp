/*
 * Tests Reload through CMainFrame: each test shows files, directories or a file opened from
 * directories, changes or removes something on disk, triggers the reload action and waits with
 * Settle, then checks doc_ and dirs_ against the disk, the pane row, the path texts and the hints
 * heard. Expected line counts are not written into the tests; RowsOnDisk opens the file in a
 * separate document and counts them there. A reload whose source has gone away must return the
 * window to the start view with the close, edit and reload actions disabled, reporting through
 * seam_ only when a file could not be read.
 */
#include "tests/shell/main_frame_fixture.h"

#include <functional>

namespace {

using P = PaneClass;

// Reload (F5) reads what is shown from disk again: the files, the directory
// trees, or both when a file was opened from the trees.
class ReloadFrameTest : public MainFrameTest
{
protected:
    std::string Path(const std::string& name) const
    {
        // The full path under the temporary directory, without writing anything.
        return dir_.filePath(name.c_str()).toStdString();
    }

    // Two trees, each holding a file x, under folder.
    void ShowDirectories(const std::string& folder = ".")
    {
        // The two x files differ in content so the comparison has a difference to show.
        Write(folder + "/d1/x", "1");
        Write(folder + "/d2/x", "2");
        frame_->CompareDirectories(Path(folder + "/d1"), Path(folder + "/d2"));
        Settle();
    }

    void Reload()
    {
        // A reload that is unavailable fails here; as a fatal assertion in a helper it leaves only
        // this function, and the calling test keeps running.
        ASSERT_TRUE(frame_->Actions().reload->isEnabled());
        frame_->Actions().reload->trigger();
        Settle();
    }

    // The rows the file has now, as a document that opens it afresh counts
    // them.
    long long RowsOnDisk(const std::string& path)
    {
        // A separate document reads the file as it is now, independent of doc_; -1 when nothing
        // was loaded, a value no real count matches.
        CDiffDoc fresh;
        EXPECT_TRUE(fresh.OpenSingleFile(path));
        return fresh.firstBuf() ? fresh.firstBuf()->GetCount() : -1;
    }

    bool Heard(UpdateHint hint) const
    {
        // True if any recorded hints value carries the flag, whatever else was combined with it.
        for (UpdateHints hints : hints_) {
            if (hints.testFlag(hint))
                return true;
        }
        return false;
    }
};

TEST_F(ReloadFrameTest, TwoFilesAreReadAgain)
{
    const std::string a = Write("a.txt", "a\nb\n");
    const std::string b = Write("b.txt", "a\nb\n");
    frame_->CompareFiles(a, b);
    Settle();
    const QString firstText = frame_->FirstPathText();
    const QString secondText = frame_->SecondPathText();
    Write("b.txt", "a\nx\nb\n");
    // Checked before reloading so the later equality proves the reload, not an unchanged file.
    ASSERT_NE(doc_.secondBuf()->GetCount(), RowsOnDisk(b));
    hints_.clear();

    Reload();

    ASSERT_NE(doc_.secondBuf(), nullptr);
    EXPECT_EQ(doc_.secondBuf()->GetCount(), RowsOnDisk(b));
    EXPECT_EQ(frame_->FileCount(), 2);
    EXPECT_EQ(Row(), (std::vector<P>{P::Diff, P::Overview, P::Diff}));
    // The path texts are the same after reload as before.
    EXPECT_EQ(frame_->FirstPathText(), firstText);
    EXPECT_EQ(frame_->SecondPathText(), secondText);
    EXPECT_TRUE(Heard(UpdateHint::FileResultChanged));
}

TEST_F(ReloadFrameTest, ASingleFileIsReadAgain)
{
    const std::string one = Write("one.txt", "1\n");
    frame_->ShowSingleFile(one);
    Settle();
    Write("one.txt", "1\n2\n3\n");
    ASSERT_NE(doc_.firstBuf()->GetCount(), RowsOnDisk(one));

    Reload();

    ASSERT_NE(doc_.firstBuf(), nullptr);
    EXPECT_EQ(doc_.firstBuf()->GetCount(), RowsOnDisk(one));
    EXPECT_EQ(frame_->FileCount(), 1);
    EXPECT_EQ(Row(), std::vector<P>{P::Diff});
    // A single file is shown on the second side, so its path appears in the second path text.
    EXPECT_EQ(frame_->SecondPathText(), QString::fromStdString(one));
}

TEST_F(ReloadFrameTest, DirectoriesAreScannedAgain)
{
    ShowDirectories();
    // Only x in each tree before d2/y is written; after reload the second list holds 2.
    ASSERT_EQ(dirs_.secondList().GetCount(), 1);
    Write("d2/y", "new");
    hints_.clear();

    Reload();

    EXPECT_EQ(dirs_.secondList().GetCount(), 2);
    EXPECT_TRUE(frame_->DirsShown());
    EXPECT_EQ(Row(), std::vector<P>{P::DirTree});
    EXPECT_TRUE(Heard(UpdateHint::DirResultChanged));
    // A successful rescan reports no errors through seam_.
    EXPECT_TRUE(seam_.errors.empty());
}

TEST_F(ReloadFrameTest, DirectoriesAndTheFileOpenedFromThemAreReadAgain)
{
    ShowDirectories();
    frame_->CompareFiles(Path("d1/x"), Path("d2/x"));
    Settle();
    Write("d2/x", "2\n3\n");
    ASSERT_NE(doc_.secondBuf()->GetCount(), RowsOnDisk(Path("d2/x")));
    // d1/y appears only in the first tree, so its list grows from 1 to 2 when the directories are
    // scanned again.
    Write("d1/y", "only in the first");

    Reload();

    EXPECT_EQ(dirs_.firstList().GetCount(), 2);
    ASSERT_NE(doc_.secondBuf(), nullptr);
    EXPECT_EQ(doc_.secondBuf()->GetCount(), RowsOnDisk(Path("d2/x")));
    EXPECT_TRUE(frame_->DirsShown());
    EXPECT_EQ(frame_->FileCount(), 2);
}

// Lines written above the reading line move its content down in its file;
// Reload keeps that content at the reading line, as switching layouts does.
// Every other line is "}", so only the lines around it tell which one it is.
TEST_F(ReloadFrameTest, TheContentAtTheReadingLineStaysThere)
{
    // Reading rows need the shown window's viewport.
    frame_->show();
    // Item i lands on row 2i and its "}" on 2i + 1, so row 301 is the "}" after item 150; the
    // three lines in above push that content to row 304 of a file they are written into.
    std::string lines;
    for (int i = 0; i < 200; ++i)
        lines += "item " + std::to_string(i) + "\n}\n";
    const std::string above = "new 1\n}\nnew 2\n";
    struct Case
    {
        const char* name;
        FileLayout mode;
        bool intoFirst;
        bool intoSecond;
    };
    const std::vector<Case> cases = {
        {"composite, written into the first file", FileLayout::Composite, true, false},
        {"composite, written into both files", FileLayout::Composite, true, true},
        {"side by side, written into the first file", FileLayout::SideBySide, true, false},
        {"side by side, written into the second file", FileLayout::SideBySide, false, true},
        {"side by side, written into both files", FileLayout::SideBySide, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes both files afresh, so lines inserted by an earlier case do not carry
        // over; "last" keeps the files different.
        const std::string a = Write("a.txt", lines);
        const std::string b = Write("b.txt", lines + "last\n");
        frame_->CompareFiles(a, b);
        Settle();
        frame_->SetTxtViewMode(c.mode);
        CDiffView* view = frame_->Panes().GetFirstDiffView();
        ASSERT_NE(view, nullptr);
        // The "}" after item 150.
        view->ShowRowAtReadingLine(301);
        ASSERT_EQ(view->Rows().RowString(view->ReadingLineRow() - 1), "item 150");
        if (c.intoFirst)
            Write("a.txt", above + lines);
        if (c.intoSecond)
            Write("b.txt", above + lines + "last\n");

        Reload();

        for (int side : {0, 1}) {
            // Composite has one pane, so the loop checks it twice; side by side checks each side's
            // pane.
            CDiffView* pane = c.mode == FileLayout::Composite ? frame_->Panes().GetFirstDiffView()
                                                              : frame_->Panes().FindDiffView(side);
            ASSERT_NE(pane, nullptr);
            const CRowModel& rows = pane->Rows();
            const long long row = pane->ReadingLineRow();
            EXPECT_EQ(rows.RowString(row), "}") << "pane of side " << side;
            // The row above tells which "}" stands at the reading line.
            EXPECT_EQ(rows.RowString(row - 1), "item 150") << "pane of side " << side;
        }
    }
}

// One failing-reload case: how to show something, what to delete afterwards, and whether a
// read-failure message is expected.
struct FailedReload
{
    const char* name;
    // Shows something from the files and folders under a folder of its own.
    std::function<void(const std::string& folder)> show;
    const char* removed; // relative to that folder
    bool unreadableFile; // the document tells which file it could not read
};

TEST_F(ReloadFrameTest, AFailedReloadGoesBackToTheStartView)
{
    // Each case passes its own folder, so the files it writes and removes are separate from every
    // other case's.
    const auto twoFiles = [this](const std::string& folder) {
        frame_->CompareFiles(Write(folder + "/a.txt", "a\n"), Write(folder + "/b.txt", "b\n"));
        Settle();
    };
    const auto directories = [this](const std::string& folder) { ShowDirectories(folder); };
    const std::vector<FailedReload> cases = {
        {"first of two files", twoFiles, "a.txt", true},
        {"second of two files", twoFiles, "b.txt", true},
        {"a single file",
         [this](const std::string& folder) {
             frame_->ShowSingleFile(Write(folder + "/one", "1"));
             Settle();
         },
         "one", true},
        {"first directory", directories, "d1", false},
        {"second directory", directories, "d2", false},
        {"a file opened from the directories",
         [this](const std::string& folder) {
             ShowDirectories(folder);
             frame_->CompareFiles(Path(folder + "/d1/x"), Path(folder + "/d2/x"));
             Settle();
         },
         "d2/x", true},
    };
    for (const FailedReload& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in a window of its own.
        frame_ = std::make_unique<CMainFrame>(doc_, dirs_, seam_, store_);
        // The case name doubles as its folder name, spaces included.
        const std::string folder = c.name;
        c.show(folder);
        ASSERT_NE(Row(), std::vector<P>{P::License});
        const std::string removed = Path(folder + "/" + c.removed);
        // remove_all deletes a single file or a whole directory tree alike.
        std::filesystem::remove_all(removed);
        // Cleared so only messages from this reload are compared.
        seam_.messages.clear();

        Reload();

        EXPECT_EQ(Row(), std::vector<P>{P::License});
        EXPECT_TRUE(frame_->FirstPathText().isEmpty());
        EXPECT_TRUE(frame_->SecondPathText().isEmpty());
        EXPECT_EQ(frame_->FileCount(), 0);
        EXPECT_FALSE(frame_->DirsShown());
        const CFrameActions& a = frame_->Actions();
        EXPECT_FALSE(a.closeFiles->isEnabled());
        EXPECT_FALSE(a.closeDirectories->isEnabled());
        EXPECT_FALSE(a.editFirstFile->isEnabled());
        EXPECT_FALSE(a.reload->isEnabled());
        // File cases expect exactly one "Failed to read <path>!" message naming the removed path;
        // a removed directory expects none.
        const std::vector<QString> expected =
            c.unreadableFile ? std::vector<QString>{QString("Failed to read %1!\n")
                                                        .arg(QString::fromStdString(removed))}
                             : std::vector<QString>{};
        EXPECT_EQ(seam_.messages, expected);
    }
}

} // namespace
