// The main window's commands: what is compared and shown, the Edit and Help
// menus, and the Properties and Customize dialogs.
#include "document/path_text.h"
#include "shell/main_frame.h"

#include "app/program_files.h"
#include "dialogs/about_dlg.h"
#include "dialogs/customize_dlg.h"
#include "dialogs/properties_decision.h"
#include "dialogs/property_dlg.h"
#include "directory/dir_comparison.h"
#include "directory/paths_overlap.h"
#include "document/comparison_messages.h"
#include "document/diff_doc.h"
#include "document/path_names.h"
#include "engine/diff_buf.h"
#include "presentation/block_partners.h"
#include "presentation/diff_navigation.h"
#include "report/html_report_file.h"
#include "shell/background_comparison.h"
#include "shell/editor_command.h"
#include "shell/encoding_menu.h"
#include "shell/frame_actions.h"
#include "shell/frame_seam.h"
#include "shell/pane_row.h"
#include "views/diff_view.h"
#include "views/pane_splitter.h"
#include "views/reading_place.h"
#include "views/scroll_link.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A message box lists at most this many unreadable entries; a whole tree
// that cannot be read would not fit on the screen.
constexpr std::size_t kUnreadableListed = 20;

// The installed font families that scale smoothly, for the Customize dialog.
QStringList ScalableFontFamilies()
{
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isSmoothlyScalable(family))
            families.append(family);
    }
    return families;
}

} // namespace

void CMainFrame::ConnectCommands()
{
    CFrameActions& a = *actions_;
    connect(a.compareFiles, &QAction::triggered, this, &CMainFrame::OnCompareFiles);
    connect(a.closeFiles, &QAction::triggered, this, &CMainFrame::OnCloseFiles);
    connect(a.compareDirectories, &QAction::triggered, this, &CMainFrame::OnCompareDirectories);
    connect(a.closeDirectories, &QAction::triggered, this, &CMainFrame::OnCloseDirectories);
    connect(a.saveReport, &QAction::triggered, this, &CMainFrame::OnSaveReport);
    connect(a.exit, &QAction::triggered, this, &QWidget::close);
    connect(a.editFirstFile, &QAction::triggered, this, [this] { OnEditFile(0); });
    connect(a.editSecondFile, &QAction::triggered, this, [this] { OnEditFile(1); });
    connect(a.reload, &QAction::triggered, this, &CMainFrame::OnReload);
    connect(a.firstEncodingMenu, &CEncodingMenu::Chosen, this,
            [this](const std::string& encoding) { SetFileEncoding(0, encoding); });
    connect(a.secondEncodingMenu, &CEncodingMenu::Chosen, this,
            [this](const std::string& encoding) { SetFileEncoding(1, encoding); });
    connect(a.properties, &QAction::triggered, this, &CMainFrame::OnProperties);
    connect(a.customize, &QAction::triggered, this, &CMainFrame::OnCustomize);
    connect(a.statusBar, &QAction::triggered, this, [this](bool shown) {
        statusBar()->setVisible(shown);
        RefreshCommandState();
    });
    connect(a.toolBar, &QAction::triggered, this, [this] { ToggleToolBar(); });
    connect(a.filesComposite, &QAction::triggered, this,
            [this] { SetTxtViewMode(FileLayout::Composite); });
    connect(a.filesSideBySide, &QAction::triggered, this,
            [this] { SetTxtViewMode(FileLayout::SideBySide); });
    connect(a.filesAligned, &QAction::triggered, this,
            [this] { SetTxtViewMode(FileLayout::Aligned); });
    const auto openNewIn = [this](std::optional<FileLayout> layout) {
        settings_.newFileLayout = layout;
        RefreshCommandState();
    };
    connect(a.newInLastLayout, &QAction::triggered, this, [openNewIn] { openNewIn(std::nullopt); });
    connect(a.newInComposite, &QAction::triggered, this,
            [openNewIn] { openNewIn(FileLayout::Composite); });
    connect(a.newInSideBySide, &QAction::triggered, this,
            [openNewIn] { openNewIn(FileLayout::SideBySide); });
    connect(a.newInAligned, &QAction::triggered, this,
            [openNewIn] { openNewIn(FileLayout::Aligned); });
    connect(a.overview, &QAction::triggered, this, [this] { ToggleOverview(); });
    connect(a.lineChanges, &QAction::triggered, this,
            [this] { ToggleFileViewOption(&CFrameSettings::lineChanges); });
    connect(a.scrollTogether, &QAction::triggered, this,
            [this] { ToggleFileViewOption(&CFrameSettings::scrollTogether); });
    connect(a.lineNumbers, &QAction::triggered, this,
            [this] { ToggleFileViewOption(&CFrameSettings::lineNumbers); });
    connect(a.onlyDifferences, &QAction::triggered, this,
            [this] { ToggleFileViewOption(&CFrameSettings::onlyDifferences); });
    connect(a.shortMovesAsChanges, &QAction::triggered, this,
            [this] { ToggleFileViewOption(&CFrameSettings::shortMovesAsChanges); });
    connect(a.joinEditedMoves, &QAction::triggered, this, &CMainFrame::SetJoinEditedMoves);
    connect(a.selectByCharacters, &QAction::triggered, this,
            [this] { ToggleFileViewOption(&CFrameSettings::selectByCharacters); });
    connect(a.dirTree, &QAction::triggered, this, [this] { SetDirViewType(DirPaneKind::Tree); });
    connect(a.dirList, &QAction::triggered, this, [this] { SetDirViewType(DirPaneKind::List); });
    connect(a.dirComposite, &QAction::triggered, this,
            [this] { SetDirViewMode(DirLayout::Composite); });
    connect(a.dirSideBySide, &QAction::triggered, this,
            [this] { SetDirViewMode(DirLayout::SideBySide); });
    connect(a.sortByName, &QAction::triggered, this, [this] { SetDirSort(CDirComposite::ByName); });
    connect(a.sortByStatus, &QAction::triggered, this,
            [this] { SetDirSort(CDirComposite::ByStatus); });
    connect(a.dirOnlyDifferences, &QAction::triggered, this, &CMainFrame::SetDirOnlyDifferences);
    connect(a.dirTreesAligned, &QAction::triggered, this, &CMainFrame::SetDirTreesAligned);
    connect(a.help, &QAction::triggered, this, &CMainFrame::OnHelp);
    connect(a.website, &QAction::triggered, this, &CMainFrame::OnWebsite);
    connect(a.about, &QAction::triggered, this, &CMainFrame::OnAbout);
    connect(a.nextDifference, &QAction::triggered, this, [this] { GoToDifference(true); });
    connect(a.previousDifference, &QAction::triggered, this, [this] { GoToDifference(false); });
}

