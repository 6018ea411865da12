/*
 * Builds a throwaway installation in a temporary folder from Options. It creates a fixed folder
 * skeleton and optionally copies the staged installation without its local state. It adds resource
 * libraries from the build tree and skins, sign-up files and languages from the checkout. It then
 * opens TSysConfig on the copy. With current set, AppPaths points at the copy until destruction;
 * the first error is kept in FError.
 */
#include "support/TestInstallation.h"

#include "base/AppPaths.h"
#include "config/CliConfig.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
// What an installation writes for itself while it runs; a copy starts without it.
const QStringList LocalState = {InstallPath::SoftConfig,
                                InstallPath::CliConfig,
                                InstallPath::SyncFile,
                                InstallPath::History,
                                InstallPath::TileManage,
                                InstallPath::LayoutRoot,
                                InstallPath::TilePictures,
                                InstallPath::TempFolder,
                                QStringLiteral("Assistant/Upgrade/Update"),
                                QStringLiteral("Assistant/Upgrade/Temp"),
                                QStringLiteral("Assistant/Upgrade/Archive")};

// Case-insensitive match on the entry itself or anything below it. "Assistant/Upgrade/Temp/x"
// matches, but "Assistant/Upgrade/Temporary" does not, because of the '/'.
bool isLocalState(const QString& relative)
{
    for (const QString& state : LocalState)
        if (relative.compare(state, Qt::CaseInsensitive) == 0 ||
            relative.startsWith(state + QLatin1Char('/'), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

TestInstallation::TestInstallation() : TestInstallation(Options()) {}

TestInstallation::TestInstallation(const Options& options) : FCurrent(options.current)
{
    // Without a folder nothing is built and only FError is set.
    if (!FDir.isValid()) {
        FError = QStringLiteral("no temporary folder: ") + FDir.errorString();
        return;
    }
    // The skeleton exists even with Base::Folders.
    for (const char* folder : {"Resource", "Language", "Assistant/Other", "Assistant/Upgrade/Config"})
        QDir(root()).mkpath(QString::fromLatin1(folder));
    // Base::Folders copies nothing staged, Staged copies programs too, and any other base copies
    // only non-executables.
    if (options.base != Base::Folders)
        copyStaged(options.base == Base::Staged);

    // The .rcc libraries are generated, so they come from this build's tree; the other resources
    // come from the checkout.
    const QString library = TestEnvironment::buildDir() + QStringLiteral("/resources/PelmoraResource/");
    const QString resources = TestEnvironment::sourceDir() + QStringLiteral("/resources/");
    if (options.resourceLibraries) {
        copyFile(library + QStringLiteral("PelmoraResource.rcc"), InstallPath::ResourceLibrary);
        copyFile(library + QStringLiteral("PelmoraAdvertiseResource.rcc"), InstallPath::AdvertiseLibrary);
    }
    if (options.skins)
        for (const char* skin : {"MetroBlack.qss", "MetroWhite.qss"})
            copyFile(resources + QStringLiteral("skins/") + QLatin1String(skin),
                     QStringLiteral("Resource/") + QLatin1String(skin));
    if (options.signUpFiles) {
        copyFile(resources + QStringLiteral("signup/Regions.xml"), InstallPath::Regions);
        copyFile(resources + QStringLiteral("signup/Distribute.dat"), InstallPath::Distribute);
    }
    for (const QString& language : options.languages)
        copyLanguage(language);
    // Created after all copying. SoftConfig is local state and never copied, so the copy starts
    // without one of its own.
    FConfig = std::make_unique<TSysConfig>(path(InstallPath::SoftConfig));
    if (FCurrent)
        AppPaths::setInstallDir(root());
}

// The names of the language subfolders in the checkout.
QStringList TestInstallation::checkoutLanguages()
{
    return QDir(TestEnvironment::sourceDir() + QStringLiteral("/resources/Language"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

TestInstallation::~TestInstallation()
{
    // Clears the install directory only if this object set it.
    if (FCurrent)
        AppPaths::setInstallDir(QString());
}

QString TestInstallation::path(const QString& relative) const
{
    return QDir(root()).filePath(relative);
}

TSysConfig& TestInstallation::config()
{
    return *FConfig;
}

TCliConfig TestInstallation::cli()
{
    // Builds a fresh TCliConfig each call, keyed by the suite key read from config.
    return TCliConfig(path(InstallPath::CliConfig), CoreKeys::ReadSuiteKey(*FConfig));
}

bool TestInstallation::pointAtUpdateServer(const QString& host, int httpPort, int tcpPort)
{
    TCliConfig file = cli();
    // Stops at the first setter that fails; a tcpPort of 0 leaves the TCP port untouched.
    return file.SetServerHost(host) && file.SetServerHttpPort(httpPort) &&
           (tcpPort == 0 || file.SetServerPort(tcpPort));
}

void TestInstallation::copyStaged(bool programs)
{
    const QDir staged(TestEnvironment::installDir());
    // The staged tree counts as present only if it contains "Pelmora".
    if (!QFileInfo::exists(staged.filePath(QStringLiteral("Pelmora")))) {
        FError = QStringLiteral("no staged installation in %1 (cmake --install first)").arg(staged.path());
        return;
    }
    QDirIterator it(staged.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo file = it.fileInfo();
        const QString relative = staged.relativeFilePath(file.filePath());
        // The iterator still descends into a skipped folder, but each entry below it matches the
        // same prefix and is skipped too.
        if (isLocalState(relative))
            continue;
        if (file.isDir())
            QDir(root()).mkpath(relative);
        else if (programs || !file.isExecutable())
            copyFile(file.filePath(), relative);
    }
}

void TestInstallation::copyFile(const QString& from, const QString& relative)
{
    const QString target = path(relative);
    QDir().mkpath(QFileInfo(target).path());
    // Removes any earlier file first, since QFile::copy does not overwrite; later copies such as
    // the resource libraries can replace staged files.
    QFile::remove(target);
    // Keeps only the first error.
    if (!QFile::copy(from, target) && FError.isEmpty())
        FError = QStringLiteral("cannot copy %1").arg(from);
}

void TestInstallation::copyLanguage(const QString& language)
{
    const QDir folder(TestEnvironment::sourceDir() + QStringLiteral("/resources/Language/") + language);
    const QStringList files = folder.entryList(QDir::Files);
    // A missing or empty language folder counts as an error.
    if (files.isEmpty() && FError.isEmpty())
        FError = QStringLiteral("no language folder %1").arg(folder.path());
    for (const QString& file : files)
        copyFile(folder.filePath(file), InstallPath::Language + QLatin1Char('/') + language + QLatin1Char('/') + file);
}
