#include "core/account/TLoginSequence.h"

#include "config/CliConfig.h"
#include "config/SysConfig.h"
#include "core/account/AccountDefaults.h"
#include "core/account/THistoryFile.h"
#include "core/account/TLocalUserRegistry.h"
#include "db/TDMSystem.h"

#include <QDir>

namespace {
void call(const std::function<void()>& seam)
{
    if (seam)
        seam();
}
} // namespace

TLoginSequence::TLoginSequence(TDMSystem& dm, TSysConfig& config, QString installDir, TAccountClient client,
                               Seams seams)
    : FDM(dm), FConfig(config), FInstallDir(std::move(installDir)), FClient(std::move(client)), FSeams(std::move(seams))
{
}

QString TLoginSequence::LoginKey(TSysConfig& config)
{
    const QString key = config.ReadString(QStringLiteral("Cipher"), QStringLiteral("LoginKey"), QString());
    return key.isEmpty() ? AccountDefaults::LoginKey : key;
}

TLoginSequence::Report TLoginSequence::Run(const TLoginForm& form, const Options& options)
{
    Report report;
    if ((report.problem = TLoginLogic::Check(form)))
        return report;

    const QString userCode = form.userCode.trimmed();
    FDM.SetUserCode(userCode);
    FDM.SetPassword(form.password);
    // The database names stay the data module's own ("smart" unless a test points it elsewhere).
    FDM.SetSvrIPAddress(form.server.trimmed());
    FDM.SetSvrPort(TLoginLogic::PortOf(form.port));
    FDM.SetDBUser(form.dbUser.trimmed());
    FDM.SetDBPassword(form.dbPassword);
    const QString storedPassword =
        TLoginLogic::StoredPassword(userCode, form.password, LoginKey(FConfig), FConfig.ConfigWord());

    TServiceAnswer answer;
    if (!FClient.ServiceLoginCheck(userCode, form.password, answer)) {
        // A failed login never logs in by itself again.
        FConfig.SetAutoLogin(false);
        report.outcome = Outcome::ServiceRefused;
        report.message = TLoginLogic::FailureMessage(answer, userCode);
        return report;
    }
    const TLoginGrant grant = TLoginLogic::Grant(answer);
    FDM.SetUserRight(grant.userRight);
    FDM.SetUserTabRight(grant.userTabRight);
    FDM.SetServiceQQ(grant.serviceQQ);
    FDM.SetServiceInfo(grant.serviceInfo);
    // Without SvrIP the update host stays as it was rather than being emptied.
    if (grant.svrIP) {
        TCliConfig cli(QDir(FInstallDir).filePath(QStringLiteral("Assistant/Upgrade/Config/cliConfig.ini")),
                       FConfig.SuiteKey());
        cli.SetEncryptedServerHost(*grant.svrIP);
    }

    const Status connected = FSeams.initializeConnection ? FSeams.initializeConnection() : FDM.InitializeConnection();
    if (!connected) {
        report.outcome = Outcome::ConnectionFailed;
        report.message = connected.message();
        return report;
    }

    FConfig.SetRecPswrd(options.rememberPassword);
    FConfig.SetAutoLogin(options.autoLogin);
    // The password is kept only when the user asked for it.
    if (options.rememberPassword)
        FConfig.SetPswrd(form.password);
    else
        FConfig.DeleteKey(QStringLiteral("MainDBConfig"), QStringLiteral("Pswrd"));
    FConfig.SetDBUser(form.dbUser.trimmed());
    FConfig.SetDBPassWord(form.dbPassword);
    FConfig.SetIPAddress(form.server.trimmed());
    FConfig.SetLastLog(userCode);
    if (options.portVisible)
        FConfig.SetMySQLSvrPort(TLoginLogic::PortOf(form.port));
    THistoryFile::Append(QDir(FInstallDir).filePath(QStringLiteral("Resource/history.dat")), userCode);

    call(FSeams.prepareWorkspace);
    call(FSeams.showAvatar);
    call(FSeams.startTaskThread);
    const Status registered =
        TLocalUserRegistry::Register(FDM.Data(), userCode, storedPassword, grant.userRight, grant.userTabRight);
    if (!registered)
        report.message = registered.message();
    call(FSeams.showWorkspace);
    report.outcome = Outcome::LoggedIn;
    return report;
}
