/*
 * Provides the rows of the directory panes, each pointing at one comparison entry and at the node
 * it shows, and the text added to the names of renamed entries. The static accessors check the
 * item's type before they cast, so any QTreeWidgetItem, a plain root row or a null pointer may be
 * passed to them. Sorting defers to CDirComposite::ListedBefore with the host's current directory
 * sort.
 */
#include "dir_views/dir_node_item.h"

#include "document/path_names.h"
#include "document/path_text.h"
#include "views/pane_host.h"

namespace {

bool IsRenamedPair(const CDirComposite::ENTRY& entry)
{
    // A pair counts as renamed only when both of its sides exist and the first side has the
    // Renamed status.
    return entry.first && entry.second && entry.first->status == DirNodeStatus::Renamed;
}

QString Similarity(const CDirNode& node)
{
    // A negative similarity means none is known, and folders never show one; a file with 93 gets "
    // (93%)".
    return node.isFile && node.similarity >= 0 ? QStringLiteral(" (%1%)").arg(node.similarity)
                                               : QString();
}

// A side pane's row of a renamed file shows its similarity by its own name.
QString OwnSimilarity(const CDirComposite::ENTRY& entry)
{
    const CDirNode& node = entry.Node();
    return node.status == DirNodeStatus::Renamed ? Similarity(node) : QString();
}

} // namespace

CDirNodeItem::CDirNodeItem(const CDirComposite::ENTRY& entry, const CPaneHost& host)
    : CDirNodeItem(entry, host, &entry.Node())
{
}

// The key is copied from the entry's node name, so both panes' rows of one pair share a key, and
// so does a blank row.
CDirNodeItem::CDirNodeItem(const CDirComposite::ENTRY& entry, const CPaneHost& host,
                           const CDirNode* shown)
    : QTreeWidgetItem(kType), entry_(entry), host_(host), shown_(shown),
      key_(PathText(entry.Node().name))
{
}

const CDirNode* CDirNodeItem::NodeOf(const QTreeWidgetItem* item)
{
    if (!item || item->type() != kType)
        return nullptr;
    return static_cast<const CDirNodeItem*>(item)->shown_;
}

const CDirNode* CDirNodeItem::EntryNodeOf(const QTreeWidgetItem* item)
{
    if (!item || item->type() != kType)
        return nullptr;
    return &static_cast<const CDirNodeItem*>(item)->entry_.Node();
}

QString CDirNodeItem::KeyOf(const QTreeWidgetItem* item)
{
    if (!item || item->type() != kType)
        return QString();
    return static_cast<const CDirNodeItem*>(item)->key_;
}

// Rows that show no node (a tree's root) are never siblings of node rows, so
// they need no place in the order.
bool CDirNodeItem::operator<(const QTreeWidgetItem& other) const
{
    // A row that is not a node row is never placed after this one.
    if (other.type() != kType)
        return false;
    const auto& row = static_cast<const CDirNodeItem&>(other);
    return CDirComposite::ListedBefore(entry_, row.entry_, host_.GetDirSort());
}

QString CDirNodeItem::RenamedTreeText(const CDirComposite::ENTRY& entry)
{
    if (!IsRenamedPair(entry))
        return OwnSimilarity(entry);
    const CDirNode& from = *entry.first;
    const CDirNode& to = *entry.second;
    // Within one folder (or folders paired with each other) the new name
    // says it all; a move to another folder needs the whole new path.
    const bool sameFolder = from.parent ? from.parent->counterpart == to.parent : !to.parent;
    const QString target =
        sameFolder ? PathText(std::string(CPathNames::Leaf(to.name))) : PathText(to.name);
    return QStringLiteral(" \u2192 ") + target + Similarity(from);
}

QString CDirNodeItem::RenamedListText(const CDirComposite::ENTRY& entry)
{
    if (!IsRenamedPair(entry))
        return OwnSimilarity(entry);
    // A flat list has no folder context, so it always shows the whole new path.
    return QStringLiteral(" \u2192 ") + PathText(entry.second->name) + Similarity(*entry.first);
}

QString CDirNodeItem::RenameTip(const CDirNode& node, bool inFirst)
{
    if (node.status != DirNodeStatus::Renamed || !node.counterpart)
        return QString();
    // inFirst says whether the node belongs to the first tree, so the first tree's name is always
    // given as the old one.
    const CDirNode& from = inFirst ? node : *node.counterpart;
    const CDirNode& to = inFirst ? *node.counterpart : node;
    QString tip = QStringLiteral("Renamed: ") + PathText(from.name) + QStringLiteral(" \u2192 ") +
                  PathText(to.name);
    // A similarity of 100 is reported as the same content, any other non-negative value as a
    // percentage, and folders or an unknown similarity add nothing.
    if (node.isFile && node.similarity == 100)
        tip += QStringLiteral(", the same content");
    else if (node.isFile && node.similarity >= 0)
        tip += QStringLiteral(", %1% of lines alike").arg(node.similarity);
    return tip;
}