// --- Difference navigation ------------------------------------------------------

namespace {

// Where a jump starts from, in the content units of a list of count: the
// difference the last jump marked, while the pane has not been scrolled since
// (a difference at the very top or bottom of a file never reaches the reading
// line, so the reading line would leave it behind); else before every
// difference when the pane is at its top and after them at its end; else the
// reading line.
long long JumpStart(const CDiffView& view, long long count)
{
    if (view.HasDifferenceMark())
        return view.MarkedRow();
    const QScrollBar* bar = view.verticalScrollBar();
    if (bar->value() <= bar->minimum())
        return -1;
    if (bar->value() >= bar->maximum())
        return count;
    return CDiffView::RoundHalfUp(view.GetPosition() * count);
}

} // namespace

void CMainFrame::GoToDifference(bool next)
{
    // A result of one block (identical files, or a file shown alone) has
    // nowhere to go.
    if (doc_.allList().GetCount() <= 1)
        return;
    if (IsTxtComposite()) {
        CDiffView* view = panes_->GetFirstDiffView();
        if (!view)
            return;
        const CRowModel& rows = view->Rows();
        const long long total = rows.ContentLength();
        if (total <= 0)
            return;
        const long long p = JumpStart(*view, total);
        const long long target = next ? rows.NextDifference(p) : rows.PreviousDifference(p);
        view->SetPosition(static_cast<double>(target) / total);
        view->MarkDifferenceAt(target);
        const CDiffNavigation::ORDINAL ordinal = rows.DifferenceOrdinal(target);
        ShowDifferenceOrdinal(ordinal.index, ordinal.count);
        return;
    }
    // Each side jumps within its own file; panes that scroll together jump
    // in the file of the pane that has the focus, and the other follows it.
    const int focused = FocusedSide();
    CScrollLink& link = panes_->ScrollLink();
    const bool together = link.IsLinked();
    long long jumpedTo = -1;
    for (int side = 0; side < 2; ++side) {
        if (together && side != focused)
            continue;
        CDiffView* view = panes_->FindDiffView(side);
        if (!view)
            continue;
        const CRowModel& rows = view->Rows();
        const long long count = rows.ContentLength();
        if (count <= 0)
            continue;
        const long long p = JumpStart(*view, count);
        const long long target = next ? rows.NextDifference(p) : rows.PreviousDifference(p);
        view->SetPosition(static_cast<double>(target) / count);
        view->MarkDifferenceAt(target);
        if (side == focused) {
            jumpedTo = target;
            const CDiffNavigation::ORDINAL ordinal = rows.DifferenceOrdinal(target);
            ShowDifferenceOrdinal(ordinal.index, ordinal.count);
        }
    }
    // The pane that followed marks the same place in its own file, which
    // need not be at its reading line when the files start or end apart.
    // Aligned panes share their rows.
    CDiffView* follower = panes_->FindDiffView(1 - focused);
    if (together && follower && jumpedTo >= 0)
        follower->MarkDifferenceAt(
            follower->Rows().IsAligned()
                ? jumpedTo
                : CDiffView::RoundHalfUp(link.OtherSidePlace(focused, jumpedTo)));
}

