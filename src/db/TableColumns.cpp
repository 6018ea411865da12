/*
 * Lists a table's column names from information_schema in ordinal order, leaving out cRootName,
 * and fails with NotFound when none remain.
 */
#include "db/TableColumns.h"

#include "db/DbErrorMessage.h"
#include "db/SqlExecutor.h"

Result<QStringList> TableColumns::of(const SqlExecutor& executor, const QString& table)
{
    Result<QList<QSqlRecord>> rows = executor.select(
        QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                       "AND TABLE_NAME = ? AND COLUMN_NAME <> 'cRootName' ORDER BY ORDINAL_POSITION"),
        {table.toLower()});
    if (!rows)
        return Result<QStringList>::failure(rows.code(), rows.message());
    QStringList columns;
    for (const QSqlRecord& r : rows.value())
        columns << r.value(0).toString();
    // Empty means the table is absent or has only cRootName.
    if (columns.isEmpty())
        return Result<QStringList>::failure(TDbError::NotFound, QStringLiteral("No such table: %1").arg(table));
    return columns;
}
