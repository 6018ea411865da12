#pragma once

#include "core/account/TServiceAnswer.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QObject;
class QUrl;
class TSysConfig;

// Where the account service is and how requests to it are formed.
struct TAccountEndpoint
{
    QString host;
    int port = 0;
    QString sid;
    QString suiteKey; // enciphers the passwords sent (selector 0)
    int connectTimeOut = 5000;

    // [Server] Host (default 127.0.0.1) and HttpPort (default 8001, written
    // back), the SID of [Cipher] SID, the configured suite key.
    static TAccountEndpoint fromConfig(TSysConfig& config);
};

// What the sign-up page sends.
struct TRegistrationRequest
{
    QString guider;
    QString user;
    QString password;
    QString trueName;
    QString company;
    int regionId = 0;
    bool garment = false;
    bool bags = false;
    QString upgradeServer; // the update host in clear text

    QString industry() const; // "10", "01", "11" or "00"
};

// The calling session's user and password, which authorise an administrator request.
struct TAdminCredentials
{
    QString user;
    QString password;
};

// An account as an administrator adds it.
struct TNewAccount
{
    QString code;
    QString name;
    QString password;
    qint64 userRight = 0;
    qint64 moduleRight = 0;
};

// One request of the account service: its query and read time-out.
struct TAccountRequest
{
    QList<QPair<QString, QString>> query;
    int readTimeOut = 5000;
};

// The requests of the account service. Each waits at most the connect plus the
// read time-out; transport failures come back as an answer with ErrorInfo "Error"
// and an Exception line. Send() does not block; Call() and the Service… requests
// do (a local event loop), which suits the start-up and the sign-up page only.
class TAccountClient
{
public:
    explicit TAccountClient(TAccountEndpoint endpoint) : FEndpoint(std::move(endpoint)) {}

    using Done = std::function<void(const TServiceAnswer& answer)>;
    // Sends the request and returns; `done` runs once, on `context`'s thread, with the
    // answer (ErrorInfo "Error" and an Exception line on a transport failure), and
    // never once `context` has gone.
    void Send(const TAccountRequest& request, QObject* context, Done done) const;
    // Blocks until the answer is there.
    TServiceAnswer Call(const TAccountRequest& request) const;

    TAccountRequest Echo() const;
    TAccountRequest LoginCheck(const QString& user, const QString& password) const;
    TAccountRequest RegisterAccount(const TRegistrationRequest& request) const;
    TAccountRequest ModifyPassword(const QString& user, const QString& oldPassword, const QString& newPassword) const;
    // The administrator requests; the service answers AdminAddUser and AdminSetRights
    // with the account's rights as it keeps them (UserRight, ModuleRight).
    TAccountRequest AdminAddUser(const TAdminCredentials& admin, const TNewAccount& account) const;
    TAccountRequest AdminSetRights(const TAdminCredentials& admin, const QString& code, qint64 userRight,
                                   qint64 moduleRight) const;
    TAccountRequest AdminResetPassword(const TAdminCredentials& admin, const QString& code,
                                       const QString& newPassword) const;
    TAccountRequest AdminDeleteUser(const TAdminCredentials& admin, const QString& code) const;

    struct EchoResult
    {
        bool reachable = false;
        int regNum = 0;
    };
    // True when the answer's Action is "Echo"; RegNum is 3050 when missing or
    // not a number. Read time-out 10,000 ms.
    EchoResult ServiceEcho() const;

    bool ServiceLoginCheck(const QString& user, const QString& password, TServiceAnswer& answer) const;
    // `regNum` gets the answer's RegNum (3050 when missing) on success.
    bool ServiceRegisterAccount(const TRegistrationRequest& request, int& regNum, TServiceAnswer& answer) const;
    bool ServiceModifyPassword(const QString& user, const QString& oldPassword, const QString& newPassword,
                               TServiceAnswer& answer) const;

    const TAccountEndpoint& endpoint() const { return FEndpoint; }

private:
    TAccountRequest request(const QString& action, QList<QPair<QString, QString>> parameters) const;
    TAccountRequest admin(const QString& action, const TAdminCredentials& credentials, const QString& code,
                          QList<QPair<QString, QString>> parameters) const;
    QUrl url(const TAccountRequest& request) const;
    QString cipher(const QString& password) const;

    TAccountEndpoint FEndpoint;
};