// The side of the comparison pane that has the focus; the first file's when
// the focus is elsewhere (the overview, a directory pane).
int CMainFrame::FocusedSide() const
{
    const QWidget* active = panes_->Splitter().GetActivePane();
    for (int side = 0; side < 2; ++side) {
        if (active && active == panes_->FindDiffView(side))
            return side;
    }
    return 0;
}

// A click in the overview marks the difference it brought to the reading
// line, if there is one; the count follows it as it follows F7 and F8.
void CMainFrame::ShowDifferenceAtReadingLine(int sideIndex)
{
    CDiffView* view = panes_->FindDiffView(IsTxtComposite() ? 0 : sideIndex);
    if (!view || !view->HasDifferenceMark()) {
        ShowDifferenceOrdinal(0, 0);
        return;
    }
    const CRowModel& rows = view->Rows();
    const long long count = rows.ContentLength();
    if (count <= 0) {
        ShowDifferenceOrdinal(0, 0);
        return;
    }
    const CDiffNavigation::ORDINAL ordinal =
        rows.DifferenceOrdinal(CDiffView::RoundHalfUp(view->GetPosition() * count));
    ShowDifferenceOrdinal(ordinal.index, ordinal.count);
}

void CMainFrame::ShowDifferenceOrdinal(int index, int count)
{
    differencePane_->setText(
        count > 0 ? tr("Difference %1 of %2").arg(std::max(index, 1)).arg(count) : QString());
    differencePane_->setVisible(count > 0);
}

// --- What is compared ---------------------------------------------------------

void CMainFrame::OnCompareFiles()
{
    const auto first = seam_.ChooseFile(tr("Select first (old) file"));
    if (!first)
        return;
    const auto second = seam_.ChooseFile(tr("Select second (new) file"));
    if (!second)
        return;
    dirsShown_ = false;
    CompareFiles(*first, *second);
}

void CMainFrame::CompareFiles(const std::string& first, const std::string& second)
{
    if (first == second) {
        seam_.ShowMessage(tr("Cannot compare file with itself!"));
        return;
    }
    CompareInBackground(
        [first, second](const CFileComparer& comparer, const std::atomic<bool>& stop,
                        CProgressSink* progress) {
            return comparer.Compare(first, second, stop, progress);
        },
        [this, first, second](FILE_OUTCOME outcome) {
            ShowComparedFiles(first, second, std::move(outcome));
        });
}

void CMainFrame::ShowSingleFile(const std::string& path)
{
    CompareInBackground(
        [path](const CFileComparer& comparer, const std::atomic<bool>&, CProgressSink*) {
            return comparer.ShowAlone(path);
        },
        [this, path](FILE_OUTCOME outcome) { ShowSingleFileOutcome(path, std::move(outcome)); });
}

