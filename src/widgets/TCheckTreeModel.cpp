/*
 * Builds a two-level check tree on QStandardItemModel and keeps its ticks consistent. A
 * check-state write on a node is copied to every child, and the node's parent is then recomputed
 * from its children. FUpdating marks the writes made by that cascade, and setData passes them
 * straight to the base class while it is set. countedNodes reads the ticks back as the smallest
 * set of nodes that a filter needs.
 */
#include "widgets/TCheckTreeModel.h"

TCheckTreeModel::TCheckTreeModel(QObject* parent) : QStandardItemModel(parent) {}

QStandardItem* TCheckTreeModel::addTopNode(const QString& text, const QVariant& value)
{
    auto* item = new QStandardItem(text);
    item->setCheckable(true);
    item->setEditable(false);
    item->setData(0, LevelRole);
    item->setData(text, TextRole);
    // An invalid value falls back to the caption, so ValueRole never holds an invalid QVariant.
    item->setData(value.isValid() ? value : QVariant(text), ValueRole);
    appendRow(item);
    return item;
}

QStandardItem* TCheckTreeModel::addChild(QStandardItem* top, const QString& text, const QVariant& value)
{
    auto* item = new QStandardItem(text);
    item->setCheckable(true);
    item->setEditable(false);
    item->setData(1, LevelRole);
    item->setData(text, TextRole);
    // Stores the top node's caption as it is at the time of adding; a later rename of the top node
    // does not reach this copy.
    item->setData(top->text(), ParentTextRole);
    item->setData(value.isValid() ? value : QVariant(text), ValueRole);
    top->appendRow(item);
    return item;
}

void TCheckTreeModel::setAllChecked(bool checked)
{
    for (int r = 0; r < rowCount(); ++r)
        setData(index(r, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

bool TCheckTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || FUpdating)
        return QStandardItemModel::setData(index, value, role);
    QStandardItem* item = itemFromIndex(index);
    if (!item)
        return false;
    // A click on a partly ticked node ticks it fully.
    Qt::CheckState state = Qt::CheckState(value.toInt());
    // With this, a user action never leaves a node partly ticked; the partial state comes only
    // from updateParent.
    if (state == Qt::PartiallyChecked)
        state = Qt::Checked;
    FUpdating = true;
    QStandardItemModel::setData(index, state, role);
    for (int r = 0; r < item->rowCount(); ++r)
        item->child(r)->setCheckState(state);
    FUpdating = false;
    // Top nodes have no parent item, so only a change on a child triggers the recount of its top
    // node.
    if (item->parent())
        updateParent(item->parent());
    return true;
}

void TCheckTreeModel::updateParent(QStandardItem* top)
{
    int ticked = 0;
    bool partial = false;
    for (int r = 0; r < top->rowCount(); ++r) {
        const Qt::CheckState s = top->child(r)->checkState();
        ticked += s == Qt::Checked;
        partial = partial || s == Qt::PartiallyChecked;
    }
    Qt::CheckState state = Qt::Unchecked;
    // For example, with three children: all three ticked gives Checked, one or two ticked gives
    // PartiallyChecked, and none gives Unchecked. A top node without children stays Unchecked.
    if (ticked == top->rowCount() && ticked > 0)
        state = Qt::Checked;
    else if (ticked > 0 || partial)
        state = Qt::PartiallyChecked;
    FUpdating = true;
    top->setCheckState(state);
    FUpdating = false;
}

QList<TCheckTreeModel::TNode> TCheckTreeModel::countedNodes() const
{
    QList<TNode> nodes;
    for (int r = 0; r < rowCount(); ++r) {
        const QStandardItem* top = item(r);
        // A fully ticked top node yields one level-0 entry, and its children are skipped. For
        // example, if top node A with children a1 and a2 is ticked, the result is just A. If A is
        // only partly ticked with a2 ticked, the result is a2, carrying A's value as ParentValue.
        if (top->checkState() == Qt::Checked) {
            nodes.push_back({0, top->data(TextRole).toString(), {}, top->data(ValueRole), {}});
            continue;
        }
        for (int c = 0; c < top->rowCount(); ++c) {
            const QStandardItem* child = top->child(c);
            if (child->checkState() == Qt::Checked)
                nodes.push_back({1, child->data(TextRole).toString(), child->data(ParentTextRole).toString(),
                                 child->data(ValueRole), top->data(ValueRole)});
        }
    }
    return nodes;
}
