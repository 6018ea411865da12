/*
 * Recalculates working rows around the base size. PostRow keeps the sizes and increments
 * consistent with each other, GradeRow fills sizes from the base value and a step, and CopyDown
 * spreads a column's value to the rows below. All three check the layout's base index through
 * BaseOf. Texts are parsed and formatted by SizeArithmetic, and steps are read by SizeGradingStep.
 * CopyDown runs GradeRow and then PostRow on each row, so the other view is refreshed at once.
 */
#include "sheets/SizeGrading.h"

#include "sheets/SizeArithmetic.h"
#include "sheets/SizeGradingStep.h"

#include <algorithm>
#include <optional>

using namespace SizeChartColumns;

namespace SizeGrading {
namespace {
int SizesInUse(const TSizeChartLayout& layout, int limit)
{
    // A negative count becomes 0 and a large one the limit: 50 when posting, 20 when grading.
    return std::clamp(layout.SizeCount, 0, limit);
}

// The base index only when it names a size in use.
int BaseOf(const TSizeChartLayout& layout)
{
    return layout.BaseIndex >= 1 && layout.BaseIndex <= SizesInUse(layout, MaxSizes) ? layout.BaseIndex : 0;
}

QString Written(const QString& text, bool inch)
{
    // Only texts containing "." are rewritten, so whole numbers stay as they are even with inch
    // on.
    return inch && text.contains(QLatin1Char('.'))
               ? SizeArithmetic::FormatInchFraction(SizeArithmetic::ParseMeasure(text))
               : text;
}

std::optional<double> ReadGradingValue(const QString& text, bool inch)
{
    return inch ? SizeGradingStep::ReadInch(text) : SizeGradingStep::ReadDecimal(text);
}
} // namespace

void PostRow(TSizeChartRow& row, const TSizeChartLayout& layout)
{
    const int base = BaseOf(layout);
    if (base == 0) {
        return;
    }
    const QString baseText = row.value(Size(base));
    const double baseValue = SizeArithmetic::ParseMeasure(baseText);
    const bool incrementView = layout.View == TSizeType::stIncrument;
    // In the increment view an empty base leaves the row untouched, whereas the size view zeroes
    // every increment below.
    if (baseText.isEmpty() && incrementView) {
        return;
    }
    for (int n = 1; n <= SizesInUse(layout, MaxSizes); ++n) {
        if (baseText.isEmpty()) {
            row.insert(Increment(n), QStringLiteral("0"));
        } else if (incrementView) {
            // Example: a base value of 40 with an increment of 2 gives a size of 42 before
            // formatting.
            const double value = SizeArithmetic::ParseMeasure(row.value(Increment(n))) + baseValue;
            row.insert(Size(n), Written(SizeArithmetic::FormatNumber(value), layout.Inch));
        } else {
            const double value = SizeArithmetic::ParseMeasure(row.value(Size(n))) - baseValue;
            row.insert(Increment(n), Written(SizeArithmetic::FormatNumber(value), layout.Inch));
        }
    }
}

TGradingOutcome GradeRow(TSizeChartRow& row, const TSizeChartLayout& layout, const QString& step)
{
    const int base = BaseOf(layout);
    if (base == 0) {
        return TGradingOutcome::NoBaseSize;
    }
    const bool incrementView = layout.View == TSizeType::stIncrument;
    const QString baseText = row.value(incrementView ? Increment(base) : Size(base));
    if (step.isEmpty() || baseText.isEmpty()) {
        return TGradingOutcome::Unchanged;
    }
    const std::optional<double> grading = ReadGradingValue(step, layout.Inch);
    const std::optional<double> baseValue = ReadGradingValue(baseText, layout.Inch);
    if (!grading || !baseValue) {
        return TGradingOutcome::Unchanged;
    }
    // The step is stored only once both texts have been read successfully, so an Unchanged row
    // keeps its old step.
    row.insert(Grading(), step);
    for (int k = 1; k <= SizesInUse(layout, MaxGradedSizes); ++k) {
        // Example: base 3, base value 40, step 2: size 1 gets 36, size 3 stays 40 and size 5 gets
        // 44. Sizes past the 20th are left as they were.
        const double value = *baseValue + *grading * (k - base);
        row.insert(incrementView ? Increment(k) : Size(k),
                   layout.Inch ? SizeArithmetic::FormatInchFraction(value) : SizeArithmetic::FormatNumber(value));
    }
    return TGradingOutcome::Graded;
}

TCopyDownOutcome CopyDown(QList<TSizeChartRow>& rows, qsizetype current, const QString& column,
                          const TSizeChartLayout& layout)
{
    if (current < 0 || current >= rows.size() || !IsCopyable(column)) {
        return TCopyDownOutcome::NotCopyable;
    }
    const QString value = rows.at(current).value(column);
    if (column != Grading()) {
        for (qsizetype r = current; r < rows.size(); ++r) {
            rows[r].insert(column, value);
            // Clearing the step means no row keeps a step that no longer matches its copied
            // values.
            rows[r].insert(Grading(), QString());
            PostRow(rows[r], layout);
        }
        return TCopyDownOutcome::Copied;
    }
    if (BaseOf(layout) == 0) {
        return TCopyDownOutcome::NoBaseSize;
    }
    // Each row takes the step only when it could be graded with it, so a row's step always
    // describes its sizes.
    const QString step = SizeArithmetic::ToInchText(value, layout.Inch);
    bool graded = false;
    for (qsizetype r = current; r < rows.size(); ++r) {
        if (GradeRow(rows[r], layout, step) == TGradingOutcome::Graded) {
            PostRow(rows[r], layout);
            graded = true;
        }
    }
    // Unchanged when no row from the current one down could be graded with the step.
    return graded ? TCopyDownOutcome::Copied : TCopyDownOutcome::Unchanged;
}

} // namespace SizeGrading
