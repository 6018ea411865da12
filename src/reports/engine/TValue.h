#pragma once

#include <QString>
#include <QVariant>

// Conversions of report values (field values, literals, results): total, so
// that no data can make the report fail half-way.
namespace TValue {

// Numbers, and text that reads as a number (C locale, blanks around allowed).
bool toNumber(const QVariant& value, double* number);
// Null or empty text.
bool isBlank(const QVariant& value);
bool toBool(const QVariant& value);
// The text a value prints as without a display format.
QString toText(const QVariant& value);
// Numbers compared as numbers, dates as dates, everything else as text.
int compare(const QVariant& a, const QVariant& b);
// Applies a display format: a number pattern ("0", "0.00", "#,##0.00",
// "0.0%") to numbers, a date pattern ("yyyy-MM-dd HH:mm") to dates. A value
// the pattern does not fit prints as without it.
QString format(const QVariant& value, const QString& pattern);

} // namespace TValue
