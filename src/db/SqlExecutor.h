#pragma once

#include "base/Result.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

// Runs statements on one named connection. Every value reaches the server as a bound
// parameter (positional "?" with a list, or ":name" with a map); a failure comes back as
// a Result carrying a message a user can read, never as an exception.
class SqlExecutor
{
public:
    explicit SqlExecutor(QString connectionName);

    QSqlDatabase database() const;
    const QString& connectionName() const { return FConnectionName; }

    // Runs a statement that returns no rows; yields the number of affected rows.
    [[nodiscard]] Result<int> exec(const QString& sql, const QVariantList& values = {}) const;
    [[nodiscard]] Result<int> exec(const QString& sql, const QVariantMap& values) const;

    // Like exec(), but fails unless exactly `expectedRows` rows were affected (a lost
    // update or a vanished row must not pass as success).
    [[nodiscard]] Status execExpecting(const QString& sql, const QVariantList& values, int expectedRows) const;

    // Runs a query and returns all its rows.
    [[nodiscard]] Result<QList<QSqlRecord>> select(const QString& sql, const QVariantList& values = {}) const;
    [[nodiscard]] Result<QList<QSqlRecord>> select(const QString& sql, const QVariantMap& values) const;

    // The first column of the first row; a null QVariant when there is no row.
    [[nodiscard]] Result<QVariant> scalar(const QString& sql, const QVariantList& values = {}) const;

    // An executed, forward-only query for callers that stream many rows.
    [[nodiscard]] Result<QSqlQuery> open(const QString& sql, const QVariantList& values = {}) const;

    // CALLs a stored procedure with bound arguments; returns the rows of its first
    // result set (none for a procedure that returns nothing).
    [[nodiscard]] Result<QList<QSqlRecord>> call(const QString& procedure, const QVariantList& arguments = {}) const;

private:
    Result<QSqlQuery> run(const QString& sql, const QVariantList* positional, const QVariantMap* named,
                          bool forwardOnly) const;

    QString FConnectionName;
};
