#include "tests/shell/main_frame_fixture.h"

#include <QScopeGuard>
#include <QtCore/qtestsupport_core.h>

#include <condition_variable>
#include <mutex>

namespace {

// Opens folders as the system does, but only once the test lets it: a scan
// through it waits at its first folder for as long as the test wants.
class CHeldOpener : public CFolderOpener
{
public:
    int Open(int parent, const char* name) const override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        waiting_ = true;
        released_.wait(lock, [this] { return free_; });
        return CFolderOpener::Open(parent, name);
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            free_ = true;
        }
        released_.notify_all();
    }
    bool Waiting() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return waiting_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable released_;
    mutable bool waiting_ = false;
    bool free_ = false;
};

class BackgroundComparisonTest : public MainFrameTest
{
protected:
    BackgroundComparisonTest()
    {
        QObject::connect(&doc_, &CDiffDoc::ResultChanged, [this] { ++results_; });
    }

    // Two files compared and shown before the slow comparison starts.
    void ShowFirstPair()
    {
        frame_->CompareFiles(Write("a.txt", "1\n2\n3\n"), Write("b.txt", "1\n3\n"));
        Settle();
        ASSERT_EQ(frame_->FileCount(), 2);
        shown_ = doc_.Comparison();
        results_ = 0;
    }

    std::string Text(const CDiffBuf* buf) const { return std::string(buf->data(), buf->size()); }

    std::shared_ptr<const CFileComparison> shown_;
    int results_ = 0;
};

// The pipe keeps the comparison waiting for its first file; meanwhile the
// window's loop runs, it resizes and paints, and it shows what it showed.
TEST_F(BackgroundComparisonTest, WhileASlowComparisonRunsTheWindowShowsTheOldResult)
{
    frame_->show();
    ShowFirstPair();
    const QString title = frame_->windowTitle();
    CDiffView* view = frame_->Panes().GetFirstDiffView();
    ASSERT_NE(view, nullptr);
    const long long rows = view->Rows().RowCount();
    const std::string other = Write("c.txt", "x\ny\n");
    CHeldPipe pipe;
    doc_.AcceptStreamInputs(pipe.Path(), other);

    frame_->CompareFiles(pipe.Path(), other);
    frame_->resize(800, 500);
    QTest::qWait(200);

    EXPECT_TRUE(frame_->IsComparing());
    EXPECT_EQ(frame_->size(), QSize(800, 500));
    EXPECT_FALSE(frame_->grab().isNull());
    EXPECT_EQ(doc_.Comparison(), shown_);
    EXPECT_EQ(frame_->windowTitle(), title);
    EXPECT_EQ(frame_->Panes().GetFirstDiffView(), view);
    EXPECT_EQ(view->Rows().RowCount(), rows);
    EXPECT_EQ(results_, 0);

    pipe.Give("x\nz\n");
    Settle();

    EXPECT_EQ(results_, 1);
    ASSERT_NE(doc_.firstBuf(), nullptr);
    EXPECT_EQ(Text(doc_.firstBuf()), "x\nz\n");
    EXPECT_EQ(Text(doc_.secondBuf()), "x\ny\n");
    EXPECT_FALSE(doc_.IsPreliminary());
    EXPECT_NE(frame_->windowTitle(), title);
}

// Stop reaches the comparison, which still reads and compares the whole of
// both files, but only as coarsely as it had got, and says so.
TEST_F(BackgroundComparisonTest, StopGivesThePreliminaryResultWithItsFlag)
{
    const std::string other = Write("c.txt", "a\nb\nx\nd\n");
    CHeldPipe pipe;
    doc_.AcceptStreamInputs(pipe.Path(), other);

    frame_->CompareFiles(pipe.Path(), other);
    frame_->StopComparison();
    pipe.Give("a\nb\nc\nd\n");
    Settle();

    ASSERT_TRUE(doc_.Comparison());
    EXPECT_TRUE(doc_.IsPreliminary());
    EXPECT_EQ(doc_.firstList().total(), 5);
    EXPECT_EQ(doc_.secondList().total(), 5);
    EXPECT_EQ(frame_->FileCount(), 2);
    EXPECT_TRUE(frame_->windowTitle().contains("(preliminary)"));
}

