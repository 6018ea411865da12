/*
 * Appends rows to OperationLogFile as the context's user. Each public Write method fixes the
 * operation type and decides which of serial, description and sort it fills, then passes them to
 * write. write inserts one row with a server-made UUID and NOW().
 * FileHistoryRepository::DeleteFile calls WriteDeleteFile inside its own transaction.
 */
#include "db/OperationLogWriter.h"

#include "db/SqlExecutor.h"

OperationLogWriter::OperationLogWriter(TDbContext context) : FDb(std::move(context)) {}

QString OperationLogWriter::KindName(TExceptionKind kind)
{
    // The enum's value indexes this array, so value 0 names "etCAD" and value 6 names
    // "etTemplate"; kind must convert to 0..6.
    static const char* const names[] = {"etCAD", "etGrading", "etMat", "etCloth", "etSize", "etProcess", "etTemplate"};
    return QLatin1String(names[static_cast<int>(kind)]);
}

Status OperationLogWriter::write(const QString& lid, const QVariant& serialNo, const QString& type,
                                 const QString& description, const QString& sort) const
{
    // A null sort is bound as NULL, while an empty but non-null sort string is stored as ''.
    Result<int> r =
        FDb.Data.exec(QStringLiteral("INSERT INTO OperationLogFile (MID, LID, iSerialNo, cMaker, tMakeDate, "
                                     "cOperateType, cDesc, cSort) SELECT UUID(), ?, ?, ?, NOW(), ?, ?, ?"),
                      {lid, serialNo, FDb.UserCode, type, description, sort.isNull() ? QVariant() : sort});
    return Status::from(r);
}

Status OperationLogWriter::WriteState(const QString& recordMid, const QString& stateColumn, int newValue) const
{
    // The new state value goes into iSerialNo and the state column's name into cSort.
    return write(recordMid, newValue, QStringLiteral("StateLable"), QString(), stateColumn);
}

Status OperationLogWriter::WriteException(const QString& recordMid, TExceptionKind kind, const QString& note) const
{
    // The kind is written twice: its number in iSerialNo and its name in cOperateType.
    return write(recordMid, static_cast<int>(kind), KindName(kind), note, QString());
}

Status OperationLogWriter::WriteOutputPrint(const QString& fileMid, const QString& progressVersion) const
{
    // The progress version goes into cSort, and iSerialNo stays NULL.
    return write(fileMid, QVariant(), QStringLiteral("OutputPrint"), QString(), progressVersion);
}

Status OperationLogWriter::WriteDeleteFile(const QString& ownerMid, const QString& description) const
{
    return write(ownerMid, QVariant(), QStringLiteral("DeleteFile"), description, QString());
}

Status OperationLogWriter::WriteDeleteTemplate(const QString& sheetMid, const QString& description) const
{
    return write(sheetMid, QVariant(), QStringLiteral("DeleteTemplate"), description, QString());
}

Status OperationLogWriter::WriteModifyStyleNo(const QString& sheetMid, const QString& description) const
{
    return write(sheetMid, QVariant(), QStringLiteral("ModifyStyleNo"), description, QString());
}
