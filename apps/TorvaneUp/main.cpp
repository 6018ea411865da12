// TorvaneUp: the update client. Started by Pelmora as
//   TorvaneUp /Autoupdate <Pelmora's process id> "<Pelmora's full path>"
// it updates and restarts Pelmora by itself; started without "/Autoupdate"
// it waits for the user's buttons.

#include "base/AppPaths.h"
#include "base/BuildVersion.h"
#include "config/CliConfig.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "lang/TLanguage.h"
#include "updater/PackageSignature.h"
#include "updater/UpdateProtocol.h"
#include "updater/ui/TClientMainFrm.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace {
struct CommandLine
{
    bool Automatic = false;
    QString MainProgram;
};

CommandLine parseCommandLine(const QStringList& args)
{
    CommandLine line;
    if (args.size() > 1 && args[1].compare(QLatin1String("/AUTOUPDATE"), Qt::CaseInsensitive) == 0) {
        line.Automatic = true;
        // args[2] is the main program's process id; it has no further use here.
        QString path = args.value(3);
        path.remove(QLatin1Char('"'));
        line.MainProgram = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    }
    return line;
}

// One copy per title and installation: the lock lives in the user's runtime
// folder, named after both.
QString lockPath(const QString& title, const QString& installDir)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    const QByteArray id =
        QCryptographicHash::hash((title + QLatin1Char('\n') + installDir).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QDir(dir).filePath(QStringLiteral("TorvaneUp-") + QString::fromLatin1(id) + QStringLiteral(".lock"));
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(BuildVersion());
    const CommandLine line = parseCommandLine(QCoreApplication::arguments());

    UpdateWorkflow::Settings settings;
    settings.UpdaterDir = QCoreApplication::applicationDirPath();
    // Without a usable path from the main program (manual mode, or a path that
    // names no file) the updater works on its own installation.
    const bool fromMainProgram = line.Automatic && QFileInfo(line.MainProgram).isFile();
    settings.InstallDir = fromMainProgram ? QFileInfo(line.MainProgram).absolutePath() : AppPaths::installDir();
    settings.MainProgram =
        fromMainProgram ? line.MainProgram : QDir(settings.InstallDir).filePath(QStringLiteral("Pelmora"));
    AppPaths::setInstallDir(settings.InstallDir);

    TLanguage::instance().setFilePath(AppPaths::path(
        QStringLiteral("Language/") + TLanguage::languageName(CoreKeys::ReadLanguage(TSysConfig::instance()))));

    // The lock is named after the built-in title, whatever the language.
    QLockFile single(lockPath(TClientMainFrm::applicationTitle(QApplication::applicationVersion()),
                              QDir(settings.InstallDir).absolutePath()));
    single.setStaleLockTime(0);
    if (!single.tryLock(0))
        return 0;

    TCliConfig config(QDir(settings.UpdaterDir).filePath(QStringLiteral("Config/cliConfig.ini")),
                      CoreKeys::ReadSuiteKey(TSysConfig::instance()));
    settings.Host = config.ServerHost();
    const int port = config.ServerPort();
    settings.Port = port > 0 && port <= 65535 ? static_cast<quint16>(port) : UpdateProtocol::DefaultPort;
    config.SetServerHost(settings.Host);
    config.SetServerPort(settings.Port);
    auto key =
        PackageSignature::readPublicKey(QDir(settings.UpdaterDir).filePath(QStringLiteral("Config/UpdateKey.pub")));
    if (key)
        settings.PublicKey = key.value();
    else
        settings.KeyProblem = key.message();

    TClientMainFrm window(settings, line.Automatic);
    const QString title = TClientMainFrm::applicationTitle(QApplication::applicationVersion());
    QApplication::setApplicationDisplayName(title);
    window.setWindowTitle(title);
    window.show();
    return app.exec();
}
