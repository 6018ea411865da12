/*
 * Reads a thumbnail's bytes by key from one of four tables, through the calling thread's own
 * connection. Each read holds a read lock, and Detach's write lock waits on it.
 */
#include "lists/TThumbnailSource.h"

#include "db/TDMSystem.h"

QByteArray TThumbnailSource::Read(TThumbnailTable table, const QString& mid) const
{
    // The lock is held for the whole query, so Detach cannot clear FDM while a read is running.
    QReadLocker lock(&FLock);
    if (!FDM || mid.isEmpty())
        return {};
    const Result<TDbContext> db = FDM->ContextForCurrentThread();
    if (!db)
        return {};
    // Starts as an empty success; a failed context or query gives an empty array.
    Result<QVariant> picture = QVariant();
    // KmPicture is read on the picture connection; the other three tables are read on the data
    // connection.
    switch (table) {
    case TThumbnailTable::Picture:
        picture = db.value().Picture.scalar(QStringLiteral("SELECT iMinPicture FROM KmPicture WHERE MID = ?"), {mid});
        break;
    case TThumbnailTable::File:
        picture = db.value().Data.scalar(QStringLiteral("SELECT iMinPicture FROM NAD_File WHERE MID = ?"), {mid});
        break;
    case TThumbnailTable::DesignElement:
        picture = db.value().Data.scalar(QStringLiteral("SELECT iMinPicture FROM DesignBOM WHERE MID = ?"), {mid});
        break;
    case TThumbnailTable::WorkupStep:
        picture = db.value().Data.scalar(QStringLiteral("SELECT iMinPicture FROM WorkupGuide WHERE MID = ?"), {mid});
        break;
    }
    return picture ? picture.value().toByteArray() : QByteArray();
}

void TThumbnailSource::Detach()
{
    QWriteLocker lock(&FLock);
    FDM = nullptr;
}
