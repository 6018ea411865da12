#pragma once

#include "base/Result.h"
#include "db/SqlCondition.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// Builds a WHERE clause whose values are all bound parameters and whose column names come
// only from the fixed list the builder is made with: a name outside it is a programming
// error that fails status() and never reaches the text.
//
//   SqlWhere where({QStringLiteral("cName"), QStringLiteral("iState"), QStringLiteral("t.tMakeDate")});
//   where.add(where.like(QStringLiteral("cName"), typed));
//   where.add(where.in(QStringLiteral("iState"), states) || where.isNull(QStringLiteral("iState")));
//   if (Status s = where.status(); !s)
//       return s;
//   sql.select(QStringLiteral("SELECT MID FROM Customers ") + where.sql(), where.values());
class SqlWhere
{
public:
    // `columns`: plain names or "alias.column"; matched ignoring letter case, written in
    // the spelling given here, quoted.
    explicit SqlWhere(const QStringList& columns);

    // column = value; a null value gives "column IS NULL".
    SqlCondition equals(const QString& column, const QVariant& value) const;
    // column LIKE '%text%', where '%', '_' and '\' of the user's text match only themselves.
    SqlCondition like(const QString& column, const QString& userText) const;
    // column IN (...), one placeholder per value; no values match nothing ("1 = 0").
    SqlCondition in(const QString& column, const QVariantList& values) const;
    SqlCondition between(const QString& column, const QVariant& low, const QVariant& high) const;
    SqlCondition isNull(const QString& column) const;
    // A fragment written in the code with its own values (see SqlCondition::raw).
    SqlCondition raw(const QString& fragment, const QVariantList& values = {}) const;

    // Adds a condition to the clause, which is the AND of everything added.
    SqlWhere& add(const SqlCondition& condition);

    // Failed when the column list or an added condition was bad.
    [[nodiscard]] Status status() const;
    // "WHERE ..." or empty when nothing restricts; when status() failed, a clause that
    // matches nothing, so a caller who forgot to check never reads every row.
    QString sql() const;
    // The values for the placeholders of sql(), in order.
    QVariantList values() const;

private:
    // The quoted name of a listed column, or a failure.
    Result<QString> column(const QString& name) const;
    SqlCondition atom(const QString& name, const QString& pattern, QVariantList values) const;

    QHash<QString, QString> FColumns; // lower-case name -> quoted name
    Status FListStatus;
    SqlCondition FClause;
};