// The comparer is made now, with the settings of the moment: the job runs on
// another thread and must not read the window's.
void CMainFrame::CompareInBackground(
    std::function<FILE_OUTCOME(const CFileComparer& comparer, const std::atomic<bool>& stop,
                               CProgressSink* progress)>
        make,
    std::function<void(FILE_OUTCOME outcome)> done)
{
    auto outcome = std::make_shared<FILE_OUTCOME>();
    comparisons_->Start(
        CBackgroundComparison::Kind::Files,
        [outcome, comparer = doc_.Comparer(), make = std::move(make)](std::stop_token token,
                                                                      CProgressSink* progress) {
            std::atomic<bool> stop{false};
            const std::stop_callback onStop(token, [&stop] { stop = true; });
            *outcome = make(comparer, stop, progress);
        },
        [outcome, done = std::move(done)] { done(std::move(*outcome)); });
}

void CMainFrame::ShowComparedFiles(const std::string& first, const std::string& second,
                                   FILE_OUTCOME outcome)
{
    if (!doc_.Take(std::move(outcome))) {
        ShowNoFiles();
        TellAboutError(*doc_.LastError());
        return;
    }
    fileCount_ = 2;
    // A pair opened from the folders shown is not one the user named.
    if (!dirsShown_)
        RememberPair(first, second, false);
    SetPathPanes(PathText(CPathNames::ShortenPath(first, second)),
                 PathText(CPathNames::ShortenPath(second, first)));
    if (settings_.newFileLayout && settings_.txtViewMode != *settings_.newFileLayout) {
        settings_.txtViewMode = *settings_.newFileLayout;
        RefreshCommandState();
        SyncDialogBar();
    }
    ArrangeViews(false);
    TellAboutResult();
}

void CMainFrame::ShowSingleFileOutcome(const std::string& path, FILE_OUTCOME outcome)
{
    if (!doc_.Take(std::move(outcome))) {
        ShowNoFiles();
        TellAboutError(*doc_.LastError());
        return;
    }
    fileCount_ = 1;
    SetPathPanes(QString(), PathText(path));
    ArrangeViews(false);
    TellAboutResult();
}

// Told once the result is shown, so that the user sees it behind the
// message.
void CMainFrame::TellAboutResult()
{
    if (!doc_.Comparison())
        return;
    for (const QString& message : CComparisonMessages::After(*doc_.Comparison()))
        seam_.ShowMessage(message);
}

void CMainFrame::TellAboutError(const INPUT_ERROR& error)
{
    seam_.ShowMessage(CComparisonMessages::For(error));
}

void CMainFrame::OnCompareDirectories()
{
    const auto first = seam_.ChooseFolder(tr("Select first (old) directory."));
    if (!first)
        return;
    const auto second = seam_.ChooseFolder(tr("Select second (new) directory."));
    if (!second)
        return;
    CompareDirectories(*first, *second);
}

void CMainFrame::CompareDirectories(const std::string& first, const std::string& second)
{
    StartDirectoryComparison(first, second, CBackgroundComparison::When::Now,
                             [this, first, second](bool compared) {
                                 if (compared)
                                     ShowComparedDirectories(first, second);
                             });
}

// The options are taken now: the job runs on another thread and must not read
// the window's. done is told whether the new trees are shown.
void CMainFrame::StartDirectoryComparison(const std::string& first, const std::string& second,
                                          CBackgroundComparison::When when,
                                          std::function<void(bool compared)> done)
{
    if (DirectoriesOverlap(first, second)) {
        seam_.ShowError(tr("Overlapping directories cannot be compared!"));
        return;
    }
    dirs_.SetOptions(doc_.settings);
    auto outcome = std::make_shared<CDirComparison::OUTCOME>();
    comparisons_->Start(
        CBackgroundComparison::Kind::Directories,
        [outcome, first, second, options = dirs_.Options()](std::stop_token stop,
                                                            CProgressSink* progress) {
            *outcome = CDirComparison::Compare(first, second, options, stop, progress);
        },
        [this, outcome, done = std::move(done)] {
            const bool compared = dirs_.Take(std::move(*outcome));
            if (!compared)
                seam_.ShowError(tr("Failed to compare directories!"));
            done(compared);
        },
        when);
}

