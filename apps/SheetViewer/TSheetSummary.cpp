/*
 * Reads one process sheet for the viewer. A query on KmTemplete by MID selects the columns
 * Columns() lists, and their values become Fields in that order. A second query on KmStyleSize
 * gathers the sizes by serial number.
 */
#include "TSheetSummary.h"

#include <QSqlRecord>

QStringList TSheetSummary::Columns()
{
    return {QStringLiteral("cTempleteNo"), QStringLiteral("cCompStyleNo"), QStringLiteral("cStyleCName"),
            QStringLiteral("cTempleteType"), QStringLiteral("cMaker"), QStringLiteral("tMakeDate")};
}

Result<TSheetSummary> TSheetSummary::Read(const SqlExecutor& data, const QString& sheetMid)
{
    const Result<QList<QSqlRecord>> rows =
        data.select(QStringLiteral("SELECT %1 FROM KmTemplete WHERE MID = ?").arg(Columns().join(u',')), {sheetMid});
    if (!rows)
        return Result<TSheetSummary>::failure(rows.code(), rows.message());
    // No matching row is reported as code 1 with an empty message, which the window turns into its
    // not-found text.
    if (rows->isEmpty())
        return Result<TSheetSummary>::failure(1, QString());
    TSheetSummary summary;
    for (const QString& column : Columns())
        summary.Fields.append({column, rows->first().value(column).toString()});
    const Result<QList<QSqlRecord>> sizes =
        data.select(QStringLiteral("SELECT cSize FROM KmStyleSize WHERE LID = ? ORDER BY iSerialNo"), {sheetMid});
    // A failed size query is not reported; the summary is returned with no sizes.
    if (sizes)
        for (const QSqlRecord& size : sizes.value())
            summary.Sizes << size.value(0).toString();
    return summary;
}
