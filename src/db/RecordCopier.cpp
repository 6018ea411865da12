/*
 * Copies table rows on the server. The RecordCopyChanges presets list which columns a copy sets to
 * new values, stamps with NOW(), clears or computes. copyStatement checks each named column
 * against the table's real column list and builds one INSERT ... SELECT whose bound values follow
 * column order. CopyRecord and CopyChildRecords append the source key as the last bound value, for
 * the WHERE filter. CopyChildRows skips that statement and passes each table to the SP_UpdateData
 * procedure, all within one transaction.
 */
#include "db/RecordCopier.h"

#include "db/DbErrorMessage.h"
#include "db/SqlExecutor.h"
#include "db/SqlIdentifiers.h"
#include "db/TableColumns.h"
#include "db/TransactionGuard.h"

RecordCopyChanges RecordCopyChanges::ProcessSheet(const QString& sheetNo, const QString& styleNo, const QString& maker)
{
    RecordCopyChanges c;
    c.Values = {{QStringLiteral("cTempleteNo"), sheetNo},
                {QStringLiteral("cCompStyleNo"), styleNo},
                {QStringLiteral("cMaker"), maker}};
    c.ServerTimeColumns = {QStringLiteral("tMakeDate")};
    // Every column named here must exist in the copied table, or copyStatement fails with
    // UnknownColumn before anything runs. A table copied with this preset therefore needs all nine
    // of these columns, plus the three in Values and tMakeDate.
    c.NullColumns = {
        QStringLiteral("cAuditMan"),     QStringLiteral("tAuditDate"),        QStringLiteral("bIssuanced"),
        QStringLiteral("tIssuancetime"), QStringLiteral("iTechnicsState"),    QStringLiteral("iOrderState"),
        QStringLiteral("iMatState"),     QStringLiteral("cDealDeliveryDate"), QStringLiteral("cActualDeliveryDate")};
    return c;
}

RecordCopyChanges RecordCopyChanges::Style(const QString& styleNo, const QString& maker)
{
    RecordCopyChanges c;
    c.Values = {{QStringLiteral("cCompStyleNo"), styleNo}, {QStringLiteral("cMaker"), maker}};
    c.ServerTimeColumns = {QStringLiteral("tMakeDate")};
    // Unlike ProcessSheet, the state and delivery columns are left out here, so a style copy keeps
    // the source's values in them.
    c.NullColumns = {QStringLiteral("cAuditMan"), QStringLiteral("tAuditDate"), QStringLiteral("bIssuanced"),
                     QStringLiteral("tIssuancetime")};
    return c;
}

RecordCopyChanges RecordCopyChanges::ChildRow(const QString& maker)
{
    RecordCopyChanges c;
    // LID is left out on purpose: CopyChildRecords adds the target parent itself, so this preset
    // can be reused for any parent.
    c.Values = {{QStringLiteral("cMaker"), maker}};
    c.ServerTimeColumns = {QStringLiteral("tMakeDate")};
    c.NullColumns = {QStringLiteral("cModifyMan"), QStringLiteral("tModifyDate")};
    return c;
}

