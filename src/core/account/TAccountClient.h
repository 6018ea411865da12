#pragma once

#include "core/account/TServiceAnswer.h"

#include <QString>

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

// The four requests of the account service. Each blocks for at most the
// connect plus the read time-out; transport failures come back as an answer
// with ErrorInfo "Error" and an Exception line.
class TAccountClient
{
public:
    explicit TAccountClient(TAccountEndpoint endpoint) : FEndpoint(std::move(endpoint)) {}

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
    QString get(const QList<QPair<QString, QString>>& query, TServiceAnswer& answer, int readTimeOut = 5000) const;
    QString cipher(const QString& password) const;

    TAccountEndpoint FEndpoint;
};
