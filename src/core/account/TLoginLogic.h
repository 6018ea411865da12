#pragma once

#include <QString>
#include <optional>

class TServiceAnswer;

// What the login panel holds when the login starts.
struct TLoginForm
{
    QString userCode;
    QString password;
    QString server;
    QString port;
    QString dbUser;
    QString dbPassword;
};

enum class TLoginField
{
    UserCode,
    Password,
    Server,
    DBUser,
    DBPassword,
};

struct TLoginProblem
{
    TLoginField field;
    QString message;
    bool openDatabasePanel = false;
};

// What a successful LoginCheck grants.
struct TLoginGrant
{
    qint64 userRight = 0;    // 0 when the answer names none
    qint64 userTabRight = 0; // the low 32 bits of ModuleRight
    QString serviceQQ;
    QString serviceInfo;          // percent-decoded UTF-8
    std::optional<QString> svrIP; // enciphered; none when the answer has none
};

// The plain rules of the login: checks, the stored password form, the
// reading of the answer and the failure notices.
namespace TLoginLogic {

std::optional<TLoginProblem> Check(const TLoginForm& form);

// The database port of the port field; 3306 when it is not a number.
int PortOf(const QString& text);

// The password as the user table stores it: enciphered (selector 2) under a
// per-user key, itself the cipher (selector 2) of the lower-cased user code
// followed by `configWord`, under the login key text.
QString StoredPassword(const QString& userCode, const QString& password, const QString& loginKey,
                       const QString& configWord);

TLoginGrant Grant(const TServiceAnswer& answer);

// The notice for a failed LoginCheck; empty when the answer is empty.
QString FailureMessage(const TServiceAnswer& answer, const QString& userCode);

} // namespace TLoginLogic
