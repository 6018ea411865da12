#include "core/account/TAccountClient.h"

#include "base/TextCipher.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/AccountDefaults.h"
#include "core/account/AccountKeys.h"
#include "core/account/THttpSDK.h"

namespace {
const QString Path = QStringLiteral("/SDK.html");

int regNumOf(const TServiceAnswer& answer)
{
    bool ok = false;
    const int n = answer.value(QStringLiteral("RegNum")).trimmed().toInt(&ok);
    return ok ? n : AccountDefaults::FallbackRegNum;
}
} // namespace

TAccountEndpoint TAccountEndpoint::fromConfig(TSysConfig& config)
{
    TAccountEndpoint e;
    e.host = AccountKeys::ReadAccountHost(config);
    e.port = config.Read(CoreKeys::HttpPort);
    config.Write(CoreKeys::HttpPort, e.port);
    e.sid = AccountKeys::ReadSID(config);
    e.suiteKey = CoreKeys::ReadSuiteKey(config);
    return e;
}

QString TRegistrationRequest::industry() const
{
    return QString(garment ? QLatin1Char('1') : QLatin1Char('0')) + (bags ? QLatin1Char('1') : QLatin1Char('0'));
}

QString TAccountClient::cipher(const QString& password) const
{
    return EncryptText(password, FEndpoint.suiteKey, 0);
}

QString TAccountClient::get(const QList<QPair<QString, QString>>& query, TServiceAnswer& answer, int readTimeOut) const
{
    THttpSDK http;
    http.SetTimeOut(readTimeOut);
    http.SetConnectTimeOut(FEndpoint.connectTimeOut);
    return http.HttpGet(THttpSDK::BuildUrl(FEndpoint.host, FEndpoint.port, Path, query), answer);
}

TAccountClient::EchoResult TAccountClient::ServiceEcho() const
{
    TServiceAnswer answer;
    get({{QStringLiteral("Action"), QStringLiteral("Echo")}, {QStringLiteral("SID"), FEndpoint.sid}}, answer, 10000);
    EchoResult r;
    r.reachable = answer.value(QStringLiteral("Action")).compare(QLatin1String("Echo"), Qt::CaseInsensitive) == 0;
    r.regNum = r.reachable ? regNumOf(answer) : 0;
    return r;
}

bool TAccountClient::ServiceLoginCheck(const QString& user, const QString& password, TServiceAnswer& answer) const
{
    get({{QStringLiteral("Action"), QStringLiteral("LoginCheck")},
         {QStringLiteral("SID"), FEndpoint.sid},
         {QStringLiteral("User"), user},
         {QStringLiteral("Pswrd"), cipher(password)}},
        answer);
    return answer.isNoError();
}

bool TAccountClient::ServiceRegisterAccount(const TRegistrationRequest& r, int& regNum, TServiceAnswer& answer) const
{
    get({{QStringLiteral("Action"), QStringLiteral("RegNewAccount")},
         {QStringLiteral("SID"), FEndpoint.sid},
         {QStringLiteral("Guider"), r.guider},
         {QStringLiteral("User"), r.user},
         {QStringLiteral("Pswrd"), cipher(r.password)},
         {QStringLiteral("TrueName"), r.trueName},
         {QStringLiteral("Company"), r.company},
         {QStringLiteral("RegionID"), QString::number(r.regionId)},
         {QStringLiteral("Industry"), r.industry()},
         {QStringLiteral("UpgradeSvr"), r.upgradeServer}},
        answer);
    if (!answer.isNoError())
        return false;
    regNum = regNumOf(answer);
    return true;
}

bool TAccountClient::ServiceModifyPassword(const QString& user, const QString& oldPassword, const QString& newPassword,
                                           TServiceAnswer& answer) const
{
    get({{QStringLiteral("Action"), QStringLiteral("ModifyPassword")},
         {QStringLiteral("SID"), FEndpoint.sid},
         {QStringLiteral("User"), user},
         {QStringLiteral("OldPswd"), cipher(oldPassword)},
         {QStringLiteral("NewPswrd"), cipher(newPassword)}},
        answer);
    return answer.isNoError();
}
