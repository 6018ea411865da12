/*
 * Builds a throwaway installation tree in a temporary directory. The Resource and Language folders
 * get the resource library, the skins, the sign-up data and the per-language panel texts, all
 * copied from build-time paths. The application's install directory is then pointed at this tree,
 * and the destructor points it back at an empty path.
 */
#include "DemoInstallation.h"

#include "base/AppPaths.h"
#include "config/SysConfig.h"

#include <QDir>
#include <QFile>

DemoInstallation::DemoInstallation()
{
    QDir root(FDir.path());
    root.mkpath("Resource");
    root.mkpath("Language/CH_CN");
    root.mkpath("Language/EN_US");
    root.mkpath("Assistant/Upgrade/Config");
    const QString resource = root.filePath("Resource/");
    QFile::copy(QStringLiteral(RESOURCE_LIBRARY), resource + "PelmoraResource.rcc");
    for (const char* skin : {"MetroBlack.qss", "MetroWhite.qss"})
        QFile::copy(QStringLiteral(SKINS_DIR "/") + skin, resource + skin);
    for (const char* file : {"Regions.xml", "Distribute.dat"})
        QFile::copy(QStringLiteral(SIGNUP_RESOURCES "/") + file, resource + file);
    for (const char* language : {"CH_CN", "EN_US"})
        for (const char* file : {"TLoginPanel.ini", "TSignUpPage.ini"})
            QFile::copy(QStringLiteral(LANGUAGE_DIR "/") + language + "/" + file,
                        root.filePath(QStringLiteral("Language/%1/%2").arg(language, file)));
    // Set last, so the install directory points at the tree only once its files are in place.
    AppPaths::setInstallDir(FDir.path());
}

DemoInstallation::~DemoInstallation()
{
    AppPaths::setInstallDir(QString());
}
