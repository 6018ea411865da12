#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Decimal arithmetic on the numbers of a material row, done on their decimal digits so that
// 2.5 × 4 is exactly 10 (never through binary floating point).
namespace MaterialAmount {

// A number as read or typed, as plain decimal text ("-12.5", "0.0001", "10"); empty for a
// null or blank value; nullopt when it is no number. Exponents ("1e+20") are expanded.
std::optional<QString> DecimalText(const QVariant& value);

// Whether a plain decimal text is a whole number.
bool IsWhole(const QString& decimal);

// Whether a plain decimal text fits a DECIMAL(precision, scale) column once rounded to
// `scale` places.
bool Fits(const QString& decimal, int precision, int scale);

// a × b rounded half away from zero to `decimals` places, as plain decimal text; a blank
// operand counts as 0; nullopt when an operand is no number.
std::optional<QString> Multiply(const QVariant& a, const QVariant& b, int decimals = 4);

} // namespace MaterialAmount
