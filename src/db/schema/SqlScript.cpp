#include "db/schema/SqlScript.h"

#include <QRegularExpression>

namespace {
QString stripComments(const QString& sql)
{
    QString out;
    bool inQuote = false;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (inQuote) {
            out += c;
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`') && i + 1 < sql.size())
                out += sql.at(++i);
            else if (c == quote)
                inQuote = false;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            inQuote = true;
            quote = c;
            out += c;
        } else if (c == QLatin1Char('-') && sql.mid(i, 3).startsWith(QLatin1String("-- "))) {
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
            out += QLatin1Char('\n');
        } else {
            out += c;
        }
    }
    return out;
}
} // namespace

QStringList SqlScript::split(const QString& script)
{
    const QString sql = stripComments(script);
    static const QRegularExpression routine(QStringLiteral("^\\s*CREATE\\s+(PROCEDURE|FUNCTION|TRIGGER)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (routine.match(sql).hasMatch())
        return {sql.trimmed()};

    QStringList statements;
    QString current;
    bool inQuote = false;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (inQuote) {
            current += c;
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`') && i + 1 < sql.size())
                current += sql.at(++i);
            else if (c == quote)
                inQuote = false;
        } else if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else {
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
                inQuote = true;
                quote = c;
            }
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}
