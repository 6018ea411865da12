#pragma once

#include <QByteArray>
#include <QString>

// Picture formats as the stored pictures are told apart: by their first two bytes.
namespace PictureFormat {
// "BMP", "JPEG", "GIF", "PCX", "PNG", "PSD", "RAS", "SGI", "TIFF", "EMF"; "ERR" for
// anything else (also a single byte); empty for an empty picture.
QString Of(const QByteArray& picture);
// The format in lower case as a file extension ("jpeg", "png", "bmp", "emf") for the
// formats a picture is exported in; empty for the others.
QString ExportExtension(const QString& format);
} // namespace PictureFormat
