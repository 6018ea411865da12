/*
 * Shows a classification tree in a QTreeWidget whose items carry each node's key under
 * Qt::UserRole. Fill rebuilds the tree from a parent-first node list, and MidOf, ItemOf and
 * SelectMid map between items and keys by reading that role back.
 */
#include "sheets/ui/TTypeTreeWidget.h"

#include "db/TypeTreeRepository.h"

#include <QHash>

namespace {
constexpr int MidRole = Qt::UserRole;
} // namespace

TTypeTreeWidget::TTypeTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
}

void TTypeTreeWidget::Fill(const QList<TypeNode>& nodes, const QString& currentMid)
{
    clear();
    QHash<QString, QTreeWidgetItem*> items;
    for (const TypeNode& node : nodes) {
        // A node whose parent key has not been seen yet, an empty one included, becomes a
        // top-level item, so a child listed before its parent lands at the root.
        QTreeWidgetItem* parent = items.value(node.PreMID);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, node.TypeName);
        item->setData(0, MidRole, node.MID);
        items.insert(node.MID, item);
    }
    expandAll();
    if (QTreeWidgetItem* current = items.value(currentMid))
        setCurrentItem(current);
}

QString TTypeTreeWidget::MidOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, MidRole).toString() : QString();
}

QTreeWidgetItem* TTypeTreeWidget::ItemOf(const QString& mid) const
{
    for (QTreeWidgetItemIterator it(const_cast<TTypeTreeWidget*>(this)); *it; ++it)
        if (MidOf(*it) == mid)
            return *it;
    return nullptr;
}

bool TTypeTreeWidget::SelectMid(const QString& mid)
{
    QTreeWidgetItem* item = ItemOf(mid);
    if (item)
        setCurrentItem(item);
    return item != nullptr;
}
