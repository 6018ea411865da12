/*
 * Loads, saves and removes rows of KmBasicUnit. Save refuses an empty trimmed name before any
 * database work. Within TransactionRetry::Run it then counts other rows holding the name under a
 * locking read, and writes the unit expecting one affected row.
 */
#include "sheets/BasicUnitRepository.h"

#include "db/DbConstants.h"
#include "db/SqlExecutor.h"
#include "db/TransactionRetry.h"

Result<QList<TBasicUnit>> BasicUnitRepository::All() const
{
    // No branch filter: every row is returned.
    const auto rows = FSql.select(
        QStringLiteral("select MID,cUnitNo,cUnitName,cUnitMark from KmBasicUnit order by cUnitNo,cUnitName"));
    if (!rows)
        return Result<QList<TBasicUnit>>::failure(rows.code(), rows.message());
    QList<TBasicUnit> units;
    for (const QSqlRecord& r : rows.value())
        units.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
    return units;
}

Result<TBasicUnitSave> BasicUnitRepository::Save(const TBasicUnit& unit, bool isNew) const
{
    const QString name = unit.UnitName.trimmed();
    // A blank name never opens a transaction.
    if (name.isEmpty())
        return TBasicUnitSave::NameEmpty;
    return TransactionRetry::Run<TBasicUnitSave>(FSql, [&]() -> Result<TBasicUnitSave> {
        // Compares the trimmed name as the server compares text; MID<>? excludes the unit itself,
        // so an unchanged name passes on update.
        const auto taken = FSql.scalar(
            QStringLiteral("select count(MID) as NUM from KmBasicUnit where cUnitName=? and MID<>? for update"),
            {name, unit.MID});
        if (!taken)
            return Result<TBasicUnitSave>::failure(taken.code(), taken.message());
        if (taken.value().toInt() > 0)
            return TBasicUnitSave::NameTaken;
        // Only the name is trimmed and checked; UnitNo and UnitMark are stored as given, and
        // inserts take the default branch code.
        const Status written =
            isNew ? FSql.execExpecting(QStringLiteral("insert into KmBasicUnit (MID,cBranchCode,cUnitNo,cUnitName,"
                                                      "cUnitMark) values (?,?,?,?,?)"),
                                       {unit.MID, DbConstants::DefaultBranchCode, unit.UnitNo, name, unit.UnitMark}, 1)
                  : FSql.execExpecting(
                        QStringLiteral("update KmBasicUnit set cUnitNo=?,cUnitName=?,cUnitMark=? where MID=?"),
                        {unit.UnitNo, name, unit.UnitMark, unit.MID}, 1);
        if (!written)
            return Result<TBasicUnitSave>::failure(written.code(), written.message());
        return TBasicUnitSave::Saved;
    });
}

Status BasicUnitRepository::Remove(const QString& mid) const
{
    return Status::from(FSql.exec(QStringLiteral("delete from KmBasicUnit where MID=?"), {mid}));
}
