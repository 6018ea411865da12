/*
 * Table model over a list of TBasicSize rows in which only the tick column can be set through
 * setData. Ticks are kept by MID in FTicked, not by row number, so they follow a size when rows
 * move. At most one row is under edit (FEditRow). BeginNew appends a provisional row, which
 * CancelEdit removes again, and EditBatch turns the edited texts into a one-row insert or update
 * batch without changing the model. SetSizes replaces the whole list, keeps the ticks of sizes
 * still present and ends any edit.
 */
#include "sheets/TBasicSizeModel.h"

#include "sheets/NewRowKey.h"

#include <utility>

const QStringList& TBasicSizeModel::ColumnNames()
{
    // headerData shows entry `section` of this list, so the list's order is the column order.
    static const QStringList names = {"bSelected", "iSerialNo", "cSize", "cMixName", "cDesc"};
    return names;
}

TBasicSizeModel::TBasicSizeModel(QObject* parent) : QAbstractTableModel(parent) {}

void TBasicSizeModel::SetSizes(QList<TBasicSize> sizes)
{
    beginResetModel();
    FSizes = std::move(sizes);
    // Ticks of MIDs that are no longer listed are dropped: with ticks {A, B} and new sizes A and
    // C, only A stays ticked.
    QSet<QString> kept;
    for (const TBasicSize& s : FSizes)
        if (FTicked.contains(s.MID))
            kept.insert(s.MID);
    FTicked = kept;
    // The reset has already replaced any provisional row, so the edit ends without removing a row.
    FEditRow = -1;
    FEditIsNew = false;
    endResetModel();
}

int TBasicSizeModel::RowOf(const QString& mid) const
{
    // A linear search that returns the first match, or -1 when the MID is absent.
    for (int row = 0; row < FSizes.size(); ++row)
        if (FSizes.at(row).MID == mid)
            return row;
    return -1;
}

void TBasicSizeModel::rowChanged(int row)
{
    // Signals the whole row, from the first column to the last.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void TBasicSizeModel::SetTicked(int row, bool ticked)
{
    // Rows out of range and calls that change nothing return early, so no dataChanged is emitted
    // for them.
    if (row < 0 || row >= FSizes.size() || ticked == FTicked.contains(FSizes.at(row).MID))
        return;
    if (ticked)
        FTicked.insert(FSizes.at(row).MID);
    else
        FTicked.remove(FSizes.at(row).MID);
    rowChanged(row);
}

void TBasicSizeModel::Toggle(int row)
{
    if (row >= 0 && row < FSizes.size())
        SetTicked(row, !FTicked.contains(FSizes.at(row).MID));
}

void TBasicSizeModel::TickSizes(const QStringList& names)
{
    // Compares the trimmed size name with the names exactly, case included. It only adds ticks; it
    // never removes one.
    for (int row = 0; row < FSizes.size(); ++row)
        if (names.contains(FSizes.at(row).Size.trimmed()))
            SetTicked(row, true);
}

QStringList TBasicSizeModel::TickedSizes() const
{
    // Returns the names in model row order, trimmed, which is the form TickSizes matches against.
    QStringList names;
    for (const TBasicSize& s : FSizes)
        if (FTicked.contains(s.MID))
            names << s.Size.trimmed();
    return names;
}

int TBasicSizeModel::BeginNew()
{
    // The cancel comes first, so a provisional row from an earlier BeginNew is removed before the
    // new row's index is taken.
    CancelEdit();
    const int row = int(FSizes.size());
    TBasicSize size;
    size.MID = NewRowKey();
    // The serial number follows the row count: with 4 rows the new row is row 4 with SerialNo 5.
    size.SerialNo = row + 1;
    beginInsertRows({}, row, row);
    FSizes.append(size);
    endInsertRows();
    FEditRow = row;
    FEditIsNew = true;
    return row;
}

bool TBasicSizeModel::BeginEdit(int row)
{
    if (row < 0 || row >= FSizes.size())
        return false;
    CancelEdit();
    // A row edited here is reported under Updated by EditBatch.
    FEditRow = row;
    FEditIsNew = false;
    return true;
}

std::optional<TBasicSizeBatch> TBasicSizeModel::EditBatch(const QString& size, const QString& mixName,
                                                          const QString& desc) const
{
    // Returns nullopt when no row is under edit or when IsValidSize rejects the text. Only the
    // size is trimmed; the mix name and the description are taken as given.
    if (FEditRow < 0 || !BasicSizeRepository::IsValidSize(size))
        return std::nullopt;
    TBasicSize edited = FSizes.at(FEditRow);
    edited.Size = size.trimmed();
    edited.MixName = mixName;
    edited.Desc = desc;
    TBasicSizeBatch batch;
    (FEditIsNew ? batch.Inserted : batch.Updated) << edited;
    return batch;
}

void TBasicSizeModel::CancelEdit()
{
    if (FEditRow < 0)
        return;
    // std::exchange reads and resets the edit state in one step, so both flags are already cleared
    // when the rows are removed.
    const int row = std::exchange(FEditRow, -1);
    if (std::exchange(FEditIsNew, false)) {
        beginRemoveRows({}, row, row);
        FSizes.removeAt(row);
        endRemoveRows();
    }
}

int TBasicSizeModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: any valid parent has no rows.
    return parent.isValid() ? 0 : int(FSizes.size());
}

int TBasicSizeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant TBasicSizeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FSizes.size())
        return {};
    const TBasicSize& s = FSizes.at(index.row());
    // The tick column answers CheckStateRole and also gives a bool for the display and edit roles.
    if (index.column() == ColSelected) {
        const bool ticked = FTicked.contains(s.MID);
        if (role == Qt::CheckStateRole)
            return ticked ? Qt::Checked : Qt::Unchecked;
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(ticked) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case ColSerialNo:
        return s.SerialNo;
    case ColSize:
        return s.Size;
    case ColMixName:
        return s.MixName;
    case ColDesc:
        return s.Desc;
    default:
        return {};
    }
}

bool TBasicSizeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the checkable tick column takes data. The result is true even when SetTicked finds
    // nothing to change.
    if (!index.isValid() || index.column() != ColSelected || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    // CheckStateRole compares the value with Qt::Checked; any other role reads the value as a
    // bool.
    SetTicked(index.row(), role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toBool());
    return true;
}

QVariant TBasicSizeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return ColumnNames().at(section);
    // Vertical headers and other roles fall back to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TBasicSizeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Every cell is enabled and selectable; only the tick column is also checkable.
    if (index.column() == ColSelected)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
