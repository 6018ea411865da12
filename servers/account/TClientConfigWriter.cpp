#include "TClientConfigWriter.h"

#include "core/IniFile.h"
#include "core/TextCipher.h"
#include "core/account/AccountDefaults.h"

#include <QDir>

Status TClientConfigWriter::write(const QString& installDir, const TClientConfig& config)
{
    const QString resource = QDir(installDir).filePath(QStringLiteral("Resource"));
    if (!QDir().mkpath(resource))
        return Status::failure(1, QStringLiteral("cannot create %1").arg(resource));
    // The file holds the database account: owner-only.
    TIniFile ini(QDir(resource).filePath(QStringLiteral("SoftConfig.ini")), TIniFile::PrivateFile);
    const QString word = AccountDefaults::ConfigWord;
    const QString db = QStringLiteral("MainDBConfig");
    bool ok = ini.WriteString(db, QStringLiteral("IPAddress"), EncryptText(config.dbHost, word, 0)) &&
              ini.WriteString(db, QStringLiteral("DBUser"), EncryptText(config.dbUser, word, 0)) &&
              ini.WriteString(db, QStringLiteral("DBPassWord"), EncryptText(config.dbPassword, word, 0)) &&
              ini.WriteInteger(QStringLiteral("AutoInfo"), QStringLiteral("MySQLSvrPort"), config.dbPort);
    if (ok && !config.accountHost.isEmpty())
        ok = ini.WriteString(QStringLiteral("Server"), QStringLiteral("Host"), config.accountHost);
    if (ok && config.accountPort > 0)
        ok = ini.WriteInteger(QStringLiteral("Server"), QStringLiteral("HttpPort"), config.accountPort);
    return ok ? Status() : Status::failure(1, QStringLiteral("cannot write %1").arg(ini.FileName()));
}
