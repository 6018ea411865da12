/*
 * Reads and writes the login values of the configuration, deciphering stored secrets with key
 * texts that are themselves read from the configuration on each call. The remembered password uses
 * the suite key with selector 2; the database user, password and address use the config word with
 * selector 0. A stored value that does not decipher with the current key text reads as empty, and
 * the user and password then fall back to section Defaults. Plain keys are read trimmed and fall
 * back to their declared defaults.
 */
#include "core/account/AccountKeys.h"

#include "config/CoreKeys.h"
#include "config/SysConfig.h"

namespace {
constexpr int PasswordSelector = 2; // remembered login password, suite key
constexpr int DatabaseSelector = 0; // database user, password, address; config word

QString databaseValue(const TSysConfig& config, const TConfigKey<QString>& key)
{
    // The config word is fetched on every call, so reads and writes always use the current setting
    // rather than one captured earlier.
    return config.ReadEncrypted(key, CoreKeys::ReadConfigWord(config), DatabaseSelector);
}

bool writeDatabaseValue(TSysConfig& config, const TConfigKey<QString>& key, const QString& plain)
{
    return config.WriteEncrypted(key, plain, CoreKeys::ReadConfigWord(config), DatabaseSelector);
}

QString trimmedOrDefault(const TSysConfig& config, const TConfigKey<QString>& key)
{
    // Whitespace counts as unset: a stored "  " trims to empty and yields the key's declared
    // default instead of a blank value.
    const QString value = config.Read(key).trimmed();
    return value.isEmpty() ? key.defaultValue(config) : value;
}
} // namespace

QString AccountKeys::ReadPswrd(const TSysConfig& config)
{
    return config.ReadEncrypted(Pswrd, CoreKeys::ReadSuiteKey(config), PasswordSelector);
}

bool AccountKeys::WritePswrd(TSysConfig& config, const QString& password)
{
    return config.WriteEncrypted(Pswrd, password, CoreKeys::ReadSuiteKey(config), PasswordSelector);
}

QString AccountKeys::ReadDBUser(const TSysConfig& config)
{
    const QString user = databaseValue(config, DBUser);
    // An empty result, whether unset or not deciphering, falls back to [Defaults] DBUser, which
    // itself reads as its built-in default when missing.
    return user.isEmpty() ? config.Read(DefaultDBUser) : user;
}

bool AccountKeys::WriteDBUser(TSysConfig& config, const QString& user)
{
    return writeDatabaseValue(config, DBUser, user);
}

QString AccountKeys::ReadDBPassWord(const TSysConfig& config)
{
    const QString password = databaseValue(config, DBPassWord);
    return password.isEmpty() ? config.Read(DefaultDBPassWord) : password;
}

bool AccountKeys::WriteDBPassWord(TSysConfig& config, const QString& password)
{
    return writeDatabaseValue(config, DBPassWord, password);
}

QString AccountKeys::ReadIPAddress(const TSysConfig& config)
{
    // The address has no fallback; an unset or undecipherable value comes back empty.
    return databaseValue(config, IPAddress);
}

bool AccountKeys::WriteIPAddress(TSysConfig& config, const QString& address)
{
    return writeDatabaseValue(config, IPAddress, address);
}

QString AccountKeys::ReadAccountHost(const TSysConfig& config)
{
    return trimmedOrDefault(config, AccountHost);
}

QString AccountKeys::ReadSID(const TSysConfig& config)
{
    return trimmedOrDefault(config, SID);
}

QString AccountKeys::ReadLoginKey(const TSysConfig& config)
{
    return trimmedOrDefault(config, LoginKey);
}
