/*
 * Turns stored picture bytes into images, thumbnails and JPEG bytes. Load picks its path from
 * PictureFormat: a metafile goes through MetafileSize and RenderMetafile, where EMF is converted
 * to SVG text and drawn by QSvgRenderer, and anything else goes through QImage::fromData.
 * MakeThumbnail, MakeMetafileThumbnail and ConvertToJpeg build on Load, FitWithin and EncodeJpeg,
 * and each passes a failure's code and message on unchanged.
 */
#include "pictures/PictureImaging.h"

#include "pictures/PictureError.h"
#include "pictures/PictureFormat.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdlib>
#include <emf2svg.h>

namespace PictureImaging {

namespace {
template <typename T> Result<T> unreadable()
{
    return Result<T>::failure(TPictureError::UnknownFormat, QString());
}

// Reads a signed 32-bit little-endian value, so the caller must keep offset + 4 within the bytes;
// MetafileSize does this by requiring at least 88 bytes.
qint32 int32At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

// The SVG text libemf2svg makes of a metafile; empty when it cannot read it.
QByteArray metafileAsSvg(const QByteArray& metafile)
{
    generatorOptions options{};
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.svgDelimiter = true;
    options.emfplus = true;
    char* out = nullptr;
    size_t length = 0;
    QByteArray input = metafile; // the converter takes a mutable buffer
    const int ok = emf2svg(input.data(), size_t(input.size()), &out, &length, &options);
    QByteArray svg;
    if (ok && out)
        svg = QByteArray(out, qsizetype(length));
    // Runs on every path; freeing a null pointer does nothing, so this also holds when no output
    // was made.
    std::free(out);
    return svg;
}
} // namespace

QSize FitWithin(const QSize& size, int limit)
{
    if (size.width() <= limit && size.height() <= limit)
        return size;
    // A square counts as wide; either way the longer side becomes the limit.
    const bool wide = size.width() >= size.height();
    const double ratio = double(limit) / (wide ? size.width() : size.height());
    const int other = qMax(1, qRound((wide ? size.height() : size.width()) * ratio));
    return wide ? QSize(limit, other) : QSize(other, limit);
}

QSize MetafileSize(const QByteArray& metafile)
{
    // EMR_HEADER: type, size, bounds (device units, inclusive), frame (0.01 mm), signature,
    // …, device size in pixels at 72 and in millimetres at 80.
    if (metafile.size() < 88 || PictureFormat::Of(metafile) != QLatin1String("EMF") ||
        qFromLittleEndian<quint32>(metafile.constData() + 40) != 0x464D4520u)
        return QSize();
    // Bounds are inclusive, so left 0 and right 99 give a width of 100.
    const QSize bounds(int32At(metafile, 16) - int32At(metafile, 8) + 1,
                       int32At(metafile, 20) - int32At(metafile, 12) + 1);
    // Bounds that collapse to a point or a line (a width or height of 1 or less) fall back to the
    // frame.
    if (bounds.width() > 1 && bounds.height() > 1)
        return bounds;
    // Pixels per millimetre of the reference device, e.g. 1920 pixels over 480 mm give 4; qMax
    // keeps a zero millimetre size from dividing by zero.
    const double pixelsPerMmX = double(int32At(metafile, 72)) / qMax(1, int32At(metafile, 80));
    const double pixelsPerMmY = double(int32At(metafile, 76)) / qMax(1, int32At(metafile, 84));
    // The frame is in 0.01 mm, so a frame width of 2540 at 4 px/mm gives 25.4 × 4 = 101.6, rounded
    // to 102 pixels.
    const QSize frame(qRound((int32At(metafile, 32) - int32At(metafile, 24)) / 100.0 * pixelsPerMmX),
                      qRound((int32At(metafile, 36) - int32At(metafile, 28)) / 100.0 * pixelsPerMmY));
    return frame.width() > 0 && frame.height() > 0 ? frame : QSize();
}

Result<QImage> RenderMetafile(const QByteArray& metafile, const QSize& size)
{
    // A null or zero-area size, as MetafileSize returns for bytes that are no metafile, is
    // reported as an unknown format.
    if (!size.isValid() || size.isEmpty())
        return unreadable<QImage>();
    QSvgRenderer renderer(metafileAsSvg(metafile));
    if (!renderer.isValid())
        return unreadable<QImage>();
    // RGB32 has no alpha, so the white fill is what shows wherever the drawing leaves the area
    // empty.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

Result<QImage> Load(const QByteArray& picture)
{
    const QString format = PictureFormat::Of(picture);
    if (format.isEmpty())
        return Result<QImage>::failure(TPictureError::EmptyPicture, QString());
    if (format == QLatin1String("EMF"))
        return RenderMetafile(picture, MetafileSize(picture));
    const QImage image = QImage::fromData(picture);
    if (image.isNull())
        return unreadable<QImage>();
    return image;
}

Result<QByteArray> EncodeJpeg(const QImage& image)
{
    // JPEG holds no alpha, so the image is first drawn over an opaque white canvas of the same
    // size.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        // The painter lives in its own block so that it is destroyed, and painting ended, before
        // the canvas is encoded.
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    if (image.isNull() || !writer.write(opaque))
        return Result<QByteArray>::failure(TPictureError::EncodeFailed, writer.errorString());
    return bytes;
}

Result<QByteArray> MakeThumbnail(const QByteArray& picture, int size)
{
    const Result<QImage> image = Load(picture);
    if (!image)
        return Result<QByteArray>::failure(image.code(), image.message());
    const QSize fitted = FitWithin(image->size(), size);
    // The picture already fits, so a JPEG is passed back byte for byte and is not encoded a second
    // time.
    if (fitted == image->size()) {
        if (PictureFormat::Of(picture) == QLatin1String("JPEG"))
            return picture;
        return EncodeJpeg(image.value());
    }
    if (PictureFormat::Of(picture) == QLatin1String("EMF")) {
        // A metafile is drawn at the smaller size rather than scaled as pixels.
        const Result<QImage> drawn = RenderMetafile(picture, fitted);
        return drawn ? EncodeJpeg(drawn.value()) : Result<QByteArray>::failure(drawn.code(), drawn.message());
    }
    // IgnoreAspectRatio makes the result exactly the fitted size, because FitWithin already kept
    // the ratio; with the default limit, 300×150 becomes 128×64.
    return EncodeJpeg(image->scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

Result<QByteArray> MakeMetafileThumbnail(const QByteArray& metafile)
{
    const QSize size = MetafileSize(metafile);
    if (!size.isValid())
        return unreadable<QByteArray>();
    // The longer side is fitted within 200, so a 400×100 metafile is drawn at 200×50.
    const Result<QImage> drawn = RenderMetafile(metafile, FitWithin(size, MetafileThumbnailSize));
    return drawn ? EncodeJpeg(drawn.value()) : Result<QByteArray>::failure(drawn.code(), drawn.message());
}

Result<QByteArray> ConvertToJpeg(const QByteArray& picture)
{
    if (PictureFormat::Of(picture) == QLatin1String("JPEG"))
        return picture;
    const Result<QImage> image = Load(picture);
    return image ? EncodeJpeg(image.value()) : Result<QByteArray>::failure(image.code(), image.message());
}

} // namespace PictureImaging
