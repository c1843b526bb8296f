/*
 * Turns a snapshot of what is loaded and which layouts are chosen into an ordered list of pane
 * kinds, plus the fixed widths of any overview or connector strip. WidthOf then shares the width
 * those strips leave equally among the other panes.
 */
#include "shell/frame_arrangement.h"

CFrameArrangement::CFrameArrangement(const State& state)
{
    if (state.dirsShown) {
        const PaneClass dirPane =
            state.dirViewType == DirPaneKind::Tree ? PaneClass::DirTree : PaneClass::DirList;
        panes_.push_back(dirPane);
        if (state.dirViewMode == DirLayout::SideBySide)
            panes_.push_back(dirPane);
    }
    if (state.fileCount > 0) {
        // With one buffer only a single file pane is shown, whatever the layout, and no overview.
        if (state.buffersLoaded == 1) {
            panes_.push_back(PaneClass::Diff);
        } else if (state.txtViewMode == FileLayout::Composite) {
            if (state.txtOverview) {
                panes_.push_back(PaneClass::Overview);
                overviewWidth_ = kCompositeOverviewWidth;
            }
            panes_.push_back(PaneClass::Diff);
        } else if (state.txtViewMode == FileLayout::Aligned) {
            // The overview's two strips stand at the right: between the
            // panes stands the gap that joins the places of moves in sight.
            panes_.push_back(PaneClass::Diff);
            panes_.push_back(PaneClass::Connectors);
            connectorsWidth_ = kConnectorsWidth;
            panes_.push_back(PaneClass::Diff);
            if (state.txtOverview) {
                panes_.push_back(PaneClass::Overview);
                overviewWidth_ = kSideBySideOverviewWidth;
            }
        } else {
            panes_.push_back(PaneClass::Diff);
            if (state.txtOverview) {
                panes_.push_back(PaneClass::Overview);
                overviewWidth_ = kSideBySideOverviewWidth;
            }
            panes_.push_back(PaneClass::Diff);
        }
    }
    // With no directory or file pane, the list holds just the License pane, so it is never empty.
    if (panes_.empty())
        panes_.push_back(PaneClass::License);
}

int CFrameArrangement::WidthOf(std::size_t i, int width) const
{
    if (panes_[i] == PaneClass::Overview)
        return overviewWidth_;
    if (panes_[i] == PaneClass::Connectors)
        return connectorsWidth_;
    const int fixed = (overviewWidth_ > 0 ? 1 : 0) + (connectorsWidth_ > 0 ? 1 : 0);
    const int n = static_cast<int>(panes_.size()) - fixed;
    // Directory panes and file panes split the width alike, and the division truncates: aligned
    // files with an overview in 1000 pixels give (1000 - 90 - 36) / 2 = 437 each.
    return (width - overviewWidth_ - connectorsWidth_) / n;
}
