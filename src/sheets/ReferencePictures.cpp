/*
 * Finds a style's MID by its style number and lists its design elements and drawings as generic
 * name-to-value rows, and also reads a sheet's style number. Both methods pass database failures
 * through Result unchanged.
 */
#include "sheets/ReferencePictures.h"

#include <QSqlRecord>

Result<QList<TSubTableRow>> ReferencePictures::Load(const QString& styleNo) const
{
    using R = Result<QList<TSubTableRow>>;
    // An empty number returns an empty list before any query is run.
    if (styleNo.isEmpty())
        return R(QList<TSubTableRow>());
    const Result<QVariant> style =
        FDb.Data.scalar(QStringLiteral("select MID from KmBasicStyle where cCompStyleNo=? LIMIT 1"), {styleNo});
    if (!style)
        return R::failure(style.code(), style.message());
    if (style->isNull())
        return R(QList<TSubTableRow>());
    const QString styleMid = style->toString();
    // Both halves filter on the same style MID, so it is bound twice. Ordering by cSrc first puts
    // every element ("A") before every drawing ("B"), each group then by time and MID.
    const Result<QList<QSqlRecord>> records = FDb.Data.select(
        QStringLiteral("select MID,cType,cMaker,tMakeDate,cDesc as cMemo,'A' as cSrc from DesignBOM where LID=? "
                       "union all "
                       "select MID,cFileType as cType,cMaker,tMakeDate,cDescription as cMemo,'B' as cSrc from NAD_File "
                       "where cType='Draw' and cFileType in ('Plan','Details') and LID=? "
                       "order by cSrc, tMakeDate, MID"),
        {styleMid, styleMid});
    if (!records)
        return R::failure(records.code(), records.message());
    QList<TSubTableRow> rows;
    for (const QSqlRecord& record : records.value()) {
        TSubTableRow row;
        // Each row's keys are the query's aliased column names, such as cMemo and cSrc.
        for (int c = 0; c < record.count(); ++c)
            row.insert(record.fieldName(c), record.value(c));
        rows << row;
    }
    return rows;
}

Result<QString> ReferencePictures::SheetStyleNo(const QString& sheetMid) const
{
    const Result<QVariant> style =
        FDb.Data.scalar(QStringLiteral("select cCompStyleNo from KmTemplete where MID=?"), {sheetMid});
    if (!style)
        return Result<QString>::failure(style.code(), style.message());
    return style->toString();
}
