/*
 * Splits a flat value list into multi-row INSERTs of at most RowsPerStatement rows each, stopping
 * at the first failed statement.
 */
#include "sheets/BatchInsert.h"

#include "db/SqlExecutor.h"

#include <QStringList>
#include <algorithm>

Status BatchInsert::Run(const SqlExecutor& sql, const QString& head, const QString& rowTemplate, int width,
                        const QVariantList& values)
{
    // 1201 rows give statements of 500, 500 and 201 rows; values past the last whole row are not
    // sent.
    const qsizetype rowCount = values.size() / width;
    for (qsizetype first = 0; first < rowCount; first += RowsPerStatement) {
        const qsizetype count = std::min<qsizetype>(RowsPerStatement, rowCount - first);
        QStringList tuples;
        tuples.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            tuples << rowTemplate;
        const QVariantList batch = values.mid(first * width, count * width);
        if (Status s = Status::from(sql.exec(head + tuples.join(QLatin1Char(',')), batch)); !s)
            return s;
    }
    return {};
}
