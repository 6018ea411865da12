// Pelmora, the main program: runs the start-up sequence with the account
// service's echo, the data module and main window with the program's modules,
// and the language-file pass.
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/TAccountClient.h"
#include "core/sysparams/ui/TSysParamsModule.h"
#include "core/users/ui/TUsersModule.h"
#include "db/TDMSystem.h"
#include "db/TUserRole.h"
#include "lang/TLanguage.h"
#include "lang/TMultiLang.h"
#include "shell/Startup.h"
#include "shell/TMainFrm.h"
#include "shell/TWorkspaceLanguage.h"
#include "shell/UnattendedDialogs.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TNoticeList.h"

#include <QApplication>
#include <cstdio>
#include <memory>

namespace {
// The modules of this program, in the order they register.
std::vector<std::unique_ptr<TModule>> PelmoraModules()
{
    std::vector<std::unique_ptr<TModule>> modules;
    modules.push_back(std::make_unique<TUsersModule>());
    modules.push_back(std::make_unique<TSysParamsModule>());
    return modules;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmora"));
    TSysConfig& config = TSysConfig::instance();

    std::unique_ptr<TUnattendedDialogs> unattended;
    if (TUnattendedDialogs::requested()) {
        unattended = std::make_unique<TUnattendedDialogs>();
        SetUserDialogs(unattended.get());
    }

    std::unique_ptr<TDMSystem> dm;
    std::unique_ptr<TMainFrm> mainFrm;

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
        if (!mainFrm->Start())
            return false; // the version check handed over to the update client
        mainFrm->SetRegNum(regNum);
        mainFrm->showMaximized(); // the login panel's auto-login runs once it is shown
        return true;
    };
    steps.LanguageGenerationFolder = [&] {
        return dm && dm->WriteLanguage() ? TLanguage::instance().filePath() : QString();
    };
    steps.GenerateLanguageFiles = [&](const QString& folder) {
        mainFrm.reset();
        TLanguage::instance().setFilePath(folder);
        TLanguage::instance().setGenerationMode(true);
        MultiLang().SetLanguageStr();
        TWorkspaceLanguage::GenerateFiles(*dm, config, PelmoraModules());
    };

    const int exitCode = TStartup(steps, config).Run(QApplication::arguments());
    mainFrm.reset();
    TNoticeList::instance().clear();
    FreeMultiLang();
    SetUserDialogs(nullptr);
    return exitCode;
}
