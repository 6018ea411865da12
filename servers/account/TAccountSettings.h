#pragma once

#include "base/Result.h"

#include <QString>

// What an installation of the account service chooses: the identifiers it
// accepts, the update host it names, the contact it hands out and the rights
// of accounts created by sign-up. Read from an optional INI file, section
// [Account]; every key falls back to the suite's default.
struct TAccountSettings
{
    QString sid;
    QString suiteKey;
    QString updateHost;
    QString serviceQQ;
    QString serviceInfo;
    qint64 defaultUserRights = 0;
    qint64 defaultModuleRights = 0;
    // Self-registration is off unless the operator opens it: a new account must not
    // reach the company's data just because it could reach the port.
    bool registrationOpen = false;

    static TAccountSettings defaults();
    // A missing file gives the defaults; a file that exists but cannot be read fails.
    static Result<TAccountSettings> load(const QString& fileName);
};
