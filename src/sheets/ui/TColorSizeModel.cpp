/*
 * Presents a TColorSizeMatrix as a flat table: six fixed columns, then MaxColumns quantity columns
 * named "1" upward, with the sum column last. data reads the matrix row field by field, and it
 * derives the last column from the row's Sum(). setData accepts input for the colour name and for
 * quantity columns only, and it also signals the sum cell after a quantity changes. Row changes go
 * through SetMatrix, SetColor, AppendEmptyRow and RemoveRow, and each is wrapped in the matching
 * model notifications so that attached views stay in step.
 */
#include "sheets/ui/TColorSizeModel.h"

#include "sheets/BasicColorRepository.h"
#include "sheets/ui/BasicColorValue.h"

#include <QHash>

namespace {
// Indexes of the fixed columns; they must keep the order of the first six names in
// BuildColumnNames.
enum TColumn
{
    colSerialNo,
    colColorNo,
    colColor,
    colColorEn,
    colColType,
    colCup,
};

// With FirstQuantityColumn at 6, the sum column's index is 6 + MaxColumns, which is columnCount()
// - 1.
QStringList BuildColumnNames()
{
    QStringList names = {"iSerialNo", "cColorNo", "cColor", "cColorEn", "iColType", "cCup"};
    for (int n = 1; n <= TColorSizeMatrix::MaxColumns; ++n)
        names << QString::number(n);
    names << QStringLiteral("mSum");
    return names;
}

// A typed quantity: a whole number of at least 0; empty is 0.
std::optional<int> Quantity(const QVariant& value)
{
    // " 12 " gives 12 and "" gives 0, while "-1" or "2.5" give nullopt, which makes setData refuse
    // the input.
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int quantity = text.toInt(&ok);
    if (!ok || quantity < 0)
        return std::nullopt;
    return quantity;
}
} // namespace

TColorSizeModel::TColorSizeModel(QObject* parent) : QAbstractTableModel(parent) {}

const QStringList& TColorSizeModel::ColumnNames()
{
    // Built once on first use; ColumnOf also builds its lookup from this list.
    static const QStringList names = BuildColumnNames();
    return names;
}

int TColorSizeModel::ColumnOf(const QString& name)
{
    // Maps each column name to its index once; an unknown name returns -1.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> map;
        for (int i = 0; i < ColumnNames().size(); ++i)
            map.insert(ColumnNames().at(i), i);
        return map;
    }();
    return index.value(name, -1);
}

void TColorSizeModel::SetMatrix(TColorSizeMatrix matrix)
{
    // A full reset, because the number of rows may change along with the contents.
    beginResetModel();
    FMatrix = std::move(matrix);
    endResetModel();
}

void TColorSizeModel::SetColor(int row, const TBasicColor& color)
{
    if (row < 0 || row >= FMatrix.RowCount())
        return;
    FMatrix.SetColor(row, color);
    // Signals every column of the row, covering whatever fields the matrix's SetColor changed.
    rowChanged(row);
}

int TColorSizeModel::AppendEmptyRow()
{
    const int row = FMatrix.RowCount();
    // The new row's index is the old count; a matrix of 4 rows appends row 4.
    beginInsertRows({}, row, row);
    FMatrix.AppendEmptyRow();
    endInsertRows();
    return row;
}

void TColorSizeModel::RemoveRow(int row)
{
    if (row < 0 || row >= FMatrix.RowCount())
        return;
    beginRemoveRows({}, row, row);
    FMatrix.RemoveRow(row);
    endRemoveRows();
}

int TColorSizeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FMatrix.RowCount();
}

int TColorSizeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ColumnNames().size());
}

QVariant TColorSizeModel::data(const QModelIndex& index, int role) const
{
    // Guards against an index left over after the matrix shrank.
    if (!index.isValid() || index.row() >= FMatrix.RowCount())
        return {};
    const TColorSizeRow& row = FMatrix.Row(index.row());
    const int column = index.column();
    // Only the iColType column has a swatch; a row with no ColType, or with an invalid colour,
    // gets none.
    if (role == Qt::DecorationRole) {
        if (column != colColType || !row.ColType)
            return {};
        const QColor color = ColorOfColType(*row.ColType);
        return color.isValid() ? QVariant(color) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (column) {
    case colSerialNo:
        return row.SerialNo;
    case colColorNo:
        return row.ColorNo;
    case colColor:
        return row.Color;
    case colColorEn:
        return row.ColorEn;
    case colColType:
        return row.ColType ? QVariant(*row.ColType) : QVariant();
    case colCup:
        return row.Cup ? QVariant(*row.Cup) : QVariant();
    default:
        break;
    }
    // The last column shows the row's Sum() as a long integer.
    if (column == columnCount() - 1)
        return QVariant(qlonglong(row.Sum()));
    // All remaining columns are quantities; a column past the end of the row's Quantities shows
    // empty.
    const int n = column - FirstQuantityColumn;
    return n < row.Quantities.size() ? QVariant(row.Quantities.at(n)) : QVariant();
}

bool TColorSizeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Editability comes from flags, so the read-only state and unused size columns refuse input
    // here as well.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    TColorSizeRow& row = FMatrix.Row(index.row());
    // Only cColor and quantity columns pass flags, so any other column that gets here is a
    // quantity.
    if (index.column() == colColor) {
        row.Color = value.toString();
        emit dataChanged(index, index);
        return true;
    }
    const std::optional<int> quantity = Quantity(value);
    if (!quantity)
        return false;
    row.Quantities[index.column() - FirstQuantityColumn] = *quantity;
    // The sum column is signalled too, so its total redraws.
    const QModelIndex sum = this->index(index.row(), columnCount() - 1);
    emit dataChanged(index, index);
    emit dataChanged(sum, sum);
    return true;
}

Qt::ItemFlags TColorSizeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // n is the 1-based size number. Column 8, for example, is size 3, which is editable only when
    // at least three sizes are in use.
    const int n = index.column() - FirstQuantityColumn + 1;
    const bool quantity = n >= 1 && n <= TColorSizeMatrix::MaxColumns && n <= FMatrix.Sizes().size();
    if (FEditable && (index.column() == colColor || quantity))
        f |= Qt::ItemIsEditable;
    return f;
}

void TColorSizeModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