void CMainFrame::ShowComparedDirectories(const std::string& first, const std::string& second)
{
    dirsShown_ = true;
    fileCount_ = 0;
    RememberPair(first, second, true);
    SetPathPanes(QString(), QString());
    ArrangeViews(false);
    ShowUnreadable();
}

// Whatever could not be read is said once, after the result is shown, in one
// message: the trees it belongs to are never shown as identical, and the user
// learns why.
void CMainFrame::ShowUnreadable()
{
    const std::vector<CDirComparison::UNREADABLE> unreadable = dirs_.Unreadable();
    if (unreadable.empty())
        return;
    QString text = tr("These entries could not be read:");
    const std::size_t shown = std::min(unreadable.size(), kUnreadableListed);
    for (std::size_t i = 0; i < shown; ++i) {
        text += QLatin1Char('\n') + PathText(unreadable[i].path) + QStringLiteral(" (") +
                QString::fromLocal8Bit(std::strerror(unreadable[i].error)) + QLatin1Char(')');
    }
    if (unreadable.size() > shown)
        text += QLatin1Char('\n') + tr("and %1 more").arg(unreadable.size() - shown);
    seam_.ShowError(text);
}

// A reload asked for while a comparison runs waits for it: the comparison
// may be the very one that would be reloaded. The folders are read again
// first, then the files shown.
void CMainFrame::OnReload()
{
    if (IsComparing()) {
        reloadWhenIdle_ = true;
        return;
    }
    if (!dirsShown_) {
        ReloadFiles();
        return;
    }
    // The paths are copied: a new result replaces the trees that hold them.
    const std::string first = dirs_.firstList().rootPath;
    const std::string second = dirs_.secondList().rootPath;
    StartDirectoryComparison(first, second, CBackgroundComparison::When::Now,
                             [this](bool compared) {
                                 if (!compared) {
                                     AfterFailedReload();
                                     return;
                                 }
                                 ShowUnreadable();
                                 ReloadFiles();
                             });
}

void CMainFrame::ReloadFiles()
{
    const std::shared_ptr<const CFileComparison> shown = doc_.Comparison();
    if (fileCount_ == 0 || !shown)
        return;
    const KEPT_PLACE kept = TakeReadingPlace();
    CompareInBackground(
        [shown](const CFileComparer& comparer, const std::atomic<bool>& stop,
                CProgressSink* progress) { return comparer.Reload(*shown, stop, progress); },
        [this, kept](FILE_OUTCOME outcome) {
            if (!TakeNewResult(std::move(outcome), true, kept))
                AfterFailedReload();
        });
}

// Decoding works on the bytes the files hold, so they are read again (a
// stream's kept bytes decoded again). The choice stays for the window's
// later comparisons, as an option given on the command line does; the form
// panes and the menus always say what is in use. A file shown alone is read
// in the first file's encoding, whichever menu chose it.
void CMainFrame::SetFileEncoding(int side, const std::string& encoding)
{
    const std::shared_ptr<const CFileComparison> shown = doc_.Comparison();
    const bool alone = shown && !shown->IsPair() && fileCount_ > 0 && !dirsShown_;
    if (side == 0 || alone)
        doc_.settings.firstEncoding = encoding;
    if (side == 1 || alone)
        doc_.settings.secondEncoding = encoding;
    ShowTextForms();
    if (fileCount_ > 0 && !dirsShown_)
        ReloadFiles();
}

// The files shown compared again with new settings, without reading them.
void CMainFrame::Recompare()
{
    const std::shared_ptr<const CFileComparison> shown = doc_.Comparison();
    if (!shown || !shown->IsPair())
        return;
    const KEPT_PLACE kept = TakeReadingPlace();
    CompareInBackground(
        [shown](const CFileComparer& comparer, const std::atomic<bool>& stop,
                CProgressSink* progress) { return comparer.Recompare(*shown, stop, progress); },
        [this, kept](FILE_OUTCOME outcome) { TakeNewResult(std::move(outcome), false, kept); });
}

