#pragma once

#include "db/DbErrors.h"

#include <QString>

class QSqlError;

// Turns driver and server errors into messages a user can act on. Result codes are the
// server's error numbers where there is one, or TDbError for failures the statement layer
// detects itself.
namespace DbErrorMessage {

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

// The server's error number, or TDbError::Refused when the error carries none.
int code(const QSqlError& error);
QString text(const QSqlError& error);

} // namespace DbErrorMessage
