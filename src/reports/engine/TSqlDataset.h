#pragma once

#include "base/Result.h"
#include "reports/engine/TReportDataset.h"

#include <QSqlQuery>
#include <memory>

class QSqlDatabase;

// The result of a SQL query. The query is kept (not copied) and read by
// seeking, so it must be active and not forward-only.
class TSqlDataset : public TReportDataset
{
public:
    explicit TSqlDataset(QSqlQuery query);

    // Runs `sql` with the values bound in order (placeholders "?") and wraps
    // the result; a failed statement gives the driver's message.
    static Result<std::shared_ptr<TSqlDataset>> open(const QSqlDatabase& db, const QString& sql,
                                                     const QVariantList& values = {});

    QStringList columns() const override { return FColumns; }
    int rowCount() const override { return FRowCount; }
    QVariant value(int row, int column) const override;

private:
    mutable QSqlQuery FQuery;
    QStringList FColumns;
    int FRowCount = 0;
};
