/*
 * Builds the row of panes in a splitter that fills the main window, re-arranges it for what is
 * shown, and answers the panes' requests through the host interface. Every comparison and
 * directory pane is connected to UpdateAllPanes as it is made, so SendUpdate reaches each of them.
 * Arrange asks CFrameArrangement for the wanted pane classes and widths, keeps the matching
 * leading columns, and replaces the rest. It then reassigns sides, re-links the connector gap, the
 * diff views' scrolling and the aligned trees, and broadcasts a redraw. Pane lookups scan the
 * splitter's columns from the left by class.
 */
#include "shell/pane_row.h"

#include "dir_views/dir_list_view.h"
#include "dir_views/dir_tree_link.h"
#include "dir_views/dir_view.h"
#include "directory/dir_comparison.h"
#include "document/diff_doc.h"
#include "shell/frame_arrangement.h"
#include "shell/frame_settings.h"
#include "views/connector_gap.h"
#include "views/diff_view.h"
#include "views/over_view.h"
#include "views/pane_splitter.h"
#include "views/scroll_link.h"
#include "views/start_view.h"

#include <QMainWindow>

CPaneRow::CPaneRow(QMainWindow& window, CDiffDoc& doc, CDirComparison& dirs,
                   const CAppearance& appearance, const CFrameSettings& settings)
    : doc_(doc), dirs_(dirs), appearance_(appearance), settings_(settings)
{
    scrollLink_ = new CScrollLink(doc_, this);
    dirTreeLink_ = new CDirTreeLink(this);
    // The splitter is given a factory that builds a pane of the requested class through
    // CreatePane.
    splitter_ = new CPaneSplitter([this](PaneClass c) { return CreatePane(c); }, &window);
    window.setCentralWidget(splitter_);
    // The start view becomes the only column, at the full window width. ready_ keeps
    // InsertColumn's result, and Arrange does nothing while it is false.
    ready_ = splitter_->InsertColumn(PaneClass::License, 0, window.width(), 0);
    // The document and the directory comparison only say that their result
    // changed; which panes that concerns is the hint's business.
    connect(&doc_, &CDiffDoc::ResultChanged, this,
            [this] { SendUpdate(UpdateHint::FileResultChanged); });
    connect(&dirs_, &CDirComparison::ResultChanged, this,
            [this] { SendUpdate(UpdateHint::DirResultChanged); });
}

// The panes hold the row as their host until they are gone, so they go first.
CPaneRow::~CPaneRow()
{
    delete splitter_;
}

// Each comparison and directory pane is connected to UpdateAllPanes before it is returned. The
// start view is not connected, so it receives no hints.
QWidget* CPaneRow::CreatePane(PaneClass paneClass)
{
    switch (paneClass) {
    case PaneClass::License:
        return new CStartView();
    case PaneClass::Diff: {
        auto* view = new CDiffView(doc_, appearance_, *this);
        connect(this, &CPaneRow::UpdateAllPanes, view, &CDiffView::OnUpdate);
        return view;
    }
    case PaneClass::Connectors: {
        auto* gap = new CConnectorGap(appearance_);
        connect(this, &CPaneRow::UpdateAllPanes, gap, &CConnectorGap::OnUpdate);
        return gap;
    }
    case PaneClass::Overview: {
        auto* view = new COverView(doc_, appearance_, *this);
        connect(this, &CPaneRow::UpdateAllPanes, view, &COverView::OnUpdate);
        return view;
    }
    case PaneClass::DirTree: {
        auto* view = new CDirView(dirs_, appearance_, *this);
        connect(this, &CPaneRow::UpdateAllPanes, view, &CDirView::OnUpdate);
        return view;
    }
    case PaneClass::DirList: {
        auto* view = new CDirListView(dirs_, appearance_, *this);
        connect(this, &CPaneRow::UpdateAllPanes, view, &CDirListView::OnUpdate);
        return view;
    }
    }
    // This is reached only for a class outside the switch, and the caller then gets no pane.
    return nullptr;
}

