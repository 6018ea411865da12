/*
 * Serves a list of library materials to a Qt view, with one row per record and one column per name
 * in the column list. Pick marks are kept in a set of material keys beside the rows, so a mark
 * follows the material and not its row position. The "bSelected" column shows the marks as check
 * boxes. setData turns a user's toggle into SetMarked plus a markToggled signal, while SetMarked
 * called alone repaints the cell without that signal.
 */
#include "sheets/MaterialListModel.h"

namespace {
const QString MarkColumn = QStringLiteral("bSelected");
}

TMaterialListModel::TMaterialListModel(QStringList columns, QObject* parent)
    : QAbstractTableModel(parent), FColumns(std::move(columns))
{
}

void TMaterialListModel::SetMaterials(QList<TMaterialRecord> materials)
{
    beginResetModel();
    FMaterials = std::move(materials);
    endResetModel();
}

// Linear scan by key; when several rows share a key, the first one wins.
int TMaterialListModel::RowOf(const QString& mid) const
{
    for (int row = 0; row < FMaterials.size(); ++row)
        if (FMaterials.at(row).MID == mid)
            return row;
    return -1;
}

void TMaterialListModel::Append(const TMaterialRecord& material)
{
    beginInsertRows({}, int(FMaterials.size()), int(FMaterials.size()));
    FMaterials.append(material);
    endInsertRows();
}

void TMaterialListModel::RemoveRow(int row)
{
    if (row < 0 || row >= FMaterials.size())
        return;
    beginRemoveRows({}, row, row);
    FMaterials.removeAt(row);
    endRemoveRows();
}

void TMaterialListModel::SetMarked(const QString& mid, bool marked)
{
    // Does nothing when the mark is already in the wanted state, so no needless dataChanged is
    // emitted.
    if (marked == FMarked.contains(mid))
        return;
    if (marked)
        FMarked.insert(mid);
    else
        FMarked.remove(mid);
    const int row = RowOf(mid);
    const int column = int(FColumns.indexOf(MarkColumn));
    // If the material is not listed, or the model has no check column, the mark is still recorded
    // but nothing is repainted.
    if (row >= 0 && column >= 0)
        emit dataChanged(index(row, column), index(row, column));
}

int TMaterialListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FMaterials.size());
}

int TMaterialListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant TMaterialListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FMaterials.size())
        return {};
    const TMaterialRecord& m = FMaterials.at(index.row());
    const QString& column = FColumns.at(index.column());
    if (column == MarkColumn) {
        const bool marked = FMarked.contains(m.MID);
        if (role == Qt::CheckStateRole)
            return marked ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return marked;
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m.text(column);
    return {};
}

bool TMaterialListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || FColumns.at(index.column()) != MarkColumn)
        return false;
    // A check box sends a Qt::CheckState as an int, while other editors send a bool.
    const bool marked = role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toBool();
    const QString mid = FMaterials.at(index.row()).MID;
    if (marked == FMarked.contains(mid))
        return true;
    SetMarked(mid, marked);
    emit markToggled(index.row(), marked);
    return true;
}

Qt::ItemFlags TMaterialListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && FColumns.at(index.column()) == MarkColumn)
        f |= Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    return f;
}
