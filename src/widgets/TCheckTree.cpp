#include "widgets/TCheckTree.h"

#include <QHeaderView>

TCheckTree::TCheckTree(QWidget* parent) : QTreeView(parent), FModel(new TCheckTreeModel(this))
{
    setObjectName(QStringLiteral("CheckTree"));
    setModel(FModel);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAnimated(true);
    connect(FModel, &QStandardItemModel::itemChanged, this, [this] { emit checksChanged(); });
}

void TCheckTree::refill()
{
    expandAll();
}
