#include "TAccountService.h"

#include "base/UserCode.h"
#include "TAccountStore.h"
#include "base/TextCipher.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
const QString NoError = QStringLiteral("NoError");

QString item(const QUrlQuery& query, const char* key)
{
    return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

TServiceAnswer failure(const QString& code)
{
    TServiceAnswer a;
    a.add(QStringLiteral("ErrorInfo"), code);
    return a;
}

bool isPasswordAction(const QString& action)
{
    return action.compare(QLatin1String("LoginCheck"), Qt::CaseInsensitive) == 0 ||
           action.compare(QLatin1String("ModifyPassword"), Qt::CaseInsensitive) == 0;
}
} // namespace

TAccountService::TAccountService(TAccountStore& store, TAccountSettings settings, TLoginThrottle::Policy throttle)
    : FStore(store), FSettings(std::move(settings)), FThrottle(throttle)
{
}

qint64 TAccountService::admit(const QUrlQuery& query, qint64 nowMs)
{
    if (!isPasswordAction(item(query, "Action")))
        return 0;
    return FThrottle.admit(item(query, "User"), nowMs);
}

TServiceAnswer TAccountService::refusal()
{
    TServiceAnswer a = failure(QStringLiteral("TooManyAttempts"));
    a.add(QStringLiteral("MoreInfo"), QStringLiteral("尝试次数过多, 请稍后再试"));
    return a;
}

QString TAccountService::describe(const QUrlQuery& query)
{
    QString text = QStringLiteral("Action=") + item(query, "Action").left(40);
    const QString user = item(query, "User");
    if (!user.isEmpty())
        text += QStringLiteral(" User=") + user.left(64);
    return text;
}

TServiceAnswer TAccountService::handle(const QUrlQuery& query, qint64 nowMs)
{
    const QString action = item(query, "Action");
    if (item(query, "SID") != FSettings.sid)
        return failure(QStringLiteral("InvalidSID"));
    if (action.compare(QLatin1String("Echo"), Qt::CaseInsensitive) == 0)
        return echo(query);
    if (action.compare(QLatin1String("LoginCheck"), Qt::CaseInsensitive) == 0)
        return loginCheck(query, nowMs);
    if (action.compare(QLatin1String("RegNewAccount"), Qt::CaseInsensitive) == 0)
        return registerAccount(query);
    if (action.compare(QLatin1String("ModifyPassword"), Qt::CaseInsensitive) == 0)
        return modifyPassword(query, nowMs);
    return failure(QStringLiteral("UnknownAction"));
}

QString TAccountService::password(const QUrlQuery& query, const QString& key) const
{
    const Result<QString> plain = DecryptText(query.queryItemValue(key, QUrl::FullyDecoded), FSettings.suiteKey, 0);
    return plain ? plain.value() : QString();
}

QString TAccountService::verify(const QString& user, const QString& plainPassword, qint64 nowMs)
{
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
    FThrottle.recordSuccess(user);
    return {};
}

int TAccountService::registeredCount() const
{
    const Result<int> n = FStore.count();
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
    if (const QString refused = verify(user, password(query, QStringLiteral("Pswrd")), nowMs); !refused.isEmpty())
        return failure(refused);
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
    if (!FSettings.registrationOpen)
        return refuse(QStringLiteral("本服务不接受新帐号注册"));
    TRegistration r;
    r.code = item(query, "User").trimmed();
    r.password = password(query, QStringLiteral("Pswrd"));
    if (!IsValidUserCode(r.code))
        return refuse(QStringLiteral("帐号无效"));
    if (r.password.isEmpty())
        return refuse(QStringLiteral("密码无效"));
    r.name = item(query, "TrueName").trimmed().left(100);
    r.company = item(query, "Company").trimmed().left(200);
    r.regionId = item(query, "RegionID").toInt();
    r.industry = item(query, "Industry").left(8);
    r.guider = item(query, "Guider").left(200);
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
    if (const QString refused = verify(user, password(query, QStringLiteral("OldPswd")), nowMs); !refused.isEmpty())
        return failure(refused);
    const QString newPassword = password(query, QStringLiteral("NewPswrd"));
    if (newPassword.isEmpty())
        return failure(QStringLiteral("InvalidNewPassword"));
    return FStore.setPassword(user, newPassword) ? failure(NoError) : failure(QStringLiteral("ServiceFailure"));
}
