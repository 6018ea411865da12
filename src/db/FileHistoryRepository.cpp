/*
 * Keeps the history copies of stored files, and changes or deletes files through that history.
 * lockFile reads the file row FOR UPDATE, so its owner, category and audit state hold until the
 * transaction ends. backup calls SP_BackupFiles and takes the first value it returns as the copy's
 * serial. TakeCopy and AnnotateCopy are single procedure calls. ReplaceContent and DeleteFile run
 * the lock, the copy and their writes as one unit through TransactionRetry::Run, and each step
 * returns its failure instead of going on.
 */
#include "db/FileHistoryRepository.h"

#include "db/OperationLogWriter.h"
#include "db/SqlExecutor.h"
#include "db/TransactionRetry.h"

#include <QSqlRecord>

namespace {
// What ReplaceContent and DeleteFile read of the locked row.
struct TLockedFile
{
    QString Owner; // LID
    QString Category;
    // Set when cAuditMan holds anything but blanks; a NULL auditor is read as '' and counts as not
    // audited.
    bool Audited = false;
};

Result<TLockedFile> lockFile(const SqlExecutor& sql, const QString& fileMid)
{
    const Result<QList<QSqlRecord>> rows =
        sql.select(QStringLiteral("SELECT IFNULL(LID, ''), IFNULL(cFileType_, ''), IFNULL(cAuditMan, '') "
                                  "FROM NAD_File WHERE MID = ? FOR UPDATE"),
                   {fileMid});
    if (!rows)
        return Result<TLockedFile>::failure(rows.code(), rows.message());
    // No row means the file was deleted or never existed, and callers see TFileRefusal::Vanished
    // (94001).
    if (rows.value().isEmpty())
        return Result<TLockedFile>::failure(TFileRefusal::Vanished, QStringLiteral("The file no longer exists."));
    const QSqlRecord& r = rows.value().first();
    return TLockedFile{r.value(0).toString(), r.value(1).toString(), !r.value(2).toString().trimmed().isEmpty()};
}

// SP_BackupFiles: the copy's serial.
Result<int> backup(const SqlExecutor& sql, const QString& fileMid, const QString& note, const QString& kind, int flag)
{
    // The last argument is passed through to the procedure unchanged: TakeCopy passes 1, while
    // ReplaceContent and DeleteFile pass 2.
    const Result<QList<QSqlRecord>> r = sql.call(QStringLiteral("SP_BackupFiles"), {fileMid, note, kind, flag});
    if (!r)
        return Result<int>::failure(r.code(), r.message());
    // Only the first column of the first row is read, and an empty result is a refusal rather than
    // serial 0.
    if (r.value().isEmpty())
        return Result<int>::failure(TDbError::Refused, QStringLiteral("The history copy reported no serial."));
    return r.value().first().value(0).toInt();
}
} // namespace

FileHistoryRepository::FileHistoryRepository(TDbContext context) : FDb(std::move(context)) {}

Result<int> FileHistoryRepository::TakeCopy(const QString& fileMid, const QString& kind, const QString& note) const
{
    // Calls the procedure directly, without the row lock and retry that ReplaceContent uses.
    return backup(FDb.Data, fileMid, note, kind, 1);
}

Status FileHistoryRepository::AnnotateCopy(const QString& fileMid, int serial, const QString& note) const
{
    return Status::from(FDb.Data.call(QStringLiteral("SP_UpdateSlave"), {fileMid, serial, note}));
}

