/*
 * Builds and runs the customer query behind the example module: a SqlWhere is built with the
 * columns it may filter, conditions are added, and any error it recorded is checked once before
 * the query runs. Rows are mapped to TExampleCustomer by column position, ordered by customer
 * number.
 */
#include "TExampleCustomers.h"

#include "db/SqlWhere.h"
#include "db/TDbContext.h"

#include <QSqlRecord>

Result<QList<TExampleCustomer>> TExampleCustomers::List(const TDbContext& db, const QString& nameFilter,
                                                        const QStringList& kinds)
{
    // The two columns the filters below refer to.
    SqlWhere where({QStringLiteral("cName"), QStringLiteral("cType")});
    // An empty name filter adds no condition.
    if (!nameFilter.isEmpty())
        where.add(where.like(QStringLiteral("cName"), nameFilter));
    QVariantList kindValues;
    for (const QString& kind : kinds)
        kindValues << kind;
    where.add(where.in(QStringLiteral("cType"), kindValues));
    // Errors from building the conditions surface here, before any SQL is sent.
    if (const Status s = where.status(); !s)
        return Result<QList<TExampleCustomer>>::failure(s.code(), s.message());
    const Result<QList<QSqlRecord>> rows =
        db.Data.select(QStringLiteral("SELECT cCustNo, cName, cType FROM Customers ") + where.sql() +
                           QStringLiteral(" ORDER BY cCustNo"),
                       where.values());
    if (!rows)
        return Result<QList<TExampleCustomer>>::failure(rows.code(), rows.message());
    QList<TExampleCustomer> out;
    for (const QSqlRecord& r : rows.value())
        out.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString()});
    return out;
}
