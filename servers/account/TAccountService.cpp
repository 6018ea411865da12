/*
 * Implements the account actions as functions from a URL query to a TServiceAnswer whose ErrorInfo
 * key carries the outcome. The frontend calls admit() first, which consults the throttle only for
 * actions that check a password. It then calls handle(), which checks the SID and dispatches on
 * Action. Every password check goes through verify(), which reports each failure or success to
 * FThrottle. The four admin actions run only after authorize() has verified the caller's User and
 * Pswrd and found the manager bit in the stored rights; they never set or clear that bit
 * themselves.
 */
#include "TAccountService.h"

#include "TAccountStore.h"
#include "base/TextCipher.h"
#include "base/UserCode.h"
#include "core/users/TUserRights.h"

#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <optional>

namespace {
// ErrorInfo of every success; failure(NoError) builds a success answer that holds only this key.
const QString NoError = QStringLiteral("NoError");

QString item(const QUrlQuery& query, const char* key)
{
    // A missing key yields an empty string, so absent parameters reach the checks below as empty
    // text.
    return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

QString encoded(const QString& text)
{
    // Free text such as the settings texts and the echoed action is percent-encoded before it goes
    // into an answer value.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

TServiceAnswer failure(const QString& code)
{
    TServiceAnswer a;
    a.add(QStringLiteral("ErrorInfo"), code);
    return a;
}

bool isAction(const QString& action, const char* name)
{
    // Case-insensitive, so "logincheck" selects the same action as "LoginCheck".
    return action.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Shared by isPasswordAction() and the dispatch table in handle(); the table pairs each method
// with an index into this array.
const char* const AdminActions[] = {"AdminAddUser", "AdminSetRights", "AdminResetPassword", "AdminDeleteUser"};

// Actions that check a password of the caller.
bool isPasswordAction(const QString& action)
{
    // Admin actions count as password actions because authorize() verifies the caller's Pswrd;
    // Echo and RegNewAccount are never throttled.
    return isAction(action, "LoginCheck") || isAction(action, "ModifyPassword") ||
           std::any_of(std::begin(AdminActions), std::end(AdminActions),
                       [&](const char* name) { return isAction(action, name); });
}

// Mask that adminAddUser clears from requested rights and adminSetRights copies from the stored
// row.
constexpr qint64 ManagerBit = RightValue(TFunctionRight::Manager);

std::optional<qint64> number(const QUrlQuery& query, const char* key)
{
    bool ok = false;
    // Trimmed before parsing: " 12 " gives 12, while "" or "12a" give nullopt and so lead to
    // InvalidRights.
    const qint64 n = item(query, key).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

TServiceAnswer rightsAnswer(qint64 userRights, qint64 moduleRights)
{
    TServiceAnswer a;
    a.add(QStringLiteral("ErrorInfo"), NoError);
    a.add(QStringLiteral("UserRight"), QString::number(userRights));
    a.add(QStringLiteral("ModuleRight"), QString::number(moduleRights));
    return a;
}

// The answer to a change of an existing account.
TServiceAnswer changed(const Status& status)
{
    if (status)
        return failure(NoError);
    // Every failure other than aseNoSuchAccount, e.g. aseStorage, is reported as ServiceFailure.
    return failure(status.code() == aseNoSuchAccount ? QStringLiteral("NoSuchAccount")
                                                     : QStringLiteral("ServiceFailure"));
}
} // namespace

TAccountService::TAccountService(TAccountStore& store, TAccountSettings settings, TLoginThrottle::Policy throttle)
    : FStore(store), FSettings(std::move(settings)), FThrottle(throttle)
{
}

qint64 TAccountService::admit(const QUrlQuery& query, qint64 nowMs)
{
    // Actions that check no password get a wait of 0 and run on the next event-loop turn.
    if (!isPasswordAction(item(query, "Action")))
        return 0;
    // The throttle is keyed by the User value as sent, without trimming.
    return FThrottle.admit(item(query, "User"), nowMs);
}

TServiceAnswer TAccountService::refusal()
{
    // MoreInfo adds a readable message beside the TooManyAttempts code.
    TServiceAnswer a = failure(QStringLiteral("TooManyAttempts"));
    a.add(QStringLiteral("MoreInfo"), QStringLiteral("尝试次数过多, 请稍后再试"));
    return a;
}

QString TAccountService::describe(const QUrlQuery& query)
{
    // Only Action, User and Account are read, so passwords never reach the log; the limits of 40
    // and 64 characters bound the length of a log line.
    QString text = QStringLiteral("Action=") + item(query, "Action").left(40);
    for (const char* key : {"User", "Account"}) {
        const QString value = item(query, key);
        if (!value.isEmpty())
            text += QLatin1Char(' ') + QLatin1String(key) + QLatin1Char('=') + value.left(64);
    }
    return text;
}

TServiceAnswer TAccountService::handle(const QUrlQuery& query, qint64 nowMs)
{
    const QString action = item(query, "Action");
    // The SID check comes before every action, Echo included; a wrong SID reaches no password
    // check and so is never counted by the throttle.
    if (item(query, "SID") != FSettings.sid)
        return failure(QStringLiteral("InvalidSID"));
    if (isAction(action, "Echo"))
        return echo(query);
    if (isAction(action, "LoginCheck"))
        return loginCheck(query, nowMs);
    if (isAction(action, "RegNewAccount"))
        return registerAccount(query);
    if (isAction(action, "ModifyPassword"))
        return modifyPassword(query, nowMs);
    using Admin = TServiceAnswer (TAccountService::*)(const QUrlQuery&);
    const std::pair<const char*, Admin> admin[] = {{AdminActions[0], &TAccountService::adminAddUser},
                                                   {AdminActions[1], &TAccountService::adminSetRights},
                                                   {AdminActions[2], &TAccountService::adminResetPassword},
                                                   {AdminActions[3], &TAccountService::adminDeleteUser}};
    for (const auto& [name, run] : admin) {
        if (!isAction(action, name))
            continue;
        // The caller is checked here, before dispatch, so none of the admin methods verify the
        // caller themselves.
        if (const QString refused = authorize(query, nowMs); !refused.isEmpty())
            return failure(refused);
        return (this->*run)(query);
    }
    return failure(QStringLiteral("UnknownAction"));
}

QString TAccountService::password(const QUrlQuery& query, const QString& key) const
{
    // A value that is missing or does not decrypt gives an empty password, which callers either
    // refuse outright or pass on to checkPassword.
    const Result<QString> plain = DecryptText(query.queryItemValue(key, QUrl::FullyDecoded), FSettings.suiteKey, 0);
    return plain ? plain.value() : QString();
}

QString TAccountService::verify(const QString& user, const QString& plainPassword, qint64 nowMs)
{
    // A storage error is not counted against the user; a missing account and a wrong password are
    // counted alike.
    switch (FStore.checkPassword(user, plainPassword)) {
    case TAccountStore::Check::StorageError:
        return QStringLiteral("ServiceFailure");
    case TAccountStore::Check::NoSuchAccount:
        // Counted too, so that probing for account names is slowed alike.
        FThrottle.recordFailure(user, nowMs);
        return QStringLiteral("NoSuchAccount");
    case TAccountStore::Check::InvalidPassword:
        FThrottle.recordFailure(user, nowMs);
        return QStringLiteral("InvalidPassword");
    case TAccountStore::Check::Ok:
        break;
    }
    // An empty return means that the password holds.
    FThrottle.recordSuccess(user);
    return {};
}

int TAccountService::registeredCount() const
{
    const Result<int> n = FStore.count();
    // A failed count is reported as 0 registrations rather than as an error.
    return n ? n.value() : 0;
}

TServiceAnswer TAccountService::echo(const QUrlQuery& query)
{
    TServiceAnswer a;
    a.add(QStringLiteral("ErrorInfo"), NoError);
    a.add(QStringLiteral("Action"), encoded(item(query, "Action")));
    a.add(QStringLiteral("RegNum"), QString::number(registeredCount()));
    return a;
}

TServiceAnswer TAccountService::loginCheck(const QUrlQuery& query, qint64 nowMs)
{
    const QString user = item(query, "User");
    // The password is verified first, so every attempt is counted before any rights are read.
    if (const QString refused = verify(user, password(query, QStringLiteral("Pswrd")), nowMs); !refused.isEmpty())
        return failure(refused);
    // A second lookup fetches the rights; a row that vanished after the check gives
    // ServiceFailure.
    const Result<TAccount> account = FStore.find(user);
    if (!account)
        return failure(QStringLiteral("ServiceFailure"));
    TServiceAnswer a;
    a.add(QStringLiteral("ErrorInfo"), NoError);
    a.add(QStringLiteral("UserRight"), QString::number(account->userRights));
    a.add(QStringLiteral("ModuleRight"), QString::number(account->moduleRights));
    a.add(QStringLiteral("ServiceQQ"), encoded(FSettings.serviceQQ));
    a.add(QStringLiteral("ServiceInfo"), encoded(FSettings.serviceInfo));
    if (!FSettings.updateHost.isEmpty())
        a.add(QStringLiteral("SvrIP"), EncryptText(FSettings.updateHost, FSettings.suiteKey, 0));
    return a;
}

TServiceAnswer TAccountService::registerAccount(const QUrlQuery& query)
{
    auto refuse = [](const QString& reason) {
        TServiceAnswer a = failure(QStringLiteral("RegistrationFailed"));
        a.add(QStringLiteral("MoreInfo"), reason);
        return a;
    };
    // The closed-registration check comes before any parsing, so a closed service reveals nothing
    // about the input.
    if (!FSettings.registrationOpen)
        return refuse(QStringLiteral("本服务不接受新帐号注册"));
    TRegistration r;
    // User is trimmed here, unlike in loginCheck; the store additionally refuses codes that begin
    // or end with blanks.
    r.code = item(query, "User").trimmed();
    r.password = password(query, QStringLiteral("Pswrd"));
    if (!IsValidUserCode(r.code))
        return refuse(QStringLiteral("帐号无效"));
    if (r.password.isEmpty())
        return refuse(QStringLiteral("密码无效"));
    // Stored lengths are capped at 100 (name), 200 (company), 8 (industry) and 200 (guider); a
    // RegionID that is not a number becomes 0 through toInt().
    r.name = item(query, "TrueName").trimmed().left(100);
    r.company = item(query, "Company").trimmed().left(200);
    r.regionId = item(query, "RegionID").toInt();
    r.industry = item(query, "Industry").left(8);
    r.guider = item(query, "Guider").left(200);
    // Rights for self-registration come only from the settings, never from the query.
    r.userRights = FSettings.defaultUserRights;
    r.moduleRights = FSettings.defaultModuleRights;
    const Status added = FStore.add(r);
    if (!added)
        return added.code() == aseAlreadyExists ? failure(QStringLiteral("SameAccountAlreadyExist"))
                                                : refuse(QStringLiteral("服务器无法保存新帐号"));
    TServiceAnswer a;
    a.add(QStringLiteral("ErrorInfo"), NoError);
    a.add(QStringLiteral("RegNum"), QString::number(registeredCount()));
    return a;
}

TServiceAnswer TAccountService::modifyPassword(const QUrlQuery& query, qint64 nowMs)
{
    const QString user = item(query, "User");
    // The old password is verified, and counted, before the new one is decrypted.
    if (const QString refused = verify(user, password(query, QStringLiteral("OldPswd")), nowMs); !refused.isEmpty())
        return failure(refused);
    const QString newPassword = password(query, QStringLiteral("NewPswrd"));
    if (newPassword.isEmpty())
        return failure(QStringLiteral("InvalidNewPassword"));
    // setPassword also fails when the row has gone since the check; every failure here is reported
    // as ServiceFailure.
    return FStore.setPassword(user, newPassword) ? failure(NoError) : failure(QStringLiteral("ServiceFailure"));
}

QString TAccountService::authorize(const QUrlQuery& query, qint64 nowMs)
{
    const QString caller = item(query, "User");
    const QString refused = verify(caller, password(query, QStringLiteral("Pswrd")), nowMs);
    // A storage failure is passed on unchanged so that it is not reported as NotAuthorized.
    if (refused == QLatin1String("ServiceFailure"))
        return refused;
    // Whether the caller exists or only the password is wrong is not told apart here.
    if (!refused.isEmpty())
        return QStringLiteral("NotAuthorized");
    const Result<TAccount> account = FStore.find(caller);
    if (!account)
        return QStringLiteral("ServiceFailure");
    // The manager test uses the rights stored for the caller, never a right sent in the query.
    return IsManagerRight(account->userRights) ? QString() : QStringLiteral("NotManager");
}

TServiceAnswer TAccountService::adminAddUser(const QUrlQuery& query)
{
    TRegistration r;
    // Account is not trimmed here; IsValidUserCode alone decides whether it is acceptable.
    r.code = item(query, "Account");
    if (!IsValidUserCode(r.code))
        return failure(QStringLiteral("InvalidAccount"));
    r.password = password(query, QStringLiteral("NewPswrd"));
    if (r.password.isEmpty())
        return failure(QStringLiteral("InvalidNewPassword"));
    const std::optional<qint64> userRights = number(query, "UserRight");
    const std::optional<qint64> moduleRights = number(query, "ModuleRight");
    if (!userRights || !moduleRights)
        return failure(QStringLiteral("InvalidRights"));
    r.name = item(query, "TrueName").trimmed().left(100);
    // A request for rights R with the manager bit set stores only R, so this action cannot create
    // a manager.
    r.userRights = *userRights & ~ManagerBit;
    r.moduleRights = *moduleRights;
    const Status added = FStore.add(r);
    if (!added)
        return failure(added.code() == aseAlreadyExists ? QStringLiteral("SameAccountAlreadyExist")
                                                        : QStringLiteral("ServiceFailure"));
    // The answer reports the rights as stored, so the caller can see that the manager bit was
    // removed.
    return rightsAnswer(r.userRights, r.moduleRights);
}

TServiceAnswer TAccountService::adminSetRights(const QUrlQuery& query)
{
    const std::optional<qint64> userRights = number(query, "UserRight");
    const std::optional<qint64> moduleRights = number(query, "ModuleRight");
    if (!userRights || !moduleRights)
        return failure(QStringLiteral("InvalidRights"));
    const QString code = item(query, "Account");
    const Result<TAccount> current = FStore.find(code);
    // A missing account gives NoSuchAccount and a storage failure gives ServiceFailure, both
    // through changed().
    if (!current)
        return changed(Status::from(current));
    // The new rights take every bit from the request except the manager bit, which keeps its
    // stored value: a manager stays one, and no one else becomes one.
    const qint64 rights = (*userRights & ~ManagerBit) | (current->userRights & ManagerBit);
    if (const Status s = FStore.setRights(code, rights, *moduleRights); !s)
        return changed(s);
    return rightsAnswer(rights, *moduleRights);
}

TServiceAnswer TAccountService::adminResetPassword(const QUrlQuery& query)
{
    const QString newPassword = password(query, QStringLiteral("NewPswrd"));
    if (newPassword.isEmpty())
        return failure(QStringLiteral("InvalidNewPassword"));
    // The account is not looked up first; an unknown code gives NoSuchAccount because the update
    // changes no row.
    return changed(FStore.setPassword(item(query, "Account"), newPassword));
}

TServiceAnswer TAccountService::adminDeleteUser(const QUrlQuery& query)
{
    // The delete succeeds only if a row with that code existed; otherwise changed() reports
    // NoSuchAccount.
    return changed(FStore.remove(item(query, "Account")));
}
