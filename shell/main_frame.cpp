#include "shell/main_frame.h"

#include "directory/dir_comparison.h"
#include "document/diff_doc.h"
#include "document/path_text.h"
#include "document/text_encoding.h"
#include "report/dir_counts.h"
#include "shell/background_comparison.h"
#include "shell/dialog_bar.h"
#include "shell/encoding_menu.h"
#include "shell/frame_actions.h"
#include "shell/pane_row.h"
#include "views/diff_view.h"
#include "views/reading_place.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

// The status bar's path panes start this wide.
constexpr int kPathPaneWidth = 200;

} // namespace

CMainFrame::CMainFrame(CDiffDoc& doc, CDirComparison& dirs, CFrameSeam& seam, QSettings& store,
                       QWidget* parent)
    : QMainWindow(parent), doc_(doc), dirs_(dirs), seam_(seam), store_(store)
{
    setWindowTitle(QStringLiteral("Varnel"));
    appearance_.Load(store_);
    settings_.Load(store_);
    actions_ = new CFrameActions(*this);
    CreateDialogBar();
    CreateStatusBar();
    appearance_.TakeSystemColors(palette());
    dialogBar_->setVisible(settings_.showToolBar);
    CreatePaneRow();
    CreateWorkBars();
    MatchWindowToGround();
    ConnectCommands();
    RefreshCommandState();
    comparisons_ = std::make_unique<CBackgroundComparison>(this);
    connect(comparisons_.get(), &CBackgroundComparison::Idle, this, [this] {
        if (std::exchange(reloadWhenIdle_, false))
            OnReload();
    });
}

// A comparison still running is stopped and its outcome dropped before the
// window it would be shown in goes.
CMainFrame::~CMainFrame()
{
    comparisons_.reset();
    SaveAll();
}

bool CMainFrame::IsComparing() const
{
    return comparisons_->Busy();
}

void CMainFrame::StopComparison()
{
    comparisons_->Stop();
}

void CMainFrame::SaveAll()
{
    CFrameSettings::Placement placement;
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    placement.rect = normal;
    placement.minimized = isMinimized();
    placement.maximized = (windowState() & Qt::WindowMaximized) != 0;
    CFrameSettings::SavePlacement(store_, placement);
    settings_.Save(store_);
    appearance_.Save(store_);
    SaveWorkSettings();
    store_.sync();
}

void CMainFrame::ShowWithStoredPlacement()
{
    const CFrameSettings::Placement placement = CFrameSettings::LoadPlacement(store_);
    QRect rect = placement.rect;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!placement.stored)
        rect = CFrameSettings::FirstPlacement(primary ? primary->availableGeometry() : QRect());
    // A window placed outside every screen (a monitor since removed) is
    // brought back where it can be seen.
    bool visible = false;
    for (const QScreen* screen : QGuiApplication::screens())
        visible = visible || screen->availableGeometry().intersects(rect);
    if (!visible && primary)
        rect.moveTopLeft(primary->availableGeometry().topLeft());
    setGeometry(rect);
    if (placement.minimized) {
        if (placement.maximized)
            setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
        showMinimized();
    } else if (placement.maximized) {
        showMaximized();
    } else {
        show();
    }
}

// --- Window parts -----------------------------------------------------------

void CMainFrame::CreateDialogBar()
{
    dialogBar_ = new CDialogBar(settings_, this);
    addToolBar(dialogBar_);
    connect(dialogBar_, &CDialogBar::DirViewTypeChosen, this, &CMainFrame::SetDirViewType);
    connect(dialogBar_, &CDialogBar::DirViewModeChosen, this, &CMainFrame::SetDirViewMode);
    connect(dialogBar_, &CDialogBar::DirSortChosen, this, &CMainFrame::SetDirSort);
    connect(dialogBar_, &CDialogBar::TxtViewModeChosen, this, &CMainFrame::SetTxtViewMode);
    connect(dialogBar_, &CDialogBar::OverviewToggled, this, &CMainFrame::ToggleOverview);
}