Result<TContentReplaced> FileHistoryRepository::ReplaceContent(const TContentChange& change) const
{
    // Captures `change` by reference and may run again after the server refuses the transaction,
    // so every step reads its state afresh from the database.
    const std::function<Result<TContentReplaced>()> work = [&]() -> Result<TContentReplaced> {
        using R = Result<TContentReplaced>;
        const Result<TLockedFile> file = lockFile(FDb.Data, change.FileMid);
        if (!file)
            return R::failure(file.code(), file.message());
        // The audit check comes after the row lock, so another transaction cannot set an audit
        // between this check and the write.
        if (file.value().Audited)
            return R::failure(TFileRefusal::Audited, QStringLiteral("The file is locked by audit."));
        // The procedure copies the row whole in one INSERT and leaves the file row to this
        // one UPDATE: every further update of a row holding a large content costs almost as
        // much as writing the content again.
        const Result<int> copy = backup(FDb.Data, change.FileMid, change.Remark, change.Kind, 2);
        if (!copy)
            return R::failure(copy.code(), copy.message());
        // GREATEST keeps the file above the new copy: SerialNo 5 with copy serial 5 gives 6, and
        // SerialNo 3 with copy serial 7 gives 8.
        QString set = QStringLiteral("SerialNo = GREATEST(IFNULL(SerialNo, 0), ?) + 1, cModifyMan = ?, "
                                     "tModifyDate = NOW(), tLastAccessTime = IFNULL(?, NOW())");
        // A valid time is sent as text with milliseconds, and NULL makes IFNULL fall back to the
        // server's NOW().
        QVariantList values{copy.value(), FDb.UserCode,
                            change.LastAccessTime.isValid()
                                ? QVariant(change.LastAccessTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))
                                : QVariant()};
        if (change.Content) {
            set += QStringLiteral(", iFile = ?, iFileSize = ?");
            // iFileSize is kilobytes as text with two decimals: 3,072 bytes give "3.00" and 1,000
            // bytes give "0.98".
            values << *change.Content << QString::number(change.Content->size() / 1024.0, 'f', 2);
        }
        if (change.Preview) {
            set += QStringLiteral(", iImage = ?");
            values << *change.Preview;
        }
        if (change.Thumbnail) {
            set += QStringLiteral(", iMinPicture = ?");
            values << *change.Thumbnail;
        }
        values << change.FileMid;
        // Exactly one row must change; any other count fails the whole unit, the history copy
        // included.
        if (const Status written =
                FDb.Data.execExpecting(QStringLiteral("UPDATE NAD_File SET ") + set + QStringLiteral(" WHERE MID = ?"),
                                       values, 1);
            !written)
            return R::failure(written.code(), written.message());
        return TContentReplaced{copy.value(), copy.value() + 1};
    };
    return TransactionRetry::Run(FDb.Data, work);
}

// Preview, thumbnail and access time stay unset, so the images are kept and the server's time is
// written.
Result<int> FileHistoryRepository::ReplaceContent(const QString& fileMid, const QByteArray& content,
                                                  const QString& note, const QString& kind) const
{
    TContentChange change;
    change.FileMid = fileMid;
    change.Content = content;
    change.Kind = kind;
    change.Remark = note;
    const Result<TContentReplaced> replaced = ReplaceContent(change);
    if (!replaced)
        return Result<int>::failure(replaced.code(), replaced.message());
    return replaced.value().CopySerial;
}

Status FileHistoryRepository::DeleteFile(const QString& fileMid, const QString& note) const
{
    const std::function<Result<bool>()> work = [&]() -> Result<bool> {
        using R = Result<bool>;
        // Locking first keeps the row from changing or vanishing between the flag, the copy and
        // the delete.
        const Result<TLockedFile> file = lockFile(FDb.Data, fileMid);
        if (!file)
            return R::failure(file.code(), file.message());
        // The deleted state stays in the history with its deletion flag, as a silent copy.
        if (const Status flagged = FDb.Data.execExpecting(
                QStringLiteral("UPDATE NAD_File SET bIsDelete = 1, tDeleteTime = NOW() WHERE MID = ?"), {fileMid}, 1);
            !flagged)
            return R::failure(flagged.code(), flagged.message());
        // The flag is written before the copy so that the history copy holds bIsDelete = 1, and
        // the row is deleted only once that copy exists.
        if (const Result<int> copy = backup(FDb.Data, fileMid, note, QString(), 2); !copy)
            return R::failure(copy.code(), copy.message());
        if (const Status s =
                FDb.Data.execExpecting(QStringLiteral("DELETE FROM NAD_File WHERE MID = ?"), {fileMid}, 1);
            !s)
            return R::failure(s.code(), s.message());
        // A file without an owner (LID empty or NULL) leaves every owner record alone and is
        // logged with an empty LID.
        const QString owner = file.value().Owner;
        if (!owner.isEmpty()) {
            // Starts as success so that any other category leaves the owner record untouched.
            Result<int> followed = 0;
            if (file.value().Category == QLatin1String("Pattern"))
                followed = FDb.Data.exec(
                    QStringLiteral("UPDATE KmTemplete SET cSynchState = NULL, cType = '0' WHERE MID = ?"), {owner});
            else if (file.value().Category == QLatin1String("Design"))
                followed = FDb.Data.exec(QStringLiteral("DELETE FROM KmBasicStyle WHERE MID = ?"), {owner});
            if (!followed)
                return R::failure(followed.code(), followed.message());
        }
        // The log row is written inside the same transaction, so a failed log write undoes the
        // deletion.
        if (const Status logged = OperationLogWriter(FDb).WriteDeleteFile(owner, note); !logged)
            return R::failure(logged.code(), logged.message());
        return true;
    };
    return Status::from(TransactionRetry::Run(FDb.Data, work));
}