void CPaneRow::SendUpdate(UpdateHints hints)
{
    // Every connected pane handles the hints here, before the tree link below is synced.
    emit UpdateAllPanes(hints);
    // Both trees are filled again, or sorted, by now: the second follows the
    // first.
    if (hints.testAnyFlags(UpdateHint::DirResultChanged | UpdateHint::IconColorsChanged |
                           UpdateHint::DirFilterChanged | UpdateHint::DirSortChanged))
        dirTreeLink_->Sync();
}

// --- Arrangement ------------------------------------------------------------

void CPaneRow::Arrange(bool dirsShown, int fileCount, bool force)
{
    // Without even the start view there is no column to keep or replace.
    if (!ready_)
        return;
    CFrameArrangement::State state;
    state.dirsShown = dirsShown;
    state.fileCount = fileCount;
    // This counts how many of the document's two buffers are loaded, from 0 to 2.
    state.buffersLoaded = (doc_.firstBuf() ? 1 : 0) + (doc_.secondBuf() ? 1 : 0);
    state.txtViewMode = settings_.txtViewMode;
    state.dirViewMode = settings_.dirViewMode;
    state.dirViewType = settings_.dirViewType;
    state.txtOverview = settings_.txtOverview;
    // The arrangement derives the wanted pane classes, in order, and their widths from this state.
    const CFrameArrangement wanted(state);
    const std::vector<PaneClass>& panes = wanted.Panes();
    const int n = static_cast<int>(panes.size());
    const int width = splitter_->width();

    // The leading panes that already have the wanted class are kept.
    int kept = 0;
    while (kept < n && kept < splitter_->GetColumnCount() &&
           splitter_->GetPaneClass(kept) == panes[static_cast<std::size_t>(kept)])
        ++kept;
    // The row is left alone only when every wanted class already stands in order and no extra
    // column remains. For example, wanting Diff, Connectors, Diff over a shown Diff, Connectors,
    // Diff gives kept 3 and returns, unless force is set.
    if (!force && kept == n && kept == splitter_->GetColumnCount())
        return;

    // Kept panes only get their new widths here; their sides and links are renewed below.
    for (int i = 0; i < kept; ++i)
        splitter_->SetColumnInfo(i, wanted.WidthOf(static_cast<std::size_t>(i), width), 0);
    if (kept == 0) {
        // The row always holds a pane: the new first pane goes in before the
        // old one is taken out.
        for (int i = splitter_->GetColumnCount() - 1; i >= 1; --i)
            splitter_->DeleteColumn(i);
        // The wanted first pane is inserted at 0, which pushes the old first pane to column 1,
        // where it is then removed.
        splitter_->InsertColumn(panes[0], 0, wanted.WidthOf(0, width), 0);
        splitter_->DeleteColumn(1);
        kept = 1;
    } else {
        // Columns from the first mismatch onward are removed from the right end, so the indices
        // still to be removed stay valid.
        for (int i = splitter_->GetColumnCount() - 1; i >= kept; --i)
            splitter_->DeleteColumn(i);
    }
    // The remaining wanted panes are appended in order, each at its computed width.
    for (int i = kept; i < n; ++i) {
        splitter_->InsertColumn(panes[static_cast<std::size_t>(i)], i,
                                wanted.WidthOf(static_cast<std::size_t>(i), width), 0);
    }
    // Sides must be set before the gap and the scroll link look up the diff views by side.
    AssignSideIndices();
    // The gap is given the diff views of sides 0 and 1, and either of them may be null.
    if (auto* gap = FirstPane<CConnectorGap>())
        gap->SetPanes(FindDiffView(0), FindDiffView(1));
    splitter_->RecalcLayout();
    // New panes have never been drawn, and kept ones may have changed side.
    SendUpdate(UpdateHint::AppearanceChanged | UpdateHint::IconColorsChanged);
    LinkScrolling();
}