void CMainFrame::CreateStatusBar()
{
    firstPathPane_ = new QLabel(this);
    secondPathPane_ = new QLabel(this);
    for (QLabel* pane : {firstPathPane_, secondPathPane_}) {
        pane->setMinimumWidth(kPathPaneWidth);
        pane->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // The count of the difference navigation went to has a pane of its own
    // before the paths; the message area takes the room left of them all.
    differencePane_ = new QLabel(this);
    statusBar()->addPermanentWidget(differencePane_);
    differencePane_->hide();
    firstFormPane_ = new QToolButton(this);
    secondFormPane_ = new QToolButton(this);
    for (QToolButton* pane : {firstFormPane_, secondFormPane_}) {
        pane->setAutoRaise(true);
        pane->setPopupMode(QToolButton::InstantPopup);
        pane->setToolButtonStyle(Qt::ToolButtonTextOnly);
        pane->setStatusTip(tr("The file's encoding and line ends: click to read it in another "
                              "encoding"));
        pane->hide();
    }
    firstFormPane_->setMenu(actions_->firstEncodingMenu);
    secondFormPane_->setMenu(actions_->secondEncodingMenu);
    statusBar()->addPermanentWidget(firstPathPane_);
    statusBar()->addPermanentWidget(firstFormPane_);
    statusBar()->addPermanentWidget(secondPathPane_);
    statusBar()->addPermanentWidget(secondFormPane_);
    idleMessage_ = tr("Ready");
    statusBar()->showMessage(idleMessage_);
    // A menu item's prompt clears the message when the pointer leaves it;
    // the idle text comes back instead of an empty area.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            statusBar()->showMessage(idleMessage_);
    });
    FitPathPanes();
}

// Long paths would push the message area out of the bar: each path pane
// gets at most a third of the bar, and a path longer than that is clipped
// (its whole text can still be selected and copied).
void CMainFrame::FitPathPanes()
{
    const int third = std::max(kPathPaneWidth, statusBar()->width() / 3);
    for (QLabel* pane : {firstPathPane_, secondPathPane_})
        pane->setMaximumWidth(third);
}

// The bars' context menu offers the window's own Tool Bar and Status Bar
// commands, so that the stored "ShowToolBar" and the View menu's check mark
// always say what is shown; Qt's own toggles would hide the bar behind them.
QMenu* CMainFrame::createPopupMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(actions_->toolBar);
    menu->addAction(actions_->statusBar);
    return menu;
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FitPathPanes();
}

void CMainFrame::CreatePaneRow()
{
    panes_ = std::make_unique<CPaneRow>(*this, doc_, dirs_, appearance_, settings_);
    // What a directory pane opens is shown as if the user had named it.
    connect(panes_.get(), &CPaneRow::FilesChosen, this, &CMainFrame::CompareFiles);
    connect(panes_.get(), &CPaneRow::SingleFileChosen, this, &CMainFrame::ShowSingleFile);
    connect(panes_.get(), &CPaneRow::ReadingPlaceChosen, this,
            &CMainFrame::ShowDifferenceAtReadingLine);
}

// --- Pane arrangement -------------------------------------------------------

void CMainFrame::ArrangeViews(bool force)
{
    if (!panes_->IsReady())
        return;
    SyncDialogBar();
    RefreshCommandState();
    UpdateTitle();
    differencePane_->clear();
    differencePane_->hide();
    ShowTextForms();
    panes_->Arrange(dirsShown_, fileCount_, force);
    // The commands on a pane's rows, on its context menu too.
    for (int side = 0; side < 2; ++side) {
        if (CDiffView* view = panes_->FindDiffView(side)) {
            view->setContextMenuPolicy(Qt::ActionsContextMenu);
            view->addActions({actions_->copy, actions_->copyAsOld, actions_->copyAsNew,
                              actions_->copyAsDiff, actions_->compareMovedBlock});
        }
    }
    WatchShown();
}

