/*
 * Stores a sheet's drawing as NAD_File rows with the drawing file type and type, whose LID is the
 * sheet key. WorkupGuide steps point to the drawing row by LID. Drawing reads the newest one.
 * Replace and Delete run their steps through TransactionRetry::Run: they first lock the sheet's
 * drawing rows with FOR UPDATE, then delete them. They re-point the steps that hang on those rows,
 * to the new drawing on Replace and back to the sheet on Delete.
 */
#include "sheets/WorkupDrawingRepository.h"

#include "db/DbConstants.h"
#include "db/DbErrors.h"
#include "db/TransactionRetry.h"
#include "sheets/NewRowKey.h"
#include "sheets/WorkupStep.h"

namespace {
// The extension every drawing stored here carries.
const QString DrawingExt = QStringLiteral(".vsd");

// Builds the placeholder list for an IN clause: 3 gives "?,?,?".
QString Marks(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}
} // namespace

Result<std::optional<TWorkupDrawing>> WorkupDrawingRepository::Drawing(const QString& sheetMid) const
{
    using R = Result<std::optional<TWorkupDrawing>>;
    // Newest first with MID as a tie-break, so exactly one row is chosen.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("select MID, cFileName, iImage, iMinPicture from NAD_File where cFileType=? and cType=? and "
                       "LID=? order by tMakeDate desc, MID limit 1"),
        {WorkupNames::DrawingFileType, WorkupNames::DrawingType, sheetMid});
    if (!rows)
        return R::failure(rows.code(), rows.message());
    // A sheet without a drawing is a success holding nullopt, not a failure.
    if (rows.value().isEmpty())
        return R(std::nullopt);
    const QSqlRecord& r = rows.value().first();
    return R(TWorkupDrawing{r.value(0).toString(), r.value(1).toString(), r.value(2).toByteArray(),
                            r.value(3).toByteArray()});
}

Result<QVariantList> WorkupDrawingRepository::lockDrawings(const QString& sheetMid) const
{
    // FOR UPDATE holds the matched rows until the transaction ends, so two Replace or Delete calls
    // on one sheet run one after the other.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("select MID from NAD_File where IFNULL(cFileType,'')=? and IFNULL(cType,'')=? and LID=? "
                       "for update"),
        {WorkupNames::DrawingFileType, WorkupNames::DrawingType, sheetMid});
    if (!rows)
        return Result<QVariantList>::failure(rows.code(), rows.message());
    QVariantList mids;
    for (const QSqlRecord& r : rows.value())
        mids << r.value(0).toString();
    return mids;
}

Result<int> WorkupDrawingRepository::moveSteps(const QVariantList& drawingMids, const QString& owner) const
{
    // An empty key list returns 0 without a query, since "in ()" is not valid SQL.
    if (drawingMids.isEmpty())
        return 0;
    // The owner comes first because its placeholder precedes the IN list.
    QVariantList values{owner};
    values << drawingMids;
    return FDb.Data.exec(
        QStringLiteral("update WorkupGuide set LID=? where LID in (%1)").arg(Marks(drawingMids.size())), values);
}

Result<int> WorkupDrawingRepository::deleteDrawings(const QVariantList& drawingMids) const
{
    if (drawingMids.isEmpty())
        return 0;
    return FDb.Data.exec(QStringLiteral("delete from NAD_File where MID in (%1)").arg(Marks(drawingMids.size())),
                         drawingMids);
}

Result<QString> WorkupDrawingRepository::Replace(const QString& sheetMid, const QString& namePrefix,
                                                 const QByteArray& image, const QByteArray& thumbnail) const
{
    return TransactionRetry::Run<QString>(FDb.Data, [&]() -> Result<QString> {
        const auto failed = [](const auto& r) { return Result<QString>::failure(r.code(), r.message()); };
        const Result<QVariantList> old = lockDrawings(sheetMid);
        if (!old)
            return failed(old);
        if (const Result<int> gone = deleteDrawings(old.value()); !gone)
            return failed(gone);
        const QString key = NewRowKey();
        // The name is read from the sheet in the same statement: prefix "guide" and cTempleteNo
        // "T01" give "guide_T01", and a null number gives "guide_".
        const Result<int> inserted = FDb.Data.exec(
            QStringLiteral("insert into NAD_File (MID, LID, cFileType, cType, cFileExt, cFileName, cMaker, tMakeDate, "
                           "cBranchCode, iImage, iMinPicture) select ?, MID, ?, ?, ?, "
                           "concat(?, '_', IFNULL(cTempleteNo, '')), ?, now(), ?, ?, ? from KmTemplete where MID=?"),
            {key, WorkupNames::DrawingFileType, WorkupNames::DrawingType, DrawingExt, namePrefix, FDb.UserCode,
             DbConstants::DefaultBranchCode, image,
             thumbnail.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(thumbnail), sheetMid});
        if (!inserted)
            return failed(inserted);
        // Zero inserted rows means no KmTemplete row has that key.
        if (inserted.value() != 1)
            return Result<QString>::failure(TDbError::NotFound, QStringLiteral("The sheet no longer exists."));
        // The steps move only after the new row exists. Until then they still hold the keys of the
        // deleted drawings.
        if (const Result<int> moved = moveSteps(old.value(), key); !moved)
            return failed(moved);
        return key;
    });
}

Result<bool> WorkupDrawingRepository::Delete(const QString& sheetMid) const
{
    return TransactionRetry::Run<bool>(FDb.Data, [&]() -> Result<bool> {
        const auto failed = [](const auto& r) { return Result<bool>::failure(r.code(), r.message()); };
        const Result<QVariantList> old = lockDrawings(sheetMid);
        if (!old)
            return failed(old);
        // The steps go back to the sheet key before their drawings are deleted.
        if (const Result<int> moved = moveSteps(old.value(), sheetMid); !moved)
            return failed(moved);
        if (const Result<int> gone = deleteDrawings(old.value()); !gone)
            return failed(gone);
        // True when at least one drawing existed and was removed.
        return !old.value().isEmpty();
    });
}
