#pragma once

#include "widgets/TCheckTreeModel.h"

#include <QTreeView>

// The navigation tree of the record lists: a TCheckTreeModel without header,
// expanded, ticked with a click on the box or with Space.
class TCheckTree : public QTreeView
{
    Q_OBJECT
public:
    explicit TCheckTree(QWidget* parent = nullptr);
    TCheckTreeModel* checkModel() const { return FModel; }
    // Rebuilds the view after the model was filled.
    void refill();

signals:
    void checksChanged();

private:
    TCheckTreeModel* FModel;
};
