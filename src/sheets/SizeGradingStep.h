#pragma once

#include <QString>
#include <optional>

// The two readers of grading input (the step and the base size's value). Unlike
// ParseMeasure they refuse what they cannot read, so a bad text grades nothing.
namespace SizeGradingStep {

// Digits with at most one "." and at least one digit, no sign: "2", "0.5", ".5", "5.".
std::optional<double> ReadDecimal(const QString& text);

// Inch notation of digits, "'" and "/" only: "2", "12'", "1/2", "'1/2", "12'1/2". Numerator
// and denominator are both required after a "'", and a denominator of 0 is refused.
std::optional<double> ReadInch(const QString& text);

} // namespace SizeGradingStep
