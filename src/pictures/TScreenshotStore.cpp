/*
 * Stores screenshots as database rows. A template's thumbnail is updated in place. A design
 * element or an annotation becomes a new row keyed by TSheetPictureStore::NewKey, made by the
 * current user at the server's NOW().
 */
#include "pictures/TScreenshotStore.h"

#include "db/DbErrors.h"
#include "pictures/PictureError.h"
#include "pictures/TSheetPictureStore.h"

Status TScreenshotStore::SetTemplateThumbnail(const QString& templateMid, const QByteArray& thumbnail) const
{
    const Status written = FDb.Data.execExpecting(
        QStringLiteral("UPDATE DesignTemplate SET iMinPicture = ? WHERE MID = ?"), {thumbnail, templateMid}, 1);
    // The update must touch exactly one row, and any other count is reported as NoSuchRow; other
    // database failures pass through unchanged.
    if (written.is(TDbError::UnexpectedRowCount))
        return Status::failure(TPictureError::NoSuchRow, QString());
    return written;
}

Result<QString> TScreenshotStore::AddDesignElement(const QString& ownerMid, const QByteArray& picture,
                                                   const QByteArray& thumbnail) const
{
    // The key is made here rather than by the database, so it can be returned without reading the
    // row back.
    const QString key = TSheetPictureStore::NewKey();
    const Result<int> r = FDb.Data.exec(QStringLiteral("INSERT INTO DesignBOM (MID, LID, cMaker, tMakeDate, iPicture, "
                                                       "iMinPicture) VALUES (?, ?, ?, NOW(), ?, ?)"),
                                        {key, ownerMid, FDb.UserCode, picture, thumbnail});
    if (!r)
        return Result<QString>::failure(r.code(), r.message());
    return key;
}

Result<QString> TScreenshotStore::AddAnnotation(const QString& ownerMid, const QByteArray& picture,
                                                const QByteArray& thumbnail) const
{
    const QString key = TSheetPictureStore::NewKey();
    // The row goes to the KmPicture table as FDb.PictureTable resolves it, named with the fixed
    // annotation label.
    const Result<int> r = FDb.Data.exec(QStringLiteral("INSERT INTO %1 (MID, LID, cPictureName, cMaker, tMakeDate, "
                                                       "iPicture, iMinPicture) VALUES (?, ?, ?, ?, NOW(), ?, ?)")
                                            .arg(FDb.PictureTable(QStringLiteral("KmPicture"))),
                                        {key, ownerMid, QStringLiteral("款图批注"), FDb.UserCode, picture, thumbnail});
    if (!r)
        return Result<QString>::failure(r.code(), r.message());
    return key;
}
