/*
 * Builds the installation folder for the workspace tests inside the directory FDir. It makes the
 * resource and assistant folders, copies the two picture libraries and both skins, and copies
 * every language .ini while keeping its subfolder. It then makes that folder the process's
 * installation folder until the object is destroyed.
 */
#include "WorkspaceInstallation.h"

#include "base/AppPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

WorkspaceInstallation::WorkspaceInstallation()
{
    QDir root(FDir.path());
    for (const char* folder : {"Resource", "Assistant/Other", "Assistant/Upgrade/Config"})
        root.mkpath(QString::fromLatin1(folder));
    const QString resource = root.filePath("Resource/");
    for (const char* library : {"PelmoraResource.rcc", "PelmoraAdvertiseResource.rcc"})
        QFile::copy(QStringLiteral(RESOURCE_DIR "/") + library, resource + library);
    for (const char* skin : {"MetroBlack.qss", "MetroWhite.qss"})
        QFile::copy(QStringLiteral(SKINS_DIR "/") + skin, resource + skin);
    // Keeps each file's path relative to LANGUAGE_DIR. For example, EN_US/TMainFrm.ini lands in
    // Language/EN_US/TMainFrm.ini.
    QDirIterator languages(QStringLiteral(LANGUAGE_DIR), {QStringLiteral("*.ini")}, QDir::Files,
                           QDirIterator::Subdirectories);
    while (languages.hasNext()) {
        const QString file = languages.next();
        const QString relative = QDir(QStringLiteral(LANGUAGE_DIR)).relativeFilePath(file);
        root.mkpath(QStringLiteral("Language/") + QFileInfo(relative).path());
        QFile::copy(file, root.filePath(QStringLiteral("Language/") + relative));
    }
    // This is set last, so AppPaths points at the folder only once all files are in place.
    AppPaths::setInstallDir(FDir.path());
}

WorkspaceInstallation::~WorkspaceInstallation()
{
    AppPaths::setInstallDir(QString());
}
