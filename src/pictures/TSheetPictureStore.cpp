/*
 * Reads and replaces the pictures tied to a process sheet (a KmTemplete row). The style picture
 * comes from the style's design file or else the sheet's newest Plate picture, and the Product
 * picture is read and replaced on its own. Each replacement runs inside TransactionRetry::Run as a
 * delete followed by an insert. The product-picture writes first lock the sheet row with
 * LockChangeableSheet, which checks through MayChange that the user may change the sheet.
 */
#include "pictures/TSheetPictureStore.h"

#include "db/DbConstants.h"
#include "db/TransactionRetry.h"
#include "pictures/PictureError.h"

#include <QSqlRecord>
#include <QUuid>

namespace {
// The stored values of the picture rows: data the other programs read, never translated.
const QString PlateType = QStringLiteral("Plate");
const QString ProductType = QStringLiteral("Product");
const QString StylePictureName = QStringLiteral("款式图");

// The style's stored design file (the first style with the number); binds the style number.
const QString DesignFileKey =
    QStringLiteral("SELECT f.MID FROM NAD_File f WHERE f.cFileType_ = 'Design' AND f.LID = "
                   "(SELECT s.MID FROM KmBasicStyle s WHERE s.cCompStyleNo = ? ORDER BY s.tMakeDate, s.MID LIMIT 1) "
                   "ORDER BY f.tMakeDate, f.MID LIMIT 1");

Status refused(TPictureError code)
{
    return Status::failure(code, QString());
}
} // namespace

QString TSheetPictureStore::NewKey()
{
    // An upper-case UUID in braces, the form of every key that this store and TScreenshotStore
    // create.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString TSheetPictureStore::PictureTable() const
{
    return FDb.PictureTable(QStringLiteral("KmPicture"));
}

TBoundStatement TSheetPictureStore::StylePictureStatement(const QString& sheetMid, const QString& styleNo,
                                                          bool withPictures) const
{
    // The sheet's newest Plate picture, with MID breaking ties between equal times.
    const QString plateKey =
        QStringLiteral("SELECT p.MID FROM %1 p WHERE p.cFileType = 'Plate' AND p.LID = ? ORDER BY p.tMakeDate DESC, "
                       "p.MID LIMIT 1")
            .arg(PictureTable());
    const QString design = withPictures ? QStringLiteral("f.iImage AS iPicture, f.iMinPicture, ") : QString();
    const QString plate = withPictures ? QStringLiteral("p.iPicture, p.iMinPicture, ") : QString();
    // Without pictures the NULL pair is dropped as well, so all three branches keep the same
    // column count.
    const QString empty = withPictures ? QStringLiteral("NULL, NULL, ") : QString();
    TBoundStatement statement;
    // Three exclusive branches give at most one row: the design file (Info ends in ";1"), else the
    // newest Plate picture (";0"), else one row from DUAL with an empty Info.
    statement.Sql = QStringLiteral("SELECT %1CONCAT(f.MID, ';1') AS Info FROM NAD_File f WHERE f.MID = (%2) "
                                   "UNION ALL "
                                   "SELECT %3CONCAT(p.MID, ';0') FROM %4 p WHERE p.MID = (%5) AND NOT EXISTS (%2) "
                                   "UNION ALL "
                                   "SELECT %6'' FROM DUAL WHERE NOT EXISTS (%2) AND NOT EXISTS (%5)")
                        .arg(design, DesignFileKey, plate, PictureTable(), plateKey, empty);
    // There is one value per placeholder in text order: the design-file subquery takes the style
    // number and the plate subquery the sheet key, the second branch uses both, and the third uses
    // both in reverse order.
    statement.Values = {styleNo, sheetMid, styleNo, styleNo, sheetMid};
    return statement;
}

Result<std::optional<TSheetPicture>> TSheetPictureStore::StylePicture(const QString& sheetMid, const QString& styleNo,
                                                                      bool withPictures) const
{
    using R = Result<std::optional<TSheetPicture>>;
    // The thumbnail is what a control shows: it is read in every case.
    const TBoundStatement statement = StylePictureStatement(sheetMid, styleNo, true);
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(statement.Sql, statement.Values);
    if (!rows)
        return R::failure(rows.code(), rows.message());
    // No row, or the empty Info of the DUAL branch, means the sheet has no style picture.
    if (rows->isEmpty() || rows->first().value(2).toString().isEmpty())
        return std::optional<TSheetPicture>();
    const QSqlRecord& row = rows->first();
    // The columns are picture, thumbnail and Info; the full picture is fetched in every case and
    // only dropped here when it was not asked for.
    return std::optional<TSheetPicture>(TSheetPicture{withPictures ? row.value(0).toByteArray() : QByteArray(),
                                                      row.value(1).toByteArray(), row.value(2).toString()});
}

Result<std::optional<TSheetPicture>> TSheetPictureStore::ProductPictureOfNumber(const QString& sheetNo) const
{
    using R = Result<std::optional<TSheetPicture>>;
    // Takes the earliest sheet with the number, then its newest Product picture; a NULL file type
    // counts as empty and so never matches.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT MID, iMinPicture, CONCAT(MID, ';0') AS Info FROM %1 WHERE IFNULL(cFileType, '') = "
                       "'Product' AND LID = (SELECT MID FROM KmTemplete WHERE cTempleteNo = ? ORDER BY tMakeDate, "
                       "MID LIMIT 1) ORDER BY tMakeDate DESC, MID LIMIT 1")
            .arg(PictureTable()),
        {sheetNo});
    if (!rows)
        return R::failure(rows.code(), rows.message());
    if (rows->isEmpty())
        return std::optional<TSheetPicture>();
    // Only the thumbnail and Info are kept; the picture is left empty.
    return std::optional<TSheetPicture>(
        TSheetPicture{QByteArray(), rows->first().value(1).toByteArray(), rows->first().value(2).toString()});
}

