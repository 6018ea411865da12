/*
 * Filters price text as it is typed or pasted. Normalised maps full-width digits and points to
 * ASCII and drops blanks. Check grades the result against 14 integer digits and 4 decimal digits,
 * and ToValue turns the text into the value bound for the price column.
 */
#include "sheets/MaterialPrice.h"

namespace {
constexpr int IntegerDigits = 14;
constexpr int Decimals = 4;
} // namespace

QString MaterialPrice::Normalised(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19) // full-width digits
            out += QChar(u'0' + (c.unicode() - 0xFF10));
        else if (c.unicode() == 0xFF0E || c.unicode() == 0x3002) // full-width point, ideographic stop
            out += QLatin1Char('.');
        else
            out += c;
    }
    return out;
}

MaterialPrice::TState MaterialPrice::Check(const QString& text)
{
    if (text.isEmpty())
        return TState::Intermediate;
    int integer = 0;
    int decimals = 0;
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (point)
                return TState::Invalid;
            point = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // Counts each digit on its side of the point, e.g. "123.45" gives 3 integer digits and
            // 2 decimals.
            ++(point ? decimals : integer);
        } else {
            return TState::Invalid;
        }
    }
    if (integer > IntegerDigits || decimals > Decimals)
        return TState::Invalid;
    if (integer == 0 && decimals == 0)
        return TState::Intermediate; // "."
    return text.endsWith(QLatin1Char('.')) ? TState::Intermediate : TState::Acceptable;
}

QVariant MaterialPrice::ToValue(const QString& text)
{
    const QString normalised = Normalised(text);
    if (normalised.isEmpty())
        return QStringLiteral("0.0");
    QString number = normalised;
    // A trailing or leading point is completed, so "12." binds "12" and ".5" binds "0.5". A lone
    // "." becomes empty and yields an invalid value.
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    if (number.startsWith(QLatin1Char('.')))
        number.prepend(QLatin1Char('0'));
    if (number.isEmpty() || Check(number) != TState::Acceptable)
        return QVariant();
    return number;
}
