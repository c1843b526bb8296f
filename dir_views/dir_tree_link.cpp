/*
 * Keeps two CDirView trees in step, so that opening or closing a folder and scrolling in one does
 * the same in the other. Link drops any earlier pairing, keeps both trees in QPointers, wires the
 * expand, collapse and scroll signals both ways, and then syncs the second tree to the first. Rows
 * are matched by their key text rather than by node, so the matching still works after the trees
 * are rebuilt. The following_ flag stops a change that was copied to one tree from being copied
 * back again.
 */
#include "dir_views/dir_tree_link.h"

#include "dir_views/dir_node_item.h"
#include "dir_views/dir_view.h"

#include <QHash>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

namespace {

// The rows of a tree by their entry's key; a tree is at most one row per
// entry, so each key names one row.
QTreeWidgetItem* RowOfKey(CDirView& tree, const QString& key)
{
    // The walk goes through every row of the tree in pre-order and returns the first one whose key
    // matches.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if (CDirNodeItem::KeyOf(*it) == key)
            return *it;
    }
    return nullptr;
}

} // namespace

CDirTreeLink::CDirTreeLink(QObject* parent) : QObject(parent) {}

void CDirTreeLink::Link(CDirView* first, CDirView* second)
{
    Unlink();
    if (!first || !second)
        return;
    first_ = first;
    second_ = second;
    // Each tree drives the other with the same three handlers; the connections are kept so that
    // Unlink removes only these.
    for (auto [from, to] : {std::pair{first, second}, std::pair{second, first}}) {
        connections_.append(connect(from, &QTreeWidget::itemExpanded, this,
                                    [this, from, to](QTreeWidgetItem* item) {
                                        Follow(*to, item, true);
                                    }));
        connections_.append(connect(from, &QTreeWidget::itemCollapsed, this,
                                    [this, from, to](QTreeWidgetItem* item) {
                                        Follow(*to, item, false);
                                    }));
        connections_.append(connect(from->verticalScrollBar(), &QScrollBar::valueChanged, this,
                                    [this, from, to] { FollowScroll(*from, *to); }));
    }
    Sync();
}

void CDirTreeLink::Unlink()
{
    // Only this link's own connections are cut; any other connections on the trees remain.
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
    first_.clear();
    second_.clear();
}

void CDirTreeLink::Sync()
{
    if (!first_ || !second_ || following_)
        return;
    const QScopedValueRollback<bool> following(following_, true);
    QHash<QString, QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(second_); *it; ++it) {
        // The second tree's node rows are indexed by key, and where a key repeats, the row
        // inserted last wins.
        if ((*it)->type() == CDirNodeItem::kType)
            rows.insert(CDirNodeItem::KeyOf(*it), *it);
    }
    // Folders are gathered first: opening one sorts its entries.
    QList<QPair<QTreeWidgetItem*, bool>> folders;
    for (QTreeWidgetItemIterator it(first_); *it; ++it) {
        // Only rows that have children can be opened, and rows of no entry are skipped by the type
        // check.
        if ((*it)->type() != CDirNodeItem::kType || (*it)->childCount() == 0)
            continue;
        if (QTreeWidgetItem* row = rows.value(CDirNodeItem::KeyOf(*it)))
            folders.append({row, (*it)->isExpanded()});
    }
    for (const auto& [row, open] : folders)
        row->setExpanded(open);
    // The scroll position is copied after the folders are opened, because opening them changes the
    // scroll range.
    second_->verticalScrollBar()->setValue(first_->verticalScrollBar()->value());
}

void CDirTreeLink::Follow(CDirView& to, const QTreeWidgetItem* item, bool open)
{
    if (following_)
        return;
    const QScopedValueRollback<bool> following(following_, true);
    // Setting the row open or closed emits a signal from the other tree, and its handler returns
    // at once while following_ is set.
    if (QTreeWidgetItem* row = RowOfKey(to, CDirNodeItem::KeyOf(item)))
        row->setExpanded(open);
    // The root of each tree is one row of no entry.
    else if (item->type() != CDirNodeItem::kType && to.topLevelItemCount() > 0)
        to.topLevelItem(0)->setExpanded(open);
}

void CDirTreeLink::FollowScroll(const CDirView& from, CDirView& to)
{
    if (following_)
        return;
    const QScopedValueRollback<bool> following(following_, true);
    // Setting the value emits valueChanged on the other tree, which FollowScroll then ignores
    // because following_ is set.
    to.verticalScrollBar()->setValue(from.verticalScrollBar()->value());
}
