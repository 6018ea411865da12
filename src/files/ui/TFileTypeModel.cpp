/*
 * Holds the file-type rows and their decoded icons for the settings grid and answers the view's
 * data and flag requests. Rows arrive all at once through SetRows, and icons arrive one row at a
 * time through SetIcon. The use box is the only editable cell: setData hands the change to the
 * UseChanger and keeps the old value if it refuses.
 */
#include "files/ui/TFileTypeModel.h"

#include "files/TFileTypeRules.h"

void TFileTypeModel::SetRows(QList<TFileTypeRow> rows)
{
    beginResetModel();
    FRows = std::move(rows);
    // Icons are keyed by MID, so they are cleared together with the rows, and callers refill them
    // with SetIcon.
    FIcons.clear();
    endResetModel();
}

void TFileTypeModel::SetIcon(int row, const QByteArray& jpeg)
{
    if (row < 0 || row >= FRows.size())
        return;
    QPixmap picture;
    // Data that is empty or fails to decode removes the row's icon. Otherwise the picture is
    // scaled to fit 24x24 with its aspect kept, so a 48x32 image becomes 24x16.
    if (!jpeg.isEmpty() && picture.loadFromData(jpeg))
        FIcons.insert(FRows.at(row).Mid, picture.scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        FIcons.remove(FRows.at(row).Mid);
    // HasIcon then follows whether a picture is actually held.
    FRows[row].HasIcon = FIcons.contains(FRows.at(row).Mid);
    emit dataChanged(index(row, ColIcon), index(row, ColIcon));
}

int TFileTypeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FRows.size());
}

int TFileTypeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TFileTypeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FRows.size())
        return {};
    const TFileTypeRow& row = FRows.at(index.row());
    if (index.column() == ColUse && role == Qt::CheckStateRole)
        return row.Used ? Qt::Checked : Qt::Unchecked;
    if (index.column() == ColIcon && role == Qt::DecorationRole)
        return FIcons.value(row.Mid);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case ColUse:
        return row.Used;
    case ColName:
        return row.Name;
    case ColFileType: {
        const QString caption = TFileTypeRules::CategoryCaption(row.FileType);
        // Falls back to the raw FileType code when the rules have no caption for it.
        return caption.isEmpty() ? row.FileType : caption;
    }
    case ColMemo:
        return row.Memo;
    default:
        return {};
    }
}

bool TFileTypeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != ColUse || index.row() >= FRows.size())
        return false;
    // Accepts both check-state edits and plain bool edits. An unchanged value returns true without
    // calling the changer.
    const bool used = role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toBool();
    TFileTypeRow& row = FRows[index.row()];
    if (used == row.Used)
        return true;
    if (!FChangeUse || !FChangeUse(row, used))
        return false;
    row.Used = used;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TFileTypeModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == ColUse)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
