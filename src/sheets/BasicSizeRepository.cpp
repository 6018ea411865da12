/*
 * Reads the basic sizes of the default branch and writes the changes of the size dialog. Apply
 * first validates every inserted and updated name. It then runs deletions, updates and inserts, in
 * that order, inside TransactionRetry::Run, and leaves the transaction body at the first failed
 * statement.
 */
#include "sheets/BasicSizeRepository.h"

#include "db/DbConstants.h"
#include "db/DbErrors.h"
#include "db/SqlExecutor.h"
#include "db/TransactionRetry.h"

Result<QList<TBasicSize>> BasicSizeRepository::All() const
{
    const auto rows = FSql.select(QStringLiteral("select MID,iSerialNo,cSize,cMixName,cDesc from KmBasicSize "
                                                 "where cBranchCode=? order by iSerialNo"),
                                  {DbConstants::DefaultBranchCode});
    if (!rows)
        return Result<QList<TBasicSize>>::failure(rows.code(), rows.message());
    QList<TBasicSize> sizes;
    for (const QSqlRecord& r : rows.value())
        sizes.append({r.value(0).toString(), r.value(1).toInt(), r.value(2).toString(), r.value(3).toString(),
                      r.value(4).toString()});
    return sizes;
}

Status BasicSizeRepository::Apply(const TBasicSizeBatch& batch) const
{
    // Checked before the transaction, so a nameless size fails without touching the database;
    // removed keys need no check.
    for (const QList<TBasicSize>* sizes : {&batch.Inserted, &batch.Updated})
        for (const TBasicSize& s : *sizes)
            if (!IsValidSize(s.Size))
                return Status::failure(TDbError::Refused, QStringLiteral("A size needs a name."));
    const auto written = TransactionRetry::Run<bool>(FSql, [&]() -> Result<bool> {
        for (const QString& mid : batch.Removed)
            if (const auto r = FSql.exec(QStringLiteral("delete from KmBasicSize where MID=?"), {mid}); !r)
                return Result<bool>::failure(r.code(), r.message());
        // Only Size is trimmed; MixName and Desc are written as given.
        for (const TBasicSize& s : batch.Updated)
            if (const Status u = FSql.execExpecting(
                    QStringLiteral("update KmBasicSize set iSerialNo=?,cSize=?,cMixName=?,cDesc=? where MID=?"),
                    {s.SerialNo, s.Size.trimmed(), s.MixName, s.Desc, s.MID}, 1);
                !u)
                return Result<bool>::failure(u.code(), u.message());
        // New rows get the default branch code, which is the branch All reads.
        for (const TBasicSize& s : batch.Inserted)
            if (const Status i = FSql.execExpecting(
                    QStringLiteral("insert into KmBasicSize (MID,iSerialNo,cSize,cMixName,cDesc,cBranchCode) "
                                   "values (?,?,?,?,?,?)"),
                    {s.MID, s.SerialNo, s.Size.trimmed(), s.MixName, s.Desc, DbConstants::DefaultBranchCode}, 1);
                !i)
                return Result<bool>::failure(i.code(), i.message());
        return true;
    });
    // The bool only marks success; the caller sees the status alone.
    return Status::from(written);
}

bool BasicSizeRepository::IsValidSize(const QString& size)
{
    // "  " is refused and " M " accepted; the name is trimmed again when written.
    return !size.trimmed().isEmpty();
}
