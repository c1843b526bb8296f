/*
 * Shows the files of one directory tree, or of both trees merged into composite entries, as a flat
 * list under a single header that names what is listed. OnUpdate rebuilds the rows from the
 * comparison when the hints ask for it, sorts them and reselects the current node. While
 * selectingItself_ is set, by OnUpdate and by SelectPartnerOf, selection changes are not passed on
 * to the host through TellOtherLists. A left click, or a plain Enter, Return or Space, opens the
 * first selected row in display order through the opener.
 */
#include "dir_views/dir_list_view.h"

#include "dir_views/dir_node_item.h"
#include "directory/dir_comparison.h"
#include "document/path_text.h"
#include "views/appearance.h"
#include "views/pane_host.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <utility>

CDirListView::CDirListView(CDirComparison& dirs, const CAppearance& appearance, CPaneHost& host,
                           QWidget* parent)
    : CDirPane(dirs, appearance, host, CDirOpener::AfterOpening::KeepOtherSelections, parent)
{
    // There are no folders to open, so no branch marks, and several rows may be selected at once.
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetHeaderText(QStringLiteral("Files"));
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CDirListView::TellOtherLists);
}

int CDirListView::FileImage(DirNodeStatus status) const
{
    return icons_.FileImage(status, appearance_);
}

void CDirListView::OnUpdate(UpdateHints hints)
{
    if (!ActsOn(hints))
        return;
    // The rollback puts the flag back on return, so the clearing, rebuilding and reselecting below
    // are never reported to the other lists as a choice of the user.
    const QScopedValueRollback<bool> selectingItself(selectingItself_, true);
    if (Rebuilds(hints))
        Rebuild();
    // The order comes from CDirNodeItem::operator< and the host's current sort, so sorting on
    // every update picks up a changed sort order even when nothing was rebuilt.
    invisibleRootItem()->sortChildren(0, Qt::AscendingOrder);
    resizeColumnToContents(0);
    ReselectCurrentDir();
}

void CDirListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    // std::exchange clears the flag as it reads it, so only the release that ends a left double
    // click is skipped, and the next single click opens again.
    if (event->button() != Qt::LeftButton || std::exchange(doubleClicked_, false))
        return;
    // Any click opens, on a row or not: a click beside the rows of a
    // selection made with Control opens its first row.
    OpenFirstSelectedRow();
}

void CDirListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    doubleClicked_ = event->button() == Qt::LeftButton;
}

// Enter and Space open as a click does. Space with Control still adds a row
// to the selection or takes it out, as in any list.
void CDirListView::keyPressEvent(QKeyEvent* event)
{
    if (!OpensOnKey(*event)) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    // When the current item was moved to without being selected, it is selected first so that the
    // key has a row to open.
    if (selectedItems().isEmpty() && currentItem())
        currentItem()->setSelected(true);
    OpenFirstSelectedRow();
    event->accept();
}

bool CDirListView::OpensOnKey(const QKeyEvent& event)
{
    // The keypad flag is dropped so that keypad Enter counts as plain Enter; any other modifier,
    // such as Control with Space, leaves the key to the base handler.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return modifiers == Qt::NoModifier;
    default:
        return false;
    }
}

void CDirListView::SelectPartnerOf(const CDirNode* node)
{
    const QScopedValueRollback<bool> selectingItself(selectingItself_, true);
    clearSelection();
    if (!node)
        return;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        const CDirNode* shown = CDirNodeItem::NodeOf(row);
        // A row matches when it shows the node itself or its counterpart, and the first such row
        // in display order is chosen.
        if (shown && (shown == node || shown == node->counterpart)) {
            row->setSelected(true);
            setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
            scrollToItem(row);
            return;
        }
    }
}

void CDirListView::TellOtherLists()
{
    if (selectingItself_)
        return;
    // An empty selection reports a null node, and the list passes itself along as the source.
    const QTreeWidgetItem* row = FirstSelectedRow();
    host_.FollowListSelection(this, row ? CDirNodeItem::NodeOf(row) : nullptr);
}

void CDirListView::Rebuild()
{
    clear();
    // An empty root path means this side has no tree, so the list stays empty under the plain
    // header.
    if (OwnList().rootPath.empty()) {
        SetHeaderText(QStringLiteral("Files"));
        return;
    }
    SetHeaderText(composite ? QStringLiteral("Composite List")
                            : QStringLiteral("Files in ") + OwnRootText());
    QList<QTreeWidgetItem*> rows;
    if (composite) {
        const CDirComposite both(dirs_.firstList(), dirs_.secondList());
        for (const CDirComposite::ENTRY& entry : both.Entries())
            AddFile(entry, rows);
    } else {
        // Each node becomes a one-sided entry on its own tree's side, so that the rename text and
        // the tooltip read it as that tree's node.
        const bool first = &OwnList() == &dirs_.firstList();
        for (const auto& node : OwnList().Nodes()) {
            AddFile(first ? CDirComposite::ENTRY{node.get(), nullptr}
                          : CDirComposite::ENTRY{nullptr, node.get()},
                    rows);
        }
    }
    addTopLevelItems(rows);
}

void CDirListView::SetHeaderText(const QString& text)
{
    setHeaderLabels({text});
}

void CDirListView::AddFile(const CDirComposite::ENTRY& entry, QList<QTreeWidgetItem*>& rows)
{
    const CDirNode& node = entry.Node();
    // Folders never get a row here; Shows decides about the rest.
    if (!node.isFile || !Shows(entry))
        return;
    auto* row = new CDirNodeItem(entry, host_);
    row->setText(0, PathText(node.name) + CDirNodeItem::RenamedListText(entry));
    // The comparison tells RenameTip whether the node belongs to the first tree, so that the old
    // name is always written first.
    row->setToolTip(0, CDirNodeItem::RenameTip(node, entry.first == &node));
    row->setIcon(0, icons_.Image(FileImage(node.status)));
    rows.append(row);
}

void CDirListView::ReselectCurrentDir()
{
    // Only the row that shows exactly the current node is selected, and any selection already
    // there is left in place.
    const CDirNode* node = CurrentNode();
    if (!node)
        return;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        if (CDirNodeItem::NodeOf(row) == node) {
            row->setSelected(true);
            setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
            scrollToItem(row);
            return;
        }
    }
}

// In the order shown, which the order of selecting need not be.
const QTreeWidgetItem* CDirListView::FirstSelectedRow() const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->isSelected())
            return topLevelItem(i);
    }
    return nullptr;
}

void CDirListView::OpenFirstSelectedRow()
{
    const QTreeWidgetItem* row = FirstSelectedRow();
    // A row that shows no node opens nothing.
    if (const CDirNode* node = row ? CDirNodeItem::NodeOf(row) : nullptr)
        opener_.Choose(*node, sideIndex);
}