Result<std::optional<TPictureSheet>> TSheetPictureStore::FindSheet(const QString& keyOrNumber) const
{
    using R = Result<std::optional<TPictureSheet>>;
    // The value is tried first as a key, then as a sheet number where the earliest sheet wins; a
    // database error stops the search at once.
    for (const QString& sql :
         {QStringLiteral("SELECT MID, cMaker FROM KmTemplete WHERE MID = ?"),
          QStringLiteral("SELECT MID, cMaker FROM KmTemplete WHERE cTempleteNo = ? ORDER BY tMakeDate, MID LIMIT 1")}) {
        const Result<QList<QSqlRecord>> rows = FDb.Data.select(sql, {keyOrNumber});
        if (!rows)
            return R::failure(rows.code(), rows.message());
        if (!rows->isEmpty())
            return std::optional<TPictureSheet>(
                TPictureSheet{rows->first().value(0).toString(), rows->first().value(1).toString()});
    }
    return std::optional<TPictureSheet>();
}

bool TSheetPictureStore::MayChange(const TPictureSheet& sheet) const
{
    // With FEditsOthers set a user may change any sheet; otherwise only sheets whose maker matches
    // the user code, ignoring case.
    return FEditsOthers || sheet.Maker.compare(FDb.UserCode, Qt::CaseInsensitive) == 0;
}

Result<bool> TSheetPictureStore::HasProductPicture(const QString& sheetMid) const
{
    const Result<QVariant> found =
        FDb.Data.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE IFNULL(cFileType, '') = 'Product' AND LID = ? LIMIT 1")
                            .arg(PictureTable()),
                        {sheetMid});
    if (!found)
        return Result<bool>::failure(found.code(), found.message());
    // True only when the scalar is non-null.
    return !found->isNull();
}

Status TSheetPictureStore::LockChangeableSheet(const QString& sheetMid) const
{
    // FOR UPDATE holds the sheet row until the surrounding transaction ends, so this is called
    // inside one, as the product upload and delete here do.
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("SELECT MID, cMaker FROM KmTemplete WHERE MID = ? FOR UPDATE"), {sheetMid});
    if (!rows)
        return Status::from(rows);
    // A key with no sheet is refused as SheetVanished, and a sheet the user may not change as
    // OthersSheet.
    if (rows->isEmpty())
        return refused(TPictureError::SheetVanished);
    if (!MayChange(TPictureSheet{sheetMid, rows->first().value(1).toString()}))
        return refused(TPictureError::OthersSheet);
    return {};
}

