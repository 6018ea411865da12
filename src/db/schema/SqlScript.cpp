#include "db/schema/SqlScript.h"

#include <QRegularExpression>

namespace {
bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`');
}

// Copies the quoted text that opens at sql[start] to `out`, with its backslash escapes
// (a backquoted name has none); returns the index after its closing quote.
qsizetype copyQuoted(const QString& sql, qsizetype start, QString& out)
{
    const QChar quote = sql.at(start);
    out += quote;
    qsizetype i = start + 1;
    while (i < sql.size()) {
        const QChar c = sql.at(i++);
        out += c;
        if (c == QLatin1Char('\\') && quote != QLatin1Char('`') && i < sql.size())
            out += sql.at(i++);
        else if (c == quote)
            break;
    }
    return i;
}

QString stripComments(const QString& sql)
{
    QString out;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (isQuote(c)) {
            i = copyQuoted(sql, i, out);
            continue;
        }
        if (c == QLatin1Char('-') && sql.mid(i, 3).startsWith(QLatin1String("-- "))) {
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
            out += QLatin1Char('\n');
        } else {
            out += c;
        }
        ++i;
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
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (isQuote(c)) {
            i = copyQuoted(sql, i, current);
            continue;
        }
        if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
        ++i;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}
