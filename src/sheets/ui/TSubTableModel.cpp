/*
 * Keeps sub-table rows as field-keyed records and presents them as a table whose columns are the
 * constructor's fields. Edit state is a single pending row index: BeginInsert appends a row and
 * marks it new, BeginEdit snapshots a stored row into FBeforeEdit, and Posted or Cancel end the
 * edit. setData and flags accept input only on that row and only in fields named editable, and
 * check fields appear as check boxes. Field matching in FieldColumn and in the editable and check
 * sets ignores case, while row values are read by the exact name in the field list.
 */
#include "sheets/ui/TSubTableModel.h"

TSubTableModel::TSubTableModel(QStringList fields, QObject* parent)
    : QAbstractTableModel(parent), FFields(std::move(fields))
{
}

int TSubTableModel::FieldColumn(const QString& field) const
{
    // The first match wins; if a field is listed twice in different case, the earlier column is
    // returned.
    for (int i = 0; i < FFields.size(); ++i)
        if (FFields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TSubTableModel::SetEditableFields(const QStringList& fields)
{
    FEditable.clear();
    // Stored in lower case so that isEditable matches regardless of case.
    for (const QString& field : fields)
        FEditable.insert(field.toLower());
}

void TSubTableModel::SetCheckFields(const QStringList& fields)
{
    FChecks.clear();
    for (const QString& field : fields)
        FChecks.insert(field.toLower());
}

void TSubTableModel::SetRows(QList<TSubTableRow> rows)
{
    // A reset is used because the whole list is replaced; any pending row state is dropped with
    // it.
    beginResetModel();
    FRows = std::move(rows);
    FPending = -1;
    FPendingNew = false;
    FBeforeEdit.clear();
    endResetModel();
}

int TSubTableModel::RowOf(const QString& mid) const
{
    // A linear scan on the "MID" value that returns the first match, or -1 when no row has that
    // key.
    for (int row = 0; row < FRows.size(); ++row)
        if (FRows.at(row).value(QStringLiteral("MID")).toString() == mid)
            return row;
    return -1;
}

void TSubTableModel::SetValue(int row, const QString& field, const QVariant& value)
{
    if (row < 0 || row >= FRows.size())
        return;
    // The value is written even when the field has no column, and only shown fields emit
    // dataChanged. This write does not require the row to be pending.
    FRows[row].insert(field, value);
    const int column = FieldColumn(field);
    if (column >= 0)
        emit dataChanged(index(row, column), index(row, column));
}

int TSubTableModel::BeginInsert(const TSubTableRow& fresh)
{
    // The new row goes at the end, so its index is the old count: with 3 rows it becomes row 3.
    const int row = int(FRows.size());
    beginInsertRows({}, row, row);
    FRows << fresh;
    endInsertRows();
    FPending = row;
    FPendingNew = true;
    // A new row has nothing to restore, so no snapshot is kept.
    FBeforeEdit.clear();
    return row;
}

bool TSubTableModel::BeginEdit(int row)
{
    // Refused while another row is pending, which keeps at most one row pending.
    if (FPending >= 0 || row < 0 || row >= FRows.size())
        return false;
    FPending = row;
    FPendingNew = false;
    // The snapshot is taken before any edit so that Cancel can restore it.
    FBeforeEdit = FRows.at(row);
    return true;
}

TSubTableRow TSubTableModel::Pending() const
{
    return FPending >= 0 ? FRows.at(FPending) : TSubTableRow();
}

void TSubTableModel::Posted()
{
    FPending = -1;
    FPendingNew = false;
    FBeforeEdit.clear();
}

void TSubTableModel::Cancel()
{
    if (FPending < 0)
        return;
    const int row = FPending;
    if (FPendingNew) {
        // FPending is cleared first so that RemoveAt finds no pending row to shift.
        FPending = -1;
        RemoveAt(row);
    } else {
        FRows[row] = FBeforeEdit;
        // The whole row is reported as changed because any editable column may have been restored.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    Posted();
}

void TSubTableModel::RemoveAt(int row)
{
    if (row < 0 || row >= FRows.size())
        return;
    beginRemoveRows({}, row, row);
    FRows.removeAt(row);
    endRemoveRows();
    // Keeps FPending on the same record: removing row 1 while row 3 is pending makes it row 2.
    // Removing the pending row itself ends the edit.
    if (FPending == row)
        Posted();
    else if (FPending > row)
        --FPending;
}

int TSubTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FRows.size());
}

int TSubTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FFields.size());
}

QVariant TSubTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FRows.size())
        return {};
    // The value is looked up by the exact field name; a missing key gives an invalid QVariant,
    // which shows as empty.
    const QVariant value = FRows.at(index.row()).value(FFields.at(index.column()));
    // Check columns show no text. The check-state role gives the state, the edit role gives the
    // raw value, and an invalid value reads as unchecked.
    if (isCheck(index.column())) {
        if (role == Qt::CheckStateRole)
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        return role == Qt::EditRole ? value : QVariant();
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return value;
    return {};
}

bool TSubTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() != FPending || !isEditable(index.column()))
        return false;
    QVariant stored = value;
    // A check-box toggle arrives as a CheckStateRole int and is stored as a bool, so Qt::Checked
    // becomes true. Roles other than check state and edit are refused.
    if (role == Qt::CheckStateRole)
        stored = value.toInt() == Qt::Checked;
    else if (role != Qt::EditRole)
        return false;
    FRows[index.row()].insert(FFields.at(index.column()), stored);
    emit dataChanged(index, index);
    return true;
}

QVariant TSubTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The header text is the field name itself.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FFields.size())
        return FFields.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TSubTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // Check columns get ItemIsUserCheckable instead of ItemIsEditable, so a toggle changes them
    // rather than a text editor.
    if (index.isValid() && index.row() == FPending && isEditable(index.column()))
        result |= isCheck(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return result;
}

bool TSubTableModel::isCheck(int column) const
{
    // The column must lie within FFields; callers pass model column indexes.
    return FChecks.contains(FFields.at(column).toLower());
}

bool TSubTableModel::isEditable(int column) const
{
    return FEditable.contains(FFields.at(column).toLower());
}
