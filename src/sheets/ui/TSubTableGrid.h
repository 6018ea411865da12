#pragma once

#include "widgets/TGrid.h"

class TSubTableModel;

// The grid of a sub-table tab: its columns are the model's fields in order (the column's
// Name is the field), over a TSubTableModel with at most one pending row.
class TSubTableGrid : public TGrid
{
    Q_OBJECT
public:
    TSubTableGrid(const QString& viewName, const QList<TGridColumn>& columns, QWidget* parent = nullptr);

    TSubTableModel* Model() const { return FModel; }
    int ColumnOf(const QString& field) const { return columnIndex(field); }

    // Writes an open cell editor into its row.
    void PostEditor();
    // Closes an open cell editor without writing it.
    void DropEditor();
    int CurrentRow() const; // the model's row, -1 when none
    void SetCurrentRow(int row, const QString& field = QString());

signals:
    // The current row of the model changed (-1: none).
    void currentRowChanged(int row);

private:
    TSubTableModel* FModel = nullptr;
};
