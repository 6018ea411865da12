/*
 * Loads thumbnails in the background and keeps them: thumbnail() answers from the cache or starts
 * one load per key and returns a null pixmap, and the finish handler stores the result and emits
 * loaded so callers can ask again. Keys in flight and keys that did not decode are remembered, so
 * neither is requested again before clear().
 */
#include "widgets/TThumbnailCache.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

TThumbnailCache::TThumbnailCache(QObject* parent) : QObject(parent)
{
    // Entries are inserted with QCache's default cost of 1, so this holds up to 2000 thumbnails.
    FCache.setMaxCost(2000);
}

QPixmap TThumbnailCache::thumbnail(const QString& key)
{
    if (key.isEmpty() || !FLoader)
        return {};
    if (QPixmap* cached = FCache.object(key))
        return *cached;
    if (FPending.contains(key) || FMissing.contains(key))
        return {};
    FPending.insert(key);
    // Copied, so a later setLoader or setMaxSide does not affect a load already running.
    const Loader loader = FLoader;
    const int maxSide = FMaxSide;
    // Decoding and scaling happen on the pool thread; only the QPixmap is made here.
    QFuture<QImage> future = QtConcurrent::run([loader, key, maxSide] {
        QImage image = QImage::fromData(loader(key));
        if (!image.isNull() && (image.width() > maxSide || image.height() > maxSide))
            image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return image;
    });
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, key] {
        watcher->deleteLater();
        FPending.remove(key);
        const QImage image = watcher->result();
        if (image.isNull()) {
            FMissing.insert(key);
            return;
        }
        FCache.insert(key, new QPixmap(QPixmap::fromImage(image)));
        emit loaded(key);
    });
    watcher->setFuture(future);
    return {};
}

void TThumbnailCache::clear()
{
    FCache.clear();
    FMissing.clear();
}
