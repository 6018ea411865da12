/*
 * Builds the query of each account-service request and performs it through THttpSDK against
 * /SDK.html on the endpoint's host and port. Every query starts with Action and SID; administrator
 * requests then add the caller's User, Pswrd and the target Account, and the action's own
 * parameters follow. Passwords are enciphered with the suite key before they enter a query. The
 * request builders only form TAccountRequest values; Send and Call perform them, and the Service
 * methods combine a builder, a blocking Call and the reading of the answer.
 */
#include "core/account/TAccountClient.h"

#include "base/TextCipher.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/AccountDefaults.h"
#include "core/account/AccountKeys.h"
#include "core/account/THttpSDK.h"

namespace {
const QString Path = QStringLiteral("/SDK.html");

// The value is trimmed before parsing, so " 42 " gives 42, while a missing or non-numeric RegNum
// such as "abc" gives the fallback counter.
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
    // Writing the port back puts HttpPort into the file when it was missing, so the default in use
    // becomes visible and editable there.
    config.Write(CoreKeys::HttpPort, e.port);
    e.sid = AccountKeys::ReadSID(config);
    e.suiteKey = CoreKeys::ReadSuiteKey(config);
    return e;
}

QString TRegistrationRequest::industry() const
{
    // The first digit is garment and the second bags: garment only gives "10", bags only "01".
    return QString(garment ? QLatin1Char('1') : QLatin1Char('0')) + (bags ? QLatin1Char('1') : QLatin1Char('0'));
}

QString TAccountClient::cipher(const QString& password) const
{
    // Selector 0 with the suite key, as the endpoint documents for passwords sent to the service.
    return EncryptText(password, FEndpoint.suiteKey, 0);
}

QUrl TAccountClient::url(const TAccountRequest& request) const
{
    return THttpSDK::BuildUrl(FEndpoint.host, FEndpoint.port, Path, request.query);
}

TAccountRequest TAccountClient::request(const QString& action, QList<QPair<QString, QString>> parameters) const
{
    TAccountRequest r;
    // Action and SID are placed before the parameters, so each query starts with them whatever the
    // action adds.
    r.query = {{QStringLiteral("Action"), action}, {QStringLiteral("SID"), FEndpoint.sid}};
    r.query += parameters;
    return r;
}

TAccountRequest TAccountClient::admin(const QString& action, const TAdminCredentials& credentials, const QString& code,
                                      QList<QPair<QString, QString>> parameters) const
{
    // The administrator's own password is enciphered like any other, and the code of the account
    // being changed goes as Account ahead of the action's parameters.
    return request(action, QList<QPair<QString, QString>>{{QStringLiteral("User"), credentials.user},
                                                          {QStringLiteral("Pswrd"), cipher(credentials.password)},
                                                          {QStringLiteral("Account"), code}} +
                               parameters);
}

void TAccountClient::Send(const TAccountRequest& r, QObject* context, Done done) const
{
    // The connect time-out comes from the endpoint and the read time-out from the request, so Echo
    // can wait longer than other requests on the same endpoint.
    THttpSDK http;
    http.SetTimeOut(r.readTimeOut);
    http.SetConnectTimeOut(FEndpoint.connectTimeOut);
    // The callback's first argument is dropped; `done` receives only the parsed answer.
    http.Get(url(r), context, [done](const QString&, const TServiceAnswer& answer) { done(answer); });
}

TServiceAnswer TAccountClient::Call(const TAccountRequest& r) const
{
    THttpSDK http;
    http.SetTimeOut(r.readTimeOut);
    http.SetConnectTimeOut(FEndpoint.connectTimeOut);
    TServiceAnswer answer;
    // HttpGet fills `answer` and returns only once it is complete, which is what makes Call
    // blocking.
    http.HttpGet(url(r), answer);
    return answer;
}

TAccountRequest TAccountClient::Echo() const
{
    TAccountRequest r = request(QStringLiteral("Echo"), {});
    // Echo waits longer than the 5,000 ms read time-out every other request keeps from
    // TAccountRequest.
    r.readTimeOut = 10000;
    return r;
}

