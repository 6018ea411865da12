#pragma once

#include "sheets/SizeChartRow.h"

#include <QList>

enum class TGradingOutcome
{
    Graded,
    NoBaseSize, // "未确定基码，无法继续操作"
    Unchanged   // empty or unreadable step or base value: the row is left as it was
};

enum class TCopyDownOutcome
{
    Copied,
    NotCopyable, // the column identifies a point, or there is no current row
    NoBaseSize,
    Unchanged
};

// The size chart's calculations on working rows. The row is the whole state: callers post
// it to the chart afterwards.
namespace SizeGrading {

// Runs whenever a row is posted. Size view: every increment becomes its size's difference to
// the base size ("0" while the base value is empty). Increment view: every size becomes the
// base value plus its increment; with an empty base value the typed increments are kept.
// Written texts with "." become inch fractions when the inch box is ticked.
void PostRow(TSizeChartRow& row, const TSizeChartLayout& layout);

// Grades the first 20 sizes from the base size's value by the step: V + step·(k − base), in
// the size columns or, in the increment view, the increment columns. Decimal texts without
// sign when inch is off, inch notation when it is on; anything unreadable grades nothing.
TGradingOutcome GradeRow(TSizeChartRow& row, const TSizeChartLayout& layout, const QString& step);

// Copies the current row's value of the column into that column of every row from the
// current one to the last, each row then posted. The grading step is not copied as text but
// graded into each row; any other column clears the rows' grading step.
TCopyDownOutcome CopyDown(QList<TSizeChartRow>& rows, qsizetype current, const QString& column,
                          const TSizeChartLayout& layout);

} // namespace SizeGrading
