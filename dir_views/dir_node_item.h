#pragma once

#include "directory/dir_composite.h"

#include <QTreeWidgetItem>

struct CDirNode;
class CPaneHost;

// A row of a directory pane: it shows one entry (a node of one tree, or a
// pair in a composite pane) and, when the pane sorts, takes its place among
// its siblings in the listing order the report uses, by the window's current
// directory sort. The item only refers to the nodes, which the directory
// result owns.
class CDirNodeItem : public QTreeWidgetItem
{
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    CDirNodeItem(const CDirComposite::ENTRY& entry, const CPaneHost& host);

    // The node that names the row: the first tree's of a pair.
    const CDirNode& node() const { return entry_.Node(); }
    // The node an item shows; none for an item that shows no node (the root
    // of a tree).
    static const CDirNode* NodeOf(const QTreeWidgetItem* item);

    bool operator<(const QTreeWidgetItem& other) const override;

    // What a row of a renamed entry adds to its name. In a tree: " → " and
    // the new name, or the new path when it went to another folder. In a
    // list: " → " and the new path; and the similarity in both. A side pane's
    // row adds only the similarity, and gives the other name in the tooltip.
    static QString RenamedTreeText(const CDirComposite::ENTRY& entry);
    static QString RenamedListText(const CDirComposite::ENTRY& entry);
    // "Renamed: old/path → new/path, 93% of lines alike", for the row's
    // tooltip; empty for an entry that was not renamed.
    static QString RenameTip(const CDirNode& node, bool inFirst);

private:
    CDirComposite::ENTRY entry_;
    const CPaneHost& host_;
};
