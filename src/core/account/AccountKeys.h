#pragma once

#include "config/TConfigKey.h"
#include "core/account/AccountDefaults.h"

// Keys of the login: what it remembers, the database connection and the
// account service. The database values are stored as cipher text.
namespace AccountKeys {
inline const TConfigKey<bool> RecPswrd{"AutoInfo", "RecPswrd", false};
inline const TConfigKey<int> MySQLSvrPort{"AutoInfo", "MySQLSvrPort", 3306};
inline const TConfigKey<QString> LastLog{"MainDBConfig", "LastLog", QString()};
// Cipher text: read and write them through the functions below.
inline const TConfigKey<QString> Pswrd{"MainDBConfig", "Pswrd", QString()};
inline const TConfigKey<QString> DBUser{"MainDBConfig", "DBUser", QString()};
inline const TConfigKey<QString> DBPassWord{"MainDBConfig", "DBPassWord", QString()};
inline const TConfigKey<QString> IPAddress{"MainDBConfig", "IPAddress", QString()};
// What an unset or undecryptable database login reads as.
inline const TConfigKey<QString> DefaultDBUser{"Defaults", "DBUser", "root"};
inline const TConfigKey<QString> DefaultDBPassWord{"Defaults", "DBPassWord", "pelto"};
// The account service; blank host, SID and login key read as the defaults.
inline const TConfigKey<QString> AccountHost{"Server", "Host", AccountDefaults::AccountHost};
inline const TConfigKey<QString> SID{"Cipher", "SID", AccountDefaults::SID};
inline const TConfigKey<QString> LoginKey{"Cipher", "LoginKey", AccountDefaults::LoginKey};

// The remembered login password (suite key, selector 2); empty when it does not decrypt.
QString ReadPswrd(const TSysConfig& config);
bool WritePswrd(TSysConfig& config, const QString& password);
// The database login (config word, selector 0). An empty or undecryptable user
// or password falls back to section Defaults; an address to empty (the caller
// then uses its first server).
QString ReadDBUser(const TSysConfig& config);
bool WriteDBUser(TSysConfig& config, const QString& user);
QString ReadDBPassWord(const TSysConfig& config);
bool WriteDBPassWord(TSysConfig& config, const QString& password);
QString ReadIPAddress(const TSysConfig& config);
bool WriteIPAddress(TSysConfig& config, const QString& address);

// Host, SID and login key, trimmed; blank gives the default.
QString ReadAccountHost(const TSysConfig& config);
QString ReadSID(const TSysConfig& config);
QString ReadLoginKey(const TSysConfig& config);
} // namespace AccountKeys
