/*
 * Runs each user-management command on the account service first. The local user tables change
 * only through a mirror callback, after the service has accepted the command. Each public command
 * builds its request with the session's credentials, works out any stored password in advance, and
 * passes run a mirror lambda. run sorts the answer into one of four outcomes and calls done with
 * the report on every path.
 */
#include "core/users/TUserAdministration.h"

#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/AccountKeys.h"
#include "core/account/TLoginLogic.h"
#include "core/users/UsersKeys.h"
#include "db/TDMSystem.h"

namespace {
// The rights of an AddUser or AdminSetRights answer.
void readRights(TUserAdministration::Report& report, const TServiceAnswer& answer)
{
    // The rights are taken from the service's answer, not from the request, so the mirror stores
    // the values the service actually kept.
    const TLoginGrant granted = TLoginLogic::Grant(answer);
    report.userRight = granted.userRight;
    report.userTabRight = granted.userTabRight;
}
} // namespace

TUserAdministration::TUserAdministration(const TDMSystem& dm, TSysConfig& config, TAccountClient client)
    : FDM(dm), FConfig(config), FClient(std::move(client))
{
}

QString TUserAdministration::InitialPassword() const
{
    return FConfig.Read(UsersKeys::InitialPassword);
}

TAdminCredentials TUserAdministration::credentials() const
{
    return {FDM.UserCode(), FDM.Password()};
}

QString TUserAdministration::storedPassword(const QString& code, const QString& password) const
{
    return TLoginLogic::StoredPassword(code, password, AccountKeys::ReadLoginKey(FConfig),
                                       CoreKeys::ReadConfigWord(FConfig));
}

void TUserAdministration::run(const TAccountRequest& request, const QString& alsoDone, Mirror mirror, QObject* context,
                              Done done) const
{
    // The lambda copies alsoDone, mirror and done because it runs later, when the answer arrives,
    // after this call has returned.
    FClient.Send(request, context, [alsoDone, mirror, done](const TServiceAnswer& answer) {
        Report report;
        report.errorInfo = answer.errorInfo();
        // An Exception entry with an empty errorInfo counts as no answer from the service, and the
        // mirror is not touched.
        if (report.errorInfo.isEmpty() && answer.has(QStringLiteral("Exception"))) {
            report.outcome = Outcome::Unreachable;
            report.detail = answer.value(QStringLiteral("Exception"));
        } else if (!answer.isNoError() && (alsoDone.isEmpty() || report.errorInfo != alsoDone)) {
            report.outcome = Outcome::Refused;
            report.detail = answer.value(QStringLiteral("MoreInfo"));
        } else if (const Status mirrored = mirror(report, answer); !mirrored) {
            report.outcome = Outcome::MirrorFailed;
            report.detail = mirrored.message();
        }
        done(report);
    });
}

void TUserAdministration::AddUser(const TUserRow& user, const QByteArray& anonymousPicture, QObject* context,
                                  Done done) const
{
    const QString password = InitialPassword();
    const TNewAccount account{user.Code, user.Name, password, user.UserRight, user.UserTabRight};
    const TUserRepository users(FDM);
    run(
        FClient.AdminAddUser(credentials(), account), {},
        [users, user, stored = storedPassword(user.Code, password), maker = FDM.UserCode(),
         anonymousPicture](Report& report, const TServiceAnswer& answer) {
            readRights(report, answer);
            TUserRow kept = user;
            kept.UserRight = report.userRight;
            kept.UserTabRight = report.userTabRight;
            return users.AddUser(kept, stored, maker, anonymousPicture);
        },
        context, done);
}

void TUserAdministration::SetRights(const QString& code, qint64 userRight, qint64 userTabRight, QObject* context,
                                    Done done) const
{
    const TUserRepository users(FDM);
    run(
        FClient.AdminSetRights(credentials(), code, userRight, userTabRight), {},
        [users, code](Report& report, const TServiceAnswer& answer) {
            readRights(report, answer);
            return users.SetRights(code, report.userRight, report.userTabRight);
        },
        context, done);
}

void TUserAdministration::ResetPassword(const QString& code, QObject* context, Done done) const
{
    // A reset uses the same configured initial password as AddUser. The service receives it as
    // given, while the local row gets the form that storedPassword returns.
    const QString password = InitialPassword();
    const TUserRepository users(FDM);
    run(
        FClient.AdminResetPassword(credentials(), code, password), {},
        [users, code, stored = storedPassword(code, password)](Report&, const TServiceAnswer&) {
            return users.SetPassword(code, stored);
        },
        context, done);
}

void TUserAdministration::DeleteUser(const QString& code, QObject* context, Done done) const
{
    const TUserRepository users(FDM);
    run(
        FClient.AdminDeleteUser(credentials(), code), QStringLiteral("NoSuchAccount"),
        [users, code](Report&, const TServiceAnswer&) { return users.DeleteUser(code); }, context, done);
}
