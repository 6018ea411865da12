/*
 * Turns a fixed column list into a lookup of quoted names, then builds conditions whose text uses
 * only those names and whose values travel separately as bound parameters. Each added condition is
 * ANDed into one clause. When the column list or the clause's status fails, sql() gives a clause
 * that matches nothing and values() gives no values.
 */
#include "db/SqlWhere.h"

#include "db/DbErrors.h"
#include "db/SqlIdentifiers.h"
#include "db/SqlLike.h"

SqlWhere::SqlWhere(const QStringList& columns)
{
    for (const QString& name : columns) {
        // Each dot-separated part is checked and quoted on its own, so "t.tMakeDate" maps to
        // "`t`.`tMakeDate`". An empty part, as in "t.", fails the check.
        const QStringList parts = name.split(QLatin1Char('.'));
        QStringList quoted;
        for (const QString& part : parts) {
            const Result<QString> q = SqlIdentifiers::quoted(part);
            if (!q) {
                // The first bad name ends the whole constructor. FListStatus then makes every
                // later column() lookup fail, whatever the name.
                FListStatus = Status::failure(TDbError::BadIdentifier,
                                              QStringLiteral("Not a column name for a condition: %1").arg(name));
                break;
            }
            quoted << q.value();
        }
        if (!FListStatus)
            break;
        if (parts.size() > 2) {
            FListStatus = Status::failure(TDbError::BadIdentifier,
                                          QStringLiteral("Not a column name for a condition: %1").arg(name));
            break;
        }
        // Keys are lower case so that lookups ignore case. If two names differ only in case, the
        // spelling of the later one is kept.
        FColumns.insert(name.toLower(), quoted.join(QLatin1Char('.')));
    }
}

Result<QString> SqlWhere::column(const QString& name) const
{
    if (!FListStatus)
        return Result<QString>::failure(FListStatus.code(), FListStatus.message());
    const auto it = FColumns.constFind(name.toLower());
    if (it == FColumns.cend())
        return Result<QString>::failure(TDbError::UnknownColumn,
                                        QStringLiteral("The column %1 is not one a condition may use.").arg(name));
    return it.value();
}

SqlCondition SqlWhere::atom(const QString& name, const QString& pattern, QVariantList values) const
{
    const Result<QString> c = column(name);
    if (!c)
        return SqlCondition::failed(Status::from(c));
    // The quoted name holds no '%', so arg fills only the pattern's %1. The values are passed on
    // in placeholder order.
    return SqlCondition(pattern.arg(c.value()), std::move(values), SqlCondition::Shape::Atom);
}

SqlCondition SqlWhere::equals(const QString& column, const QVariant& value) const
{
    if (value.isNull())
        return isNull(column);
    return atom(column, QStringLiteral("%1 = ?"), {value});
}

SqlCondition SqlWhere::like(const QString& column, const QString& userText) const
{
    return atom(column, QStringLiteral("%1 LIKE ?"), {SqlLike::contains(userText)});
}

SqlCondition SqlWhere::in(const QString& column, const QVariantList& values) const
{
    if (values.isEmpty()) {
        // The column is still checked: a bad name must fail whatever the values.
        const SqlCondition checked = atom(column, QStringLiteral("%1"), {});
        // A valid column yields SqlCondition::nothing(); a bad column returns the failed check
        // instead.
        return checked.status() ? SqlCondition::nothing() : checked;
    }
    QString placeholders = QStringLiteral("?");
    placeholders.reserve(values.size() * 3);
    // One '?' per value, comma-separated: three values give "?, ?, ?".
    for (qsizetype i = 1; i < values.size(); ++i)
        placeholders += QLatin1String(", ?");
    return atom(column, QStringLiteral("%1 IN (") + placeholders + QLatin1Char(')'), values);
}

SqlCondition SqlWhere::between(const QString& column, const QVariant& low, const QVariant& high) const
{
    return atom(column, QStringLiteral("%1 BETWEEN ? AND ?"), {low, high});
}

SqlCondition SqlWhere::isNull(const QString& column) const
{
    return atom(column, QStringLiteral("%1 IS NULL"), {});
}

SqlCondition SqlWhere::raw(const QString& fragment, const QVariantList& values) const
{
    return SqlCondition::raw(fragment, values);
}

SqlWhere& SqlWhere::add(const SqlCondition& condition)
{
    FClause = FClause && condition;
    return *this;
}

Status SqlWhere::status() const
{
    return FListStatus ? FClause.status() : FListStatus;
}

QString SqlWhere::sql() const
{
    // On failure values() is empty, so the placeholder count still matches, because "1 = 0" has no
    // placeholders.
    if (!status())
        return QStringLiteral("WHERE 1 = 0");
    return FClause.isEmpty() ? QString() : QStringLiteral("WHERE ") + FClause.sql();
}

QVariantList SqlWhere::values() const
{
    return status() ? FClause.values() : QVariantList();
}
