// The main window's help with working on a comparison: the bar that follows
// the compared files on disk, drops and the recent comparisons, copying and
// finding rows.
#include "shell/main_frame.h"

#include "dialogs/moved_block_dlg.h"
#include "directory/dir_comparison.h"
#include "directory/dir_node.h"
#include "document/diff_doc.h"
#include "document/path_names.h"
#include "document/path_text.h"
#include "document/regular_file.h"
#include "document/settings_store.h"
#include "engine/diff_buf.h"
#include "presentation/moved_block_excerpt.h"
#include "shell/change_watcher.h"
#include "shell/drop_target.h"
#include "shell/file_change_bar.h"
#include "shell/find_bar.h"
#include "shell/frame_actions.h"
#include "shell/frame_seam.h"
#include "shell/pane_row.h"
#include "views/diff_view.h"
#include "views/pane_splitter.h"
#include "views/row_search.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kReloadAutomaticallyKey = "ReloadAutomatically";

// Only what can be read again is watched: a pipe or standard input gave its
// bytes once, and a device never changes as a file does. The path stays the
// bytes it is, whatever the locale makes of them.
void AddWatchable(std::vector<std::string>& paths, const std::string& path)
{
    struct stat st = {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return;
    if ((S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) &&
        std::find(paths.begin(), paths.end(), path) == paths.end())
        paths.push_back(path);
}

QStringList PathTexts(const std::vector<std::string>& paths)
{
    QStringList texts;
    for (const std::string& path : paths)
        texts.append(PathText(path));
    return texts;
}

// Why a compared file or folder cannot be read again as what it was, in the
// system's words ("Is a directory", "Permission denied"); empty when it can.
// It is opened, not read: a reload reads it.
std::string WhyUnreadable(const std::string& path, bool folder)
{
    errno = 0;
    if (folder) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return std::strerror(errno);
        ::close(fd);
        return {};
    }
    CRegularFile file;
    if (!file.Open(path))
        return std::strerror(errno == 0 ? EINVAL : errno);
    return {};
}

} // namespace

// Alt+Down and Alt+Up go to the next and previous difference as F7 and F8
// do, the keys users of other comparison tools know. They act only where the
// panes have the focus: in the dialog bar's lists Alt+Down opens the list.
void CMainFrame::AddPaneDifferenceKeys(QWidget& paneRow)
{
    const auto add = [&paneRow](QKeyCombination keys, QAction* action) {
        auto* shortcut = new QShortcut(QKeySequence(keys), &paneRow);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    };
    add(Qt::ALT | Qt::Key_Down, actions_->nextDifference);
    add(Qt::ALT | Qt::Key_Up, actions_->previousDifference);
}

