/*
 * Writes one TorvaneLogManager row per file action. Each row carries a new braced upper-case UUID
 * as MID, the program name, the context user as operator, the fixed branch code and the entry's
 * file data.
 */
#include "db/FileMoveLogWriter.h"

#include "db/DbConstants.h"
#include "db/SqlExecutor.h"

#include <QUuid>

FileMoveLogWriter::FileMoveLogWriter(TDbContext context, QString programName)
    : FDb(std::move(context)), FProgramName(std::move(programName))
{
}

Status FileMoveLogWriter::Write(const FileMoveEntry& entry) const
{
    auto timeOrNull = [](const QDateTime& t) {
        // An invalid time is sent as NULL, which IFNULL turns into the server's NOW(); a valid
        // time loses its milliseconds.
        return t.isValid() ? QVariant(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
    };
    const QVariantMap values = {
        {QStringLiteral("MID"), QUuid::createUuid().toString(QUuid::WithBraces).toUpper()},
        {QStringLiteral("cAttriFunction"), FProgramName},
        {QStringLiteral("cFileName"), entry.FileName},
        {QStringLiteral("cMoveType"), QString::number(static_cast<int>(entry.MoveType))},
        {QStringLiteral("cMoveDescribe"), FDb.UserCode + QLatin1Char('\'') + entry.ActionText},
        {QStringLiteral("tStartTime"), timeOrNull(entry.StartTime)},
        {QStringLiteral("tEndTime"), timeOrNull(entry.EndTime)},
        {QStringLiteral("cAttriPerson"), entry.Owner},
        {QStringLiteral("cOperator"), FDb.UserCode},
        {QStringLiteral("cBranchCode"), DbConstants::DefaultBranchCode},
        {QStringLiteral("cFileMID"), entry.FileMid},
    };
    Result<int> r = FDb.Data.exec(
        QStringLiteral("INSERT INTO TorvaneLogManager (MID, cAttriFunction, cFileName, cMoveType, cMoveDescribe, "
                       "tStartTime, tEndTime, cAttriPerson, cOperator, cBranchCode, cFileMID) VALUES (:MID, "
                       ":cAttriFunction, :cFileName, :cMoveType, :cMoveDescribe, IFNULL(:tStartTime, NOW()), "
                       "IFNULL(:tEndTime, NOW()), :cAttriPerson, :cOperator, :cBranchCode, :cFileMID)"),
        values);
    return Status::from(r);
}
