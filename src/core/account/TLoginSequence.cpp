/*
 * Drives one login. Start validates the form, loads the session values into the data module and
 * sends the LoginCheck request, and the answer's callback runs finish on a copy of the sequence.
 * finish either reports a refusal, or applies the grant, opens the database connections, saves the
 * remembered settings and the history, runs the seams, registers the local user row and reports.
 * Once the connection is open, failures become warnings in the message instead of stopping the
 * login.
 */
#include "core/account/TLoginSequence.h"

#include "config/CliConfig.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/AccountKeys.h"
#include "core/account/THistoryFile.h"
#include "core/account/TLocalUserRegistry.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"

#include <QDir>

namespace {
// A seam left empty is skipped.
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
    // The data module holds these session values from here on, whatever the service answers.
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
    // This is computed before the answer is examined, from the login key and the config word read
    // from the configuration.
    const QString storedPassword = TLoginLogic::StoredPassword(
        userCode, form.password, AccountKeys::ReadLoginKey(FConfig), CoreKeys::ReadConfigWord(FConfig));
    // Any ErrorInfo other than "NoError" in some letter case, including a missing one, counts as a
    // refusal.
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

    // A test can replace the connection step through this seam.
    const Status connected = FSeams.initializeConnection ? FSeams.initializeConnection() : FDM.InitializeConnection();
    if (!connected) {
        report.outcome = Outcome::ConnectionFailed;
        report.message = connected.message();
        return report;
    }

    // The login goes on when a setting does not take, but the user learns that the
    // remembered values (password, automatic login) will not be there next time.
    bool saved = FConfig.Write(AccountKeys::RecPswrd, options.rememberPassword);
    // Each write comes before "&& saved", so one failure does not skip the writes after it.
    saved = FConfig.Write(CoreKeys::AutoLogin, options.autoLogin) && saved;
    // The password is kept only when the user asked for it.
    saved = (options.rememberPassword ? AccountKeys::WritePswrd(FConfig, form.password)
                                      : FConfig.Remove(AccountKeys::Pswrd)) &&
            saved;
    saved = AccountKeys::WriteDBUser(FConfig, form.dbUser.trimmed()) && saved;
    saved = AccountKeys::WriteDBPassWord(FConfig, form.dbPassword) && saved;
    saved = AccountKeys::WriteIPAddress(FConfig, form.server.trimmed()) && saved;
    saved = FConfig.Write(AccountKeys::LastLog, userCode) && saved;
    // The port is saved only when its field is visible.
    if (options.portVisible)
        saved = FConfig.Write(AccountKeys::MySQLSvrPort, TLoginLogic::PortOf(form.port)) && saved;
    QStringList warnings;
    if (!saved)
        warnings
            << Txt(TTextId::FileSaveFailed).replace(QLatin1String("%s"), QDir::toNativeSeparators(FConfig.FileName()));
    // The history path is built from the installation folder given to the constructor.
    const QString history = QDir(FInstallDir).filePath(QStringLiteral("Resource/history.dat"));
    if (!THistoryFile::Append(history, userCode))
        warnings << Txt(TTextId::FileSaveFailed).replace(QLatin1String("%s"), QDir::toNativeSeparators(history));

    // The seams run in this order: workspace prepared, avatar, task thread. The local user row is
    // registered after them, and showWorkspace runs last.
    call(FSeams.prepareWorkspace);
    call(FSeams.showAvatar);
    call(FSeams.startTaskThread);
    const Status registered =
        TLocalUserRegistry::Register(FDM.Data(), userCode, storedPassword, grant.userRight, grant.userTabRight);
    if (!registered)
        warnings << registered.message();
    // Warnings are joined one per line, and the message is empty when everything was saved.
    report.message = warnings.join(QLatin1Char('\n'));
    call(FSeams.showWorkspace);
    report.outcome = Outcome::LoggedIn;
    return report;
}
