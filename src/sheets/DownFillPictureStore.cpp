/*
 * Keeps one down-filling picture per sheet in the picture table, marked by cFileType "DownFill"
 * and linked to the sheet by LID. Current reads the newest such row. Replace deletes all of them
 * and inserts one in a single transaction. Delete removes any picture by its key, and
 * SheetPictures lists every picture of the sheet.
 */
#include "sheets/DownFillPictureStore.h"

#include "db/DbConstants.h"
#include "db/TransactionGuard.h"
#include "sheets/NewRowKey.h"

#include <QSqlRecord>

namespace {
// Stored data other programs read: never translated.
const QString DownFillType = QStringLiteral("DownFill");
} // namespace

Result<std::optional<TStoredPicture>> DownFillPictureStore::Current(const QString& sheetMid) const
{
    using R = Result<std::optional<TStoredPicture>>;
    // IFNULL counts a NULL type as an empty one. Ties of tMakeDate fall to the smallest MID, so
    // the same row is chosen each time.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT MID, cPictureName, iMinPicture FROM %1 WHERE IFNULL(cFileType,'')=? AND LID=? "
                       "ORDER BY tMakeDate DESC, MID LIMIT 1")
            .arg(PictureTable()),
        {DownFillType, sheetMid});
    if (!rows)
        return R::failure(rows.code(), rows.message());
    if (rows->isEmpty())
        return std::optional<TStoredPicture>();
    const QSqlRecord& row = rows->first();
    return std::optional<TStoredPicture>(
        TStoredPicture{row.value(0).toString(), row.value(1).toString(), row.value(2).toByteArray()});
}

Result<QString> DownFillPictureStore::Replace(const QString& sheetMid, const QString& fileName,
                                              const QByteArray& picture, const QByteArray& thumbnail) const
{
    // Both statements run inside the guarded transaction. Every early return below leaves before
    // commit(), so the deletion is not committed without the insert.
    TransactionGuard transaction(FDb.Data);
    const Result<int> removed =
        FDb.Data.exec(QStringLiteral("DELETE FROM %1 WHERE IFNULL(cFileType,'')=? AND LID=?").arg(PictureTable()),
                      {DownFillType, sheetMid});
    if (!removed)
        return Result<QString>::failure(removed.code(), removed.message());
    const QString mid = NewRowKey();
    // Without a Now function, the make date is a null QDateTime. An empty thumbnail is stored as
    // NULL rather than as an empty blob.
    const Result<int> inserted = FDb.Data.exec(
        QStringLiteral("INSERT INTO %1 (MID, LID, cBranchCode, cFileType, cPictureName, cMaker, tMakeDate, iPicture, "
                       "iMinPicture) VALUES (?,?,?,?,?,?,?,?,?)")
            .arg(PictureTable()),
        {mid, sheetMid, DbConstants::DefaultBranchCode, DownFillType, fileName, FDb.UserCode,
         FDb.Now ? FDb.Now() : QDateTime(), picture,
         thumbnail.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(thumbnail)});
    if (!inserted)
        return Result<QString>::failure(inserted.code(), inserted.message());
    if (Status committed = transaction.commit(); !committed)
        return Result<QString>::failure(committed.code(), committed.message());
    return mid;
}

Status DownFillPictureStore::Delete(const QString& pictureMid) const
{
    // Not limited to down-filling pictures: any picture with this key is removed.
    return Status::from(FDb.Data.exec(QStringLiteral("DELETE FROM %1 WHERE MID=?").arg(PictureTable()), {pictureMid}));
}

Result<QStringList> DownFillPictureStore::SheetPictures(const QString& sheetMid) const
{
    // The comparison yields 1 for down-filling rows and 0 otherwise, so DESC puts them first, each
    // group ordered oldest first.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT MID FROM %1 WHERE LID=? ORDER BY IFNULL(cFileType,'')=? DESC, tMakeDate, MID")
            .arg(PictureTable()),
        {sheetMid, DownFillType});
    if (!rows)
        return Result<QStringList>::failure(rows.code(), rows.message());
    QStringList mids;
    for (const QSqlRecord& row : rows.value())
        mids << row.value(0).toString();
    return mids;
}
