#pragma once

#include <QList>
#include <QStandardItemModel>
#include <QVariant>

// A two-level check-box tree (top nodes with children). Ticking a node ticks
// its children; a top node shows partly ticked when some children are. Each
// node holds its level, text and, for a child, its parent's text, and the value
// it stands for (its text unless given), so that a filter never parses captions.
class TCheckTreeModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum Roles
    {
        LevelRole = Qt::UserRole + 1,
        TextRole,
        ParentTextRole,
        ValueRole
    };

    struct TNode
    {
        int Level = 0;
        QString Text;
        QString ParentText;
        QVariant Value;
        QVariant ParentValue;
        bool operator==(const TNode&) const = default;
    };

    explicit TCheckTreeModel(QObject* parent = nullptr);

    QStandardItem* addTopNode(const QString& text, const QVariant& value = QVariant());
    QStandardItem* addChild(QStandardItem* top, const QString& text, const QVariant& value = QVariant());
    void setAllChecked(bool checked);

    // The nodes a filter counts: a fully ticked top node stands for all its
    // children; of a partly ticked one each ticked child counts by itself.
    QList<TNode> countedNodes() const;

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void updateParent(QStandardItem* top);
    bool FUpdating = false;
};
