#pragma once

#include "sheets/SizeChartRow.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// One stored measurement of a point in one size, as read from the chart table.
struct TStoredMeasure
{
    QString SerialNo;   // the point number stored with the value
    QString SizeType;   // "cSizeType"
    QString PositionCN; // "cPositionCN"
    QString Size;       // "cSize"
    QString Num;        // "fNum": the measurement
    QString BTemp;      // "cBTemp"
    QString ATemp;      // "cATemp"
    QString RecDate;    // "tRecDate"
    QString AddNum;     // "cAddNum": the increment
};

// Building a working chart from the stored one, and keeping its point numbers 1…n.
namespace SizeChartLoad {

// The working rows of one chart. Each stored point (its columns by name, "iSerialNo" the
// stored number, in the order read) becomes a row with a new "MID" from newKey; its values are
// those whose stored number, measurement code and point name equal the point's. Matching by
// the stored number, not the new one, keeps the values of charts whose stored numbers have gaps
// or repeat. A value lands in the first size named like its size; values of sizes no longer
// in the list are dropped. The rows are then numbered 1…n in order.
QList<TSizeChartRow> BuildRows(const QList<TSizeChartRow>& points, const QList<TStoredMeasure>& values,
                               const QStringList& sizes, const std::function<QString()>& newKey);

// Numbers the rows 1…n in their order.
void Renumber(QList<TSizeChartRow>& rows);

// Deletes the rows whose "MID" is among the keys and numbers the rest 1…n.
void RemoveRows(QList<TSizeChartRow>& rows, const QSet<QString>& keys);

} // namespace SizeChartLoad
