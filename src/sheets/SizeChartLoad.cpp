/*
 * Turns stored chart points and their per-size values into working rows, and keeps each row's
 * "iSerialNo" numbered 1…n. BuildRows groups the values by point key and copies each point into a
 * row with a fresh "MID". It writes the matching values into size columns through WriteValue, then
 * calls Renumber. RemoveRows filters rows by "MID" and renumbers as well, so the numbering follows
 * every removal.
 */
#include "sheets/SizeChartLoad.h"

#include <QHash>

#include <algorithm>

namespace {

QString SerialNo()
{
    return QStringLiteral("iSerialNo");
}

// What ties a stored value to its point.
QString PointKey(const QString& serialNo, const QString& sizeType, const QString& positionCN)
{
    // A unit separator cannot occur in typed texts, so different triples never collide.
    return serialNo + QChar(0x1F) + sizeType + QChar(0x1F) + positionCN;
}

// Writes one stored value into the columns of the first size whose name equals value.Size exactly,
// with case counting. Sizes past MaxSizes are never searched, and a value whose size matches none
// leaves the row as it was. Example: sizes {"S","M","L"} and value.Size "M" give n = 2, filling
// "2", "cB2", "cA2", "tRecDate2" and "cAdd2".
void WriteValue(TSizeChartRow& row, const TStoredMeasure& value, const QStringList& sizes)
{
    const qsizetype limit = std::min<qsizetype>(sizes.size(), SizeChartColumns::MaxSizes);
    for (qsizetype i = 0; i < limit; ++i) {
        if (sizes.at(i) != value.Size) {
            continue;
        }
        const int n = static_cast<int>(i) + 1;
        row.insert(SizeChartColumns::Size(n), value.Num);
        row.insert(QStringLiteral("cB") + QString::number(n), value.BTemp);
        row.insert(QStringLiteral("cA") + QString::number(n), value.ATemp);
        row.insert(QStringLiteral("tRecDate") + QString::number(n), value.RecDate);
        row.insert(SizeChartColumns::Increment(n), value.AddNum);
        return;
    }
}

} // namespace

namespace SizeChartLoad {

QList<TSizeChartRow> BuildRows(const QList<TSizeChartRow>& points, const QList<TStoredMeasure>& values,
                               const QStringList& sizes, const std::function<QString()>& newKey)
{
    // Several values share one key, typically one per size. The pointers refer into the caller's
    // `values`, which is only read during this call.
    QHash<QString, QList<const TStoredMeasure*>> valuesByPoint;
    for (const TStoredMeasure& value : values) {
        valuesByPoint[PointKey(value.SerialNo, value.SizeType, value.PositionCN)].append(&value);
    }

    QList<TSizeChartRow> rows;
    rows.reserve(points.size());
    for (const TSizeChartRow& point : points) {
        TSizeChartRow row = point;
        // newKey is called once per point, in point order.
        row.insert(QStringLiteral("MID"), newKey());
        const QString key = PointKey(point.value(SerialNo()), point.value(QStringLiteral("cSizeType")),
                                     point.value(QStringLiteral("cPositionCN")));
        // A point with no stored values gets an empty list here and keeps blank size columns; when
        // two values name the same size, the later one wins.
        for (const TStoredMeasure* value : valuesByPoint.value(key)) {
            WriteValue(row, *value, sizes);
        }
        rows.append(row);
    }
    // Only now are the stored numbers replaced, after they have been used for matching above.
    Renumber(rows);
    return rows;
}

void Renumber(QList<TSizeChartRow>& rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].insert(SerialNo(), QString::number(i + 1));
    }
}

void RemoveRows(QList<TSizeChartRow>& rows, const QSet<QString>& keys)
{
    rows.removeIf([&keys](const TSizeChartRow& row) { return keys.contains(row.value(QStringLiteral("MID"))); });
    Renumber(rows);
}

} // namespace SizeChartLoad
