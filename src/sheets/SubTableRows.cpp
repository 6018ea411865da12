/*
 * Builds SQL over one table and a fixed column list given at construction, binding every value,
 * and runs it on the context's Data executor. Load turns each record into a map from column name
 * to value. Post writes such a map back, either as an insert or as an update by MID. Delete and
 * Renumber also work by MID. StampNew and StampModified fill the key and audit fields before a
 * Post, but Post writes only the listed columns, so a stamp reaches the table only for a column in
 * that list.
 */
#include "sheets/SubTableRows.h"

#include "db/DbErrors.h"
#include "db/TransactionGuard.h"
#include "sheets/NewRowKey.h"

#include <QSqlField>
#include <QSqlRecord>

SubTableRows::SubTableRows(TDbContext db, QString table, QStringList columns)
    : FDb(std::move(db)), FTable(std::move(table)), FColumns(std::move(columns))
{
}

Result<QList<TSubTableRow>> SubTableRows::Load(const QString& where, const QVariantList& values,
                                               const QString& orderBy) const
{
    // The table, the columns, `where` and `orderBy` are spliced in as text; only `values` are
    // bound.
    QString sql = QStringLiteral("select %1 from %2 where %3").arg(FColumns.join(u','), FTable, where);
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + orderBy;
    const Result<QList<QSqlRecord>> records = FDb.Data.select(sql, values);
    if (!records)
        return Result<QList<TSubTableRow>>::failure(records.code(), records.message());
    QList<TSubTableRow> rows;
    rows.reserve(records.value().size());
    for (const QSqlRecord& record : records.value()) {
        TSubTableRow row;
        // Fields are read by name, so the order of the record's columns does not matter. A name
        // the record lacks yields an invalid QVariant.
        for (const QString& column : FColumns)
            row.insert(column, record.value(column));
        rows << row;
    }
    return rows;
}

Status SubTableRows::Post(const TSubTableRow& row, bool isNew) const
{
    QVariantList values;
    if (isNew) {
        QStringList marks;
        // A listed column that is missing from the map binds an invalid QVariant, which the insert
        // stores as null.
        for (const QString& column : FColumns) {
            values << row.value(column);
            marks << QStringLiteral("?");
        }
        const QString sql =
            QStringLiteral("insert into %1 (%2) values (%3)").arg(FTable, FColumns.join(u','), marks.join(u','));
        const Result<int> done = FDb.Data.exec(sql, values);
        return Status::from(done);
    }
    QStringList sets;
    for (const QString& column : FColumns) {
        // The key is left out of SET and bound last for the WHERE. For example, columns MID, LID,
        // iSerialNo give "LID=?,iSerialNo=?" with the values LID, iSerialNo, MID.
        if (column.compare(QLatin1String("MID"), Qt::CaseInsensitive) == 0)
            continue;
        sets << column + QStringLiteral("=?");
        values << row.value(column);
    }
    values << row.value(QStringLiteral("MID"));
    // An unchanged row reports 0 affected rows, so the row's presence is checked apart.
    const Result<QVariant> present =
        FDb.Data.scalar(QStringLiteral("select count(1) from %1 where MID=?").arg(FTable), {values.last()});
    if (!present)
        return Status::from(present);
    if (present.value().toInt() == 0)
        return Status::failure(TDbError::NotFound, QStringLiteral("The row no longer exists."));
    const Result<int> done =
        FDb.Data.exec(QStringLiteral("update %1 set %2 where MID=?").arg(FTable, sets.join(u',')), values);
    return Status::from(done);
}

Status SubTableRows::Delete(const QString& mid) const
{
    const Result<int> done = FDb.Data.exec(QStringLiteral("delete from %1 where MID=?").arg(FTable), {mid});
    return Status::from(done);
}

Status SubTableRows::Renumber(const QStringList& mids, const QString& column) const
{
    TransactionGuard transaction(FDb.Data);
    // The table and the column are spliced in; the number and the key are bound.
    const QString sql = QStringLiteral("update %1 set %2=? where MID=?").arg(FTable, column);
    for (int i = 0; i < mids.size(); ++i) {
        // The numbers start at 1 in list order, so {a, b, c} gets a=1, b=2, c=3. A key with no row
        // still uses up its number. A failure returns before commit().
        const Result<int> done = FDb.Data.exec(sql, {i + 1, mids.at(i)});
        if (!done)
            return Status::from(done);
    }
    return transaction.commit();
}

void SubTableRows::StampNew(TSubTableRow& row) const
{
    // A key that is already set is kept, so a MID made earlier survives the stamp. The maker and
    // the date are always overwritten.
    if (row.value(QStringLiteral("MID")).toString().isEmpty())
        row.insert(QStringLiteral("MID"), NewRowKey());
    row.insert(QStringLiteral("cMaker"), FDb.UserCode);
    // Now is an optional callable. Without it, a null QDateTime is stored.
    row.insert(QStringLiteral("tMakeDate"), FDb.Now ? FDb.Now() : QDateTime());
}

void SubTableRows::StampModified(TSubTableRow& row) const
{
    row.insert(QStringLiteral("cModifyMan"), FDb.UserCode);
    // Same rule as StampNew: without Now the modification date is a null QDateTime.
    row.insert(QStringLiteral("tModifyDate"), FDb.Now ? FDb.Now() : QDateTime());
}
