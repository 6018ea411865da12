/*
 * Builds the statements a record list runs from a TListSource and a SqlCondition, with every value
 * bound. The constructor checks the source's names once and keeps the first failure in FStatus.
 * Every statement text goes through whereText, so a failed statement matches nothing. sql/values
 * give the full statement, keysSql/keysValues the ordered key query, and rowsSql/rowsValues the
 * rows for a page of keys. In each pair, the values follow the order of the placeholders in the
 * text.
 */
#include "lists/TListStatement.h"

#include "db/DbErrors.h"
#include "db/SqlIdentifiers.h"

namespace {
// The table must pass dataTable, and the alias and key must be plain identifiers. The filter
// columns may be empty but, when set, must be plain identifiers too. At least one select entry is
// required.
Status checkSource(const TListSource& source)
{
    const auto bad = [](const QString& what) {
        return Status::failure(TDbError::BadIdentifier, QStringLiteral("Not a name for a list: %1").arg(what));
    };
    if (!SqlIdentifiers::dataTable(source.Table))
        return bad(source.Table);
    for (const QString& name : {source.Alias, source.KeyColumn})
        if (!SqlIdentifiers::isPlainIdentifier(name))
            return bad(name);
    for (const QString& name : {source.CategoryColumn, source.SeriesColumn, source.BrandColumn, source.OwnerColumn})
        if (!name.isEmpty() && !SqlIdentifiers::isPlainIdentifier(name))
            return bad(name);
    if (source.Columns.isEmpty())
        return bad(QStringLiteral("(no columns)"));
    return {};
}
} // namespace

TListStatement::TListStatement(TListSource source, SqlCondition where)
    : FSource(std::move(source)), FWhere(std::move(where))
{
    // A bad source is reported ahead of a failed condition.
    FStatus = checkSource(FSource);
    if (FStatus && !FWhere.status())
        FStatus = FWhere.status();
}

QString TListStatement::whereText() const
{
    // A failed statement lists nothing, also when a caller forgot to check.
    if (!FStatus)
        return QStringLiteral(" WHERE 1 = 0");
    // An empty condition adds no WHERE at all, so every record of the table is listed.
    return FWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + FWhere.sql();
}

QString TListStatement::orderText() const
{
    // The key closes the order so that rows with equal order values still come in a fixed order,
    // e.g. " ORDER BY a.tMakeDate DESC, a.MID".
    const QString key = FSource.Qualified(FSource.KeyColumn);
    return QStringLiteral(" ORDER BY ") +
           (FSource.OrderBy.isEmpty() ? key : FSource.OrderBy + QStringLiteral(", ") + key);
}

QString TListStatement::sql() const
{
    return QStringLiteral("SELECT ") + FSource.Columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
           FSource.Table + QLatin1Char(' ') + FSource.Alias + FSource.Joins + whereText() + orderText();
}

QVariantList TListStatement::values() const
{
    // The joins' placeholders come before the WHERE placeholders in sql(), so their values go
    // first.
    return FSource.JoinValues + keysValues();
}

QString TListStatement::keysSql() const
{
    // There are no joins here, which is why keysValues carries no join values.
    return QStringLiteral("SELECT ") + FSource.Qualified(FSource.KeyColumn) + QStringLiteral(" FROM ") + FSource.Table +
           QLatin1Char(' ') + FSource.Alias + whereText() + orderText();
}

QVariantList TListStatement::keysValues() const
{
    // A failed statement's WHERE is "1 = 0" with no placeholders, so it binds nothing.
    return FStatus ? FWhere.values() : QVariantList();
}

QString TListStatement::rowsSql(int keyCount) const
{
    QStringList marks;
    marks.reserve(keyCount);
    for (int i = 0; i < keyCount; ++i)
        marks << QStringLiteral("?");
    // The joins come back here because the keys query left them out; the list of keys takes the
    // place of the condition.
    return QStringLiteral("SELECT ") + FSource.Columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
           FSource.Table + QLatin1Char(' ') + FSource.Alias + FSource.Joins + QStringLiteral(" WHERE ") +
           FSource.Qualified(FSource.KeyColumn) + QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) +
           QLatin1Char(')');
}

QVariantList TListStatement::rowsValues(const QStringList& keys) const
{
    // Join values come first, then one value per key, matching rowsSql(keys.size()).
    QVariantList values = FSource.JoinValues;
    for (const QString& key : keys)
        values << key;
    return values;
}

bool TListStatement::operator==(const TListStatement& other) const
{
    // Statements are compared by their generated text and bound values, not field by field.
    return sql() == other.sql() && values() == other.values();
}