// The file-view choices are copied onto every diff view, and the move setting onto overviews,
// without touching sides. Scroll linking is decided again because the scrolling setting may have
// changed.
void CPaneRow::ApplyFileViewOptions()
{
    for (int i = 0; i < splitter_->GetColumnCount(); ++i) {
        if (auto* diff = qobject_cast<CDiffView*>(splitter_->GetPane(i))) {
            diff->showLineChanges = settings_.lineChanges;
            diff->showLineNumbers = settings_.lineNumbers;
            diff->onlyDifferences = settings_.onlyDifferences;
            diff->foldContext = settings_.onlyDifferencesContext;
            diff->shortMovesAsChanges = settings_.shortMovesAsChanges;
            diff->selectByCharacters = settings_.selectByCharacters;
        } else if (auto* overview = qobject_cast<COverView*>(splitter_->GetPane(i))) {
            overview->shortMovesAsChanges = settings_.shortMovesAsChanges;
        }
    }
    SendUpdate(UpdateHint::AppearanceChanged);
    LinkScrolling();
}

void CPaneRow::LinkScrolling()
{
    CDiffView* first = FindDiffView(0);
    CDiffView* second = FindDiffView(1);
    const bool linked = scrollLink_->IsLinked();
    // Aligned panes share one row grid, which only scrolling together keeps
    // lined up.
    const bool together =
        settings_.txtViewMode == FileLayout::Aligned ||
        (settings_.scrollTogether && settings_.txtViewMode == FileLayout::SideBySide);
    // In the Composite layout, or with only one diff view, either together is false or a side is
    // missing, so the link is dropped.
    if (together && first && second) {
        // Linking brings the second pane to the first's place, which must
        // not happen on every re-arrangement of the same two panes.
        if (!linked || !scrollLink_->Joins(first, second))
            scrollLink_->Link(first, second);
    } else {
        scrollLink_->Unlink();
    }
}

// Only trees marked aligned count as sides, and AssignSideIndices marks them only outside the
// composite directory layout. A new link is made only when sides 0 and 1 both exist and the link
// does not already join those two.
void CPaneRow::LinkDirTrees()
{
    const auto side = [this](int index) {
        return FirstPane<CDirView>([index](const CDirView& tree) {
            return tree.aligned && tree.sideIndex == index;
        });
    };
    CDirView* first = side(0);
    CDirView* second = side(1);
    if (!first || !second)
        dirTreeLink_->Unlink();
    else if (!dirTreeLink_->Joins(first, second))
        dirTreeLink_->Link(first, second);
}

// File sides count diff views, and directory sides count trees and lists, each in column order
// from the left. For example, Diff, Connectors, Diff gives sides 0 and 1, and overviews get no
// side. The file-view choices are copied here as well, so new panes start with them.
void CPaneRow::AssignSideIndices()
{
    const bool txtComposite = settings_.txtViewMode == FileLayout::Composite;
    const bool dirComposite = settings_.dirViewMode == DirLayout::Composite;
    int fileSide = 0;
    int dirSide = 0;
    for (int i = 0; i < splitter_->GetColumnCount(); ++i) {
        QWidget* pane = splitter_->GetPane(i);
        if (auto* diff = qobject_cast<CDiffView*>(pane)) {
            diff->sideIndex = fileSide++;
            diff->composite = txtComposite;
            diff->aligned = settings_.txtViewMode == FileLayout::Aligned;
            diff->showLineChanges = settings_.lineChanges;
            diff->showLineNumbers = settings_.lineNumbers;
            diff->onlyDifferences = settings_.onlyDifferences;
            diff->foldContext = settings_.onlyDifferencesContext;
            diff->shortMovesAsChanges = settings_.shortMovesAsChanges;
            diff->selectByCharacters = settings_.selectByCharacters;
        } else if (auto* overview = qobject_cast<COverView*>(pane)) {
            overview->composite = txtComposite;
            overview->aligned = settings_.txtViewMode == FileLayout::Aligned;
            overview->shortMovesAsChanges = settings_.shortMovesAsChanges;
        } else if (auto* tree = qobject_cast<CDirView*>(pane)) {
            tree->sideIndex = dirSide++;
            tree->composite = dirComposite;
            tree->onlyDifferences = settings_.dirOnlyDifferences;
            tree->aligned = settings_.dirTreesAligned && !dirComposite;
        } else if (auto* list = qobject_cast<CDirListView*>(pane)) {
            list->sideIndex = dirSide++;
            list->composite = dirComposite;
            list->onlyDifferences = settings_.dirOnlyDifferences;
        }
    }
    // Trees are linked last, once their sides and aligned flags are set.
    LinkDirTrees();
}

