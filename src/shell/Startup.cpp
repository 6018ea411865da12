/*
 * Runs the program's start-up in a fixed order and returns the process exit code. A running
 * updater or an already registered instance ends the start quietly with 0. An unusable
 * configuration file ends it with 1 after an error dialog, and a failed service echo ends it with
 * a warning. The message loop runs only when the main window was created, and the language-file
 * pass follows whichever way that step went.
 */
#include "shell/Startup.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "lang/Texts.h"
#include "platform/ProcessTable.h"
#include "platform/SingleInstance.h"
#include "platform/WaitWindow.h"
#include "shell/ShellTexts.h"
#include "shell/WindowRaiser.h"
#include "widgets/IUserDialogs.h"

#include <QApplication>
#include <QDir>

namespace {

const QString UpdaterRunningText = QStringLiteral("在线升级程序正在运行, 请稍候...");
const QString ServiceUnreachableText =
    QStringLiteral("尝试连接服务器失败, 无法运行软件\r\n请重试或检查网络连接状况...");

// Closes the busy window also when the generation fails.
struct WaitWindowGuard
{
    WaitWindowGuard() { ShowWaitWindow(); }
    ~WaitWindowGuard() { CloseWaitWindow(); }
};

} // namespace

TStartup::TStartup(TStartupSteps steps, TSysConfig& config) : FSteps(std::move(steps)), FConfig(config) {}

bool TStartup::StartedByUpdater(const QStringList& arguments)
{
    // Only the second entry is compared, because arguments()[0] is the program path; value(1)
    // gives an empty string when there is no argument, so a plain start never matches.
    return arguments.value(1).compare(QLatin1String("\\NONE"), Qt::CaseInsensitive) == 0;
}

bool TStartup::updaterBlocksStart(const QStringList& arguments) const
{
    // A start by the updater skips the process search, which would otherwise find the very updater
    // that launched it.
    return !StartedByUpdater(arguments) && FindProcessByName(FSteps.UpdaterName) != 0;
}

int TStartup::Run(const QStringList& arguments)
{
    if (updaterBlocksStart(arguments)) {
        UserDialogs().warning(nullptr, UpdaterRunningText);
        return 0;
    }

    TSingleInstance instance(FSteps.InstanceKey);
    if (!instance.tryRegister())
        return 0; // the first instance has been brought forward
    // Later starts ask this instance to come forward and get the active window raised; the
    // connection lives as long as `instance`, which stays in scope through the message loop.
    QObject::connect(&instance, &TSingleInstance::activationRequested, &RaiseActiveWindow);

    // Running on silent defaults would drop every setting saved later.
    if (const Status access = FConfig.CheckAccess(); !access) {
        UserDialogs().error(
            nullptr,
            FormText(ShellTexts::ConfigUnusable).arg(QDir::toNativeSeparators(FConfig.FileName()), access.message()));
        return 1;
    }

    const int httpPort = FConfig.Read(CoreKeys::HttpPort);
    // Writes back the value just read, so the file holds the port the echo is about to use.
    FConfig.Write(CoreKeys::HttpPort, httpPort);
    // With no ServiceEcho step the default echo has Ok false, so the start stops with the
    // unreachable warning.
    const TServiceEcho echo = FSteps.ServiceEcho ? FSteps.ServiceEcho(httpPort) : TServiceEcho{};
    if (!echo.Ok) {
        UserDialogs().warning(nullptr, ServiceUnreachableText);
        return 0;
    }

    int exitCode = 0;
    // A false result, or no CreateMainWindow step, skips the loop and leaves exit code 0.
    if (FSteps.CreateMainWindow && FSteps.CreateMainWindow(echo.RegNum))
        exitCode = QApplication::exec();
    generateLanguageFiles();
    return exitCode;
}

void TStartup::generateLanguageFiles()
{
    const QString folder = FSteps.LanguageGenerationFolder ? FSteps.LanguageGenerationFolder() : QString();
    if (folder.isEmpty())
        return;
    WaitWindowGuard wait;
    QDir().mkpath(folder);
    if (FSteps.GenerateLanguageFiles)
        FSteps.GenerateLanguageFiles(folder);
}
