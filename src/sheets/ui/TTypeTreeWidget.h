#pragma once

#include <QList>
#include <QTreeWidget>

struct TypeNode;

// A classification tree (KmNormalType rows) as a tree widget: node key in the items' data,
// the node's name as their text.
class TTypeTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TTypeTreeWidget(QWidget* parent = nullptr);

    // Shows `nodes` (parents before their children) fully expanded; `currentMid` becomes
    // current when still there.
    void Fill(const QList<TypeNode>& nodes, const QString& currentMid);
    // The key of an item (empty for none).
    static QString MidOf(const QTreeWidgetItem* item);
    QString CurrentMid() const { return MidOf(currentItem()); }
    QTreeWidgetItem* ItemOf(const QString& mid) const;
    // Makes the node current; false when it is not shown.
    bool SelectMid(const QString& mid);
};
