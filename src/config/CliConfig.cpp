/*
 * Reads and writes the update endpoints in cliConfig.ini: a host stored as cipher text under the
 * suite key, and two plain integer ports. The same suite key must be used to write and read the
 * host. forInstallation pairs the installation's file with the key from SoftConfig, and TIniFile
 * does the file work.
 */
#include "config/CliConfig.h"
#include "base/AppPaths.h"
#include "base/TextCipher.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"

namespace {
const QString Section = QStringLiteral("cliConfig");
constexpr int HostSelector = 0;
} // namespace

QString TCliConfig::DefaultServiceHost()
{
    // The suite's services run beside the database server; loopback unless configured.
    return QStringLiteral("127.0.0.1");
}

TCliConfig::TCliConfig(const QString& fileName, const QString& suiteKey) : FIni(fileName), FSuiteKey(suiteKey) {}

TCliConfig TCliConfig::forInstallation()
{
    // ReadSuiteKey treats a blank configured key as unset, so the default key is used.
    return TCliConfig(AppPaths::path(QStringLiteral("Assistant/Upgrade/Config/cliConfig.ini")),
                      CoreKeys::ReadSuiteKey(TSysConfig::instance()));
}

QString TCliConfig::ServerHost() const
{
    const QString stored = FIni.ReadString(Section, QStringLiteral("serverHost"), QString());
    // A missing value reads as empty, which HexToBytes turns into empty bytes; DecryptText then
    // fails on the short record and the default host is returned.
    const Result<QString> host = DecryptText(stored, FSuiteKey, HostSelector);
    const QString trimmed = host.ok() ? host->trimmed() : QString();
    // A stored host of only spaces also trims to empty and falls back to the default.
    return trimmed.isEmpty() ? DefaultServiceHost() : trimmed;
}

bool TCliConfig::SetEncryptedServerHost(const QString& cipherText)
{
    return FIni.WriteString(Section, QStringLiteral("serverHost"), cipherText);
}

bool TCliConfig::SetServerHost(const QString& host)
{
    // HostSelector 0 means AES-128 with the first 16 bytes of the suite key.
    return SetEncryptedServerHost(EncryptText(host, FSuiteKey, HostSelector));
}

int TCliConfig::ServerHttpPort() const
{
    return FIni.ReadInteger(Section, QStringLiteral("serverHttpPort"), 8008);
}

bool TCliConfig::SetServerHttpPort(int port)
{
    return FIni.WriteInteger(Section, QStringLiteral("serverHttpPort"), port);
}

int TCliConfig::ServerPort() const
{
    return FIni.ReadInteger(Section, QStringLiteral("serverPort"), 10101);
}

bool TCliConfig::SetServerPort(int port)
{
    return FIni.WriteInteger(Section, QStringLiteral("serverPort"), port);
}