namespace {
// The INSERT ... SELECT of `table`'s rows whose `filterColumn` equals the last bound value,
// keyed `key` (a bound value, or UUID() per row when null) and changed by `changes`.
struct CopyStatement
{
    QString Sql;
    QVariantList Values;
};

// Fails when the table name is rejected by SqlIdentifiers::dataTable or its columns cannot be
// read. Both errors keep their original code and message.
Result<CopyStatement> copyStatement(const SqlExecutor& executor, const QString& table, const QString& filterColumn,
                                    const QVariant& key, const RecordCopyChanges& changes)
{
    Result<QString> name = SqlIdentifiers::dataTable(table);
    if (!name)
        return Result<CopyStatement>::failure(name.code(), name.message());
    Result<QStringList> columns = TableColumns::of(executor, name.value());
    if (!columns)
        return Result<CopyStatement>::failure(columns.code(), columns.message());

    // MID is checked too, because the generated SELECT always replaces the key column, and a table
    // without MID has to fail here instead of on the server.
    QStringList changed = changes.Values.keys() + changes.ServerTimeColumns + changes.NullColumns +
                          changes.Expressions.keys();
    changed << QStringLiteral("MID");
    for (const QString& c : std::as_const(changed)) {
        if (!columns.value().contains(c, Qt::CaseInsensitive))
            return Result<CopyStatement>::failure(TDbError::UnknownColumn,
                                                  QStringLiteral("%1 has no column %2").arg(name.value(), c));
    }

    QStringList targets;
    QStringList sources;
    QVariantList values;
    // The loop walks the table's real columns, so the target and source lists line up one to one
    // and the INSERT never depends on the table's column order.
    for (const QString& column : columns.value()) {
        targets << QLatin1Char('`') + column + QLatin1Char('`');
        auto matches = [&column](const QString& c) { return c.compare(column, Qt::CaseInsensitive) == 0; };
        const RecordCopyExpression* expression = nullptr;
        for (auto e = changes.Expressions.cbegin(); e != changes.Expressions.cend(); ++e)
            if (matches(e.key()))
                expression = &e.value();
        // Precedence when a column appears in several lists: MID, then server time, then NULL,
        // then expression, then value, then the source's own value. For example, a column in both
        // Values and NullColumns is copied as NULL.
        if (matches(QStringLiteral("MID"))) {
            // A null key makes the server generate UUID() for each copied row and binds nothing.
            // Otherwise one "?" is bound to the key, which only suits a filter that matches one
            // row.
            sources << (key.isNull() ? QStringLiteral("UUID()") : QStringLiteral("?"));
            if (!key.isNull())
                values << key;
        } else if (std::any_of(changes.ServerTimeColumns.cbegin(), changes.ServerTimeColumns.cend(), matches)) {
            sources << QStringLiteral("NOW()");
        } else if (std::any_of(changes.NullColumns.cbegin(), changes.NullColumns.cend(), matches)) {
            sources << QStringLiteral("NULL");
        } else if (expression) {
            sources << expression->Sql;
            // An expression's values are appended at its own position, so the order of "?" in the
            // SELECT list matches the bound values.
            values << expression->Values;
        } else if (auto it = std::find_if(changes.Values.keyBegin(), changes.Values.keyEnd(), matches);
                   it != changes.Values.keyEnd()) {
            sources << QStringLiteral("?");
            values << changes.Values.value(*it);
        } else {
            sources << QStringLiteral("t.`") + column + QLatin1Char('`');
        }
    }
    // Example: with columns MID, LID, cMaker, Values {cMaker: u} and key k, the SQL is INSERT INTO
    // `T` (`MID`,`LID`,`cMaker`) SELECT ?,t.`LID`,? FROM `T` t WHERE t.`MID` = ?, with values [k,
    // u]. The caller binds the final "?" itself.
    return CopyStatement{QStringLiteral("INSERT INTO `%1` (%2) SELECT %3 FROM `%1` t WHERE t.`%4` = ?")
                             .arg(name.value(), targets.join(QLatin1Char(',')), sources.join(QLatin1Char(',')),
                                  filterColumn),
                         values};
}
} // namespace

Status RecordCopier::CopyRecord(const SqlExecutor& executor, const QString& table, const QString& sourceMid,
                                const QString& newMid, const RecordCopyChanges& changes)
{
    // The statement, including its column lookup, is built before the transaction starts. Failures
    // here never open one.
    Result<CopyStatement> statement = copyStatement(executor, table, QStringLiteral("MID"), newMid, changes);
    if (!statement)
        return Status::from(statement);
    // Each early return below leaves the guard uncommitted.
    TransactionGuard transaction(executor);
    Result<int> inserted = executor.exec(statement->Sql, statement->Values + QVariantList{sourceMid});
    if (!inserted)
        return Status::from(inserted);
    // Zero rows means the source MID was not found at the time of the insert. That is reported as
    // NotFound, not as success.
    if (inserted.value() != 1)
        return Status::failure(TDbError::NotFound,
                               QStringLiteral("The record to copy no longer exists; reload the list and try again."));
    return transaction.commit();
}

Status RecordCopier::CopyChildRecords(const SqlExecutor& executor, const QString& table, const QString& sourceLid,
                                      const QString& targetLid, const RecordCopyChanges& changes)
{
    // A copy is made so the caller's changes stay untouched. Setting LID to the target hangs every
    // copied row under the new parent.
    RecordCopyChanges withParent = changes;
    withParent.Values.insert(QStringLiteral("LID"), targetLid);
    // The null key gives each copied row its own UUID().
    Result<CopyStatement> statement = copyStatement(executor, table, QStringLiteral("LID"), QVariant(), withParent);
    if (!statement)
        return Status::from(statement);
    // The row count is not checked, so a parent without child rows succeeds. No transaction is
    // opened here; the statement runs in whatever the caller has open.
    return Status::from(executor.exec(statement->Sql, statement->Values + QVariantList{sourceLid}));
}

Status RecordCopier::CopyChildRows(const SqlExecutor& executor, const QString& sourceLid, const QString& targetLid,
                                   const QStringList& tables)
{
    // One transaction covers all tables. A failure on any table returns before commit, so no
    // table's rows are kept.
    TransactionGuard transaction(executor);
    for (const QString& table : tables) {
        // The table name is checked before it reaches the procedure call.
        Result<QString> name = SqlIdentifiers::dataTable(table);
        if (!name)
            return Status::from(name);
        Result<QList<QSqlRecord>> r =
            executor.call(QStringLiteral("SP_UpdateData"), {sourceLid, targetLid, name.value()});
        if (!r)
            return Status::from(r);
    }
    return transaction.commit();
}
