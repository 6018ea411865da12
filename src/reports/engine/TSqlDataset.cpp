#include "reports/engine/TSqlDataset.h"

#include "reports/engine/TReportError.h"

#include <QSqlError>
#include <QSqlRecord>

TSqlDataset::TSqlDataset(QSqlQuery query) : FQuery(std::move(query))
{
    const QSqlRecord record = FQuery.record();
    for (int i = 0; i < record.count(); ++i)
        FColumns << record.fieldName(i);
    indexColumns();
    FRowCount = FQuery.size();
    if (FRowCount < 0) {
        // Drivers that do not report the size: count by seeking to the end.
        FRowCount = FQuery.last() ? FQuery.at() + 1 : 0;
    }
}

Result<std::shared_ptr<TSqlDataset>> TSqlDataset::open(const QSqlDatabase& db, const QString& sql,
                                                       const QVariantList& values)
{
    QSqlQuery query(db);
    query.setForwardOnly(false);
    // Money columns arrive as exact text, never through double.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.prepare(sql))
        return Result<std::shared_ptr<TSqlDataset>>::failure(int(TReportError::QueryFailed), query.lastError().text());
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        return Result<std::shared_ptr<TSqlDataset>>::failure(int(TReportError::QueryFailed), query.lastError().text());
    if (!query.isSelect())
        return Result<std::shared_ptr<TSqlDataset>>::failure(int(TReportError::NotAQuery),
                                                             QStringLiteral("the statement returns no rows"));
    return std::make_shared<TSqlDataset>(std::move(query));
}

QVariant TSqlDataset::value(int row, int column) const
{
    if (row < 0 || row >= FRowCount || column < 0 || column >= FColumns.size())
        return {};
    if (FQuery.at() != row && !FQuery.seek(row))
        return {};
    return FQuery.value(column);
}
