#include "db/DbErrorMessage.h"

#include <QSqlError>

int DbErrorMessage::code(const QSqlError& error)
{
    bool ok = false;
    const int n = error.nativeErrorCode().toInt(&ok);
    return ok && n != 0 ? n : static_cast<int>(TDbError::Refused);
}

QString DbErrorMessage::text(const QSqlError& error)
{
    const QString server = error.databaseText().trimmed();
    const QString detail = server.isEmpty() ? error.driverText().trimmed() : server;
    switch (code(error)) {
    case CannotConnectSocket:
    case CannotConnectHost:
        return QStringLiteral("The database server cannot be reached (%1).").arg(detail);
    case ServerGone:
    case ConnectionLost:
        return QStringLiteral("The connection to the database server was lost (%1).").arg(detail);
    case AccessDenied:
    case AccessDeniedNoPassword:
        return QStringLiteral("The database server refused the login (%1).").arg(detail);
    case DbAccessDenied:
    case TableAccessDenied:
    case ProcedureAccessDenied:
        return QStringLiteral("The database account lacks a right for this operation (%1).").arg(detail);
    case UnknownDatabase:
        return QStringLiteral("The database does not exist (%1).").arg(detail);
    case DuplicateKey:
        return QStringLiteral("The record already exists (%1).").arg(detail);
    case LockWaitTimeout:
    case Deadlock:
        return QStringLiteral("Another user is changing the same records; please try again (%1).").arg(detail);
    case UserSignal:
        // A refusal raised by a stored procedure: its own text is the message.
        return detail;
    default:
        return detail.isEmpty() ? QStringLiteral("The database reported an unknown error.") : detail;
    }
}
