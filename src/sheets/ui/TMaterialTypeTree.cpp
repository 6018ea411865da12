/*
 * Turns a flat TMaterialTypes list into a one-column tree. Each type is linked under the item
 * whose MID equals its ParentCode, and items are found again through the MID stored under MidRole.
 */
#include "sheets/ui/TMaterialTypeTree.h"

#include "sheets/MaterialType.h"

#include <QHash>

namespace {
// The role under which each item keeps its type's MID; Fill writes it, and CurrentMid and
// SelectMid read it.
constexpr int MidRole = Qt::UserRole;
}

TMaterialTypeTree::TMaterialTypeTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
}

void TMaterialTypeTree::Fill(const TMaterialTypes& types, const QString& currentMid)
{
    clear();
    QHash<QString, QTreeWidgetItem*> items;
    for (const TMaterialType& t : types.Types()) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, t.TypeName);
        item->setData(0, MidRole, t.MID);
        items.insert(t.MID, item);
    }
    // Children may be read before their parents (the order is by code): attach afterwards.
    for (const TMaterialType& t : types.Types()) {
        QTreeWidgetItem* item = items.value(t.MID);
        // A type whose ParentCode is empty, matches no MID, or names the type itself becomes a
        // top-level row.
        QTreeWidgetItem* parent = t.ParentCode.isEmpty() ? nullptr : items.value(t.ParentCode);
        if (parent && parent != item)
            parent->addChild(item);
        else
            addTopLevelItem(item);
    }
    expandAll();
    SelectMid(currentMid);
}

QString TMaterialTypeTree::CurrentMid() const
{
    const QTreeWidgetItem* item = currentItem();
    // An empty string when no row is current.
    return item ? item->data(0, MidRole).toString() : QString();
}

bool TMaterialTypeTree::SelectMid(const QString& mid)
{
    if (mid.isEmpty())
        return false;
    // Walks every item depth-first and makes the first one with a matching MID current; returns
    // false when none matches.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->data(0, MidRole).toString() == mid) {
            setCurrentItem(*it);
            return true;
        }
    return false;
}