// A reload asked for while a comparison runs (the files changed on disk, say)
// waits for it and then reads the files the comparison shows.
TEST_F(BackgroundComparisonTest, AReloadDuringAComparisonIsTakenAfterIt)
{
    ShowFirstPair();
    const std::string other = Write("c.txt", "1\n");
    CHeldPipe pipe;
    doc_.AcceptStreamInputs(pipe.Path(), other);
    frame_->CompareFiles(pipe.Path(), other);

    frame_->OnReload();
    EXPECT_EQ(doc_.Comparison(), shown_);
    Write("c.txt", "1\n2\n");
    pipe.Give("1\n");
    Settle();

    // The comparison was shown, then the reload; the pipe's bytes were kept.
    EXPECT_EQ(results_, 2);
    EXPECT_EQ(Text(doc_.firstBuf()), "1\n");
    EXPECT_EQ(Text(doc_.secondBuf()), "1\n2\n");
    EXPECT_FALSE(frame_->IsComparing());
}

// Another pair asked for while one is compared replaces it: the one running
// is stopped and never shown, the new one is.
TEST_F(BackgroundComparisonTest, ANewComparisonReplacesTheOneRunning)
{
    ShowFirstPair();
    const std::string other = Write("c.txt", "1\n");
    CHeldPipe pipe;
    doc_.AcceptStreamInputs(pipe.Path(), other);
    frame_->CompareFiles(pipe.Path(), other);

    frame_->CompareFiles(Write("d.txt", "d\n"), Write("e.txt", "e\n"));
    pipe.Give("1\n");
    Settle();

    EXPECT_EQ(results_, 1);
    EXPECT_EQ(Text(doc_.firstBuf()), "d\n");
    EXPECT_FALSE(doc_.IsPreliminary());
    EXPECT_EQ(frame_->FirstPathText().toStdString().find("d.txt") != std::string::npos, true);
}

// A scan of two trees runs in the background too, and Stop ends it: the
// trees shown before stay, as after any comparison that gave no result.
TEST_F(BackgroundComparisonTest, ADirectoryScanCanBeStoppedAndKeepsWhatWasShown)
{
    Write("one/x", "1\n");
    Write("two/x", "2\n");
    Write("three/y", "1\n");
    Write("four/y", "1\n");
    const std::string base = dir_.path().toStdString();
    frame_->CompareDirectories(base + "/one", base + "/two");
    Settle();
    ASSERT_TRUE(frame_->DirsShown());
    CHeldOpener opener;
    dirs_.SetFolderOpener(opener);
    // Whatever fails, the scan is let go and has ended before the opener goes.
    const auto letGo = qScopeGuard([this, &opener] {
        opener.Release();
        Settle();
        dirs_.SetFolderOpener(CFolderOpener::System());
    });

    frame_->CompareDirectories(base + "/three", base + "/four");
    ASSERT_TRUE(QTest::qWaitFor([&opener] { return opener.Waiting(); }, 10000));
    EXPECT_TRUE(frame_->IsComparing());
    EXPECT_EQ(dirs_.firstList().rootPath, base + "/one");
    frame_->StopComparison();
    opener.Release();
    Settle();

    EXPECT_TRUE(frame_->DirsShown());
    EXPECT_EQ(dirs_.firstList().rootPath, base + "/one");
    EXPECT_EQ(seam_.errors, std::vector<QString>{"Failed to compare directories!"});
}

// The messages follow from the comparison shown, after it is shown.
TEST_F(BackgroundComparisonTest, TheWindowTellsWhatTheComparisonFound)
{
    struct TELL_CASE
    {
        const char* name;
        std::string first;
        std::string second;
        std::vector<QString> messages;
    };
    const std::vector<TELL_CASE> cases = {
        {"identical", "a\n", "a\n", {"The files are identical!"}},
        {"other line ends",
         "a\r\n",
         "a\n",
         {"The files differ only in their line ends (CR LF / LF)"}},
        {"different", "a\n", "b\n", {}},
    };
    for (const TELL_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        seam_.messages.clear();

        frame_->CompareFiles(Write("x.txt", c.first), Write("y.txt", c.second));
        Settle();

        EXPECT_EQ(seam_.messages, c.messages);
        EXPECT_EQ(frame_->FileCount(), 2);
    }
}

} // namespace
