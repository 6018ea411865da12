/*
 * Renders a program's desktop icon as JPEG bytes. The icon named by the program's desktop entry is
 * tried first, then the theme icon of the MIME type guessed from the program's path, each at 48 by
 * 48. The first one that gives a pixmap is drawn onto white and encoded at quality 95.
 */
#include "files/ui/TProgramIcon.h"

#include "files/TDesktopEntries.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>

namespace {
constexpr int IconSide = 48;

QIcon desktopIcon(const QString& programPath)
{
    const QString icon = TDesktopEntries::IconOfProgram(programPath);
    if (icon.isEmpty())
        return {};
    // An absolute value names a picture file, used only if that file exists; a relative value is
    // looked up by name in the current icon theme.
    if (QFileInfo(icon).isAbsolute())
        return QFileInfo(icon).isFile() ? QIcon(icon) : QIcon();
    return QIcon::fromTheme(icon);
}

QIcon mimeIcon(const QString& programPath)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(programPath);
    QIcon icon = QIcon::fromTheme(type.iconName());
    // Falls back to the broader generic icon when the theme has none for the exact type.
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    return icon;
}
} // namespace

QByteArray TProgramIcon::JpegOf(const QString& programPath)
{
    QIcon icon = desktopIcon(programPath);
    if (icon.isNull())
        icon = mimeIcon(programPath);
    const QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(IconSide, IconSide);
    if (pixmap.isNull())
        return {};
    // JPEG keeps no transparency: the icon is drawn on white, as list cells show it.
    QImage canvas(pixmap.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // A failed encode gives empty bytes, the same result as having no icon.
    return canvas.save(&buffer, "JPG", 95) ? jpeg : QByteArray();
}
