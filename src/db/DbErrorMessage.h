#pragma once

#include <QString>

class QSqlError;

// Turns driver and server errors into messages a user can act on. Result codes are the
// server's error numbers where there is one, or the codes below for failures the
// statement layer detects itself.
namespace DbErrorMessage {

enum Code
{
    NotConnected = 90001,
    UnexpectedRowCount = 90002,
    BadIdentifier = 90003,
    NotFound = 90004,
    Refused = 90005,
};

// Server error numbers the callers react to.
enum ServerError
{
    DuplicateKey = 1062,
    AccessDenied = 1045,
    // An account without a password, or one that signs in through the socket as another user.
    AccessDeniedNoPassword = 1698,
    DbAccessDenied = 1044,
    TableAccessDenied = 1142,
    ProcedureAccessDenied = 1370,
    UnknownDatabase = 1049,
    LockWaitTimeout = 1205,
    Deadlock = 1213,
    UserSignal = 1644,
    CannotConnectSocket = 2002,
    CannotConnectHost = 2003,
    ServerGone = 2006,
    ConnectionLost = 2013,
};

int code(const QSqlError& error);
QString text(const QSqlError& error);

} // namespace DbErrorMessage
