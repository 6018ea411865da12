#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>

// Small pictures made in memory for the picture tests.
namespace PictureFixtures {

// An image of `w`×`h` in `format` ("JPEG", "PNG", "BMP").
inline QByteArray Encoded(int w, int h, const char* format, QColor colour = QColor(200, 40, 40))
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QSize SizeOf(const QByteArray& picture)
{
    return QImage::fromData(picture).size();
}

// A metafile of `w`×`h` device units written record by record: EMR_HEADER (bounds, frame
// in 0.01 mm on a 4-pixels-per-millimetre device), one EMR_RECTANGLE, EMR_EOF.
inline QByteArray Metafile(int w, int h)
{
    QByteArray bytes;
    const auto u32 = [&bytes](quint32 v) {
        char le[4];
        qToLittleEndian(v, le);
        bytes.append(le, 4);
    };
    const quint32 total = 88 + 24 + 20;
    u32(1), u32(88);                                  // EMR_HEADER, record size
    u32(0), u32(0), u32(w - 1), u32(h - 1);           // bounds, inclusive
    u32(0), u32(0), u32(w * 25 - 1), u32(h * 25 - 1); // frame in 0.01 mm
    u32(0x464D4520), u32(0x10000), u32(total), u32(3);
    u32(1);                                                                       // handles 1, reserved 0
    u32(0), u32(0), u32(0);                                                       // no description, no palette
    u32(1000), u32(1000), u32(250), u32(250);                                     // device in pixels and millimetres
    u32(43), u32(24), u32(w / 10), u32(h / 10), u32(w - w / 10), u32(h - h / 10); // EMR_RECTANGLE
    u32(14), u32(20), u32(0), u32(16), u32(20);                                   // EMR_EOF
    return bytes;
}

} // namespace PictureFixtures
