#include "core/account/TLoginSequence.h"

#include "config/CliConfig.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/AccountKeys.h"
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

std::optional<TLoginSequence::Report> TLoginSequence::Start(const TLoginForm& form, const Options& options,
                                                            QObject* context, Done done) const
{
    if (std::optional<TLoginProblem> problem = TLoginLogic::Check(form)) {
        Report report;
        report.problem = std::move(problem);
        return report;
    }
    const QString userCode = form.userCode.trimmed();
    FDM.SetUserCode(userCode);
    FDM.SetPassword(form.password);
    // The database names stay the data module's own ("smart" unless a test points it elsewhere).
    FDM.SetSvrIPAddress(form.server.trimmed());
    FDM.SetSvrPort(TLoginLogic::PortOf(form.port));
    FDM.SetDBUser(form.dbUser.trimmed());
    FDM.SetDBPassword(form.dbPassword);
    // The sequence's parts are references and values: the answer finds them again in the copy.
    FClient.Send(FClient.LoginCheck(userCode, form.password), context,
                 [sequence = *this, form, options, done](const TServiceAnswer& answer) {
                     done(sequence.finish(form, options, answer));
                 });
    return std::nullopt;
}

TLoginSequence::Report TLoginSequence::finish(const TLoginForm& form, const Options& options,
                                              const TServiceAnswer& answer) const
{
    Report report;
    const QString userCode = form.userCode.trimmed();
    const QString storedPassword = TLoginLogic::StoredPassword(
        userCode, form.password, AccountKeys::ReadLoginKey(FConfig), CoreKeys::ReadConfigWord(FConfig));
    if (!answer.isNoError()) {
        // A failed login never logs in by itself again.
        FConfig.Write(CoreKeys::AutoLogin, false);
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
                       CoreKeys::ReadSuiteKey(FConfig));
        cli.SetEncryptedServerHost(*grant.svrIP);
    }

    const Status connected = FSeams.initializeConnection ? FSeams.initializeConnection() : FDM.InitializeConnection();
    if (!connected) {
        report.outcome = Outcome::ConnectionFailed;
        report.message = connected.message();
        return report;
    }

    FConfig.Write(AccountKeys::RecPswrd, options.rememberPassword);
    FConfig.Write(CoreKeys::AutoLogin, options.autoLogin);
    // The password is kept only when the user asked for it.
    if (options.rememberPassword)
        AccountKeys::WritePswrd(FConfig, form.password);
    else
        FConfig.Remove(AccountKeys::Pswrd);
    AccountKeys::WriteDBUser(FConfig, form.dbUser.trimmed());
    AccountKeys::WriteDBPassWord(FConfig, form.dbPassword);
    AccountKeys::WriteIPAddress(FConfig, form.server.trimmed());
    FConfig.Write(AccountKeys::LastLog, userCode);
    if (options.portVisible)
        FConfig.Write(AccountKeys::MySQLSvrPort, TLoginLogic::PortOf(form.port));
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
