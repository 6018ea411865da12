/*
 * Builds WHERE fragments that carry their bound values. raw checks that a fragment's "?" count
 * matches its values. all and any combine conditions, skip those that restrict nothing and pass
 * the first failure on unchanged. join adds parentheses according to each part's shape.
 */
#include "db/SqlCondition.h"

#include "db/DbErrors.h"

namespace {
// Placeholders outside quoted text and quoted names.
int placeholderCount(const QString& sql)
{
    // Counts "?" outside quotes. Inside '' or "", a backslash skips the next character, while
    // backquoted names have no escapes. Example: "a = ? AND b = '?'" counts 1.
    int count = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`'))
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            ++count;
        }
    }
    return count;
}
} // namespace

SqlCondition::SqlCondition(QString sql, QVariantList values, Shape shape)
    : FSql(std::move(sql)), FValues(std::move(values)), FShape(shape)
{
}

SqlCondition SqlCondition::raw(QString fragment, QVariantList values)
{
    const int placeholders = placeholderCount(fragment);
    if (placeholders != values.size())
        return failed(
            Status::failure(TDbError::Refused, QStringLiteral("The condition \"%1\" has %2 placeholders but %3 values.")
                                                   .arg(fragment)
                                                   .arg(placeholders)
                                                   .arg(values.size())));
    // The fragment is trimmed only after counting, which does not change the count.
    return SqlCondition(fragment.trimmed(), std::move(values), Shape::Raw);
}

SqlCondition SqlCondition::failed(Status failure)
{
    SqlCondition c;
    c.FStatus = std::move(failure);
    return c;
}

SqlCondition SqlCondition::nothing()
{
    return SqlCondition(QStringLiteral("1 = 0"), {}, Shape::Atom);
}

SqlCondition SqlCondition::join(const QList<SqlCondition>& parts, Shape shape)
{
    // A single part is returned as it is, so it keeps its own shape and gets no parentheses.
    if (parts.size() == 1)
        return parts.first();
    QStringList texts;
    QVariantList values;
    for (const SqlCondition& part : parts) {
        // Example: an Or part joined with And becomes "(x OR y) AND z". A Raw part is always
        // wrapped, and an Atom part never is.
        const bool group = part.FShape == Shape::Raw || (part.FShape != Shape::Atom && part.FShape != shape);
        texts << (group ? QLatin1Char('(') + part.FSql + QLatin1Char(')') : part.FSql);
        values += part.FValues;
    }
    return SqlCondition(texts.join(shape == Shape::And ? QLatin1String(" AND ") : QLatin1String(" OR ")),
                        std::move(values), shape);
}

SqlCondition SqlCondition::all(const QList<SqlCondition>& conditions)
{
    QList<SqlCondition> parts;
    for (const SqlCondition& c : conditions) {
        // The first failed condition is returned as it is, so its status reaches the caller.
        if (!c.FStatus)
            return c;
        if (!c.isEmpty())
            parts << c;
    }
    return parts.isEmpty() ? SqlCondition() : join(parts, Shape::And);
}

SqlCondition SqlCondition::any(const QList<SqlCondition>& conditions)
{
    for (const SqlCondition& c : conditions) {
        if (!c.FStatus)
            return c;
    }
    // Failures are checked across the whole list first, so a failure is never hidden by an empty
    // condition that comes earlier.
    for (const SqlCondition& c : conditions) {
        if (c.isEmpty())
            return SqlCondition();
    }
    // An empty list matches nothing ("1 = 0"), while a list containing an empty condition
    // restricts nothing.
    return conditions.isEmpty() ? nothing() : join(conditions, Shape::Or);
}
