/*
 * Finds the base size's column among the chart's sizes and decides which working-row columns may
 * be copied down, using the column names and MaxSizes from the header.
 */
#include "sheets/SizeChartRow.h"

#include <algorithm>

namespace SizeChartColumns {

int BaseIndex(const QStringList& sizes, const QString& standardSize)
{
    if (standardSize.isEmpty()) {
        return 0;
    }
    // Sizes past the 50th are not searched, so a base size listed 51st gives 0.
    const int count = std::min<int>(sizes.size(), MaxSizes);
    for (int n = 1; n <= count; ++n) {
        if (sizes.at(n - 1).compare(standardSize, Qt::CaseInsensitive) == 0) {
            return n;
        }
    }
    return 0;
}

bool IsCopyable(const QString& column)
{
    static const QStringList pointColumns = {QStringLiteral("cDesc"),       QStringLiteral("cFb"),
                                             QStringLiteral("cFbW"),        QStringLiteral("cFaW"),
                                             QStringLiteral("cSb"),         QStringLiteral("cSbW"),
                                             QStringLiteral("cSaW"),        QStringLiteral("cTolerance"),
                                             QStringLiteral("cTolerance_"), Grading()};
    if (pointColumns.contains(column)) {
        return true;
    }
    // "cAdd7" leaves "7", while any other name is tested as a size number itself. Example: "7"
    // passes, "cAdd" leaves "", which toInt rejects, and "51" fails the range check.
    const QString number = column.startsWith(QLatin1String("cAdd")) ? column.mid(4) : column;
    bool ok = false;
    const int n = number.toInt(&ok);
    // Only the canonical spelling names a column: "07" or "+7" do not.
    return ok && n >= 1 && n <= MaxSizes && number == QString::number(n);
}

} // namespace SizeChartColumns
