#include "sheets/SizeArithmetic.h"

#include <algorithm>
#include <cmath>

namespace SizeArithmetic {
namespace {
const QChar Apostrophe = QLatin1Char('\'');
const QChar Slash = QLatin1Char('/');
const QChar Dot = QLatin1Char('.');
const QChar Minus = QLatin1Char('-');

// An optional leading minus followed by digits only; the empty text and "-" count as one.
bool IsIntegerText(QStringView text)
{
    return IsAsciiDigits(text.startsWith(Minus) ? text.mid(1) : text);
}

// Value of a text that passed a character check; overflow and empty digits give 0.
double NumberOf(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Value of an integer text; "" and "-" are 0.
double IntegerValue(const QString& text)
{
    const bool negative = text.startsWith(Minus);
    const QString digits = negative ? text.mid(1) : text;
    if (digits.isEmpty()) {
        return 0.0;
    }
    return negative ? -NumberOf(digits) : NumberOf(digits);
}

double DecimalValue(const QString& text)
{
    const qsizetype dot = text.indexOf(Dot);
    QString withoutDot = text;
    withoutDot.remove(dot, 1);
    if (!IsIntegerText(withoutDot)) {
        return 0.0;
    }
    const bool negative = text.startsWith(Minus);
    const QString whole = text.mid(negative ? 1 : 0, dot - (negative ? 1 : 0));
    const QString fraction = text.mid(dot + 1);
    if (whole.isEmpty() && fraction.isEmpty()) {
        return 0.0;
    }
    // Spelled out in full so the C reader never sees ".5" or "5." forms.
    const double value = NumberOf((whole.isEmpty() ? QStringLiteral("0") : whole) + Dot +
                                  (fraction.isEmpty() ? QStringLiteral("0") : fraction));
    return negative ? -value : value;
}

// N/D parts shared by the inch and the plain fraction form; false when D is empty or 0.
bool FractionParts(const QString& text, QString& numerator, QString& denominator)
{
    const qsizetype slash = text.indexOf(Slash);
    numerator = text.left(slash);
    if (numerator.isEmpty()) {
        numerator = QStringLiteral("0");
    }
    denominator = text.mid(slash + 1);
    return !denominator.isEmpty() && IsAsciiDigits(denominator) && NumberOf(denominator) != 0.0;
}

double InchValue(const QString& text)
{
    const qsizetype apostrophe = text.indexOf(Apostrophe);
    QString whole = text.left(apostrophe);
    if (whole.isEmpty()) {
        whole = QStringLiteral("0");
    }
    const QString rest = text.mid(apostrophe + 1);
    if (!IsIntegerText(whole)) {
        return 0.0;
    }
    if (rest.isEmpty()) {
        return IntegerValue(whole);
    }
    if (!rest.contains(Slash)) {
        return 0.0;
    }
    QString numerator;
    QString denominator;
    if (!FractionParts(rest, numerator, denominator) || !IsAsciiDigits(numerator)) {
        return 0.0;
    }
    const double d = NumberOf(denominator);
    const double w = IntegerValue(whole);
    const double n = NumberOf(numerator);
    // "-0'1/2" and "-'1/2" are negative although their whole part is 0.
    const double value = whole.startsWith(Minus) ? (w * d - n) / d : (w * d + n) / d;
    return std::isfinite(value) ? value : 0.0;
}

double PlainFractionValue(const QString& text)
{
    QString numerator;
    QString denominator;
    if (!FractionParts(text, numerator, denominator) || !IsIntegerText(numerator + denominator)) {
        return 0.0;
    }
    return IntegerValue(numerator) / NumberOf(denominator);
}

// The search for s/f within 1/1000 of e; f only grows, so it ends after at most a few
// thousand steps for |e| < 1.
void NearestFraction(double e, long long& s, long long& f)
{
    s = 0;
    f = 1;
    double g = 0.0;
    while (std::abs(g - e) > 0.001) {
        if (std::abs(e) >= std::abs(g)) {
            s += e < 0 ? -1 : 1;
        } else {
            ++f;
        }
        g = static_cast<double>(s) / static_cast<double>(f);
    }
}
} // namespace

bool IsAsciiDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString FormatNumber(double value)
{
    if (!std::isfinite(value)) {
        return QStringLiteral("0");
    }
    // The 'f' form is locale-free and never uses an exponent.
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(Dot)) {
        text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

double ParseMeasure(const QString& input)
{
    if (input.isEmpty()) {
        return 0.0;
    }
    QString text = input;
    text.replace(QLatin1Char('"'), Apostrophe);
    if (text.contains(Dot)) {
        return DecimalValue(text);
    }
    if (text.contains(Apostrophe)) {
        return InchValue(text);
    }
    if (text.contains(Slash)) {
        return PlainFractionValue(text);
    }
    return IsIntegerText(text) ? IntegerValue(text) : 0.0;
}

QString FormatInchFraction(double x)
{
    if (!std::isfinite(x) || x == std::trunc(x)) {
        return FormatNumber(x);
    }
    const bool small = std::abs(x) <= 1.0;
    const double whole = small ? 0.0 : std::trunc(x);
    const double e = small ? x : std::abs(x - whole);
    long long s = 0;
    long long f = 1;
    NearestFraction(e, s, f);
    if (s == 0) {
        return FormatNumber(whole);
    }
    if (s == f || s == -f) {
        // A fraction that rounds to a whole unit moves away from zero on either side.
        const double unit = small ? static_cast<double>(s / f) : (x < 0 ? -1.0 : 1.0);
        return FormatNumber(whole + unit);
    }
    const QString fraction = QString::number(s) + Slash + QString::number(f);
    return small ? fraction : FormatNumber(whole) + Apostrophe + fraction;
}

QString ToInchText(const QString& text, bool inch)
{
    if (!inch || text.count(Dot) != 1) {
        return text;
    }
    QString digits = text;
    digits.remove(Dot);
    // "." alone has no digits: left as typed, so the grading reader refuses it.
    if (digits.isEmpty() || !IsAsciiDigits(digits)) {
        return text;
    }
    return FormatInchFraction(ParseMeasure(text));
}

} // namespace SizeArithmetic
