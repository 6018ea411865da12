#pragma once

#include <QString>

// Reading and writing the size chart's measurements. Every function is total: texts that
// cannot be read count as 0, and written numbers never depend on the locale.
namespace SizeArithmetic {

// Only ASCII digits count: full-width or other scripts' digits are not measurements. The
// empty text passes.
bool IsAsciiDigits(QStringView text);

// A number rounded to 6 decimals with "." as separator, no exponent, no trailing zeros and
// never "-0"; values that are not finite are written as "0".
QString FormatNumber(double value);

// Decimal ("12.5", "-.5"), inch ("12'1/2", "12\"1/2", "-2'1/2", "12'") or fraction ("1/2")
// text to its value; the empty text, "-" and anything unreadable give 0.
double ParseMeasure(const QString& text);

// The value as whole inches and a fraction within 1/1000: "12'1/2", "3/10", "-1/4"; whole
// values as FormatNumber. Never "1/1" or "0/1"; negative values round away from zero
// when the fraction reaches a whole unit (-2.9996 gives "-3").
QString FormatInchFraction(double value);

// With inch on, a typed decimal ("12.5": digits and one ".") becomes its inch fraction;
// any other text, or inch off, stays as typed.
QString ToInchText(const QString& text, bool inch);

} // namespace SizeArithmetic
