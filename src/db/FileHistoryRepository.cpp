#include "db/FileHistoryRepository.h"

#include "db/DbErrorMessage.h"
#include "db/OperationLogWriter.h"
#include "db/SqlExecutor.h"
#include "db/TransactionGuard.h"

FileHistoryRepository::FileHistoryRepository(TDbContext context) : FDb(std::move(context)) {}

Result<int> FileHistoryRepository::copyForRewrite(const QString& fileMid, const QString& kind,
                                                  const QString& note) const
{
    // The procedure picks the next free serial and leaves the file row to the caller, who
    // writes serial, note and content in one update: every extra update of a row holding
    // a large content costs almost as much as writing the content again.
    Result<QList<QSqlRecord>> r = FDb.Data.call(QStringLiteral("SP_BackupFiles"), {fileMid, note, kind, 2});
    if (!r)
        return Result<int>::failure(r.code(), r.message());
    if (r.value().isEmpty())
        return Result<int>::failure(TDbError::Refused, QStringLiteral("The history copy reported no serial."));
    return r.value().first().value(0).toInt();
}

Result<int> FileHistoryRepository::TakeCopy(const QString& fileMid, const QString& kind, const QString& note) const
{
    TransactionGuard transaction(FDb.Data);
    Result<int> serial = copyForRewrite(fileMid, kind, note);
    if (!serial)
        return serial;
    Status updated =
        FDb.Data.execExpecting(QStringLiteral("UPDATE NAD_File SET SerialNo = ?, cBakMemo = ? WHERE MID = ?"),
                               {serial.value(), note, fileMid}, 1);
    if (!updated)
        return Result<int>::failure(updated.code(), updated.message());
    if (Status s = transaction.commit(); !s)
        return Result<int>::failure(s.code(), s.message());
    return serial;
}

Status FileHistoryRepository::AnnotateCopy(const QString& fileMid, int serial, const QString& note) const
{
    return Status::from(FDb.Data.call(QStringLiteral("SP_UpdateSlave"), {fileMid, serial, note}));
}

Result<int> FileHistoryRepository::ReplaceContent(const QString& fileMid, const QByteArray& content,
                                                  const QString& note, const QString& kind) const
{
    TransactionGuard transaction(FDb.Data);
    Result<int> serial = TakeCopy(fileMid, kind, note);
    if (!serial)
        return serial;
    Status written = FDb.Data.execExpecting(
        QStringLiteral(
            "UPDATE NAD_File SET iFile = ?, iFileSize = ?, cModifyMan = ?, tModifyDate = NOW() WHERE MID = ?"),
        {content, QString::number(content.size() / 1024.0, 'f', 2), FDb.UserCode, fileMid}, 1);
    if (!written)
        return Result<int>::failure(written.code(), written.message());
    if (Status s = transaction.commit(); !s)
        return Result<int>::failure(s.code(), s.message());
    return serial;
}

Status FileHistoryRepository::DeleteFile(const QString& fileMid, const QString& note) const
{
    TransactionGuard transaction(FDb.Data);
    Result<QVariant> owner =
        FDb.Data.scalar(QStringLiteral("SELECT IFNULL(LID, '') FROM NAD_File WHERE MID = ?"), {fileMid});
    if (!owner)
        return Status::from(owner);
    if (owner.value().isNull())
        return Status::failure(TDbError::NotFound, QStringLiteral("The file no longer exists."));
    if (Result<int> serial = copyForRewrite(fileMid, QStringLiteral("Modify"), note); !serial)
        return Status::from(serial);
    if (Status s = FDb.Data.execExpecting(QStringLiteral("DELETE FROM NAD_File WHERE MID = ?"), {fileMid}, 1); !s)
        return s;
    if (Status s = OperationLogWriter(FDb).WriteDeleteFile(owner.value().toString(), note); !s)
        return s;
    return transaction.commit();
}
