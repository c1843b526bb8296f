#pragma once

#include "directory/dir_composite.h"

#include <QRect>
#include <QString>

#include <optional>

class QSettings;

// The layouts the window can show, each a choice whose number is the value
// stored under its key.
// "TxtViewMode": the two files as one composite listing, a pane for each, or
// a pane for each on one row grid, filler across from what one file alone
// has.
enum class FileLayout : int
{
    Composite = 0,
    SideBySide = 1,
    Aligned = 2,
};
// "DirViewMode": the two trees as one composite pane, or a pane for each.
enum class DirLayout : int
{
    Composite = 0,
    SideBySide = 1,
};
// "DirViewType": a directory pane as a tree of folders, or as a flat list.
enum class DirPaneKind : int
{
    Tree = 0,
    List = 1,
};

// The view-mode settings of the main window and its stored placement.
class CFrameSettings
{
public:
    FileLayout txtViewMode = FileLayout::SideBySide;
    DirLayout dirViewMode = DirLayout::Composite;
    DirPaneKind dirViewType = DirPaneKind::Tree;
    // "DirSort".
    CDirComposite::Sort dirSort = CDirComposite::ByName;
    bool txtOverview = true;
    bool showToolBar = true;
    // View > Files: marks inside changed lines, side-by-side panes that
    // scroll together, and the line number column.
    bool lineChanges = true;
    bool scrollTogether = true;
    bool lineNumbers = true;
    // View > Files > Only Differences: long runs of identical rows fold
    // into one row, keeping this many rows of context either side.
    bool onlyDifferences = false;
    int onlyDifferencesContext = kDefaultFoldContext;
    // View > Files > Show short moves as changes.
    bool shortMovesAsChanges = false;
    // Edit > Select by Characters: text rows are selected by characters,
    // words and lines, not only as whole rows.
    bool selectByCharacters = false;
    // View > Files > New Comparisons Open In: the layout a comparison of two
    // files opens in; none opens it in the layout used last.
    // "NewFileLayout", -1 for none.
    std::optional<FileLayout> newFileLayout;
    static constexpr int kDefaultFoldContext = 3;
    // A stored context is kept within this, so that a stray value neither
    // folds nothing nor leaves no context.
    static constexpr int kMaxFoldContext = 1000;
    // View > Directories > Only Differences: the panes leave out what is
    // identical in both trees.
    bool dirOnlyDifferences = false;
    // View > Directories > Line Up Side-by-Side Trees: two trees side by
    // side share one row grid, a blank row across from what one tree alone
    // holds. "DirTreesAligned".
    bool dirTreesAligned = true;

    // Each key is read as an integer and counts as 1 only when stored as
    // exactly 1, so a stray value falls back to the first choice.
    void Load(QSettings& store);
    void Save(QSettings& store) const;

    // The window placement of section "Window size".
    struct Placement
    {
        QRect rect;
        bool minimized = false;
        bool maximized = false;
        // The store held a rectangle; without one the window is placed by
        // FirstPlacement.
        bool stored = false;
    };
    static Placement LoadPlacement(QSettings& store);
    static void SavePlacement(QSettings& store, const Placement& placement);

    // "Rect" is "left top right bottom", each "%04d". A value shorter than
    // that form gives the default rectangle, never a read past its end.
    static QRect ParseRect(const QString& text);
    static QString FormatRect(const QRect& rect);
    static QRect DefaultRect() { return QRect(QPoint(10, 10), QPoint(500, 400)); }
    // Where a window opens the first time: two thirds of the screen's free
    // area each way, centred on it; DefaultRect without a screen.
    static QRect FirstPlacement(const QRect& available);
};
