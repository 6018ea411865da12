/*
 * Holds an answer as its non-empty lines. has and value scan them in order for the prefix "key=",
 * add appends a line with line breaks flattened, and toBody writes the lines back as CR LF text.
 */
#include "core/account/TServiceAnswer.h"

TServiceAnswer TServiceAnswer::fromBody(const QByteArray& body)
{
    QStringList lines;
    // The text is split at LF and a trailing CR is removed, so CR LF and LF bodies both work. A
    // lone CR inside a line stays.
    for (QString line : QString::fromUtf8(body).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return TServiceAnswer(lines);
}

bool TServiceAnswer::has(const QString& key) const
{
    const QString prefix = key + QLatin1Char('=');
    // The prefix includes '=', so the key "Error" does not match a line "ErrorInfo=…".
    return std::any_of(FLines.cbegin(), FLines.cend(), [&](const QString& l) { return l.startsWith(prefix); });
}

QString TServiceAnswer::value(const QString& key) const
{
    const QString prefix = key + QLatin1Char('=');
    for (const QString& line : FLines)
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return QString();
}

void TServiceAnswer::add(const QString& key, const QString& value)
{
    // A line break inside a value would forge further keys.
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    FLines << key + QLatin1Char('=') + flat;
}

bool TServiceAnswer::isNoError() const
{
    return errorInfo().compare(QLatin1String("NoError"), Qt::CaseInsensitive) == 0;
}

QByteArray TServiceAnswer::toBody() const
{
    QByteArray body;
    for (const QString& line : FLines)
        body += line.toUtf8() + "\r\n";
    return body;
}
