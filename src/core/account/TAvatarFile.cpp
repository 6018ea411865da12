/*
 * Maps a user code to its avatar path under Resource/, refusing codes that could name a different
 * folder.
 */
#include "core/account/TAvatarFile.h"

#include "base/AppPaths.h"

#include <QFileInfo>

QString TAvatarFile::PathFor(const QString& userCode)
{
    const QString code = userCode.trimmed();
    // Dots, either slash and NUL are the only rejected forms; any other code is used as it is.
    if (code.isEmpty() || code == QLatin1String(".") || code == QLatin1String("..") ||
        code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('\\')) || code.contains(QChar(0)))
        return QString();
    // The code fills both %1 places, so "ab" gives Resource/ab/ab.png.
    return AppPaths::path(QStringLiteral("Resource/%1/%1.png").arg(code));
}

QString TAvatarFile::ExistingPathFor(const QString& userCode)
{
    const QString path = PathFor(userCode);
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}
