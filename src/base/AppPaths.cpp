/*
 * Resolves installation paths from one folder: a folder set by setInstallDir() if any, else the
 * folder above an Assistant folder found one or two levels above the executable, else the
 * executable's own folder. path(), ensureDir() and userLayoutDir() all build on installDir().
 */
#include "base/AppPaths.h"

#include "base/UserCode.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& overrideDir()
{
    static QString dir;
    return dir;
}
} // namespace

QString AppPaths::installDir()
{
    if (!overrideDir().isEmpty())
        return overrideDir();
    QDir dir(QCoreApplication::applicationDirPath());
    // Helper programs live in Assistant/Other, Assistant/Upgrade, ..., and the external
    // programs one level deeper (Assistant/OrlanCAD/DrawSystem).
    QDir parent = dir;
    // From /opt/app/Assistant/Other the first step reaches Assistant and returns /opt/app; from
    // Assistant/OrlanCAD/DrawSystem the second step does.
    for (int up = 0; up < 2 && parent.cdUp(); ++up) {
        if (parent.dirName() == QLatin1String("Assistant") && parent.cdUp())
            return parent.absolutePath();
    }
    return dir.absolutePath();
}

void AppPaths::setInstallDir(const QString& dir)
{
    // An empty argument clears the override, returning to detection.
    overrideDir() = dir.isEmpty() ? QString() : QDir(dir).absolutePath();
}

QString AppPaths::path(const QString& relative)
{
    return QDir(installDir()).filePath(relative);
}

QString AppPaths::ensureDir(const QString& relative)
{
    const QString full = path(relative);
    QDir().mkpath(full);
    return full;
}

Result<QString> AppPaths::userLayoutDir(const QString& userCode)
{
    if (!IsValidUserCode(userCode))
        return Result<QString>::failure(1, QStringLiteral("\"%1\" is not a valid user code").arg(userCode));
    return ensureDir(InstallPath::LayoutRoot + QLatin1Char('/') + userCode);
}
