/*
 * Does decimal arithmetic on digit strings, so amounts never pass through binary floating point.
 * Parse reads text with a sign, a point and an exponent into digits and a scale. Round rounds to a
 * number of places, MultiplyDigits multiplies digit strings, and Format writes a value without
 * trailing zeros. On top of these, DecimalText normalises a value, Fits checks it against a
 * DECIMAL(precision, scale) column, and Multiply multiplies two values and rounds the product.
 */
#include "sheets/MaterialAmount.h"

#include <QLocale>
#include <algorithm>

namespace {
// A decimal number as its digits without leading zeros and the count of places after the
// point they carry.
struct TDecimal
{
    bool Negative = false;
    QString Digits; // "" for zero
    // The value is Digits × 10^-Scale, and Parse leaves Scale at 0 or more. Example: "1.50" is
    // Digits "150" with Scale 2.
    int Scale = 0;
};

QString StripLeadingZeros(const QString& digits)
{
    int first = 0;
    while (first < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    return digits.mid(first);
}

// Example: "-1.2e3" reads digits "12" with Scale 1; the exponent makes Scale -2, so two zeros are
// appended, giving "1200" with Scale 0. ".5" and "5." are accepted, "." and "e3" are not. Text
// after the number other than an exponent is refused, and the exponent is bounded to ±400 so the
// zero padding stays small.
std::optional<TDecimal> Parse(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    TDecimal d;
    int i = 0;
    if (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+')) {
        d.Negative = text.at(0) == QLatin1Char('-');
        ++i;
    }
    QString digits;
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // QChar::isDigit also accepts digits of other scripts; the unicode check keeps only ASCII
        // ones.
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            anyDigit = true;
            if (point)
                ++d.Scale;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < text.size()) {
        if (text.at(i) != QLatin1Char('e') && text.at(i) != QLatin1Char('E'))
            return std::nullopt;
        bool ok = false;
        const int exponent = text.mid(i + 1).toInt(&ok);
        if (!ok || exponent > 400 || exponent < -400)
            return std::nullopt;
        d.Scale -= exponent;
    }
    if (d.Scale < 0) {
        digits += QString(-d.Scale, QLatin1Char('0'));
        d.Scale = 0;
    }
    d.Digits = StripLeadingZeros(digits);
    // Zero is never negative: "-0.00" gives Digits "" and no sign.
    if (d.Digits.isEmpty())
        d.Negative = false;
    return d;
}

// Example: Digits "150" with Scale 2 loses its zero to become "15" with Scale 1, written "1.5".
// Digits "5" with Scale 3 is padded to "0005" and written "0.005".
QString Format(const TDecimal& d)
{
    QString digits = d.Digits;
    int scale = d.Scale;
    // Trailing zeros after the point say nothing.
    while (scale > 0 && digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
        --scale;
    }
    if (digits.isEmpty())
        return QStringLiteral("0");
    if (digits.size() <= scale)
        digits.prepend(QString(scale - digits.size() + 1, QLatin1Char('0')));
    QString text = scale > 0 ? digits.left(digits.size() - scale) + QLatin1Char('.') + digits.right(scale) : digits;
    return d.Negative ? QLatin1Char('-') + text : text;
}

// Rounds half away from zero, looking only at the first dropped digit. Example: 0.995 to 2 places
// drops the 5, so "99" carries to "100" with Scale 2, that is 1. 0.004 to 0 places is padded to
// "004"; its dropped digit is 0, so the result is zero.
TDecimal Round(TDecimal d, int decimals)
{
    if (d.Scale <= decimals)
        return d;
    const int drop = d.Scale - decimals;
    QString digits = d.Digits;
    if (digits.size() < drop)
        digits.prepend(QString(drop - digits.size(), QLatin1Char('0')));
    const bool up = digits.at(digits.size() - drop) >= QLatin1Char('5');
    digits.chop(drop);
    if (up) {
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits.at(i) == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    d.Digits = StripLeadingZeros(digits);
    d.Scale = decimals;
    if (d.Digits.isEmpty())
        d.Negative = false;
    return d;
}

// Schoolbook multiplication, with each place's carry added one place to the left. Example: "12" ×
// "34" fills "0408", which becomes "408". An empty operand, meaning zero, gives an empty product.
QString MultiplyDigits(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return QString();
    std::vector<int> product(a.size() + b.size(), 0);
    for (int i = int(a.size()) - 1; i >= 0; --i)
        for (int j = int(b.size()) - 1; j >= 0; --j) {
            const int at = i + j + 1;
            const int sum = (a.at(i).unicode() - '0') * (b.at(j).unicode() - '0') + product[at];
            product[at] = sum % 10;
            product[at - 1] += sum / 10;
        }
    QString digits;
    for (int digit : product)
        digits += QChar(u'0' + digit);
    return StripLeadingZeros(digits);
}

std::optional<TDecimal> Operand(const QVariant& value)
{
    const std::optional<QString> text = MaterialAmount::DecimalText(value);
    if (!text)
        return std::nullopt;
    // A null or blank value counts as zero. Text that does not parse makes the operand fail, and
    // with it the product.
    return text->isEmpty() ? TDecimal() : Parse(*text);
}
} // namespace

// A null, invalid or blank value gives an empty text, not a failure. A double is written in its
// shortest round-trip form, so 0.1 stays "0.1"; that form may use an exponent, which Parse reads.
std::optional<QString> MaterialAmount::DecimalText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    QString text;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    default:
        text = value.toString();
    }
    if (text.trimmed().isEmpty())
        return QString();
    const std::optional<TDecimal> d = Parse(text);
    if (!d)
        return std::nullopt;
    return Format(*d);
}

bool MaterialAmount::IsWhole(const QString& decimal)
{
    // Holds for the normalised text that Format writes, which never ends in zeros after a point;
    // "1.0" passed as it is would count as not whole.
    return !decimal.contains(QLatin1Char('.'));
}

bool MaterialAmount::Fits(const QString& decimal, int precision, int scale)
{
    const std::optional<TDecimal> d = Parse(decimal);
    if (!d)
        return false;
    const TDecimal rounded = Round(*d, scale);
    // After rounding to `scale`, the places left of the point must fit in precision - scale.
    // Example, DECIMAL(10,2): 12345678.905 rounds to Digits "1234567891" with Scale 2, leaving 8
    // places, so it fits. 123456789.5 leaves 9, so it does not.
    return rounded.Digits.size() - std::min<qsizetype>(rounded.Digits.size(), rounded.Scale) <= precision - scale;
}

std::optional<QString> MaterialAmount::Multiply(const QVariant& a, const QVariant& b, int decimals)
{
    const std::optional<TDecimal> x = Operand(a);
    const std::optional<TDecimal> y = Operand(b);
    if (!x || !y)
        return std::nullopt;
    TDecimal product;
    product.Digits = MultiplyDigits(x->Digits, y->Digits);
    product.Scale = x->Scale + y->Scale;
    // The scales add. Example: 1.5 × 2.25 is "15" × "225" = "3375" at Scale 3, that is 3.375,
    // which rounds to 3.38 at 2 places. A zero product is never negative.
    product.Negative = !product.Digits.isEmpty() && x->Negative != y->Negative;
    return Format(Round(product, decimals));
}
