#pragma once

#include <QString>

// Built-in defaults of the values that the client, the account service and the
// update client must share. Each is only a default: the programs read the value
// from their settings and fall back to these.
namespace AccountDefaults {

// Identifier of the suite, sent with every account request that carries one.
inline const QString SID = QStringLiteral("{54F7B633-B195-41AA-9009-2DD29BBF1FF6}");
// Key of the passwords sent to the account service and of the update host.
inline const QString SuiteKey = QStringLiteral("Kormu@7391_!");
// Key text of the per-user key of passwords stored in the user table.
inline const QString LoginKey = QStringLiteral("avmrg8828");
// Word that keys the database settings and the per-user key.
inline const QString ConfigWord = QStringLiteral("pelto");

inline const QString AccountHost = QStringLiteral("127.0.0.1");
inline constexpr int AccountPort = 8001;
inline const QString UpdateHost = QStringLiteral("127.0.0.1");
inline constexpr int UpdateHttpPort = 8008;

// The registered-user counter shown when the service names none.
inline constexpr int FallbackRegNum = 3050;

} // namespace AccountDefaults