// Joining edited moves regroups the blocks already found: the comparison
// shown is shown again regrouped, nothing is compared again.
void CMainFrame::SetJoinEditedMoves()
{
    doc_.settings.joinEditedMoves = actions_->joinEditedMoves->isChecked();
    const std::shared_ptr<const CFileComparison> shown = doc_.Comparison();
    if (!shown || !shown->IsPair() || shown->JoinsEditedMoves() == doc_.settings.joinEditedMoves)
        return;
    const KEPT_PLACE kept = TakeReadingPlace();
    doc_.Show(shown->WithEditedMovesJoined(doc_.settings.joinEditedMoves));
    RestoreReadingPlace(kept);
}

// The new result replaces the one shown and keeps the reader's place; after
// an error nothing is shown.
bool CMainFrame::TakeNewResult(FILE_OUTCOME outcome, bool tell, const KEPT_PLACE& kept)
{
    const bool taken = doc_.Take(std::move(outcome));
    if (!taken) {
        TellAboutError(*doc_.LastError());
        return false;
    }
    ShowTextForms();
    RestoreReadingPlace(kept);
    if (tell)
        TellAboutResult();
    return true;
}

void CMainFrame::AfterFailedReload()
{
    dirsShown_ = false;
    ShowNoFiles();
}

void CMainFrame::ShowNoFiles()
{
    fileCount_ = 0;
    SetPathPanes(QString(), QString());
    ArrangeViews(false);
}

void CMainFrame::OnCloseFiles()
{
    if (fileCount_ == 0)
        return;
    doc_.ClearFiles();
    fileCount_ = 0;
    SetPathPanes(QString(), QString());
    ArrangeViews(true);
    CloseWhenNothingIsLeft();
}

void CMainFrame::OnCloseDirectories()
{
    if (!dirsShown_)
        return;
    dirs_.ClearDirs();
    dirsShown_ = false;
    ArrangeViews(true);
    CloseWhenNothingIsLeft();
}

// A window opened for one comparison (by git difftool, say, which waits for
// it) has done its work once that comparison is closed; an empty window
// would only keep the caller waiting.
void CMainFrame::CloseWhenNothingIsLeft()
{
    if (closesWithComparison_ && fileCount_ == 0 && !dirsShown_)
        close();
}

// The desktop opens a file with its default application; when it cannot,
// nothing tells why, so a file that is gone is told apart from one that no
// application takes.
void CMainFrame::OnSaveReport()
{
    if (!dirsShown_ && fileCount_ != 2)
        return;
    const std::optional<std::string> path = seam_.ChoosePageToSave(tr("Save Report"));
    if (!path)
        return;
    const std::string failure =
        dirsShown_ ? CHtmlReportFile::SaveDirectories(*path, dirs_.firstList(), dirs_.secondList(),
                                                      appearance_, doc_.settings,
                                                      !IsTxtComposite())
                   : CHtmlReportFile::SaveFiles(*path, doc_, appearance_, !IsTxtComposite());
    if (!failure.empty())
        seam_.ShowError(tr("Failed to save the report!") + QStringLiteral("\n") +
                        PathText(*path) + QStringLiteral(": ") + QString::fromStdString(failure));
}

