/*
 * Puts a TGrid around a TSubTableModel whose fields are the column names, and reports the current
 * row in model terms. The grid's view sits over a filter model, so CurrentRow and SetCurrentRow
 * map between view indexes and model rows. PostEditor and DropEditor finish or abandon an open
 * cell editor through its delegate, so a caller can flush typed input before it reads the model's
 * pending row.
 */
#include "sheets/ui/TSubTableGrid.h"

#include "sheets/ui/TSubTableModel.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QItemSelectionModel>

namespace {
// The model's fields are the column Names in the same order, so model column i matches grid column
// i.
QStringList FieldsOf(const QList<TGridColumn>& columns)
{
    QStringList fields;
    for (const TGridColumn& column : columns)
        fields << column.Name;
    return fields;
}
} // namespace

TSubTableGrid::TSubTableGrid(const QString& viewName, const QList<TGridColumn>& columns, QWidget* parent)
    : TGrid(parent)
{
    setObjectName(viewName);
    setViewName(viewName);
    FModel = new TSubTableModel(FieldsOf(columns), this);
    setModel(FModel);
    setColumns(columns);
    // The rows keep their serial order; a pending row stays where it was added.
    tableView()->setSortingEnabled(false);
    tableView()->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Both a move of the current index and a model reset emit the signal, so listeners also hear
    // about it after the rows are replaced.
    connect(tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { emit currentRowChanged(CurrentRow()); });
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] { emit currentRowChanged(CurrentRow()); });
}

void TSubTableGrid::PostEditor()
{
    TGridTableView* view = tableView();
    if (QWidget* editor = view->indexWidget(view->currentIndex())) {
        // commitData writes the editor's value through the model's setData, and closeEditor then
        // removes the editor. If the current cell has no editor, nothing happens.
        emit view->itemDelegateForIndex(view->currentIndex())->commitData(editor);
        emit view->itemDelegateForIndex(view->currentIndex())->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TSubTableGrid::DropEditor()
{
    TGridTableView* view = tableView();
    if (QWidget* editor = view->indexWidget(view->currentIndex()))
        emit view->itemDelegateForIndex(view->currentIndex())
            ->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

int TSubTableGrid::CurrentRow() const
{
    const QModelIndex current = tableView()->currentIndex();
    // The view's index belongs to the filter model; mapToSource turns it into the row in
    // TSubTableModel.
    return current.isValid() ? filterModel()->mapToSource(current).row() : -1;
}

void TSubTableGrid::SetCurrentRow(int row, const QString& field)
{
    if (row < 0 || row >= FModel->rowCount())
        return;
    // An unknown or hidden field falls back to the first visible column, or to column 0 when no
    // column is visible.
    int c = ColumnOf(field);
    if (c < 0 || !isColumnVisible(c)) {
        const QList<int> shown = visibleColumns();
        c = shown.isEmpty() ? 0 : shown.first();
    }
    // The model index is mapped back into the filter model before the view can use it.
    const QModelIndex index = filterModel()->mapFromSource(FModel->index(row, c));
    tableView()->setCurrentIndex(index);
    tableView()->scrollTo(index);
}
