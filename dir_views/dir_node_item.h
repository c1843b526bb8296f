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

    // A row that shows the entry's node: the first tree's of a pair.
    CDirNodeItem(const CDirComposite::ENTRY& entry, const CPaneHost& host);
    // A row that shows shown, one node of the entry; none for a blank row
    // across from what only the other tree holds.
    CDirNodeItem(const CDirComposite::ENTRY& entry, const CPaneHost& host, const CDirNode* shown);

    // The node an item shows; none for an item that shows no node (the root
    // of a tree, a blank row).
    static const CDirNode* NodeOf(const QTreeWidgetItem* item);
    // The node that names the item's entry, whichever side's node the item
    // shows: the first tree's of a pair; none for an item of no entry.
    static const CDirNode* EntryNodeOf(const QTreeWidgetItem* item);
    // The entry's path in the trees, the same for its rows in both panes: the
    // first tree's name of a pair; empty for an item of no entry. It stays
    // readable when the result the item was made from is gone.
    static QString KeyOf(const QTreeWidgetItem* item);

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
    const CDirNode* shown_;
    // Kept as text: a rebuild asks for the keys of the rows of a result
    // already replaced, whose nodes are gone.
    QString key_;
};
