#pragma once

#include "directory/dir_comparison.h"
#include "directory/sync_dir_user_seam.h"
#include "document/diff_doc.h"
#include "shell/frame_actions.h"
#include "shell/frame_seam.h"
#include "shell/main_frame.h"
#include "shell/pane_row.h"
#include "views/diff_view.h"
#include "views/pane_splitter.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDevice>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Answers the frame without a display and remembers what it was asked.
class RecordingFrameSeam : public CFrameSeam
{
public:
    void ShowMessage(const QString& text) override { messages.push_back(text); }
    void ShowError(const QString& text) override { errors.push_back(text); }
    std::optional<std::string> ChooseFile(const QString& title) override
    {
        titles.push_back(title);
        return Next();
    }
    std::optional<std::string> ChooseFolder(const QString& title) override
    {
        titles.push_back(title);
        return Next();
    }
    std::optional<std::string> ChoosePageToSave(const QString& title) override
    {
        titles.push_back(title);
        return Next();
    }
    bool OpenUrl(const QUrl& url) override
    {
        opened.push_back(url);
        return openSucceeds;
    }
    bool StartProgram(const QString& program, const QStringList& arguments) override
    {
        started.push_back(QStringList{program} << arguments);
        return startSucceeds;
    }

    std::vector<QString> messages;
    std::vector<QString> errors;
    std::vector<QString> titles;
    std::vector<QUrl> opened;
    // Each program started, followed by its arguments.
    std::vector<QStringList> started;
    bool startSucceeds = true;
    std::deque<std::optional<std::string>> answers;
    bool openSucceeds = true;

private:
    std::optional<std::string> Next()
    {
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// A pipe whose content the test gives when it chooses, so that a comparison
// reading it is slow for as long as the test wants: the reader waits for the
// bytes. Its path is the one a shell gives a process substitution. Destroyed
// without having given, it closes, and the reader sees an empty input.
class CHeldPipe
{
public:
    CHeldPipe() { EXPECT_EQ(::pipe(fds_), 0); }
    ~CHeldPipe()
    {
        CloseWriteEnd();
        ::close(fds_[0]);
    }
    CHeldPipe(const CHeldPipe&) = delete;
    CHeldPipe& operator=(const CHeldPipe&) = delete;

    std::string Path() const { return "/dev/fd/" + std::to_string(fds_[0]); }
    // Small enough content fits the pipe's buffer, so this never waits.
    void Give(const std::string& content)
    {
        EXPECT_EQ(::write(fds_[1], content.data(), content.size()),
                  static_cast<ssize_t>(content.size()));
        CloseWriteEnd();
    }

private:
    void CloseWriteEnd()
    {
        if (fds_[1] >= 0)
            ::close(fds_[1]);
        fds_[1] = -1;
    }

    int fds_[2] = {-1, -1};
};

// A main window over a real document and directory comparison, with a
// recording seam instead of dialogs and a settings file in a temporary folder.
class MainFrameTest : public ::testing::Test
{
protected:
    MainFrameTest() : store_(dir_.filePath("Varnel.conf"), QSettings::IniFormat), dirs_(dirSeam_)
    {
        App();
        frame_ = std::make_unique<CMainFrame>(doc_, dirs_, seam_, store_);
        frame_->resize(1000, 600);
        QObject::connect(&frame_->Panes(), &CPaneRow::UpdateAllPanes,
                         [this](UpdateHints hints) { hints_.push_back(hints); });
    }

    // The input devices that shown windows bring would otherwise be
    // destroyed with the application at exit, after the list they
    // unregister from.
    ~MainFrameTest() override
    {
        frame_.reset();
        qDeleteAll(qApp->findChildren<QInputDevice*>(Qt::FindDirectChildrenOnly));
    }

    std::string Write(const std::string& name, const std::string& content)
    {
        const std::filesystem::path path = std::filesystem::path(dir_.path().toStdString()) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::vector<PaneClass> Row() const
    {
        std::vector<PaneClass> row;
        const CPaneSplitter& splitter = frame_->Panes().Splitter();
        for (int i = 0; i < splitter.GetColumnCount(); ++i)
            row.push_back(splitter.GetPaneClass(i));
        return row;
    }

    // Returns once the comparisons the window was asked for have been made
    // and shown, as the window's own loop goes on meanwhile.
    static void Settle(CMainFrame& frame)
    {
        QElapsedTimer waited;
        waited.start();
        while (frame.IsComparing() && waited.elapsed() < kLongestWaitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(frame.IsComparing()) << "a comparison did not end";
    }
    void Settle() { Settle(*frame_); }

    // Far beyond any comparison of a few lines, even under the sanitizers.
    static constexpr qint64 kLongestWaitMs = 30000;

    QTemporaryDir dir_;
    QSettings store_;
    CSyncDirUserSeam dirSeam_;
    CDiffDoc doc_;
    CDirComparison dirs_;
    RecordingFrameSeam seam_;
    std::unique_ptr<CMainFrame> frame_;
    std::vector<UpdateHints> hints_;
};
