#include "lists/TThumbnailSource.h"

#include "db/TDMSystem.h"

QByteArray TThumbnailSource::Read(TThumbnailTable table, const QString& mid) const
{
    QReadLocker lock(&FLock);
    if (!FDM || mid.isEmpty())
        return {};
    const Result<TDbContext> db = FDM->ContextForCurrentThread();
    if (!db)
        return {};
    const Result<QVariant> picture =
        table == TThumbnailTable::Picture
            ? db.value().Picture.scalar(QStringLiteral("SELECT iMinPicture FROM KmPicture WHERE MID = ?"), {mid})
            : db.value().Data.scalar(QStringLiteral("SELECT iMinPicture FROM NAD_File WHERE MID = ?"), {mid});
    return picture ? picture.value().toByteArray() : QByteArray();
}

void TThumbnailSource::Detach()
{
    QWriteLocker lock(&FLock);
    FDM = nullptr;
}
