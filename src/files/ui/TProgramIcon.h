#pragma once

#include <QByteArray>
#include <QString>

// The icon the desktop shows for a program, as a JPEG for FilePathExt.iIcon: the Icon
// of the program's .desktop entry (a theme name or a picture file), else the generic
// icon of its MIME type. Empty when neither gives a picture.
namespace TProgramIcon {
QByteArray JpegOf(const QString& programPath);
} // namespace TProgramIcon