namespace {

// The last part of a path, as a task bar has room for: a file's or a
// folder's own name, or the path itself for a root.
QString ShownName(const std::string& path)
{
    const QString clean = QDir::cleanPath(PathText(path));
    const QString name = QFileInfo(clean).fileName();
    return name.isEmpty() ? clean : name;
}

} // namespace

void CMainFrame::MatchWindowToGround()
{
    if (!appearance_.IsDark()) {
        // An empty palette resolves nothing, so the window takes the
        // desktop's colours again.
        setPalette(QPalette());
        return;
    }
    const QColor ground = appearance_.GetNormalBgCol();
    const QColor ink = appearance_.GetNormalTxtCol();
    QPalette dark = palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase})
        dark.setColor(role, ground);
    dark.setColor(QPalette::Button, ground.lighter(160));
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        dark.setColor(role, ink);
    setPalette(dark);
}

void CMainFrame::UpdateTitle()
{
    QString title;
    const bool preliminary = fileCount_ == 2 && doc_.IsPreliminary();
    if (fileCount_ == 2 && doc_.firstBuf() && doc_.secondBuf())
        title = tr("%1 vs %2").arg(ShownName(doc_.firstBuf()->path()),
                                   ShownName(doc_.secondBuf()->path()));
    else if (fileCount_ == 1 && doc_.firstBuf())
        title = ShownName(doc_.firstBuf()->path());
    else if (dirsShown_)
        title = tr("%1 vs %2").arg(ShownName(dirs_.firstList().rootPath),
                                   ShownName(dirs_.secondList().rootPath));
    // A stopped comparison may show as different what a complete one finds
    // common or moved; the title says so until the next comparison.
    if (preliminary)
        title += tr(" (preliminary)");
    setWindowTitle(title.isEmpty() ? QStringLiteral("Varnel")
                                   : title + QStringLiteral(" - Varnel"));
    // A message said since, such as a reload's, stays until it is cleared.
    const QString shown = statusBar()->currentMessage();
    const bool idle = shown.isEmpty() || shown == idleMessage_;
    idleMessage_ = preliminary ? tr("Preliminary result: the comparison was stopped")
                   : dirsShown_ && fileCount_ == 0 ? DirectoryCounts()
                                                   : tr("Ready");
    if (idle)
        statusBar()->showMessage(idleMessage_);
}

// What two trees hold apart, as the status bar says it while they are shown.
QString CMainFrame::DirectoryCounts() const
{
    const CDirCounts counts(dirs_.firstList(), dirs_.secondList());
    const QString renamed = counts.renamed > 0 ? tr("%1 renamed, ").arg(counts.renamed) : QString();
    return tr("%1 modified, %2%3 only in first, %4 only in second")
        .arg(counts.modified)
        .arg(renamed)
        .arg(counts.removed)
        .arg(counts.added);
}

void CMainFrame::KeepingReadingPlace(const std::function<void()>& change)
{
    const KEPT_PLACE kept = TakeReadingPlace();
    change();
    RestoreReadingPlace(kept);
}

CMainFrame::KEPT_PLACE CMainFrame::TakeReadingPlace() const
{
    const CDiffView* before = panes_->GetFirstDiffView();
    KEPT_PLACE kept;
    if (!before)
        return kept;
    kept.place = CReadingPlace::Take(doc_, *before);
    // A reader at the top of the files stays at the top of each: the place
    // of the reading line would scroll a file's own first lines out of sight.
    kept.atTop = before->verticalScrollBar()->value() == 0;
    return kept;
}

// The pane whose file the place belongs to gets it last, so that a pane that
// follows it is brought to the same content.
void CMainFrame::RestoreReadingPlace(const KEPT_PLACE& kept)
{
    const CReadingPlace& place = kept.place;
    if (!place.IsValid())
        return;
    for (int side : {1 - place.Side(), place.Side()}) {
        CDiffView* view =
            IsTxtComposite() ? panes_->GetFirstDiffView() : panes_->FindDiffView(side);
        if (view && kept.atTop)
            view->verticalScrollBar()->setValue(0);
        else if (view)
            place.RestoreIn(doc_, *view);
    }
}

