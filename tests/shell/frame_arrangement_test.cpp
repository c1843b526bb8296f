/*
 * Checks that CFrameArrangement turns each window state into the expected row of panes and widths.
 * Row renders an arrangement as "Class(width)" words for a client area 1000 wide, and one table
 * test compares that text for each named state, so a change in pane order, pane choice or width
 * split shows up as a different string.
 */
#include "shell/frame_arrangement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The row as "Class(width)" words for a client area 1000 wide.
std::string Row(const CFrameArrangement& arrangement)
{
    std::string row;
    for (std::size_t i = 0; i < arrangement.Panes().size(); ++i) {
        // The space goes only between words, so an arrangement with no panes renders as an empty
        // string.
        if (!row.empty())
            row += ' ';
        row += PaneClassName(arrangement.Panes()[i]);
        row += '(';
        row += std::to_string(arrangement.WidthOf(i, 1000));
        row += ')';
    }
    return row;
}

// Pairs a state with the row it must produce; the name is only for tracing a failing case.
struct RowCase
{
    const char* name;
    CFrameArrangement::State state;
    const char* row;
};

TEST(FrameArrangementTest, ResultingRows)
{
    using S = CFrameArrangement::State;
    using F = FileLayout;
    using D = DirLayout;
    using K = DirPaneKind;
    // dirsShown, fileCount, buffersLoaded, txtViewMode, dirViewMode, dirViewType, txtOverview
    const std::vector<RowCase> cases = {
        {"nothing shown", S{false, 0, 0, F::SideBySide, D::Composite, K::Tree, true},
         "License(1000)"},
        {"directories, composite", S{true, 0, 0, F::SideBySide, D::Composite, K::Tree, true},
         "DirTree(1000)"},
        {"directories, side by side", S{true, 0, 0, F::SideBySide, D::SideBySide, K::Tree, true},
         "DirTree(500) DirTree(500)"},
        {"directory lists", S{true, 0, 0, F::SideBySide, D::SideBySide, K::List, true},
         "DirList(500) DirList(500)"},
        {"two files, composite, overview",
         S{false, 2, 2, F::Composite, D::Composite, K::Tree, true}, "Overview(40) Diff(960)"},
        {"two files, composite, no overview",
         S{false, 2, 2, F::Composite, D::Composite, K::Tree, false}, "Diff(1000)"},
        {"two files, side by side, overview",
         S{false, 2, 2, F::SideBySide, D::Composite, K::Tree, true},
         "Diff(455) Overview(90) Diff(455)"},
        {"two files, aligned, overview", S{false, 2, 2, F::Aligned, D::Composite, K::Tree, true},
         "Diff(437) Connectors(36) Diff(437) Overview(90)"},
        {"two files, aligned, no overview",
         S{false, 2, 2, F::Aligned, D::Composite, K::Tree, false},
         "Diff(482) Connectors(36) Diff(482)"},
        {"two files, side by side, no overview",
         S{false, 2, 2, F::SideBySide, D::Composite, K::Tree, false}, "Diff(500) Diff(500)"},
        {"one file alone", S{false, 1, 1, F::SideBySide, D::Composite, K::Tree, true},
         "Diff(1000)"},
        {"directories and files", S{true, 2, 2, F::SideBySide, D::SideBySide, K::Tree, true},
         "DirTree(227) DirTree(227) Diff(227) Overview(90) Diff(227)"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh arrangement is built from each state, so no case depends on one before it.
        EXPECT_EQ(Row(CFrameArrangement(c.state)), c.row);
    }
}

} // namespace
