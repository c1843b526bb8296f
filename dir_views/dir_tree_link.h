#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class CDirView;
class QTreeWidgetItem;

// Two aligned directory trees side by side kept on one row grid: a folder
// opened or closed in one is opened or closed in the other, and scrolling
// one scrolls the other, so that an entry and its counterpart, or the blank
// row across from it, stay on one line.
class CDirTreeLink : public QObject
{
    Q_OBJECT

public:
    explicit CDirTreeLink(QObject* parent = nullptr);

    // Joins the two trees, the second following the first at once; Link with
    // a missing tree, or Unlink, leaves both alone.
    void Link(CDirView* first, CDirView* second);
    void Unlink();
    bool Joins(const CDirView* first, const CDirView* second) const
    {
        return first_ == first && second_ == second;
    }
    // Brings the second tree's open folders and scrolling to the first's,
    // after both were filled again.
    void Sync();

private:
    void Follow(CDirView& to, const QTreeWidgetItem* item, bool open);
    void FollowScroll(const CDirView& from, CDirView& to);

    QPointer<CDirView> first_;
    QPointer<CDirView> second_;
    QList<QMetaObject::Connection> connections_;
    // Set while one tree moves the other, which must not move the first back.
    bool following_ = false;
};
