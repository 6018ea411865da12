/*
 * Backs a grid of size-template points that has a tick column and at most one editable row. Ticks
 * live in FTicked as a set of point keys, so SetPoints can swap the shown points without losing
 * them. Editing writes straight into FPoints through setData. BeginEdit snapshots the row into
 * FBeforeEdit so CancelEdit can put it back, and it removes a row that BeginNew appended. flags
 * decides which cells may change: the tick cell only while ticking is on and nothing is in edit,
 * and other cells only on the edit row. setData checks flags first, so this rule also holds for
 * calls made in code.
 */
#include "sheets/TSizeTemplateModel.h"

#include <utility>

namespace {
// The text field shown in a column (const or not, as the point), null for the others.
template <typename Point> auto FieldOf(Point& p, int column) -> decltype(&p.Type)
{
    // The return type follows the constness of Point, so this one switch gives a const QString* to
    // data and a writable QString* to setData. ColSelected and ColSerialNo fall to the default
    // because they are not text fields.
    switch (column) {
    case TSizeTemplateModel::ColType:
        return &p.Type;
    case TSizeTemplateModel::ColNumber:
        return &p.Number;
    case TSizeTemplateModel::ColPositionCN:
        return &p.PositionCN;
    case TSizeTemplateModel::ColPositionEN:
        return &p.PositionEN;
    case TSizeTemplateModel::ColTolerance:
        return &p.Tolerance;
    case TSizeTemplateModel::ColDesc:
        return &p.Desc;
    case TSizeTemplateModel::ColKSize:
        return &p.KSize;
    case TSizeTemplateModel::ColUnit:
        return &p.Unit;
    default:
        return nullptr;
    }
}
} // namespace

const QStringList& TSizeTemplateModel::ColumnNames()
{
    // The order must match the Column enum, because headerData indexes this list by section.
    static const QStringList names = {"bSelected",   "iSerialNo",  "cType", "cNumber", "cPositionCN",
                                      "cPositionEN", "cTolerance", "cdesc", "cKsize",  "cUnit"};
    return names;
}

TSizeTemplateModel::TSizeTemplateModel(QObject* parent) : QAbstractTableModel(parent) {}

void TSizeTemplateModel::SetPoints(QList<TSizeTemplatePoint> points)
{
    // FTicked is left alone, so a point ticked in one category shows as ticked again when its
    // category is shown later.
    beginResetModel();
    FPoints = std::move(points);
    FEditRow = -1;
    FEditIsNew = false;
    endResetModel();
}

int TSizeTemplateModel::RowOf(const QString& mid) const
{
    for (int row = 0; row < FPoints.size(); ++row)
        if (FPoints.at(row).MID == mid)
            return row;
    return -1;
}

void TSizeTemplateModel::SetTicked(int row, bool ticked)
{
    if (row < 0 || row >= FPoints.size())
        return;
    const QString& mid = FPoints.at(row).MID;
    // An unchanged state returns without a signal, so TickAll emits only for rows whose tick
    // actually flips.
    if (ticked == FTicked.contains(mid))
        return;
    if (ticked)
        FTicked.insert(mid);
    else
        FTicked.remove(mid);
    // Only the selection cell of the row is announced, since nothing else depends on the tick.
    emit dataChanged(index(row, ColSelected), index(row, ColSelected), {Qt::CheckStateRole, Qt::DisplayRole});
}

void TSizeTemplateModel::tickRows(const std::function<bool(bool)>& next)
{
    // `next` gets the row's current tick and returns the wanted one. Only shown rows are visited,
    // so ticks on points of other categories are untouched.
    for (int row = 0; row < FPoints.size(); ++row)
        SetTicked(row, next(FTicked.contains(FPoints.at(row).MID)));
}

void TSizeTemplateModel::TickAll()
{
    tickRows([](bool) { return true; });
}

void TSizeTemplateModel::InvertTicks()
{
    tickRows([](bool ticked) { return !ticked; });
}

