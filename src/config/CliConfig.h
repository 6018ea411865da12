#pragma once

#include "base/IniFile.h"

#include <QString>

// Assistant/Upgrade/Config/cliConfig.ini, section cliConfig: the update and
// version-check endpoints shared by Pelmora and TorvaneUp.
class TCliConfig
{
public:
    // The host used when serverHost is missing or does not decrypt.
    static QString DefaultServiceHost();

    // `suiteKey` encrypts serverHost (selector 0).
    TCliConfig(const QString& fileName, const QString& suiteKey);
    // The file of the running installation, with the configured suite key.
    static TCliConfig forInstallation();

    // Decrypted and trimmed; the default host when empty or undecryptable.
    QString ServerHost() const;
    // Stores a host that is already encrypted (as the account service sends it).
    bool SetEncryptedServerHost(const QString& cipherText);
    // Encrypts and stores a host.
    bool SetServerHost(const QString& host);

    int ServerHttpPort() const; // 8008
    bool SetServerHttpPort(int port);
    int ServerPort() const; // 10101
    bool SetServerPort(int port);

private:
    TIniFile FIni;
    QString FSuiteKey;
};
