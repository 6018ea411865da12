#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <functional>

// Thumbnails of picture cells, loaded by key off the UI thread and kept in a
// bounded cache. The loader runs on a pool thread and must not touch widgets;
// it returns the encoded picture (JPEG, PNG) or an empty array.
class TThumbnailCache : public QObject
{
    Q_OBJECT
public:
    using Loader = std::function<QByteArray(const QString& key)>;

    explicit TThumbnailCache(QObject* parent = nullptr);
    void setLoader(Loader loader) { FLoader = std::move(loader); }
    void setMaxSide(int pixels) { FMaxSide = pixels; }

    // The cached picture, or null after asking for it to be loaded.
    QPixmap thumbnail(const QString& key);
    void clear();

signals:
    void loaded(const QString& key);

private:
    Loader FLoader;
    QCache<QString, QPixmap> FCache;
    QSet<QString> FPending;
    QSet<QString> FMissing;
    int FMaxSide = 128;
};
