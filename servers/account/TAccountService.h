#pragma once

#include "TAccountSettings.h"
#include "TLoginThrottle.h"
#include "core/account/TServiceAnswer.h"

class QUrlQuery;
class TAccountStore;

// The actions of the account service: one query in, one Key=Value answer out.
// Passwords arrive enciphered with the suite key and are checked against the
// Argon2id hashes of the store; password checks pass the throttle first.
//
// The administrator actions (AdminAddUser, AdminSetRights, AdminResetPassword,
// AdminDeleteUser) carry the caller's own code and password (User, Pswrd) and the
// account they act on (Account). They run only for a caller whose password holds
// and who has the manager bit; the manager bit itself is never granted or taken
// by them (it belongs to the operator's command line).
class TAccountService
{
public:
    TAccountService(TAccountStore& store, TAccountSettings settings, TLoginThrottle::Policy throttle = {});

    // Milliseconds to wait before handle() may run, or -1 when the request is
    // refused at once (answer: refusal()).
    qint64 admit(const QUrlQuery& query, qint64 nowMs);
    TServiceAnswer handle(const QUrlQuery& query, qint64 nowMs);
    static TServiceAnswer refusal();

    // "Action=…, User=…": what a request log may show of a query.
    static QString describe(const QUrlQuery& query);

private:
    TServiceAnswer echo(const QUrlQuery& query);
    TServiceAnswer loginCheck(const QUrlQuery& query, qint64 nowMs);
    TServiceAnswer registerAccount(const QUrlQuery& query);
    TServiceAnswer modifyPassword(const QUrlQuery& query, qint64 nowMs);
    TServiceAnswer adminAddUser(const QUrlQuery& query);
    TServiceAnswer adminSetRights(const QUrlQuery& query);
    TServiceAnswer adminResetPassword(const QUrlQuery& query);
    TServiceAnswer adminDeleteUser(const QUrlQuery& query);
    // The ErrorInfo of a caller who may not administer accounts, or an empty text.
    QString authorize(const QUrlQuery& query, qint64 nowMs);
    // The plain password of an enciphered query value; empty when it does not decrypt.
    QString password(const QUrlQuery& query, const QString& key) const;
    // Checks a password and counts the outcome for the throttle; the ErrorInfo of a
    // refusal, or an empty text when the password holds.
    QString verify(const QString& user, const QString& plainPassword, qint64 nowMs);
    int registeredCount() const;

    TAccountStore& FStore;
    TAccountSettings FSettings;
    TLoginThrottle FThrottle;
};