TAccountRequest TAccountClient::LoginCheck(const QString& user, const QString& password) const
{
    return request(QStringLiteral("LoginCheck"),
                   {{QStringLiteral("User"), user}, {QStringLiteral("Pswrd"), cipher(password)}});
}

TAccountRequest TAccountClient::RegisterAccount(const TRegistrationRequest& r) const
{
    return request(QStringLiteral("RegNewAccount"), {{QStringLiteral("Guider"), r.guider},
                                                     {QStringLiteral("User"), r.user},
                                                     {QStringLiteral("Pswrd"), cipher(r.password)},
                                                     {QStringLiteral("TrueName"), r.trueName},
                                                     {QStringLiteral("Company"), r.company},
                                                     {QStringLiteral("RegionID"), QString::number(r.regionId)},
                                                     {QStringLiteral("Industry"), r.industry()},
                                                     {QStringLiteral("UpgradeSvr"), r.upgradeServer}});
}

TAccountRequest TAccountClient::ModifyPassword(const QString& user, const QString& oldPassword,
                                               const QString& newPassword) const
{
    return request(QStringLiteral("ModifyPassword"), {{QStringLiteral("User"), user},
                                                      {QStringLiteral("OldPswd"), cipher(oldPassword)},
                                                      {QStringLiteral("NewPswrd"), cipher(newPassword)}});
}

TAccountRequest TAccountClient::AdminAddUser(const TAdminCredentials& credentials, const TNewAccount& a) const
{
    return admin(QStringLiteral("AdminAddUser"), credentials, a.code,
                 {{QStringLiteral("NewPswrd"), cipher(a.password)},
                  {QStringLiteral("TrueName"), a.name},
                  {QStringLiteral("UserRight"), QString::number(a.userRight)},
                  {QStringLiteral("ModuleRight"), QString::number(a.moduleRight)}});
}

TAccountRequest TAccountClient::AdminSetRights(const TAdminCredentials& credentials, const QString& code,
                                               qint64 userRight, qint64 moduleRight) const
{
    return admin(QStringLiteral("AdminSetRights"), credentials, code,
                 {{QStringLiteral("UserRight"), QString::number(userRight)},
                  {QStringLiteral("ModuleRight"), QString::number(moduleRight)}});
}

TAccountRequest TAccountClient::AdminResetPassword(const TAdminCredentials& credentials, const QString& code,
                                                   const QString& newPassword) const
{
    return admin(QStringLiteral("AdminResetPassword"), credentials, code,
                 {{QStringLiteral("NewPswrd"), cipher(newPassword)}});
}

TAccountRequest TAccountClient::AdminDeleteUser(const TAdminCredentials& credentials, const QString& code) const
{
    return admin(QStringLiteral("AdminDeleteUser"), credentials, code, {});
}

TAccountClient::EchoResult TAccountClient::ServiceEcho() const
{
    const TServiceAnswer answer = Call(Echo());
    EchoResult r;
    // The comparison ignores case, so an Action of "echo" also counts as reachable.
    r.reachable = answer.value(QStringLiteral("Action")).compare(QLatin1String("Echo"), Qt::CaseInsensitive) == 0;
    // regNum stays 0 when unreachable, so the fallback counter is only reported for a service that
    // answered.
    r.regNum = r.reachable ? regNumOf(answer) : 0;
    return r;
}

bool TAccountClient::ServiceLoginCheck(const QString& user, const QString& password, TServiceAnswer& answer) const
{
    // The full answer is handed back whether or not it reports an error, so the caller can inspect
    // it either way.
    answer = Call(LoginCheck(user, password));
    return answer.isNoError();
}

bool TAccountClient::ServiceRegisterAccount(const TRegistrationRequest& r, int& regNum, TServiceAnswer& answer) const
{
    answer = Call(RegisterAccount(r));
    if (!answer.isNoError())
        return false;
    // regNum is assigned only on success; on failure the caller's variable keeps its previous
    // value.
    regNum = regNumOf(answer);
    return true;
}

bool TAccountClient::ServiceModifyPassword(const QString& user, const QString& oldPassword, const QString& newPassword,
                                           TServiceAnswer& answer) const
{
    answer = Call(ModifyPassword(user, oldPassword, newPassword));
    return answer.isNoError();
}
