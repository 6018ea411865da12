#pragma once

#include "sheets/ui/TSubTableModel.h"

// The rows of an other sub-table tab: the order number takes whole numbers only and the
// down-filling size fields (f1 … f15) numbers or nothing; any other input is refused, so
// that a save never meets text the table cannot store.
class TOtherRowsModel : public TSubTableModel
{
    Q_OBJECT
public:
    using TSubTableModel::TSubTableModel;

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
};
