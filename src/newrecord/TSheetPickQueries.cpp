/*
 * Builds the sheet lists the pick dialogs show and the picture shown beside them. pickList wraps a
 * condition in a select of PickColumns sorted by sheet number, and the two "without" queries
 * supply only that condition. FindSheets reads every column instead. SheetStylePicture falls back
 * from the style's design preview to the plate picture uploaded for the sheet.
 */
#include "newrecord/TSheetPickQueries.h"

#include "db/SqlLike.h"

TSheetPickQueries::TSheetPickQueries(TDbContext context) : FContext(std::move(context)) {}

const QStringList& TSheetPickQueries::PickColumns()
{
    // Built once, on the first call; this order is the column order of every pick record.
    static const QStringList columns = {QStringLiteral("MID"),           QStringLiteral("cTempleteNo"),
                                        QStringLiteral("cCompStyleNo"),  QStringLiteral("cCustStyleNo"),
                                        QStringLiteral("cStyleCName"),   QStringLiteral("tMakeDate"),
                                        QStringLiteral("cTempleteType"), QStringLiteral("cBrand")};
    return columns;
}

Result<QList<QSqlRecord>> TSheetPickQueries::pickList(const QString& condition) const
{
    QStringList columns;
    // The "t." prefix ties each column to the sheet table, whose alias the conditions' subqueries
    // refer to as t.MID.
    for (const QString& c : PickColumns())
        columns << QStringLiteral("t.") + c;
    // The condition is inserted as SQL text; only the fixed conditions built in this file reach
    // it.
    return FContext.Data.select(QStringLiteral("SELECT %1 FROM KmTemplete t WHERE %2 ORDER BY t.cTempleteNo")
                                    .arg(columns.join(QStringLiteral(", ")), condition));
}

// NOT EXISTS rather than NOT IN: a file without an owner (null LID) must not empty the list.
Result<QList<QSqlRecord>> TSheetPickQueries::SheetsWithoutPatternFiles() const
{
    return pickList(QStringLiteral("NOT EXISTS (SELECT 1 FROM NAD_File f WHERE f.LID = t.MID "
                                   "AND f.cFileType_ IN ('Pattern', 'Grading'))"));
}

Result<QList<QSqlRecord>> TSheetPickQueries::SheetsWithoutDrawings(bool spec, bool workUp) const
{
    // Builds the NOT EXISTS test for one drawing kind; the kind is always a fixed literal from the
    // calls below.
    const auto without = [](const char* kind) {
        return QStringLiteral("NOT EXISTS (SELECT 1 FROM NAD_File f WHERE f.LID = t.MID AND f.cType = 'Draw' "
                              "AND f.cFileType = '%1')")
            .arg(QLatin1String(kind));
    };
    QStringList conditions;
    if (spec)
        conditions << without("Spec");
    if (workUp)
        conditions << without("WorkUp");
    // With both flags set the tests are joined with AND, giving sheets that lack both kinds. With
    // neither flag, "1 = 0" matches no row, so the list is empty.
    return pickList(conditions.isEmpty() ? QStringLiteral("1 = 0") : conditions.join(QStringLiteral(" AND ")));
}

Result<QList<QSqlRecord>> TSheetPickQueries::FindSheets(const QString& text, bool fuzzy) const
{
    // The fuzzy search sorts by number. The exact search sorts by MID, because all of its rows
    // share the same number.
    if (fuzzy)
        return FContext.Data.select(
            QStringLiteral("SELECT * FROM KmTemplete WHERE cTempleteNo LIKE ? ORDER BY cTempleteNo"),
            {SqlLike::contains(text)});
    return FContext.Data.select(QStringLiteral("SELECT * FROM KmTemplete WHERE cTempleteNo = ? ORDER BY MID"), {text});
}

Result<QByteArray> TSheetPickQueries::SheetStylePicture(const QString& sheetKey) const
{
    // The chain runs from the sheet to its style number, then to the first style with that number,
    // then to its design file's preview. A missing sheet, style or design file yields no row and
    // falls through to the plate.
    Result<QList<QSqlRecord>> design = FContext.Data.select(
        QStringLiteral("SELECT f.iMinPicture FROM NAD_File f WHERE IFNULL(f.cFileType_, '') = 'Design' AND f.LID = "
                       "(SELECT s.MID FROM KmBasicStyle s WHERE s.cCompStyleNo = "
                       "(SELECT t.cCompStyleNo FROM KmTemplete t WHERE t.MID = ?) LIMIT 1) LIMIT 1"),
        {sheetKey});
    if (!design)
        return Result<QByteArray>::failure(design.code(), design.message());
    // A design row whose preview is null still returns here, as an empty array, without trying the
    // plate.
    if (!design.value().isEmpty())
        return design.value().first().value(0).toByteArray();
    Result<QVariant> plate = FContext.Data.scalar(
        QStringLiteral("SELECT iMinPicture FROM %1 WHERE IFNULL(cFileType, '') = 'Plate' AND LID = ? LIMIT 1")
            .arg(FContext.PictureTable(QStringLiteral("KmPicture"))),
        {sheetKey});
    if (!plate)
        return Result<QByteArray>::failure(plate.code(), plate.message());
    return plate.value().toByteArray();
}
