#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The size chart's view: absolute measurements per size, or each size's difference to the
// base size.
enum class TSizeType
{
    stNone,
    stSize,
    stIncrument
};

// One point of a working chart as texts by column name: the point columns ("cDesc",
// "cGrading", …), the measurement of size n in column "n" and its increment in "cAdd<n>".
using TSizeChartRow = QHash<QString, QString>;

// What the arithmetic needs to know about the chart around a row.
struct TSizeChartLayout
{
    int SizeCount = 0; // sizes in use: columns 1…SizeCount (at most 50)
    int BaseIndex = 0; // 1-based column of the base size, 0 when there is none
    TSizeType View = TSizeType::stSize;
    bool Inch = false; // the "英寸" box
};

namespace SizeChartColumns {

inline constexpr int MaxSizes = 50;
inline constexpr int MaxGradedSizes = 20;

inline QString Grading()
{
    return QStringLiteral("cGrading");
}
inline QString Size(int n)
{
    return QString::number(n);
}
inline QString Increment(int n)
{
    return QStringLiteral("cAdd") + QString::number(n);
}

// The first of the sizes (at most 50) equal to the base size ignoring case, 1-based; 0 when
// the base size is empty or not among them.
int BaseIndex(const QStringList& sizes, const QString& standardSize);

// Columns whose value may be copied down: the measuring instruction, the samples, the
// tolerances, the grading step, the sizes and the increments. Point number, category,
// point names and unit identify a point and are never copied.
bool IsCopyable(const QString& column);

} // namespace SizeChartColumns
