/*
 * Holds the checks a working chart must pass before it is stored.
 */
#include "sheets/SizeChartSave.h"

#include <QSet>

namespace SizeChartSave {

bool HasDistinctPointNames(const QList<TSizeChartRow>& rows)
{
    QSet<QString> names;
    for (const TSizeChartRow& row : rows) {
        const QString name = row.value(QStringLiteral("cPositionCN")).trimmed();
        if (!name.isEmpty())
            names.insert(name);
    }
    // Blank names are never counted, so a blank name or any duplicate makes the set smaller than
    // the row count.
    return names.size() == rows.size();
}

} // namespace SizeChartSave
