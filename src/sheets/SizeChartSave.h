#pragma once

#include "sheets/SizeChartRow.h"

#include <QList>

// Checks a working chart must pass before it is stored.
namespace SizeChartSave {

// Whether every row names its point ("cPositionCN", trimmed, not empty) and no two rows name
// the same one: a chart is stored point by point, and a point is known by its name.
bool HasDistinctPointNames(const QList<TSizeChartRow>& rows);

} // namespace SizeChartSave