void CMainFrame::SendUpdate(UpdateHints hints)
{
    panes_->SendUpdate(hints);
}

// --- Command state ----------------------------------------------------------

// The enabled, check and radio state of every command, kept current whenever
// what it depends on changes, so that a disabled command also ignores its key.
void CMainFrame::RefreshCommandState()
{
    CFrameActions& a = *actions_;
    a.closeFiles->setEnabled(fileCount_ > 0);
    a.closeDirectories->setEnabled(dirsShown_);
    a.saveReport->setEnabled(dirsShown_ || fileCount_ == 2);
    a.editFirstFile->setEnabled(fileCount_ > 0);
    a.editSecondFile->setEnabled(fileCount_ == 2);
    a.reload->setEnabled(dirsShown_ || fileCount_ > 0);
    a.reloadAutomatically->setChecked(reloadAutomatically_);
    for (QAction* onFiles : {a.copy, a.copyAsOld, a.copyAsNew, a.copyAsDiff, a.compareMovedBlock,
                             a.selectAll, a.find, a.findNext, a.findPrevious})
        onFiles->setEnabled(fileCount_ > 0);
    a.statusBar->setChecked(!statusBar()->isHidden());
    a.toolBar->setChecked(settings_.showToolBar);
    a.filesComposite->setChecked(settings_.txtViewMode == FileLayout::Composite);
    a.filesSideBySide->setChecked(settings_.txtViewMode == FileLayout::SideBySide);
    a.filesAligned->setChecked(settings_.txtViewMode == FileLayout::Aligned);
    a.newInLastLayout->setChecked(!settings_.newFileLayout);
    a.newInComposite->setChecked(settings_.newFileLayout == FileLayout::Composite);
    a.newInSideBySide->setChecked(settings_.newFileLayout == FileLayout::SideBySide);
    a.newInAligned->setChecked(settings_.newFileLayout == FileLayout::Aligned);
    a.overview->setChecked(settings_.txtOverview);
    a.lineChanges->setChecked(settings_.lineChanges);
    a.scrollTogether->setChecked(settings_.scrollTogether);
    a.onlyDifferences->setChecked(settings_.onlyDifferences);
    a.shortMovesAsChanges->setChecked(settings_.shortMovesAsChanges);
    a.joinEditedMoves->setChecked(doc_.settings.joinEditedMoves);
    a.selectByCharacters->setChecked(settings_.selectByCharacters);
    a.lineNumbers->setChecked(settings_.lineNumbers);
    a.dirTree->setChecked(settings_.dirViewType == DirPaneKind::Tree);
    a.dirList->setChecked(settings_.dirViewType == DirPaneKind::List);
    a.dirComposite->setChecked(settings_.dirViewMode == DirLayout::Composite);
    a.dirSideBySide->setChecked(settings_.dirViewMode == DirLayout::SideBySide);
    a.sortByName->setChecked(settings_.dirSort == CDirComposite::ByName);
    a.sortByStatus->setChecked(settings_.dirSort == CDirComposite::ByStatus);
    a.dirOnlyDifferences->setChecked(settings_.dirOnlyDifferences);
    a.dirTreesAligned->setChecked(settings_.dirTreesAligned);
}

void CMainFrame::SyncDialogBar()
{
    dialogBar_->Sync(settings_, dirsShown_, fileCount_);
}

void CMainFrame::SetPathPanes(const QString& first, const QString& second)
{
    firstPathPane_->setText(first);
    secondPathPane_->setText(second);
}

QString CMainFrame::FirstPathText() const
{
    return firstPathPane_->text();
}

QString CMainFrame::SecondPathText() const
{
    return secondPathPane_->text();
}

QString CMainFrame::FormText(int side) const
{
    const QToolButton* pane = side == 0 ? firstFormPane_ : secondFormPane_;
    return pane->isHidden() ? QString() : pane->text();
}