void CMainFrame::CreateWorkBars()
{
    LoadWorkSettings();
    // The pane row's splitter moves into a column between the bars.
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    changeBar_ = new CFileChangeBar(*actions_->reload, column);
    layout->addWidget(changeBar_);
    QWidget* paneRow = takeCentralWidget();
    layout->addWidget(paneRow, 1);
    AddPaneDifferenceKeys(*paneRow);
    findBar_ = new CFindBar(column);
    layout->addWidget(findBar_);
    setCentralWidget(column);
    connect(findBar_, &CFindBar::FindRequested, this, &CMainFrame::FindAgain);
    connect(findBar_, &CFindBar::Closed, this, [this] {
        if (QWidget* pane = panes_->Splitter().GetActivePane())
            pane->setFocus(Qt::OtherFocusReason);
    });
    connect(actions_->copy, &QAction::triggered, this, [this] { CopySelection(std::nullopt); });
    connect(actions_->copyAsOld, &QAction::triggered, this,
            [this] { CopySelection(CRowModel::Copy::FirstFile); });
    connect(actions_->copyAsNew, &QAction::triggered, this,
            [this] { CopySelection(CRowModel::Copy::SecondFile); });
    connect(actions_->copyAsDiff, &QAction::triggered, this,
            [this] { CopySelection(CRowModel::Copy::Marked); });
    connect(actions_->compareMovedBlock, &QAction::triggered, this,
            &CMainFrame::OnCompareMovedBlock);
    connect(actions_->selectAll, &QAction::triggered, this, &CMainFrame::OnSelectAll);
    connect(actions_->find, &QAction::triggered, this, &CMainFrame::OnFind);
    connect(actions_->findNext, &QAction::triggered, this, [this] { FindAgain(true); });
    connect(actions_->findPrevious, &QAction::triggered, this, [this] { FindAgain(false); });

    watcher_ = new CChangeWatcher(this);
    connect(watcher_, &CChangeWatcher::Changed, this, &CMainFrame::OnShownChanged);
    connect(watcher_, &CChangeWatcher::Settled, this, &CMainFrame::OnShownSettled);
    // A new result is what is on disk now.
    // A reload that scanned the folders anew may have found new folders
    // inside them to watch.
    const auto fresh = [this] {
        changeBar_->hide();
        WatchShown();
        watcher_->Forget();
    };
    connect(&doc_, &CDiffDoc::ResultChanged, this, fresh);
    connect(&dirs_, &CDirComparison::ResultChanged, this, fresh);
    connect(actions_->reloadAutomatically, &QAction::triggered, this,
            &CMainFrame::SetReloadAutomatically);

    // A drop is answered once the drag has ended, not inside it: a single
    // path asks for its partner in a chooser, which must not hold the
    // desktop's drag.
    auto* drops = new CDropTarget(*this);
    connect(drops, &CDropTarget::PathsDropped, this, &CMainFrame::OnPathsDropped,
            Qt::QueuedConnection);
    RebuildRecentMenu();
}

void CMainFrame::LoadWorkSettings()
{
    store_.beginGroup(QLatin1String(CSettingsStore::kSettingsSection));
    reloadAutomatically_ =
        CSettingsStore::ReadExactlyOne(store_, kReloadAutomaticallyKey, reloadAutomatically_);
    store_.endGroup();
    recent_.Load(store_);
}

void CMainFrame::SaveWorkSettings()
{
    store_.beginGroup(QLatin1String(CSettingsStore::kSettingsSection));
    CSettingsStore::WriteBool(store_, kReloadAutomaticallyKey, reloadAutomatically_);
    store_.endGroup();
    recent_.Save(store_);
}

void CMainFrame::SetReloadAutomatically(bool on)
{
    reloadAutomatically_ = on;
    RefreshCommandState();
}

// --- Files that change on disk ----------------------------------------------------

void CMainFrame::WatchShown()
{
    std::vector<std::string> paths;
    std::vector<std::string> innerFolders;
    if (dirsShown_) {
        AddWatchable(paths, dirs_.firstList().rootPath);
        AddWatchable(paths, dirs_.secondList().rootPath);
        for (const CDirNodeList* tree : {&dirs_.firstList(), &dirs_.secondList()}) {
            for (const auto& node : tree->Nodes()) {
                if (!node->isFile && innerFolders.size() < CChangeWatcher::kMaxInnerFolders)
                    AddWatchable(innerFolders, tree->FullPath(*node));
            }
        }
    }
    if (fileCount_ >= 1 && doc_.firstBuf())
        AddWatchable(paths, doc_.firstBuf()->path());
    if (fileCount_ == 2 && doc_.secondBuf())
        AddWatchable(paths, doc_.secondBuf()->path());
    watcher_->Watch(paths, innerFolders);
    if (paths.empty())
        changeBar_->hide();
}

// A path that is gone, or can no longer be read as what it was, is said on
// the bar, and the result in memory stays: reading again would lose it.
bool CMainFrame::ShowWhyNotReloaded()
{
    const std::vector<std::string> missing = watcher_->Missing();
    if (!missing.empty()) {
        changeBar_->ShowMissing(PathTexts(missing));
        return true;
    }
    std::vector<std::pair<QString, QString>> unreadable;
    for (const std::string& path : watcher_->Paths()) {
        const bool folder = dirsShown_ && (path == dirs_.firstList().rootPath ||
                                           path == dirs_.secondList().rootPath);
        const std::string why = WhyUnreadable(path, folder);
        if (!why.empty())
            unreadable.emplace_back(PathText(path), QString::fromLocal8Bit(why.c_str()));
    }
    if (unreadable.empty())
        return false;
    changeBar_->ShowUnreadable(unreadable);
    return true;
}

