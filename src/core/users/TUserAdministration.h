#pragma once

#include "core/account/TAccountClient.h"
#include "core/users/TUserRepository.h"

#include <functional>

class QObject;
class TSysConfig;

// The commands of user management, acting where logins are decided: each asks
// the account service first, as the session's user (who must be a manager
// there), and changes the local mirror (the user table with its employee row
// and avatar) only when the service did. The service is asked without blocking;
// the report comes on the context's thread, and never once the context has gone.
class TUserAdministration
{
public:
    enum class Outcome
    {
        Done,         // the service and the mirror both changed
        Refused,      // the service refused (`errorInfo`); the mirror is unchanged
        Unreachable,  // no answer from the service (`detail`); the mirror is unchanged
        MirrorFailed, // the service changed, the mirror could not (`detail`)
    };
    struct Report
    {
        Outcome outcome = Outcome::Done;
        QString errorInfo;
        QString detail;
        // The rights the service keeps, after AddUser and SetRights.
        qint64 userRight = 0;
        qint64 userTabRight = 0;
    };
    using Done = std::function<void(const Report& report)>;

    TUserAdministration(const TDMSystem& dm, TSysConfig& config, TAccountClient client);

    // The password of new and reset users ([Users] InitialPassword).
    QString InitialPassword() const;

    // A new account with the initial password and the given rights; the mirror row
    // gets the rights as the service keeps them, an employee row and `anonymousPicture`.
    void AddUser(const TUserRow& user, const QByteArray& anonymousPicture, QObject* context, Done done) const;
    void SetRights(const QString& code, qint64 userRight, qint64 userTabRight, QObject* context, Done done) const;
    void ResetPassword(const QString& code, QObject* context, Done done) const;
    // An account the service no longer has is removed from the mirror too.
    void DeleteUser(const QString& code, QObject* context, Done done) const;

private:
    using Mirror = std::function<Status(Report& report, const TServiceAnswer& answer)>;
    void run(const TAccountRequest& request, const QString& alsoDone, Mirror mirror, QObject* context, Done done) const;
    TAdminCredentials credentials() const;
    QString storedPassword(const QString& code, const QString& password) const;

    const TDMSystem& FDM;
    TSysConfig& FConfig;
    TAccountClient FClient;
};
