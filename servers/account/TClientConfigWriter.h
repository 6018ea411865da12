#pragma once

#include "base/Result.h"

#include <QString>

// Writes the addresses a fresh installation needs into its SoftConfig.ini:
// the database server and account (enciphered as the client stores them) and
// the account service. Used by the entry script on the staged installation.
struct TClientConfig
{
    QString dbHost;
    int dbPort = 3306;
    QString dbUser;
    QString dbPassword;
    QString accountHost;
    int accountPort = 0;
};

namespace TClientConfigWriter {
Status write(const QString& installDir, const TClientConfig& config);
}
