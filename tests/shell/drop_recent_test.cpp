/*
 * Tests dropping paths on the main window, and the list of recent comparisons. How many paths are
 * dropped, and of what kind, decides whether they are compared, a partner is asked for, or the
 * drop is refused. Pairs the user names are remembered across a restart and reopened, while pairs
 * in the temporary folder are not. For its lifetime the fixture points TMPDIR into the test's own
 * folder. It drops by sending drag-enter and drop events, and it restarts by building a new frame
 * over the same document, directory model, seam and store. CRecentList is also tested alone for
 * its cap, its order and loading a hand-edited store.
 */
#include "shell/recent_list.h"
#include "tests/shell/main_frame_fixture.h"

#include <QDir>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace {

using Pair = CRecentList::PAIR;

// Points $TMPDIR, and with it QDir::tempPath(), at a folder while it lives.
class TemporaryFolderSetting
{
public:
    // Whether TMPDIR was set is kept apart from its value, so an unset variable is unset again
    // afterwards rather than left empty; mkpath makes the folder and any parents first.
    explicit TemporaryFolderSetting(const QString& folder)
        : wasSet_(qEnvironmentVariableIsSet("TMPDIR")), was_(qgetenv("TMPDIR"))
    {
        QDir().mkpath(folder);
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderSetting()
    {
        if (wasSet_)
            qputenv("TMPDIR", was_);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool wasSet_;
    QByteArray was_;
};

// The pairs the tests compare lie in a temporary folder of their own, which
// the program would take for one of git's: the temporary folder is moved to
// a folder beside them.
class DropRecentTest : public MainFrameTest
{
protected:
    std::string Path(const std::string& name) const
    {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }

    // Members are destroyed before the base class, so TMPDIR is restored before the fixture's
    // folder goes; the initializer runs after the base, when dir_ already exists.
    TemporaryFolderSetting temporary_{dir_.filePath("tmp")};

    // Drops the paths on the window as a file manager would, in this order,
    // and lets the window answer once the drop is over.
    bool Drop(const std::vector<std::string>& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& path : paths)
            urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(frame_.get(), &enter);
        // A refused drag-enter means no drop is sent, as a real drag the window turned down would
        // end.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame_.get(), &drop);
        // Events posted while the drop was handled are delivered, then Settle waits for any
        // comparison it started.
        QCoreApplication::processEvents();
        Settle();
        return drop.isAccepted();
    }

    // The old frame goes before the new one is built, so two frames never share the document; only
    // what the frame kept in store_ carries over.
    void Restart()
    {
        frame_.reset();
        frame_ = std::make_unique<CMainFrame>(doc_, dirs_, seam_, store_);
    }

    // Texts in menu order, including the separator's empty text and Clear List.
    QStringList RecentMenuTexts() const
    {
        QStringList texts;
        for (QAction* action : frame_->Actions().recentMenu->actions())
            texts.append(action->text());
        return texts;
    }
};

TEST_F(DropRecentTest, TwoDroppedFilesAreComparedFirstDroppedOld)
{
    const std::string old = Write("old.txt", "a\nb\n");
    // The last line has no line end and still counts, so the second file has 3 lines.
    const std::string fresh = Write("new.txt", "a\nc\nd");
    ASSERT_TRUE(Drop({old, fresh}));
    EXPECT_EQ(frame_->FileCount(), 2);
    EXPECT_EQ(doc_.firstBuf()->path(), old);
    EXPECT_EQ(doc_.secondBuf()->GetCount(), 3);
    EXPECT_TRUE(seam_.titles.empty());
}

// A single file asks for its partner, answered from seam_.answers queued beforehand; a single
// folder asks for a directory, with a title of its own.
TEST_F(DropRecentTest, OneDroppedPathAsksForItsPartner)
{
    const std::string old = Write("one/a.txt", "a\n");
    const std::string fresh = Write("two/a.txt", "b\n");
    seam_.answers.push_back(fresh);
    ASSERT_TRUE(Drop({old}));
    EXPECT_EQ(seam_.titles, std::vector<QString>{"Select second (new) file"});
    EXPECT_EQ(frame_->FileCount(), 2);

    const std::string base = dir_.path().toStdString();
    seam_.answers.push_back(base + "/two");
    ASSERT_TRUE(Drop({base + "/one"}));
    EXPECT_EQ(seam_.titles.back(), "Select second (new) directory.");
    EXPECT_TRUE(frame_->DirsShown());
}

TEST_F(DropRecentTest, AFileWithAFolderOrThreePathsAreRefusedWithAMessage)
{
    const std::string file = Write("one/a.txt", "a\n");
    const std::string folder = dir_.path().toStdString() + "/one";
    for (const std::vector<std::string>& paths :
         {std::vector<std::string>{file, folder}, std::vector<std::string>{file, file, file}}) {
        seam_.messages.clear();
        // Only the message and the empty window are checked, so Drop's result is ignored.
        Drop(paths);
        EXPECT_EQ(seam_.messages,
                  std::vector<QString>{"Drop two files or two folders to compare them."});
        EXPECT_EQ(frame_->FileCount(), 0);
    }
}

TEST_F(DropRecentTest, NothingButLocalPathsIsTaken)
{
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.invalid/a.txt"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame_.get(), &enter);
    // A remote URL is refused at drag-enter, before any drop.
    EXPECT_FALSE(enter.isAccepted());
}

// The third comparison opens files from the folders shown and is not recorded, so after the
// restart there are two pairs, newest first: the folders, then a and b.
TEST_F(DropRecentTest, TheRecentListSurvivesARestartAndReopensItsPairs)
{
    const std::string a = Write("a.txt", "a\n");
    const std::string b = Write("b.txt", "b\n");
    Write("one/x.txt", "x\n");
    Write("two/x.txt", "y\n");
    const std::string base = dir_.path().toStdString();
    EXPECT_FALSE(frame_->Actions().recentMenu->isEnabled());
    frame_->CompareFiles(a, b);
    Settle();
    frame_->CompareDirectories(base + "/one", base + "/two");
    Settle();
    // Files opened from the folders shown are not pairs the user named.
    frame_->CompareFiles(base + "/one/x.txt", base + "/two/x.txt");
    Settle();
    Restart();

    const std::vector<Pair> expected{{base + "/one", base + "/two", true}, {a, b, false}};
    EXPECT_EQ(frame_->Recent().Pairs(), expected);
    EXPECT_TRUE(frame_->Actions().recentMenu->isEnabled());
    ASSERT_EQ(RecentMenuTexts().size(), 4); // two pairs, a separator, Clear List
    EXPECT_TRUE(RecentMenuTexts()[0].startsWith("&1 "));

    // Entry 1 is a and b; reopening moves it to the front, so index 1 then holds the folder pair,
    // which OpenRecent(1) opens.
    frame_->Actions().recentMenu->actions()[1]->trigger();
    Settle();
    EXPECT_EQ(frame_->FileCount(), 2);
    EXPECT_FALSE(frame_->DirsShown());
    // Reopening puts the pair first.
    EXPECT_EQ(frame_->Recent().Pairs().front(), expected[1]);
    frame_->OpenRecent(1);
    Settle();
    EXPECT_TRUE(frame_->DirsShown());
}

TEST_F(DropRecentTest, APairThatNoLongerExistsSaysSoAndKeepsWhatIsShown)
{
    const std::string a = Write("a.txt", "a\n");
    const std::string b = Write("b.txt", "b\n");
    frame_->CompareFiles(a, b);
    Settle();
    frame_->OnCloseFiles();
    std::filesystem::remove(b);
    // b.txt was removed, so reopening entry 0 gives a single message naming it and opens nothing.
    frame_->OpenRecent(0);
    Settle();
    ASSERT_EQ(seam_.messages.size(), 1u);
    EXPECT_TRUE(seam_.messages[0].contains("b.txt"));
    EXPECT_TRUE(seam_.messages[0].contains("no longer exists"));
    EXPECT_EQ(frame_->FileCount(), 0);
}

// git difftool compares copies in the temporary folder and removes them
// afterwards: blobs beside a working file, the left and right folders of
// --dir-diff. Those pairs are compared but not remembered.
TEST_F(DropRecentTest, PairsInTheTemporaryFolderAreComparedButNotRemembered)
{
    // tmp is the temporary folder set by the fixture and link points to it, so the check has to
    // see through the link and through "./" to leave all five pairs out.
    const std::string work = Write("work/a.txt", "a\n");
    const std::string blob = Write("tmp/git-blob-a1b2c3/a.txt", "b\n");
    Write("tmp/git-difftool.XyZ/left/a.txt", "a\n");
    Write("tmp/git-difftool.XyZ/right/a.txt", "b\n");
    std::filesystem::create_directory_symlink(Path("tmp"), Path("link"));
    struct Case
    {
        const char* name;
        std::string first;
        std::string second;
        bool folders;
    };
    const std::vector<Case> cases = {
        {"a blob before the working file", blob, work, false},
        {"a blob after the working file", work, blob, false},
        {"the folders of a directory diff", Path("tmp/git-difftool.XyZ/left"),
         Path("tmp/git-difftool.XyZ/right"), true},
        {"the folders reached through a link", Path("link/git-difftool.XyZ/left"),
         Path("link/git-difftool.XyZ/right"), true},
        {"a blob named through a dot", Path("tmp/./git-blob-a1b2c3/a.txt"), work, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.folders) {
            frame_->CompareDirectories(c.first, c.second);
            Settle();
            EXPECT_TRUE(frame_->DirsShown());
        } else {
            frame_->CompareFiles(c.first, c.second);
            Settle();
            EXPECT_EQ(frame_->FileCount(), 2);
        }
        EXPECT_TRUE(frame_->Recent().Pairs().empty());
        // With nothing recorded the recent menu stays disabled.
        EXPECT_FALSE(frame_->Actions().recentMenu->isEnabled());
    }

    // Beside the temporary folder, and a path that only passes through it,
    // are the user's own.
    frame_->OnCloseDirectories();
    // "tmp/../work" ends outside tmp, and "tmpfiles" only shares its prefix, so this one pair is
    // recorded.
    frame_->CompareFiles(Path("tmp/../work/a.txt"), Write("tmpfiles/a.txt", "c\n"));
    Settle();
    EXPECT_EQ(frame_->Recent().Pairs().size(), 1u);
}

TEST(RecentListTest, KeepsTheLastTenDistinctPairsNewestFirst)
{
    CRecentList list;
    // Twelve pairs are added; newest first, /a11 down to /a2 are the ten kept.
    for (int i = 0; i < 12; ++i)
        list.Add({"/a" + std::to_string(i), "/b", false});
    ASSERT_EQ(list.Pairs().size(), CRecentList::kMaxPairs);
    EXPECT_EQ(list.Pairs().front().first, "/a11");
    EXPECT_EQ(list.Pairs().back().first, "/a2");
    // A pair already listed moves to the front and the size stays the same.
    list.Add({"/a5", "/b", false});
    EXPECT_EQ(list.Pairs().size(), CRecentList::kMaxPairs);
    EXPECT_EQ(list.Pairs().front().first, "/a5");
    // The same paths as folders are another pair.
    list.Add({"/a5", "/b", true});
    EXPECT_EQ(list.Pairs()[1], (Pair{"/a5", "/b", false}));
}

TEST(RecentListTest, AStoreEditedByHandLoadsWhatMakesSense)
{
    App();
    QTemporaryDir dir;
    // Count 99 is more than the entries; entry 2 lacks a second path and entry 3 repeats entry 1,
    // so both are dropped; Folders4 set to 1 makes a folder pair.
    QSettings store(dir.filePath("Varnel.conf"), QSettings::IniFormat);
    store.beginGroup("Recent Comparisons");
    store.setValue("Count", 99);
    store.setValue("First1", "/x");
    store.setValue("Second1", "/y");
    store.setValue("First2", "/only-one");
    store.setValue("First3", "/x");
    store.setValue("Second3", "/y");
    store.setValue("First4", "/p");
    store.setValue("Second4", "/q");
    store.setValue("Folders4", 1);
    store.endGroup();
    CRecentList list;
    list.Load(store);
    EXPECT_EQ(list.Pairs(), (std::vector<Pair>{{"/x", "/y", false}, {"/p", "/q", true}}));
    // Saving a shorter list leaves no stale entries behind.
    list.Clear();
    // The empty list is written over the store; the pair added afterwards is not saved, and Load
    // replaces it rather than merging, leaving the list empty.
    list.Save(store);
    list.Add({"/z", "/w", false});
    list.Load(store);
    EXPECT_TRUE(list.Pairs().empty());
}

} // namespace
