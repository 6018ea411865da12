/*
 * Writes the login-related settings into a TSysConfig: the account service address, the database
 * connection and a remembered login. Each function chains its writes with &&, so it stops at the
 * first failed write and returns false, leaving any later keys unwritten.
 */
#include "LoginSettings.h"

#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/AccountKeys.h"

bool LoginSettings::PointAtAccountService(TSysConfig& config, const QString& host, int httpPort)
{
    return config.Write(AccountKeys::AccountHost, host) && config.Write(CoreKeys::HttpPort, httpPort);
}

bool LoginSettings::PointAtDatabase(TSysConfig& config, const QString& host, int port, const QString& user,
                                    const QString& password)
{
    return AccountKeys::WriteIPAddress(config, host) && config.Write(AccountKeys::MySQLSvrPort, port) &&
           AccountKeys::WriteDBUser(config, user) && AccountKeys::WriteDBPassWord(config, password);
}

// RecPswrd is set to true whatever password is given. Only the auto-login flag is the caller's
// choice.
bool LoginSettings::RememberLogin(TSysConfig& config, const QString& userCode, const QString& password, bool autoLogin)
{
    return config.Write(AccountKeys::LastLog, userCode) && AccountKeys::WritePswrd(config, password) &&
           config.Write(AccountKeys::RecPswrd, true) && config.Write(CoreKeys::AutoLogin, autoLogin);
}
