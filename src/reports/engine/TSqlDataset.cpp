/*
 * Runs a query once and copies every result row into an in-memory dataset, with the columns named
 * and ordered as in the query's record.
 */
#include "reports/engine/TSqlDataset.h"

#include "db/DbErrors.h"
#include "db/SqlExecutor.h"

#include <QSqlRecord>

Result<std::shared_ptr<TSqlDataset>> TSqlDataset::open(const SqlExecutor& executor, const QString& sql,
                                                       const QVariantList& values)
{
    using R = Result<std::shared_ptr<TSqlDataset>>;
    // The executor reads money columns as exact text, never through double.
    Result<QSqlQuery> query = executor.open(sql, values);
    if (!query)
        return R::failure(query.code(), query.message());
    QSqlQuery& q = query.value();
    // A statement that ran but yields no result set is refused, so a successful result comes only
    // from a statement that has one.
    if (!q.isSelect())
        return R::failure(TDbError::NoRows, QStringLiteral("The statement returns no rows."));
    const QSqlRecord record = q.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    auto dataset = std::make_shared<TSqlDataset>(columns);
    // Each row is read column by column in record order and handed to the dataset whole.
    while (q.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i);
        dataset->appendRow(std::move(row));
    }
    return dataset;
}
