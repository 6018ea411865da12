/*
 * Maps a QSqlError to a numeric code and a message for the user. code reads the native error
 * number. text uses the server's text as detail, or the driver's text when the server gave none,
 * and picks a DbTexts message by code with that detail as %1.
 */
#include "db/DbErrorMessage.h"

#include "db/DbTexts.h"
#include "lang/Texts.h"

#include <QSqlError>

int DbErrorMessage::code(const QSqlError& error)
{
    bool ok = false;
    const int n = error.nativeErrorCode().toInt(&ok);
    // For example "1062" gives 1062, while an empty, non-numeric or "0" code gives
    // TDbError::Refused (90005), which text handles in its default branch.
    return ok && n != 0 ? n : static_cast<int>(TDbError::Refused);
}

QString DbErrorMessage::text(const QSqlError& error)
{
    const QString server = error.databaseText().trimmed();
    const QString detail = server.isEmpty() ? error.driverText().trimmed() : server;
    switch (code(error)) {
    case CannotConnectSocket:
    case CannotConnectHost:
        return FormText(DbTexts::ServerUnreachable).arg(detail);
    case ServerGone:
    case ConnectionLost:
        return FormText(DbTexts::ConnectionLost).arg(detail);
    case AccessDenied:
    case AccessDeniedNoPassword:
        return FormText(DbTexts::LoginRefused).arg(detail);
    case DbAccessDenied:
    case TableAccessDenied:
    case ProcedureAccessDenied:
        return FormText(DbTexts::RightMissing).arg(detail);
    case UnknownDatabase:
        return FormText(DbTexts::UnknownDatabase).arg(detail);
    case DuplicateKey:
        return FormText(DbTexts::DuplicateRecord).arg(detail);
    case LockWaitTimeout:
    case Deadlock:
        return FormText(DbTexts::RecordsBusy).arg(detail);
    case UserSignal:
        // A refusal raised by a stored procedure: its own text is the message.
        return detail;
    default:
        // Codes not listed here show the raw detail; the generic message appears only when neither
        // server nor driver gave any text.
        return detail.isEmpty() ? FormText(DbTexts::UnknownError) : detail;
    }
}
