#pragma once

#include "dir_views/dir_pane.h"
#include "dir_views/status_icons.h"
#include "directory/dir_composite.h"
#include "directory/dir_node.h"

#include <QSet>
#include <QString>

#include <unordered_map>

// A directory comparison as a tree of its files and folders: the tree of its
// side, or both trees merged under a root that names both folders, where a
// paired entry shows once and what only the second tree holds joins the first
// tree's folder. A new tree opens the folders on the way to its first
// difference. Every item carries the icon of its status. Choosing a file, with the
// mouse or the keyboard, opens it: a modified file as a pair, own side first,
// any other file alone.
class CDirView : public CDirPane
{
    Q_OBJECT

public:
    using BMP_MAP = CStatusIcons::BMP_MAP;

    CDirView(CDirComparison& dirs, const CAppearance& appearance, CPaneHost& host,
             QWidget* parent = nullptr);

    int FolderImage(DirNodeStatus status) const;
    int FileImage(DirNodeStatus status) const;
    const CStatusIcons& icons() const { return icons_; }

    // Side by side, the pane lays its tree out on the row grid of both trees
    // (as the composite tree orders them): an entry only the other tree holds
    // stands across a blank row here. CDirTreeLink keeps two such panes
    // open and scrolled alike.
    bool aligned = false;

public slots:
    // Bit 1 (new result) or 2 (icon colours) rebuilds the tree; these and
    // bit 4 (sort order) sort the top level and select the file chosen last
    // again, without opening it. Other bits are ignored.
    void OnUpdate(UpdateHints hints) override;

protected:
    // The style draws only the open and close marks; the lines that join
    // each entry to its folder and to the entries after it are drawn here.
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    void DrawTreeLines(QPainter& painter, const QRect& rect, const QModelIndex& index) const;
    void Rebuild();
    static QString ItemPath(const QTreeWidgetItem* item);
    QSet<QString> OpenFolderPaths();
    // Whether any of the folders was found, and opened.
    bool Reopen(const QSet<QString>& folderPaths);
    QTreeWidgetItem* AddRoot(const QString& text);
    QString BothRootsText() const;
    void OpenPathToFirstDifference(QTreeWidgetItem* root);
    QTreeWidgetItem* FirstDifferentChild(QTreeWidgetItem* folder);
    // The item made for each node so far, for finding an entry's folder.
    using ItemMap = std::unordered_map<const CDirNode*, QTreeWidgetItem*>;
    // shown: the node the row shows; none for a blank row.
    void AddEntry(const CDirComposite::ENTRY& entry, const CDirNode* shown, QTreeWidgetItem* root,
                  ItemMap& items);
    void Label(QTreeWidgetItem& item, const CDirComposite::ENTRY& entry,
               const CDirNode& shown) const;
    void FillSide(QTreeWidgetItem* root);
    void FillComposite(QTreeWidgetItem* root);
    void FillAligned(QTreeWidgetItem* root);
    void SortChildren(QTreeWidgetItem* item);
    void ReselectCurrentDir();
    QTreeWidgetItem* FindItem(const CDirNode* node);
    void OpenSelectedEntry();

    CStatusIcons icons_{CStatusIcons::Glyphs::FoldersAndPages};
    // Selections made while the tree is rebuilt or re-sorted open nothing.
    bool updating_ = false;
};