void CMainFrame::OnShownChanged()
{
    if (!ShowWhyNotReloaded())
        changeBar_->ShowChanged(PathTexts(watcher_->ChangedPaths()));
}

void CMainFrame::OnShownSettled()
{
    if (ShowWhyNotReloaded())
        return;
    if (!reloadAutomatically_) {
        changeBar_->ShowChanged(PathTexts(watcher_->ChangedPaths()));
        return;
    }
    // A reload shows its own progress; one that would start while another
    // dialog is open, the progress of a comparison among them, waits for it.
    if (QApplication::activeModalWidget()) {
        watcher_->Postpone();
        return;
    }
    // Reload keeps the content at the reading line where the user reads.
    statusBar()->showMessage(tr("Reloaded: the compared files changed on disk"));
    OnReload();
}

// --- Drops and recent comparisons -----------------------------------------------------

void CMainFrame::OnPathsDropped(const std::vector<std::string>& paths)
{
    const auto isFolder = [](const std::string& path) { return QFileInfo(PathText(path)).isDir(); };
    if (paths.size() == 1) {
        const bool folders = isFolder(paths[0]);
        const auto second = folders ? seam_.ChooseFolder(tr("Select second (new) directory."))
                                    : seam_.ChooseFile(tr("Select second (new) file"));
        if (second)
            OpenPair(paths[0], *second, folders);
        return;
    }
    if (paths.size() != 2 || isFolder(paths[0]) != isFolder(paths[1])) {
        seam_.ShowMessage(tr("Drop two files or two folders to compare them."));
        return;
    }
    OpenPair(paths[0], paths[1], isFolder(paths[0]));
}

void CMainFrame::OpenPair(const std::string& first, const std::string& second, bool folders)
{
    if (folders) {
        CompareDirectories(first, second);
        return;
    }
    dirsShown_ = false;
    CompareFiles(first, second);
}

void CMainFrame::OpenRecent(std::size_t index)
{
    if (index >= recent_.Pairs().size())
        return;
    // Copied: opening the pair reorders the list.
    const CRecentList::PAIR pair = recent_.Pairs()[index];
    for (const std::string& path : {pair.first, pair.second}) {
        if (!QFileInfo::exists(PathText(path))) {
            seam_.ShowMessage(tr("%1 no longer exists, so this comparison cannot be opened again.")
                                  .arg(PathText(path)));
            return;
        }
    }
    OpenPair(pair.first, pair.second, pair.folders);
}

void CMainFrame::RememberPair(const std::string& first, const std::string& second, bool folders)
{
    // Pipes and standard input cannot be opened again.
    for (const std::string& path : {first, second}) {
        const QFileInfo info(PathText(path));
        if (!(folders ? info.isDir() : info.isFile()))
            return;
    }
    // Stored absolute, so that the pair opens from wherever Varnel starts.
    const auto absolute = [](const std::string& path) {
        return QFile::encodeName(QFileInfo(PathText(path)).absoluteFilePath()).toStdString();
    };
    recent_.Add({absolute(first), absolute(second), folders});
    RebuildRecentMenu();
}

void CMainFrame::RebuildRecentMenu()
{
    QMenu* menu = actions_->recentMenu;
    menu->clear();
    const std::vector<CRecentList::PAIR>& pairs = recent_.Pairs();
    menu->setEnabled(!pairs.empty());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const QString first = PathText(pairs[i].first);
        const QString second = PathText(pairs[i].second);
        // The shortened paths tell the pair apart; the whole paths are in the
        // prompt.
        const QString number =
            i + 1 < 10 ? QStringLiteral("&") + QString::number(i + 1) : QStringLiteral("1&0");
        const QString text =
            QStringLiteral("%1 %2 \u2194 %3")
                .arg(number, PathText(CPathNames::ShortenPath(pairs[i].first, pairs[i].second)),
                     PathText(CPathNames::ShortenPath(pairs[i].second, pairs[i].first)));
        QAction* entry = menu->addAction(text, this, [this, i] { OpenRecent(i); });
        entry->setStatusTip(first + QStringLiteral(" \u2194 ") + second);
        entry->setToolTip(entry->statusTip());
    }
    if (pairs.empty())
        return;
    menu->addSeparator();
    menu->addAction(tr("&Clear List"), this, [this] {
        recent_.Clear();
        RebuildRecentMenu();
    });
}