namespace {

// "UTF-16LE with BOM · CR LF"; "Binary" for bytes.
QString FormOf(const CDiffBuf* buffer)
{
    if (buffer->type() != CDiffBuf::Text)
        return QObject::tr("Binary");
    const auto& text = static_cast<const CTextBuf&>(*buffer);
    return QStringLiteral("%1 \u00B7 %2")
        .arg(QString::fromStdString(CTextEncoding::Describe(text.Form())),
             QLatin1String(CTextBuf::NameOf(text.GetLineEnds())));
}

} // namespace

// A file shown alone has its path, and so its form, in the second pane.
void CMainFrame::ShowTextForms()
{
    actions_->firstEncodingMenu->Select(doc_.settings.firstEncoding);
    actions_->secondEncodingMenu->Select(doc_.settings.secondEncoding);
    const std::shared_ptr<const CFileComparison> shown = doc_.Comparison();
    const bool files = shown && !dirsShown_ && fileCount_ > 0;
    const CDiffBuf* first = files && shown->IsPair() ? shown->firstBuf() : nullptr;
    const CDiffBuf* second =
        files ? (shown->IsPair() ? shown->secondBuf() : shown->firstBuf()) : nullptr;
    firstFormPane_->setText(first ? FormOf(first) : QString());
    secondFormPane_->setText(second ? FormOf(second) : QString());
    firstFormPane_->setVisible(first != nullptr);
    secondFormPane_->setVisible(second != nullptr);
}

QString CMainFrame::DifferenceText() const
{
    return differencePane_->text();
}

// --- Layout commands ----------------------------------------------------------

template<typename Choice>
void CMainFrame::SetLayoutSetting(Choice CFrameSettings::*setting, Choice value)
{
    if (settings_.*setting == value)
        return;
    settings_.*setting = value;
    ArrangeViews(false);
    RefreshCommandState();
    SyncDialogBar();
}

void CMainFrame::SetTxtViewMode(FileLayout mode)
{
    KeepingReadingPlace([this, mode] { SetLayoutSetting(&CFrameSettings::txtViewMode, mode); });
}

void CMainFrame::SetDirViewType(DirPaneKind type)
{
    SetLayoutSetting(&CFrameSettings::dirViewType, type);
}

void CMainFrame::SetDirViewMode(DirLayout mode)
{
    SetLayoutSetting(&CFrameSettings::dirViewMode, mode);
}

void CMainFrame::SetDirSort(CDirComposite::Sort sort)
{
    if (settings_.dirSort == sort)
        return;
    settings_.dirSort = sort;
    RefreshCommandState();
    SyncDialogBar();
    SendUpdate(UpdateHint::DirSortChanged);
}

void CMainFrame::SetDirOnlyDifferences(bool on)
{
    SetDirPaneFlag(&CFrameSettings::dirOnlyDifferences, on);
}

void CMainFrame::SetDirTreesAligned(bool on)
{
    SetDirPaneFlag(&CFrameSettings::dirTreesAligned, on);
}

// The directory panes take their flags when their sides are assigned, and
// fill themselves again.
void CMainFrame::SetDirPaneFlag(bool CFrameSettings::*flag, bool on)
{
    if (settings_.*flag == on)
        return;
    settings_.*flag = on;
    panes_->AssignSideIndices();
    RefreshCommandState();
    SendUpdate(UpdateHint::DirFilterChanged);
}

void CMainFrame::ToggleOverview()
{
    KeepingReadingPlace([this] {
        settings_.txtOverview = !settings_.txtOverview;
        ArrangeViews(false);
        RefreshCommandState();
        SyncDialogBar();
    });
}

void CMainFrame::ToggleFileViewOption(bool CFrameSettings::*option)
{
    settings_.*option = !(settings_.*option);
    panes_->ApplyFileViewOptions();
    RefreshCommandState();
}

void CMainFrame::ToggleToolBar()
{
    settings_.showToolBar = !settings_.showToolBar;
    dialogBar_->setVisible(settings_.showToolBar);
    RefreshCommandState();
}
