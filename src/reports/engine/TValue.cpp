/*
 * Converts report values held in QVariant between numbers, booleans, dates and display text, and
 * formats them by a pattern. Numbers are tried first, then dates, then text; compare and format
 * both follow that order, and toText is the fallback whenever a value does not suit the pattern.
 */
#include "reports/engine/TValue.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

bool isDateLike(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

QDateTime toDateTime(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString text = value.toString().trimmed();
    // The text forms are tried in turn: ISO date-time, "yyyy-MM-dd HH:mm:ss", then a plain ISO
    // date taken as midnight; if none parses, the result is invalid.
    QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(text, Qt::ISODate).startOfDay();
    return dt;
}

bool isDatePattern(const QString& pattern)
{
    // Any of these letters makes the pattern a date pattern, so a pattern such as "#,##0.00"
    // counts as a number pattern.
    static const QRegularExpression letters(QStringLiteral("[yMdHhms]"));
    return pattern.contains(letters);
}

QString formatNumber(double number, const QString& pattern)
{
    QString body = pattern.trimmed();
    const bool percent = body.endsWith(u'%');
    if (percent) {
        body.chop(1);
        number *= 100;
    }
    const qsizetype point = body.indexOf(u'.');
    // The digits after the point set the decimals, and a comma before it turns on grouping. For
    // example, "#,##0.00" with 1234.5 gives "1,234.50", and "0.0%" with 0.125 gives "12.5%".
    const int decimals = point < 0 ? 0 : int(body.size() - point - 1);
    const bool grouping = body.left(point < 0 ? body.size() : point).contains(u',');
    QLocale locale = QLocale::c();
    locale.setNumberOptions(grouping ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    QString text = grouping ? locale.toString(number, 'f', decimals) : QString::number(number, 'f', decimals);
    // For example, -0.001 with the pattern "0.00" prints as "0.00".
    if (text.startsWith(u'-') && text.contains(QRegularExpression(QStringLiteral("^-[0.,]+$"))))
        text.remove(0, 1); // no "-0.00"
    return percent ? text + u'%' : text;
}

} // namespace

namespace TValue {

bool toNumber(const QVariant& value, double* number)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        *number = value.toDouble();
        return true;
    case QMetaType::Bool:
        return false;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        if (value.typeId() == QMetaType::QByteArray)
            return false; // blobs are never numbers
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return false;
        bool ok = false;
        const double v = text.toDouble(&ok);
        // Text that converts to an infinite or NaN value is refused; *number is written only on
        // success.
        if (ok && std::isfinite(v))
            *number = v;
        return ok && std::isfinite(v);
    }
    default:
        return false;
    }
}

bool isBlank(const QVariant& value)
{
    return value.isNull() || !value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

bool toBool(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    double number = 0;
    // Numbers are true when non-zero, so "0" is false; any other text is true only for "true" in
    // any letter case.
    if (toNumber(value, &number))
        return number != 0;
    const QString text = value.toString().trimmed();
    return text.compare(u"true", Qt::CaseInsensitive) == 0;
}

QString toText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = value.toDouble();
        if (!std::isfinite(v))
            return {};
        // Whole numbers below 1e15 print without a decimal part, so 3.0 prints as "3"; other
        // values use 15 significant digits, so 2.5 prints as "2.5".
        if (v == std::floor(v) && std::abs(v) < 1e15)
            return QString::number(qint64(v));
        return QString::number(v, 'g', 15);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time at exactly midnight prints as the date alone.
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("yyyy-MM-dd"));
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QByteArray:
        return {};
    default:
        return value.toString();
    }
}

int compare(const QVariant& a, const QVariant& b)
{
    double x = 0;
    double y = 0;
    // Numbers compare by value, so the text "10" sorts after "9".
    if (toNumber(a, &x) && toNumber(b, &y))
        return x < y ? -1 : (x > y ? 1 : 0);
    // If either side is a date, the other side is parsed from its text; when either fails to
    // parse, the comparison falls back to text.
    if (isDateLike(a) || isDateLike(b)) {
        const QDateTime p = toDateTime(a);
        const QDateTime q = toDateTime(b);
        if (p.isValid() && q.isValid())
            return p < q ? -1 : (p > q ? 1 : 0);
    }
    return toText(a).compare(toText(b));
}

QString format(const QVariant& value, const QString& pattern)
{
    if (pattern.isEmpty() || isBlank(value))
        return toText(value);
    if (isDatePattern(pattern)) {
        const QDateTime dt = toDateTime(value);
        // A date pattern is applied only to dates and date text; a number under a date pattern
        // prints as plain text.
        if (dt.isValid() && (isDateLike(value) || value.typeId() == QMetaType::QString))
            return dt.toString(pattern);
        return toText(value);
    }
    double number = 0;
    if (toNumber(value, &number))
        return formatNumber(number, pattern);
    return toText(value);
}

} // namespace TValue
