#pragma once

#include <QString>

class TSysConfig;

// What the start and the login read from SoftConfig.ini, written the way the entry script
// and the login panel leave it.
namespace LoginSettings {

// The account service the start and the login ask ([Server] Host and HttpPort).
bool PointAtAccountService(TSysConfig& config, const QString& host, int httpPort);
// The database server and account the login connects with.
bool PointAtDatabase(TSysConfig& config, const QString& host, int port, const QString& user, const QString& password);
// A remembered login: user code, password and automatic login.
bool RememberLogin(TSysConfig& config, const QString& userCode, const QString& password, bool autoLogin);

} // namespace LoginSettings