void CMainFrame::OnEditFile(int side)
{
    const CDiffBuf* buf = side == 0 ? doc_.firstBuf() : doc_.secondBuf();
    if (!buf)
        return;
    const QString path = PathText(buf->path());
    if (!QFileInfo::exists(path)) {
        seam_.ShowMessage(tr("Failed to launch editor!"));
        return;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The editor the user named for terminal programs, at the line being
    // read; without one, whatever the desktop opens text with.
    if (const auto command = CEditorCommand::For(CEditorCommand::OfThisProcess(), absolute,
                                                 LineAtReadingLine(side))) {
        if (!seam_.StartProgram(command->program, command->arguments))
            seam_.ShowMessage(tr("Failed to launch editor!"));
        return;
    }
    if (!seam_.OpenUrl(QUrl::fromLocalFile(absolute)))
        seam_.ShowMessage(tr("There is no editor defined for this type of file!"));
}

long long CMainFrame::LineAtReadingLine(int side) const
{
    const CDiffView* view =
        IsTxtComposite() ? panes_->GetFirstDiffView() : panes_->FindDiffView(side);
    if (!view)
        return 0;
    const CReadingPlace place = CReadingPlace::Take(doc_, *view);
    if (!place.IsValid())
        return 0;
    double line = place.Line();
    if (place.Side() != side) {
        CBlockPartners partners;
        partners.Refresh(doc_);
        line = partners.OtherSideLine(doc_, place.Side(), line);
    }
    return static_cast<long long>(std::floor(line)) + 1;
}

// --- Settings dialogs -----------------------------------------------------------

void CMainFrame::OnProperties()
{
    const DisplayValues oldDisplay{appearance_.tabSize, appearance_.bytesPerRow,
                                   appearance_.showIndex, appearance_.showAscii};
    CPropertyDlg dialog(this);
    dialog.comparison = doc_.settings;
    dialog.display = oldDisplay;
    if (dialog.exec() != QDialog::Accepted)
        return;

    const bool binary = doc_.firstBuf() && doc_.firstBuf()->type() == CDiffBuf::Binary;
    const bool loaded = doc_.firstBuf() || doc_.secondBuf();
    const CPropertiesDecision::Outcome outcome = CPropertiesDecision::Decide(
        doc_.settings, dialog.comparison, oldDisplay, dialog.display, binary, loaded);
    const bool compareDirectoriesAgain = dirsShown_ && CPropertiesDecision::DirectoryOptionsChanged(
                                                           doc_.settings, dialog.comparison);
    appearance_.showIndex = dialog.display.showIndex;
    appearance_.showAscii = dialog.display.showAscii;
    appearance_.bytesPerRow = dialog.display.bytesPerRow;
    appearance_.tabSize = dialog.display.tabSize;
    doc_.settings = dialog.comparison;

    if (outcome == CPropertiesDecision::Outcome::Recompare)
        Recompare();
    else if (outcome == CPropertiesDecision::Outcome::Redraw)
        SendUpdate(UpdateHint::AppearanceChanged);
    // A new filter or pairing of names needs the trees scanned again, as a
    // new block size needs the files compared again.
    // The paths are copied: the new result replaces the trees that hold them.
    if (compareDirectoriesAgain) {
        const std::string first = dirs_.firstList().rootPath;
        const std::string second = dirs_.secondList().rootPath;
        StartDirectoryComparison(first, second, CBackgroundComparison::When::AfterOthers,
                                 [this, first, second](bool compared) {
                                     if (compared)
                                         ShowComparedDirectories(first, second);
                                 });
    }
}

void CMainFrame::OnCustomize()
{
    CCustomizeDlg dialog(appearance_, ScalableFontFamilies(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    MatchWindowToGround();
    SendUpdate(dialog.Hint());
}

// --- Help ---------------------------------------------------------------------

QString CMainFrame::ManualFile() const
{
    if (!manualFile_.isEmpty())
        return manualFile_;
    const std::string folder =
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    return PathText(CProgramFiles::Manual(folder));
}

// The desktop opens the manual in the user's browser. Where that cannot
// happen the user is told, with the manual's place, so that they can open it
// themselves.
void CMainFrame::OnHelp()
{
    const QString manual = ManualFile();
    if (!QFileInfo::exists(manual)) {
        seam_.ShowMessage(tr("The manual cannot be found; it belongs at %1").arg(manual));
        return;
    }
    if (!seam_.OpenUrl(QUrl::fromLocalFile(manual)))
        seam_.ShowMessage(
            tr("Cannot open the manual: no web browser or desktop launcher was found.\n"
               "The manual is at %1")
                .arg(manual));
}

void CMainFrame::OnWebsite()
{
    seam_.OpenUrl(QUrl(QStringLiteral(VARNEL_HOME_PAGE)));
}

void CMainFrame::OnAbout()
{
    CAboutDlg dialog(QStringLiteral(VARNEL_VERSION_TEXT), this);
    connect(&dialog, &CAboutDlg::OpenWebsite, this, &CMainFrame::OnWebsite);
    dialog.exec();
}
