/*
 * Reads and writes the attachment rows of a record in the storage table that FDb.PictureTable
 * names. Each method builds its SQL from Table() and runs it through FDb.Data, passing any failure
 * on with its code and message. Lists go through SubTableRows with ListColumns, and Content is the
 * only read of the Files column. Upload makes the key with NewRowKey and returns it; Content,
 * Delete and SetMemo take that key.
 */
#include "sheets/AttachmentStore.h"

#include "db/DbErrors.h"
#include "sheets/NewRowKey.h"

#include <QFileInfo>
#include <QSqlRecord>

namespace {
const QString StorageTable = QStringLiteral("KmFileStorage");
} // namespace

AttachmentStore::AttachmentStore(TDbContext db) : FDb(std::move(db)) {}

QString AttachmentStore::Table() const
{
    return FDb.PictureTable(StorageTable);
}

const QStringList& AttachmentStore::ListColumns()
{
    static const QStringList columns = {
        QStringLiteral("MID"),        QStringLiteral("LID"),         QStringLiteral("FileName"),
        QStringLiteral("FileSize"),   QStringLiteral("cType"),       QStringLiteral("FileType"),
        QStringLiteral("FileUser"),   QStringLiteral("FileDate"),    QStringLiteral("cMemo"),
        QStringLiteral("cModifyMan"), QStringLiteral("tModifyDate"),
    };
    return columns;
}

QString AttachmentStore::StoredFileName(const QString& fileName)
{
    if (fileName.size() <= MaxNameLength)
        return fileName;
    qsizetype length = MaxNameLength;
    // A name cut at 50 whose 50th unit opens a surrogate pair is cut at 49 instead, so the pair is
    // dropped whole rather than left half.
    if (fileName.at(length - 1).isHighSurrogate())
        --length;
    return fileName.left(length);
}

QString AttachmentStore::FileExtension(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

qint64 AttachmentStore::SizeInKb(qint64 bytes)
{
    // Rounds up: 0 bytes gives 0, 1 to 1024 give 1, and 1025 gives 2.
    return (bytes + 1023) / 1024;
}

Result<QList<TSubTableRow>> AttachmentStore::List(const QString& ownerMid) const
{
    return SubTableRows(FDb, Table(), ListColumns())
        .Load(QStringLiteral("LID=?"), {ownerMid}, QStringLiteral("FileDate, MID"));
}

Result<QString> AttachmentStore::Upload(const QString& ownerMid, const QString& fileName,
                                        const QByteArray& content) const
{
    const QString extension = FileExtension(fileName);
    // Checked before a key is made: the extension becomes FileType, which holds at most
    // MaxNameLength characters, and unlike the name it is never cut.
    if (extension.size() > MaxNameLength)
        return Result<QString>::failure(TDbError::Refused,
                                        QStringLiteral("The extension of %1 is too long.").arg(fileName));
    const QString mid = NewRowKey();
    // FileSize is written as KB text with two decimals, so 1536 bytes gives "1.50".
    const QString size = QString::number(double(content.size()) / 1024.0, 'f', 2);
    // FileDate comes from the server's now(), and the content is bound as the last value, together
    // with the row's other columns, in a single insert.
    const Result<int> done =
        FDb.Data.exec(QStringLiteral("insert into %1 (MID,LID,FileSize,FileName,FileType,FileUser,FileDate,Files) "
                                     "values (?,?,?,?,?,?,now(),?)")
                          .arg(Table()),
                      {mid, ownerMid, size, StoredFileName(fileName), extension, FDb.UserCode, content});
    if (!done)
        return Result<QString>::failure(done.code(), done.message());
    return mid;
}

Result<std::optional<TAttachmentContent>> AttachmentStore::Content(const QString& mid) const
{
    using R = Result<std::optional<TAttachmentContent>>;
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("select MID,FileName,FileType,Files from %1 where MID=?").arg(Table()), {mid});
    if (!rows)
        return R::failure(rows.code(), rows.message());
    // No row for the key is not an error; the caller gets an empty optional.
    if (rows->isEmpty())
        return R(std::nullopt);
    const QSqlRecord& row = rows->first();
    // Positions follow the select list: MID, FileName, FileType, Files.
    return R(TAttachmentContent{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                                row.value(3).toByteArray()});
}

Result<std::optional<QString>> AttachmentStore::OwnerMaker(TAttachmentOwner owner, const QString& ownerMid) const
{
    using R = Result<std::optional<QString>>;
    // Any owner other than Plate reads the template table.
    const QString table = owner == TAttachmentOwner::Plate ? QStringLiteral("NAD_File") : QStringLiteral("KmTemplete");
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("select MID, cMaker from %1 where MID=?").arg(table), {ownerMid});
    if (!rows)
        return R::failure(rows.code(), rows.message());
    if (rows->isEmpty())
        return R(std::nullopt);
    return R(rows->first().value(1).toString());
}

Status AttachmentStore::Delete(const QString& mid) const
{
    return SubTableRows(FDb, Table(), {}).Delete(mid);
}

Status AttachmentStore::SetMemo(const QString& mid, const QString& memo) const
{
    return SubTableRows(FDb, Table(), {QStringLiteral("MID"), QStringLiteral("cMemo")})
        .Post({{QStringLiteral("MID"), mid}, {QStringLiteral("cMemo"), memo}}, false);
}

Result<QStringList> AttachmentStore::RecentMemos(int count) const
{
    // Returns only the current user's non-empty remarks. Each distinct remark is ranked by its
    // latest time, using tModifyDate where set and FileDate otherwise, and at most `count` come
    // back.
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("select cMemo from %1 where FileUser=? and IFNULL(cMemo,'')<>'' group by cMemo "
                                       "order by max(IFNULL(tModifyDate,FileDate)) desc limit ?")
                            .arg(Table()),
                        {FDb.UserCode, count});
    if (!rows)
        return Result<QStringList>::failure(rows.code(), rows.message());
    QStringList memos;
    for (const QSqlRecord& row : rows.value())
        memos << row.value(0).toString();
    return memos;
}