int TSizeTemplateModel::BeginNew(const TSizeTemplatePoint& point)
{
    // Cancelling first keeps at most one row in edit. The index is taken after a pending new row
    // is removed: with 5 stored points and a new row at 5, the cancel leaves 5 rows and the new
    // point again lands at row 5.
    CancelEdit();
    const int row = int(FPoints.size());
    beginInsertRows({}, row, row);
    FPoints.append(point);
    endInsertRows();
    FEditRow = row;
    FEditIsNew = true;
    return row;
}

bool TSizeTemplateModel::BeginEdit(int row)
{
    if (row < 0 || row >= FPoints.size())
        return false;
    CancelEdit();
    FEditRow = row;
    FEditIsNew = false;
    // This snapshot is what CancelEdit restores.
    FBeforeEdit = FPoints.at(row);
    // An empty role list marks every role changed, so views re-read the row, whose cells are now
    // editable.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {});
    return true;
}

void TSizeTemplateModel::CancelEdit()
{
    if (FEditRow < 0)
        return;
    // FEditRow is cleared before the row is removed or restored.
    const int row = std::exchange(FEditRow, -1);
    if (FEditIsNew) {
        beginRemoveRows({}, row, row);
        FPoints.removeAt(row);
        endRemoveRows();
    } else {
        // An existing row gets back its values from before the edit, undoing every setData made
        // meanwhile.
        FPoints[row] = FBeforeEdit;
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
    FEditIsNew = false;
}

void TSizeTemplateModel::EndEdit()
{
    // Does nothing visible when no row is in edit, since row is then -1. The written values stay,
    // and FBeforeEdit is simply ignored until the next BeginEdit.
    const int row = std::exchange(FEditRow, -1);
    FEditIsNew = false;
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {});
}

TSizeTemplatePoint TSizeTemplateModel::EditedPoint() const
{
    // Without a row in edit this returns a default-constructed point.
    return FEditRow >= 0 ? FPoints.at(FEditRow) : TSizeTemplatePoint();
}

int TSizeTemplateModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FPoints.size());
}

int TSizeTemplateModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant TSizeTemplateModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FPoints.size())
        return {};
    const TSizeTemplatePoint& p = FPoints.at(index.row());
    if (index.column() == ColSelected) {
        const bool ticked = FTicked.contains(p.MID);
        if (role == Qt::CheckStateRole)
            return ticked ? Qt::Checked : Qt::Unchecked;
        // The tick column answers the check-state role for checkbox views and gives the same state
        // as a bool for display and edit.
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(ticked) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (index.column() == ColSerialNo)
        return p.SerialNo;
    const QString* field = FieldOf(p, index.column());
    return field ? QVariant(*field) : QVariant();
}

bool TSizeTemplateModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Going through flags makes every rule there binding: no ticking while editing or when ticking
    // is off, and no field edits outside the edit row.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (index.column() == ColSelected) {
        if (role == Qt::CheckStateRole)
            SetTicked(index.row(), value.toInt() == Qt::Checked);
        else
            SetTicked(index.row(), value.toBool());
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    TSizeTemplatePoint& p = FPoints[index.row()];
    if (index.column() == ColSerialNo) {
        bool ok = false;
        // The text is trimmed before parsing, so " 12 " gives 12, while "12a" fails and returns
        // false.
        const int number = value.toString().trimmed().toInt(&ok);
        if (!ok)
            return false; // a number that is not one keeps the old number
        p.SerialNo = number;
    } else if (QString* field = FieldOf(p, index.column())) {
        *field = value.toString();
    } else {
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

QVariant TSizeTemplateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return ColumnNames().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TSizeTemplateModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == ColSelected) {
        // The tick cell is not checkable during an edit, so the set of ticks cannot change while a
        // row is in edit.
        if (FTickable && FEditRow < 0)
            f |= Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    } else if (index.row() == FEditRow) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}
