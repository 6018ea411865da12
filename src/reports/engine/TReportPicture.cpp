/*
 * Keeps a picture's encoded bytes and its decoded image side by side, so the template can store
 * the bytes while drawing uses the image; each setter updates both together.
 */
#include "reports/engine/TReportPicture.h"

#include <QBuffer>

TReportPicture::TReportPicture(QObject* parent) : TReportObject(parent) {}

bool TReportPicture::setPictureData(const QByteArray& bytes)
{
    // Empty bytes clear the picture and still count as success.
    if (bytes.isEmpty()) {
        FData.clear();
        FImage = QImage();
        return true;
    }
    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return false;
    FData = bytes;
    FImage = image;
    return true;
}

void TReportPicture::setPicture(const QImage& image)
{
    QByteArray bytes;
    if (!image.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    FData = bytes;
    FImage = image;
}
