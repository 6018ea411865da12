/*
 * Reads and writes the size-template points of KmSizeTemplete through the shared SqlExecutor.
 * Every read selects the same eleven columns in the order of Columns, so ToPoints can map them by
 * position into TSizeTemplatePoint. A failed read comes back as a failure carrying the executor's
 * code and message. Add lets the server make the key with UUID() and never writes iSerialNo, while
 * Insert and Update bind every field of the point through ValuesOf, so with those two the caller
 * owns MID, LID and the serial number. Categories reads the tree under CategoryRoot through
 * TypeTreeRepository on the same executor.
 */
#include "sheets/SizeTemplateRepository.h"

#include "db/DbConstants.h"
#include "db/SqlExecutor.h"

namespace {
// ToPoints reads the fields by position in this order, so a change here must be made there too.
const QString Columns = QStringLiteral("MID,LID,iSerialNo,cType,cNumber,cPositionCN,cPositionEN,cTolerance,cdesc,"
                                       "cKsize,cUnit");

// Maps each record by column position, 0 being MID and 10 cUnit, and keeps the query's order;
// toInt turns a null or non-numeric iSerialNo into 0.
QList<TSizeTemplatePoint> ToPoints(const QList<QSqlRecord>& records)
{
    QList<TSizeTemplatePoint> points;
    points.reserve(records.size());
    for (const QSqlRecord& r : records)
        points.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toInt(), r.value(3).toString(),
                       r.value(4).toString(), r.value(5).toString(), r.value(6).toString(), r.value(7).toString(),
                       r.value(8).toString(), r.value(9).toString(), r.value(10).toString()});
    return points;
}

// The values of a point in the order of the update's SET list (its key last).
QVariantList ValuesOf(const TSizeTemplatePoint& p)
{
    // MID goes last so that it binds the "where MID=?" of Update; Insert's column list also names
    // MID eleventh and then adds the branch code as a twelfth value.
    return {p.LID,       p.SerialNo, p.Type,  p.Number, p.PositionCN, p.PositionEN,
            p.Tolerance, p.Desc,     p.KSize, p.Unit,   p.MID};
}
} // namespace

// Only rows of the default branch code are read. They are sorted by category name and then by
// serial number.
Result<QList<TSizeTemplatePoint>> SizeTemplateRepository::All() const
{
    const auto rows = FSql.select(
        QStringLiteral("select %1 from KmSizeTemplete where cBranchCode=? order by cType,iSerialNo").arg(Columns),
        {DbConstants::DefaultBranchCode});
    if (!rows)
        return Result<QList<TSizeTemplatePoint>>::failure(rows.code(), rows.message());
    return ToPoints(rows.value());
}

// Filters on the category node alone, with no branch condition, unlike All.
Result<QList<TSizeTemplatePoint>> SizeTemplateRepository::InCategory(const QString& categoryMid) const
{
    const auto rows = FSql.select(
        QStringLiteral("select %1 from KmSizeTemplete where LID=? order by cType,iSerialNo").arg(Columns),
        {categoryMid});
    if (!rows)
        return Result<QList<TSizeTemplatePoint>>::failure(rows.code(), rows.message());
    return ToPoints(rows.value());
}

Result<QList<TSizeTemplatePoint>> SizeTemplateRepository::WithKeys(const QStringList& mids) const
{
    // An empty key list returns an empty list without a query, because "in ()" is not valid SQL.
    if (mids.isEmpty())
        return QList<TSizeTemplatePoint>();
    // One "?" per key, bound in the same order: three keys give "MID in (?,?,?)". A key given
    // twice still matches its row only once.
    QStringList marks;
    QVariantList values;
    for (const QString& mid : mids) {
        marks << QStringLiteral("?");
        values << mid;
    }
    const QString sql = QStringLiteral("select %1 from KmSizeTemplete where MID in (%2) order by cType,iSerialNo");
    const auto rows = FSql.select(sql.arg(Columns, marks.join(QLatin1Char(','))), values);
    if (!rows)
        return Result<QList<TSizeTemplatePoint>>::failure(rows.code(), rows.message());
    return ToPoints(rows.value());
}

Status SizeTemplateRepository::Add(const QString& categoryMid, const TSizeTemplatePoint& point) const
{
    // The point's LID, SerialNo and MID are not used. The key comes from the server's UUID(), the
    // branch code is the default one, and iSerialNo is left to the table.
    const auto added = FSql.exec(
        QStringLiteral("insert into KmSizeTemplete (MID,LID,cBranchCode,cNumber,cType,cdesc,cPositionCN,cPositionEN,"
                       "cTolerance,cKsize,cUnit) select UUID(),?,?,?,?,?,?,?,?,?,?"),
        {categoryMid, DbConstants::DefaultBranchCode, point.Number, point.Type, point.Desc, point.PositionCN,
         point.PositionEN, point.Tolerance, point.KSize, point.Unit});
    return Status::from(added);
}

Result<QList<TypeNode>> SizeTemplateRepository::Categories() const
{
    return TypeTreeRepository(FSql).Subtree(CategoryRoot, true);
}

Result<QStringList> SizeTemplateRepository::Units() const
{
    // Sorted by unit number, with the name breaking ties.
    const auto rows = FSql.select(QStringLiteral("select cUnitName from KmBasicUnit order by cUnitNo,cUnitName"));
    if (!rows)
        return Result<QStringList>::failure(rows.code(), rows.message());
    QStringList units;
    for (const QSqlRecord& r : rows.value())
        units << r.value(0).toString();
    return units;
}

Result<QString> SizeTemplateRepository::LastUnit(const QString& categoryMid) const
{
    // Takes the cUnit of the row with the highest iSerialNo in the category.
    const auto unit = FSql.scalar(
        QStringLiteral("select cUnit from KmSizeTemplete where LID=? order by iSerialNo desc limit 1"), {categoryMid});
    if (!unit)
        return Result<QString>::failure(unit.code(), unit.message());
    return unit.value().toString();
}

Status SizeTemplateRepository::Insert(const TSizeTemplatePoint& point) const
{
    QVariantList values = ValuesOf(point);
    // The default branch code becomes the twelfth value, matching cBranchCode at the end of the
    // column list.
    values << DbConstants::DefaultBranchCode;
    return FSql.execExpecting(
        QStringLiteral("insert into KmSizeTemplete (LID,iSerialNo,cType,cNumber,cPositionCN,cPositionEN,cTolerance,"
                       "cdesc,cKsize,cUnit,MID,cBranchCode) values (?,?,?,?,?,?,?,?,?,?,?,?)"),
        values, 1);
}

Status SizeTemplateRepository::Update(const TSizeTemplatePoint& point) const
{
    // Requires exactly one affected row, found by the MID bound last.
    return FSql.execExpecting(
        QStringLiteral("update KmSizeTemplete set LID=?,iSerialNo=?,cType=?,cNumber=?,cPositionCN=?,cPositionEN=?,"
                       "cTolerance=?,cdesc=?,cKsize=?,cUnit=? where MID=?"),
        ValuesOf(point), 1);
}

Status SizeTemplateRepository::Remove(const QString& mid) const
{
    // Unlike Update, no affected-row count is required here.
    return Status::from(FSql.exec(QStringLiteral("delete from KmSizeTemplete where MID=?"), {mid}));
}
