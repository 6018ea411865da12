#include "sheets/SizeGradingStep.h"

#include "sheets/SizeArithmetic.h"

#include <cmath>

namespace SizeGradingStep {
namespace {
std::optional<double> Finite(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Non-empty digits only.
std::optional<double> Digits(const QString& text)
{
    if (text.isEmpty() || !SizeArithmetic::IsAsciiDigits(text)) {
        return std::nullopt;
    }
    return Finite(text);
}
} // namespace

std::optional<double> ReadDecimal(const QString& text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        // Without a dot the whole text must be digits, so "2" reads as 2 while "-2" and "" give
        // nullopt.
        return Digits(text);
    }
    const QString whole = text.left(dot);
    const QString fraction = text.mid(dot + 1);
    if ((whole.isEmpty() && fraction.isEmpty()) || !SizeArithmetic::IsAsciiDigits(whole) ||
        !SizeArithmetic::IsAsciiDigits(fraction)) {
        return std::nullopt;
    }
    return Finite((whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.') +
                  (fraction.isEmpty() ? QStringLiteral("0") : fraction));
}

std::optional<double> ReadInch(const QString& text)
{
    const qsizetype apostrophe = text.indexOf(QLatin1Char('\''));
    const QString wholeText = apostrophe < 0 ? QString() : text.left(apostrophe);
    const QString rest = apostrophe < 0 ? text : text.mid(apostrophe + 1);
    if (!SizeArithmetic::IsAsciiDigits(wholeText)) {
        return std::nullopt;
    }
    // Digits fails here only if the value is not finite, in which case the whole part counts as 0.
    const double whole = wholeText.isEmpty() ? 0.0 : Digits(wholeText).value_or(0.0);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        if (apostrophe < 0) {
            return Digits(rest);
        }
        // "12'" is twelve inches; "1'2" has no fraction to read.
        if (!rest.isEmpty() || wholeText.isEmpty()) {
            return std::nullopt;
        }
        return whole;
    }
    // Example: "1'3/8" gives 1 + 3/8 = 1.375, while "1'3/0" gives nullopt because of the zero
    // denominator.
    const std::optional<double> numerator = Digits(rest.left(slash));
    const std::optional<double> denominator = Digits(rest.mid(slash + 1));
    if (!numerator || !denominator || *denominator == 0.0) {
        return std::nullopt;
    }
    const double value = whole + *numerator / *denominator;
    // A large numerator over a small denominator can still overflow to infinity.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace SizeGradingStep