// --- Finding panes ----------------------------------------------------------

template<class Pane> Pane* CPaneRow::FirstPane(const std::function<bool(const Pane&)>& wanted) const
{
    // qobject_cast gives null for panes of other classes, which are skipped. An empty wanted
    // accepts any pane of the class.
    for (int i = 0; i < splitter_->GetColumnCount(); ++i) {
        auto* pane = qobject_cast<Pane*>(splitter_->GetPane(i));
        if (pane && (!wanted || wanted(*pane)))
            return pane;
    }
    return nullptr;
}

// The result is null when no diff view has that side.
CDiffView* CPaneRow::FindDiffView(int sideIndex) const
{
    return FirstPane<CDiffView>(
        [sideIndex](const CDiffView& view) { return view.sideIndex == sideIndex; });
}

CDiffView* CPaneRow::GetFirstDiffView() const
{
    return FirstPane<CDiffView>();
}

COverView* CPaneRow::GetOverView() const
{
    return FirstPane<COverView>();
}

// --- What the panes ask -----------------------------------------------------

void CPaneRow::InvalidateOverView()
{
    // The overview and the connector gap are repainted, whichever of them exist.
    if (COverView* overview = GetOverView())
        overview->update();
    if (auto* gap = FirstPane<CConnectorGap>())
        gap->update();
}

// When no diff view has that side, it returns false and leaves top and bottom unwritten.
bool CPaneRow::GetDiffViewRange(int sideIndex, double* top, double* bottom) const
{
    const CDiffView* view = FindDiffView(sideIndex);
    if (!view)
        return false;
    view->GetVisibleRange(top, bottom);
    return true;
}

// The view is moved and its difference at the reading line is marked before the choice is
// announced. Nothing happens for a missing side.
void CPaneRow::SetDiffViewPosition(int sideIndex, double fraction)
{
    if (CDiffView* view = FindDiffView(sideIndex)) {
        view->SetPosition(fraction);
        view->MarkDifferenceAtReadingLine();
        emit ReadingPlaceChosen(sideIndex);
    }
}

CDirComposite::Sort CPaneRow::GetDirSort() const
{
    return settings_.dirSort;
}

// The chosen pair goes to the window through FilesChosen; the row opens nothing itself.
void CPaneRow::CompareFiles(const std::string& first, const std::string& second)
{
    emit FilesChosen(first, second);
}

void CPaneRow::ShowSingleFile(const std::string& path)
{
    emit SingleFileChosen(path);
}

// Only directory trees are cleared. When keep is null, every tree is cleared.
void CPaneRow::ClearOtherTreeSelections(const QWidget* keep)
{
    for (int i = 0; i < splitter_->GetColumnCount(); ++i) {
        auto* tree = qobject_cast<CDirView*>(splitter_->GetPane(i));
        if (tree && tree != keep)
            tree->clearSelection();
    }
}

// Every directory list other than from selects the partner of node; trees are left alone.
void CPaneRow::FollowListSelection(const QWidget* from, const CDirNode* node)
{
    for (int i = 0; i < splitter_->GetColumnCount(); ++i) {
        auto* list = qobject_cast<CDirListView*>(splitter_->GetPane(i));
        if (list && list != from)
            list->SelectPartnerOf(node);
    }
}
