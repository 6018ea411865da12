#include "TClientConfigWriter.h"

#include "config/SysConfig.h"

#include <QDir>

Status TClientConfigWriter::write(const QString& installDir, const TClientConfig& config)
{
    const QString resource = QDir(installDir).filePath(QStringLiteral("Resource"));
    if (!QDir().mkpath(resource))
        return Status::failure(1, QStringLiteral("cannot create %1").arg(resource));
    // Enciphered exactly as the login stores them; the file is written owner-only.
    TSysConfig soft(QDir(resource).filePath(QStringLiteral("SoftConfig.ini")));
    bool ok = soft.SetIPAddress(config.dbHost) && soft.SetDBUser(config.dbUser) &&
              soft.SetDBPassWord(config.dbPassword) && soft.SetMySQLSvrPort(config.dbPort);
    if (ok && !config.accountHost.isEmpty())
        ok = soft.WriteString(QStringLiteral("Server"), QStringLiteral("Host"), config.accountHost);
    if (ok && config.accountPort > 0)
        ok = soft.SetHttpPort(config.accountPort);
    return ok ? Status() : Status::failure(1, QStringLiteral("cannot write %1/SoftConfig.ini").arg(resource));
}