// --- Copy and find ------------------------------------------------------------------------

// The pane that had the focus last, also while the find bar has it.
CDiffView* CMainFrame::ActiveDiffView() const
{
    if (auto* active = dynamic_cast<CDiffView*>(panes_->Splitter().GetActivePane()))
        return active;
    return panes_->GetFirstDiffView();
}

// Copy takes the composite rows as the one file they all belong to, and
// marks every row when they belong to both, so that old and new lines never
// mix unmarked; a side's pane shows one file anyway.
void CMainFrame::CopySelection(std::optional<CRowModel::Copy> copy)
{
    CDiffView* view = ActiveDiffView();
    const QString text =
        view ? view->SelectedText(copy.value_or(view->PlainCopyOfSelection())) : QString();
    if (text.isEmpty()) {
        statusBar()->showMessage(tr("Nothing is selected to copy"));
        return;
    }
    QGuiApplication::clipboard()->setText(text);
}

void CMainFrame::OnCompareMovedBlock()
{
    CDiffView* view = ActiveDiffView();
    const auto comparison = doc_.Comparison();
    if (!view || !comparison)
        return;
    // The block of the selection's first row, else of the reading line.
    const CRowModel& rows = view->Rows();
    const long long row =
        view->Selection().IsEmpty() ? view->ReadingLineRow() : view->Selection().First();
    const CRowModel::RUN run = rows.RunAt(rows.IsHex() ? row * rows.BytesPerRow() : row);
    const auto places = run.block && !run.filler && rows.KindIn(*run.block) != ContentKind::Old &&
                                rows.KindIn(*run.block) != ContentKind::New
                            ? CMovedBlockExcerpt::Of(*comparison, *run.block, kMovedBlockContext)
                            : std::nullopt;
    if (!places) {
        seam_.ShowMessage(tr("There is no moved block of text at the reading line."));
        return;
    }
    if (!movedBlock_)
        movedBlock_ = new CMovedBlockDlg(appearance_, this);
    movedBlock_->Show(*places);
    movedBlock_->show();
    movedBlock_->raise();
}

void CMainFrame::OnSelectAll()
{
    if (CDiffView* view = ActiveDiffView())
        view->SelectAll();
}

void CMainFrame::OnFind()
{
    if (fileCount_ == 0)
        return;
    findBar_->Open();
}

bool CMainFrame::FindAgain(bool forwards)
{
    CDiffView* view = ActiveDiffView();
    const QString needle = findBar_->Text();
    if (!view || fileCount_ == 0)
        return false;
    if (needle.isEmpty()) {
        findBar_->Open();
        return false;
    }
    // From the match or the rows selected, else from the reading line, whose
    // own row is searched first.
    const CRowSelection& selection = view->Selection();
    const long long from = !selection.IsEmpty() ? selection.First()
                           : forwards           ? view->ReadingLineRow() - 1
                                                : view->ReadingLineRow() + 1;
    const CRowModel& rows = view->Rows();
    const CRowSearch::MATCH match =
        CRowSearch::Find(rows, needle, from < 0 ? -1 : from, forwards, findBar_->MatchCase());
    if (!match.Found()) {
        statusBar()->showMessage(tr("\u201c%1\u201d was not found").arg(needle));
        return false;
    }
    // A match inside a fold opens it, as the match is what was asked for.
    view->RevealRows(match.firstRow, match.lastRow);
    view->SelectRows(match.firstRow, match.lastRow);
    view->ShowRowAtReadingLine(match.firstRow);
    if (match.wrapped)
        statusBar()->showMessage(forwards ? tr("Passed the end; found from the start")
                                          : tr("Passed the start; found from the end"));
    else
        statusBar()->clearMessage();
    return true;
}