Result<QString> TSheetPictureStore::UploadStylePicture(const QString& sheetMid, const QByteArray& picture,
                                                       const QByteArray& thumbnail) const
{
    return TransactionRetry::Run<QString>(FDb.Data, [&]() -> Result<QString> {
        // Any existing Plate pictures of the sheet are deleted before the new one is inserted, so
        // the new picture replaces them.
        Result<int> r = FDb.Data.exec(
            QStringLiteral("DELETE FROM %1 WHERE cFileType = 'Plate' AND LID = ?").arg(PictureTable()), {sheetMid});
        if (!r)
            return Result<QString>::failure(r.code(), r.message());
        // The key is made inside the body, so each run of the body gets a fresh key.
        const QString key = NewKey();
        // An empty thumbnail is bound as a null byte-array value, which stores NULL rather than
        // empty bytes.
        r = FDb.Data.exec(QStringLiteral("INSERT INTO %1 (MID, LID, cFileType, cPictureName, cMaker, tMakeDate, "
                                         "iPicture, iMinPicture) VALUES (?, ?, ?, ?, ?, NOW(), ?, ?)")
                              .arg(PictureTable()),
                          {key, sheetMid, PlateType, StylePictureName, FDb.UserCode, picture,
                           thumbnail.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(thumbnail)});
        if (!r)
            return Result<QString>::failure(r.code(), r.message());
        return key;
    });
}

Result<int> TSheetPictureStore::DeleteStylePicture(const QString& sheetMid) const
{
    return FDb.Data.exec(QStringLiteral("DELETE FROM %1 WHERE cFileType = 'Plate' AND LID = ?").arg(PictureTable()),
                         {sheetMid});
}

Result<QString> TSheetPictureStore::UploadProductPicture(const QString& sheetMid, const QByteArray& picture,
                                                         const QByteArray& thumbnail) const
{
    return TransactionRetry::Run<QString>(FDb.Data, [&]() -> Result<QString> {
        // The lock and the maker check come first, so nothing is deleted for a sheet that is gone
        // or belongs to another user.
        if (const Status locked = LockChangeableSheet(sheetMid); !locked)
            return Result<QString>::failure(locked.code(), locked.message());
        Result<int> r = FDb.Data.exec(
            QStringLiteral("DELETE FROM %1 WHERE IFNULL(cFileType, '') = 'Product' AND LID = ?").arg(PictureTable()),
            {sheetMid});
        if (!r)
            return Result<QString>::failure(r.code(), r.message());
        const QString key = NewKey();
        // This insert also stamps the default branch code, and unlike the style picture it stores
        // no name.
        r = FDb.Data.exec(QStringLiteral("INSERT INTO %1 (MID, LID, cBranchCode, cMaker, tMakeDate, cFileType, "
                                         "iPicture, iMinPicture) VALUES (?, ?, ?, ?, NOW(), ?, ?, ?)")
                              .arg(PictureTable()),
                          {key, sheetMid, DbConstants::DefaultBranchCode, FDb.UserCode, ProductType, picture,
                           thumbnail.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(thumbnail)});
        if (!r)
            return Result<QString>::failure(r.code(), r.message());
        return key;
    });
}

Result<int> TSheetPictureStore::DeleteProductPicture(const QString& sheetNo) const
{
    return TransactionRetry::Run<int>(FDb.Data, [&]() -> Result<int> {
        // Either a sheet key or a number is accepted; the key that FindSheet returns is the one
        // locked and deleted by.
        const Result<std::optional<TPictureSheet>> sheet = FindSheet(sheetNo);
        if (!sheet)
            return Result<int>::failure(sheet.code(), sheet.message());
        // A missing sheet fails as SheetVanished instead of deleting nothing.
        if (!sheet.value())
            return Result<int>::failure(TPictureError::SheetVanished, QString());
        if (const Status locked = LockChangeableSheet(sheet.value()->Mid); !locked)
            return Result<int>::failure(locked.code(), locked.message());
        return FDb.Data.exec(
            QStringLiteral("DELETE FROM %1 WHERE IFNULL(cFileType, '') = 'Product' AND LID = ?").arg(PictureTable()),
            {sheet.value()->Mid});
    });
}
