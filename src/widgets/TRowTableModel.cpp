/*
 * Implements an in-memory table model over a vector of value lists, one list per row and one
 * caption per column. setRows replaces everything under a model reset, appendRow adds at the end
 * with row-insert notifications, and data and setData read and write cells in place, mapping check
 * columns between booleans and check states. flags decides per column whether a cell is checkable
 * or, when the model is editable, text-editable.
 */
#include "widgets/TRowTableModel.h"

TRowTableModel::TRowTableModel(const QStringList& captions, QObject* parent)
    : QAbstractTableModel(parent), FCaptions(captions)
{
}

void TRowTableModel::setRows(std::vector<QVariantList> rows)
{
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

void TRowTableModel::appendRow(const QVariantList& row)
{
    beginInsertRows({}, int(FRows.size()), int(FRows.size()));
    FRows.push_back(row);
    endInsertRows();
}

int TRowTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : int(FRows.size());
}

int TRowTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FCaptions.size());
}

QVariant TRowTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(FRows.size()))
        return {};
    const QVariantList& row = FRows[index.row()];
    // A row shorter than the caption list shows empty cells past its end instead of failing.
    if (index.column() >= row.size())
        return {};
    const QVariant& value = row.at(index.column());
    const bool check = FCheckColumns.contains(index.column());
    if (role == Qt::CheckStateRole)
        return check ? QVariant(value.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return check && role == Qt::DisplayRole ? QVariant() : value;
    return {};
}

bool TRowTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= int(FRows.size()) || index.column() >= FRows[index.row()].size())
        return false;
    QVariant& cell = FRows[index.row()][index.column()];
    if (role == Qt::CheckStateRole)
        cell = value.toInt() == Qt::Checked;
    else if (role == Qt::EditRole)
        cell = value;
    else
        return false;
    // DisplayRole is reported too, since the shown text follows the stored value.
    emit dataChanged(index, index, {role, Qt::DisplayRole});
    return true;
}

QVariant TRowTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FCaptions.size())
        return FCaptions.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TRowTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= FCaptions.size())
        return false;
    FCaptions[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags TRowTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A check column is not text-editable even after setEditable(true).
    if (FCheckColumns.contains(index.column()))
        f |= Qt::ItemIsUserCheckable;
    else if (FEditable)
        f |= Qt::ItemIsEditable;
    return f;
}
