/*
 * Tells stored pictures apart by their first two bytes and says which formats are exported. Of
 * reads those bytes as one 16-bit value and looks it up in a fixed table. ExportExtension turns an
 * exported format name into its lower-case extension.
 */
#include "pictures/PictureFormat.h"

#include <QHash>

namespace PictureFormat {

QString Of(const QByteArray& picture)
{
    if (picture.isEmpty())
        return QString();
    if (picture.size() < 2)
        return QStringLiteral("ERR");
    static const QHash<quint16, QString> formats = {{19778, QStringLiteral("BMP")},  {55551, QStringLiteral("JPEG")},
                                                    {18759, QStringLiteral("GIF")},  {1290, QStringLiteral("PCX")},
                                                    {20617, QStringLiteral("PNG")},  {16952, QStringLiteral("PSD")},
                                                    {42585, QStringLiteral("RAS")},  {55809, QStringLiteral("SGI")},
                                                    {18761, QStringLiteral("TIFF")}, {1, QStringLiteral("EMF")}};
    // The first byte is the low-order half and the second the high-order half, so the value does
    // not depend on the host's byte order.
    const quint16 value = quint16(quint8(picture.at(0))) | quint16(quint8(picture.at(1))) << 8;
    return formats.value(value, QStringLiteral("ERR"));
}

QString ExportExtension(const QString& format)
{
    static const QStringList exported = {QStringLiteral("JPEG"), QStringLiteral("PNG"), QStringLiteral("BMP"),
                                         QStringLiteral("EMF")};
    return exported.contains(format) ? format.toLower() : QString();
}

} // namespace PictureFormat
