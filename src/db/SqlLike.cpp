/*
 * Builds LIKE patterns by putting a backslash before each backslash, '%' and '_', then adding
 * wildcards: contains("a_b") gives "%a\_b%".
 */
#include "db/SqlLike.h"

QString SqlLike::escape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString SqlLike::contains(const QString& text)
{
    return QLatin1Char('%') + escape(text) + QLatin1Char('%');
}

QString SqlLike::startsWith(const QString& text)
{
    return escape(text) + QLatin1Char('%');
}
