/*
 * Accepts a received name as a file name only when it is non-empty, holds no "..", and has no
 * separators or listed characters.
 */
#include "updater/UpdateProtocol.h"

bool UpdateProtocol::isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1String("..")))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c == QChar(0x2030);
    });
}
