// Pelmora, the main program: runs the start-up sequence with the account
// service's echo, the data module and main window with the program's modules,
// and the language-file pass.
#include "base/BuildVersion.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/TAccountClient.h"
#include "core/sysparams/ui/TSysParamsModule.h"
#include "core/users/ui/TUsersModule.h"
#include "db/TDMSystem.h"
#include "db/TUserRole.h"
#include "files/ui/TFilesModule.h"
#include "lang/TLanguage.h"
#include "lang/TMultiLang.h"
#include "lists/ui/TListsModule.h"
#include "newrecord/ui/TNewRecordModule.h"
#include "pictures/ui/TPicturesModule.h"
#include "sheets/ui/TSheetsModule.h"
#include "platform/TerminationSignal.h"
#include "shell/Startup.h"
#include "shell/TMainFrm.h"
#include "shell/TWorkspaceLanguage.h"
#include "shell/UnattendedDialogs.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TNoticeList.h"
#include "widgets/TTileControl.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <cstdio>
#include <memory>

namespace {
// The modules of this program, in the order they register.
std::vector<std::unique_ptr<TModule>> PelmoraModules()
{
    std::vector<std::unique_ptr<TModule>> modules;
    modules.push_back(std::make_unique<TUsersModule>());
    modules.push_back(std::make_unique<TSysParamsModule>());
    modules.push_back(std::make_unique<TListsModule>());
    modules.push_back(std::make_unique<TNewRecordModule>());
    modules.push_back(std::make_unique<TSheetsModule>());
    modules.push_back(std::make_unique<TFilesModule>());
    modules.push_back(std::make_unique<TPicturesModule>());
    return modules;
}

// Automation for the end-to-end smoke test, off unless PELMORA_SMOKE_OPEN_TILES=1: once the
// workspace is shown (after the remembered automatic login) every tile is opened as a click
// would, "tile <name> opened" goes to standard error for each, and the program ends with 0.
// Programs and pages a tile would start are only reported. PELMORA_SMOKE_DATABASES=
// <main>,<picture> points the session at the test's own schemas.
void armSmokeRun(TMainFrm& main, TDMSystem& dm)
{
    if (qEnvironmentVariable("PELMORA_SMOKE_OPEN_TILES") != QLatin1String("1"))
        return;
    if (const QStringList names = qEnvironmentVariable("PELMORA_SMOKE_DATABASES").split(u','); names.size() == 2) {
        dm.SetDBName(names.at(0));
        dm.SetPictureDBName(names.at(1));
    }
    static const auto say = [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };
    main.SetDesktop({[](const QString& program, const QStringList&) {
                         say("not started: " + program);
                         return true;
                     },
                     [](const QUrl& url) { say("not opened: " + url.toString()); },
                     [] { return QSystemTrayIcon::isSystemTrayAvailable(); }});
    const auto openEveryTile = [&main] {
        TTileControl* tiles = main.TileControl();
        QStringList names;
        for (const TTileItem& item : tiles->items())
            names << item.Name;
        for (const QString& name : names) {
            main.OpenTile(name);
            if (tiles->item(name)->Detail) {
                tiles->showDetail(name);
                QCoreApplication::processEvents();
                tiles->closeDetail();
            }
            say("tile " + name + " opened");
        }
        QApplication::exit(0);
    };
    QObject::connect(&main, &TMainFrm::workspaceShown, &main, openEveryTile,
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmora"));
    QApplication::setApplicationVersion(BuildVersion());
    TSysConfig& config = TSysConfig::instance();

    std::unique_ptr<TUnattendedDialogs> unattended;
    if (TUnattendedDialogs::requested()) {
        unattended = std::make_unique<TUnattendedDialogs>();
        SetUserDialogs(unattended.get());
    }

    std::unique_ptr<TDMSystem> dm;
    std::unique_ptr<TMainFrm> mainFrm;
    // SIGTERM (the update client closing us) takes the main window's close path.
    std::unique_ptr<TTerminationSignal> termination;

    TStartupSteps steps;
    steps.ServiceEcho = [&config](int httpPort) {
        TAccountEndpoint endpoint = TAccountEndpoint::fromConfig(config);
        endpoint.port = httpPort;
        const TAccountClient::EchoResult echo = TAccountClient(endpoint).ServiceEcho();
        return TServiceEcho{echo.reachable, echo.regNum};
    };
    steps.CreateMainWindow = [&](int regNum) {
        dm = std::make_unique<TDMSystem>();
        dm->LoadUserRole(UserRoleFromInt(config.Read(CoreKeys::UserRole)));
        dm->SetUserRoleWriter([&config](TUserRole role) { config.Write(CoreKeys::UserRole, UserRoleToInt(role)); });
        mainFrm = std::make_unique<TMainFrm>(*dm, config, PelmoraModules());
        // A module that registers a key the workspace lacks is a fault of this build.
        if (const Status& modules = mainFrm->ModuleStatus(); !modules) {
            std::fprintf(stderr, "Pelmora: %s\n", qPrintable(modules.message()));
            UserDialogs().error(nullptr, modules.message());
            return false;
        }
        armSmokeRun(*mainFrm, *dm);
        if (!mainFrm->Start(!TStartup::StartedByUpdater(QApplication::arguments())))
            return false; // the version check handed over to the update client
        termination = std::make_unique<TTerminationSignal>();
        QObject::connect(termination.get(), &TTerminationSignal::requested, mainFrm.get(), &TMainFrm::EndOnRequest);
        mainFrm->SetRegNum(regNum);
        mainFrm->showMaximized(); // the login panel's auto-login runs once it is shown
        return true;
    };
    steps.LanguageGenerationFolder = [&] {
        return dm && dm->WriteLanguage() ? TLanguage::instance().filePath() : QString();
    };
    steps.GenerateLanguageFiles = [&](const QString& folder) {
        termination.reset();
        mainFrm.reset();
        TLanguage::instance().setFilePath(folder);
        TLanguage::instance().setGenerationMode(true);
        TWorkspaceLanguage::GenerateFiles(*dm, config, PelmoraModules());
    };

    const int exitCode = TStartup(steps, config).Run(QApplication::arguments());
    termination.reset();
    mainFrm.reset();
    TNoticeList::instance().clear();
    FreeMultiLang();
    SetUserDialogs(nullptr);
    return exitCode;
}
