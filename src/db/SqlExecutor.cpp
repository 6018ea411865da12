/*
 * Runs SQL on one named QSqlDatabase connection, looked up again on every call. run prepares a
 * statement, binds positional or named values and executes it. exec, select, scalar and open shape
 * its result, and execExpecting adds a row-count check on top of exec. call cannot use binding, so
 * it builds CALL text from literals that the driver formats, then drains all result sets.
 */
#include "db/SqlExecutor.h"

#include "db/DbErrorMessage.h"
#include "db/SqlIdentifiers.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

SqlExecutor::SqlExecutor(QString connectionName) : FConnectionName(std::move(connectionName)) {}

QSqlDatabase SqlExecutor::database() const
{
    // The false argument means a closed connection is not opened here. run and call report it as
    // NotConnected.
    return QSqlDatabase::database(FConnectionName, false);
}

Result<QSqlQuery> SqlExecutor::run(const QString& sql, const QVariantList* positional, const QVariantMap* named,
                                   bool forwardOnly) const
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return Result<QSqlQuery>::failure(TDbError::NotConnected,
                                          QStringLiteral("The database connection is not open."));
    QSqlQuery query(db);
    // Forward-only queries let the driver skip caching rows. HighPrecision returns numeric values
    // as strings, so decimals are not rounded through double.
    query.setForwardOnly(forwardOnly);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.prepare(sql))
        return Result<QSqlQuery>::failure(DbErrorMessage::code(query.lastError()),
                                          DbErrorMessage::text(query.lastError()));
    if (positional) {
        for (const QVariant& v : *positional)
            query.addBindValue(v);
    }
    if (named) {
        for (auto it = named->cbegin(); it != named->cend(); ++it)
            query.bindValue(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(), it.value());
    }
    if (!query.exec())
        return Result<QSqlQuery>::failure(DbErrorMessage::code(query.lastError()),
                                          DbErrorMessage::text(query.lastError()));
    return query;
}

Result<int> SqlExecutor::exec(const QString& sql, const QVariantList& values) const
{
    Result<QSqlQuery> q = run(sql, &values, nullptr, true);
    if (!q)
        return Result<int>::failure(q.code(), q.message());
    // The row count comes straight from the driver.
    return q.value().numRowsAffected();
}

Result<int> SqlExecutor::exec(const QString& sql, const QVariantMap& values) const
{
    Result<QSqlQuery> q = run(sql, nullptr, &values, true);
    if (!q)
        return Result<int>::failure(q.code(), q.message());
    return q.value().numRowsAffected();
}

Status SqlExecutor::execExpecting(const QString& sql, const QVariantList& values, int expectedRows) const
{
    Result<int> n = exec(sql, values);
    if (!n)
        return Status::from(n);
    // Example: an update expecting 1 row that changes 0 fails with UnexpectedRowCount and shows
    // both numbers.
    if (n.value() != expectedRows)
        return Status::failure(TDbError::UnexpectedRowCount,
                               QStringLiteral("The record was changed or removed by someone else (%1 rows changed, "
                                              "%2 expected); reload it and try again.")
                                   .arg(n.value())
                                   .arg(expectedRows));
    return {};
}

namespace {
// Reads every remaining row into memory.
QList<QSqlRecord> drain(QSqlQuery& q)
{
    QList<QSqlRecord> rows;
    while (q.next())
        rows << q.record();
    return rows;
}
} // namespace

Result<QList<QSqlRecord>> SqlExecutor::select(const QString& sql, const QVariantList& values) const
{
    Result<QSqlQuery> q = run(sql, &values, nullptr, true);
    if (!q)
        return Result<QList<QSqlRecord>>::failure(q.code(), q.message());
    return drain(q.value());
}

Result<QList<QSqlRecord>> SqlExecutor::select(const QString& sql, const QVariantMap& values) const
{
    Result<QSqlQuery> q = run(sql, nullptr, &values, true);
    if (!q)
        return Result<QList<QSqlRecord>>::failure(q.code(), q.message());
    return drain(q.value());
}

Result<QVariant> SqlExecutor::scalar(const QString& sql, const QVariantList& values) const
{
    Result<QSqlQuery> q = run(sql, &values, nullptr, true);
    if (!q)
        return Result<QVariant>::failure(q.code(), q.message());
    // A SQL NULL in the first row also comes back as a null QVariant, so callers cannot tell it
    // apart from "no row".
    return q.value().next() ? q.value().value(0) : QVariant();
}

Result<QSqlQuery> SqlExecutor::open(const QString& sql, const QVariantList& values) const
{
    return run(sql, &values, nullptr, true);
}

Result<QList<QSqlRecord>> SqlExecutor::call(const QString& procedure, const QVariantList& arguments) const
{
    // The name is checked because it is placed into the statement text directly.
    if (!SqlIdentifiers::isPlainIdentifier(procedure))
        return Result<QList<QSqlRecord>>::failure(TDbError::BadIdentifier,
                                                  QStringLiteral("Not a procedure name: %1").arg(procedure));
    QSqlDatabase db = database();
    if (!db.isOpen())
        return Result<QList<QSqlRecord>>::failure(TDbError::NotConnected,
                                                  QStringLiteral("The database connection is not open."));
    // The driver's prepared-statement path loses a procedure's result set, so a CALL is
    // sent as text: every argument is a literal made by the client library's own escaping
    // for this connection's character set, never spliced in by hand.
    QStringList literals;
    for (const QVariant& v : arguments) {
        // A non-null byte array becomes a hex literal; bytes 0x01 0xFF give X'01ff'.
        if (v.typeId() == QMetaType::QByteArray && !v.isNull()) {
            // Bytes as a hex literal: the driver's text escaping would pass them through UTF-8.
            literals << QStringLiteral("X'") + QString::fromLatin1(v.toByteArray().toHex()) + QLatin1Char('\'');
            continue;
        }
        // A field typed like the value lets the driver apply that type's quoting and escaping.
        QSqlField field(QString(), v.metaType());
        field.setValue(v);
        literals << db.driver()->formatValue(field);
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.exec(QStringLiteral("CALL %1(%2)").arg(procedure, literals.join(QLatin1Char(',')))))
        return Result<QList<QSqlRecord>>::failure(DbErrorMessage::code(query.lastError()),
                                                  DbErrorMessage::text(query.lastError()));
    // Only the first result set is kept, and only when it has rows.
    QList<QSqlRecord> rows = query.isSelect() ? drain(query) : QList<QSqlRecord>();
    // A CALL ends with a status result; consume it so the connection stays usable.
    while (query.nextResult()) {
    }
    return rows;
}
