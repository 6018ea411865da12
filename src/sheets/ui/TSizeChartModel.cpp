/*
 * Holds a working size chart's rows as maps from column name to text and presents them as a flat
 * table whose columns follow one fixed name list. ColumnNames builds that list once, ColumnOf
 * indexes it, and the grid's columns rely on the same order. Each write path (setData, PostRow and
 * AppendRow) passes the row through SizeGrading::PostRow with the layout set by SetLayout before
 * storing it. Removing several rows resets the model; removing one renumbers iSerialNo for the
 * rows after it.
 */
#include "sheets/ui/TSizeChartModel.h"

#include "sheets/SizeChartLoad.h"
#include "sheets/SizeGrading.h"

#include <QHash>

namespace {
QStringList BuildColumnNames()
{
    QStringList names = {"iSerialNo", "cType",      "cDesc",       "cSizeType", "cPositionCN", "cPositionEN",
                         "cUnit",     "cFb",        "cFbW",        "cFaW",      "cSb",         "cSbW",
                         "cSaW",      "cTolerance", "cTolerance_", "cGrading"};
    // There are 16 point columns, then four columns per size, so size n's measurement is at 16 +
    // 4(n − 1); e.g. size 2 is at 20 and cB2 at 21.
    for (int n = 1; n <= SizeChartColumns::MaxSizes; ++n)
        names << SizeChartColumns::Size(n) << QStringLiteral("cB%1").arg(n) << QStringLiteral("cA%1").arg(n)
              << QStringLiteral("tRecDate%1").arg(n);
    // Increment n is at 16 + 4·MaxSizes + n − 1, after every size block.
    for (int n = 1; n <= SizeChartColumns::MaxSizes; ++n)
        names << SizeChartColumns::Increment(n);
    return names;
}
} // namespace

TSizeChartModel::TSizeChartModel(QObject* parent) : QAbstractTableModel(parent) {}

const QStringList& TSizeChartModel::ColumnNames()
{
    static const QStringList names = BuildColumnNames();
    return names;
}

int TSizeChartModel::ColumnOf(const QString& name)
{
    // Built on the first call; a name that is not in the list gives -1.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> map;
        for (int i = 0; i < ColumnNames().size(); ++i)
            map.insert(ColumnNames().at(i), i);
        return map;
    }();
    return index.value(name, -1);
}

void TSizeChartModel::SetRows(QList<TSizeChartRow> rows)
{
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

void TSizeChartModel::ReplaceRows(QList<TSizeChartRow> rows)
{
    // A different row count needs a reset so views learn the new count; with the same count, one
    // dataChanged over the whole table avoids the reset that would drop the view's current index
    // and selection.
    if (rows.size() != FRows.size()) {
        SetRows(std::move(rows));
        return;
    }
    FRows = std::move(rows);
    if (!FRows.isEmpty())
        emit dataChanged(index(0, 0), index(int(FRows.size()) - 1, columnCount() - 1));
}

QString TSizeChartModel::Value(int row, const QString& column) const
{
    // Out-of-range rows give an empty string.
    return row >= 0 && row < FRows.size() ? FRows.at(row).value(column) : QString();
}

int TSizeChartModel::RowOfMid(const QString& mid) const
{
    // Linear search on the MID column; the first match wins.
    for (int r = 0; r < FRows.size(); ++r)
        if (FRows.at(r).value(QStringLiteral("MID")) == mid)
            return r;
    return -1;
}

void TSizeChartModel::PostRow(int row, TSizeChartRow values)
{
    if (row < 0 || row >= FRows.size())
        return;
    // SizeGrading::PostRow may rewrite any column of the row for the current layout, so the whole
    // row is reported as changed, not only the edited cell.
    SizeGrading::PostRow(values, FLayout);
    FRows[row] = std::move(values);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int TSizeChartModel::AppendRow(TSizeChartRow row)
{
    SizeGrading::PostRow(row, FLayout);
    const int at = int(FRows.size());
    beginInsertRows({}, at, at);
    FRows.append(std::move(row));
    endInsertRows();
    return at;
}

void TSizeChartModel::RemoveRows(const QSet<QString>& mids)
{
    // The removal may shift and renumber any row, so the model is reset instead of reporting
    // single removals.
    beginResetModel();
    SizeChartLoad::RemoveRows(FRows, mids);
    endResetModel();
}

void TSizeChartModel::RemoveRow(int row)
{
    if (row < 0 || row >= FRows.size())
        return;
    beginRemoveRows({}, row, row);
    FRows.removeAt(row);
    endRemoveRows();
    // The rows after it move up by one number.
    for (int r = row; r < FRows.size(); ++r)
        FRows[r].insert(QStringLiteral("iSerialNo"), QString::number(r + 1));
    // Only column 0 (iSerialNo) changed. For example, removing row 2 of 5 leaves rows 2 and 3
    // renumbered 3 and 4; removing the last row shifts nothing and sends no signal.
    if (row < FRows.size())
        emit dataChanged(index(row, 0), index(int(FRows.size()) - 1, 0));
}

int TSizeChartModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FRows.size());
}

int TSizeChartModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ColumnNames().size());
}

QVariant TSizeChartModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FRows.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return FRows.at(index.row()).value(ColumnNames().at(index.column()));
}

bool TSizeChartModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Edits are refused unless flags() marks the cell editable, so setData honours SetEditable and
    // the locked columns.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The row is copied, changed and posted whole, so that grading sees the new value together
    // with the rest of the row.
    TSizeChartRow row = FRows.at(index.row());
    row.insert(ColumnNames().at(index.column()), value.toString());
    PostRow(index.row(), std::move(row));
    return true;
}

Qt::ItemFlags TSizeChartModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid() || !FEditable)
        return flags;
    const QString& name = ColumnNames().at(index.column());
    // While editing is on, every column except the point number and the grading step is editable.
    if (name != QLatin1String("iSerialNo") && name != SizeChartColumns::Grading())
        flags |= Qt::ItemIsEditable;
    return flags;
}
