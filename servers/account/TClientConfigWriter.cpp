/*
 * Creates the Resource folder under the installation directory and writes the database host, user,
 * password and port, then the optional account host and port, into its SoftConfig.ini through
 * TSysConfig. The enciphered values go through AccountKeys helpers, and writing stops at the first
 * failed step.
 */
#include "TClientConfigWriter.h"

#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/AccountKeys.h"

#include <QDir>

Status TClientConfigWriter::write(const QString& installDir, const TClientConfig& config)
{
    const QString resource = QDir(installDir).filePath(QStringLiteral("Resource"));
    if (!QDir().mkpath(resource))
        return Status::failure(1, QStringLiteral("cannot create %1").arg(resource));
    // Enciphered exactly as the login stores them; the file is written owner-only.
    TSysConfig soft(QDir(resource).filePath(QStringLiteral("SoftConfig.ini")));
    bool ok = AccountKeys::WriteIPAddress(soft, config.dbHost) && AccountKeys::WriteDBUser(soft, config.dbUser) &&
              AccountKeys::WriteDBPassWord(soft, config.dbPassword) &&
              soft.Write(AccountKeys::MySQLSvrPort, config.dbPort);
    // An empty accountHost or a port of zero or less leaves that key unwritten.
    if (ok && !config.accountHost.isEmpty())
        ok = soft.Write(AccountKeys::AccountHost, config.accountHost);
    if (ok && config.accountPort > 0)
        ok = soft.Write(CoreKeys::HttpPort, config.accountPort);
    return ok ? Status() : Status::failure(1, QStringLiteral("cannot write %1/SoftConfig.ini").arg(resource));
}
