#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <utility>

// The rows of a reference-data list (units, colours, customers, contacts) for a grid: the
// stored rows, at most one row in edit (a new one is appended until it is saved or
// cancelled) and, where the list has a pick column, the user's ticks kept by key in the
// dialog, never in the shared table. `Row` has a `MID` member.
template <typename Row> class TReferenceRowsModel : public QAbstractTableModel
{
public:
    struct Column
    {
        QString Name; // the grid column's name: the stored column it shows
        std::function<QVariant(const Row&)> Value;
        // A swatch colour for the cell (Qt::DecorationRole); empty: none.
        std::function<QVariant(const Row&)> Decoration = {};
    };

    explicit TReferenceRowsModel(QList<Column> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), FColumns(std::move(columns))
    {
    }

    // The column whose cells show and toggle the ticks (-1: none).
    void SetTickColumn(int column) { FTickColumn = column; }

    // Shows the stored rows; a pending edit is dropped, ticks of rows still there stay.
    void SetRows(QList<Row> rows)
    {
        beginResetModel();
        FRows = std::move(rows);
        QSet<QString> kept;
        for (const Row& r : FRows)
            if (FTicked.contains(r.MID))
                kept.insert(r.MID);
        FTicked = kept;
        FEditRow = -1;
        FEditIsNew = false;
        endResetModel();
    }
    const QList<Row>& Rows() const { return FRows; }
    const Row& RowAt(int row) const { return FRows.at(row); }
    int RowOf(const QString& mid) const
    {
        for (int row = 0; row < FRows.size(); ++row)
            if (FRows.at(row).MID == mid)
                return row;
        return -1;
    }

    bool IsTicked(int row) const { return row >= 0 && row < FRows.size() && FTicked.contains(FRows.at(row).MID); }
    void SetTicked(int row, bool ticked)
    {
        if (row < 0 || row >= FRows.size() || ticked == IsTicked(row))
            return;
        if (ticked)
            FTicked.insert(FRows.at(row).MID);
        else
            FTicked.remove(FRows.at(row).MID);
        rowChanged(row);
    }
    void Toggle(int row) { SetTicked(row, !IsTicked(row)); }
    // The ticked rows in the list's order.
    QList<Row> TickedRows() const
    {
        QList<Row> rows;
        for (const Row& r : FRows)
            if (FTicked.contains(r.MID))
                rows << r;
        return rows;
    }

    // Appends `fresh` in edit; its row.
    int BeginNew(const Row& fresh)
    {
        CancelEdit();
        const int row = int(FRows.size());
        beginInsertRows({}, row, row);
        FRows.append(fresh);
        endInsertRows();
        FEditRow = row;
        FEditIsNew = true;
        return row;
    }
    bool BeginEdit(int row)
    {
        if (row < 0 || row >= FRows.size())
            return false;
        CancelEdit();
        FEditRow = row;
        FEditIsNew = false;
        return true;
    }
    bool IsEditing() const { return FEditRow >= 0; }
    bool EditIsNew() const { return FEditIsNew; }
    int EditRow() const { return FEditRow; }
    // Drops the row in edit (a new one goes).
    void CancelEdit()
    {
        if (FEditRow < 0)
            return;
        const int row = std::exchange(FEditRow, -1);
        if (std::exchange(FEditIsNew, false)) {
            beginRemoveRows({}, row, row);
            FRows.removeAt(row);
            endRemoveRows();
        }
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(FRows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(FColumns.size());
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= FRows.size() || index.column() >= FColumns.size())
            return {};
        const Row& r = FRows.at(index.row());
        if (index.column() == FTickColumn) {
            const bool ticked = FTicked.contains(r.MID);
            if (role == Qt::CheckStateRole)
                return ticked ? Qt::Checked : Qt::Unchecked;
            return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(ticked) : QVariant();
        }
        const Column& c = FColumns.at(index.column());
        if (role == Qt::DecorationRole)
            return c.Decoration ? c.Decoration(r) : QVariant();
        return role == Qt::DisplayRole || role == Qt::EditRole ? c.Value(r) : QVariant();
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || index.column() != FTickColumn)
            return false;
        SetTicked(index.row(), role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toBool());
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FColumns.size())
            return FColumns.at(section).Name;
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == FTickColumn)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

private:
    void rowChanged(int row) { emit this->dataChanged(index(row, 0), index(row, int(FColumns.size()) - 1)); }

    QList<Column> FColumns;
    QList<Row> FRows;
    QSet<QString> FTicked;
    int FTickColumn = -1;
    int FEditRow = -1;
    bool FEditIsNew = false;
};
