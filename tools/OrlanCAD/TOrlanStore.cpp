/*
 * Reads and writes Orlan files in the NAD_File table through one database context. Load and
 * SheetNumber are single queries. Create picks a file name that no row uses and inserts the row in
 * the same transaction. Save passes new content to the file history repository.
 */
#include "TOrlanStore.h"

#include "db/DbConstants.h"
#include "db/FileHistoryRepository.h"
#include "db/TransactionGuard.h"

#include <QUuid>

TOrlanStore::TOrlanStore(TDbContext context) : FDb(std::move(context)) {}

Result<TOrlanFile> TOrlanStore::Load(const QString& fileMid) const
{
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT MID, cFileName, cFileExt, iFile FROM NAD_File WHERE MID = ?"), {fileMid});
    // A database failure keeps its own code and message. A missing row fails with code 1.
    if (!rows)
        return Result<TOrlanFile>::failure(rows.code(), rows.message());
    if (rows->isEmpty())
        return Result<TOrlanFile>::failure(1, QStringLiteral("The file %1 is not in the store.").arg(fileMid));
    const QSqlRecord& row = rows->first();
    return TOrlanFile{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                      row.value(3).toByteArray()};
}

QString TOrlanStore::SheetNumber(const QString& sheetMid) const
{
    // An empty MID skips the query. A failed query also gives an empty number, so callers cannot
    // tell the two apart.
    if (sheetMid.isEmpty())
        return {};
    const Result<QVariant> number =
        FDb.Data.scalar(QStringLiteral("SELECT cTempleteNo FROM KmTemplete WHERE MID = ?"), {sheetMid});
    return number ? number->toString() : QString();
}

Result<TOrlanFile> TOrlanStore::Create(const TOrlanNewFile& newFile, const QString& baseName,
                                       const QByteArray& content) const
{
    TransactionGuard transaction(FDb.Data);
    // File names are unique in the store: capture finds rows by name.
    QString name = baseName + newFile.Extension;
    // Tries names until one is unused. For example, if "Pattern.enc" exists, the next tries are
    // "Pattern(2).enc" and then "Pattern(3).enc". The check runs FOR UPDATE inside the transaction
    // that also does the insert.
    for (int n = 2;; ++n) {
        const Result<QVariant> used = FDb.Data.scalar(
            QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE cFileName = ? FOR UPDATE"), {name});
        if (!used)
            return Result<TOrlanFile>::failure(used.code(), used.message());
        if (used->toInt() == 0)
            break;
        name = QStringLiteral("%1(%2)%3").arg(baseName).arg(n).arg(newFile.Extension);
    }
    const QString mid = QUuid::createUuid().toString().toUpper();
    // An empty owner is stored as SQL NULL rather than an empty string. FileType is handled the
    // same way below.
    const QVariant owner = newFile.OwnerMid.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(newFile.OwnerMid);
    // The size is stored in kilobytes with two decimals; for example, 3000 bytes gives "2.93". The
    // template and style numbers come from the owner's KmTemplete row and are NULL when no such
    // row exists. The insert must affect exactly one row.
    const Status inserted = FDb.Data.execExpecting(
        QStringLiteral(
            "INSERT INTO NAD_File (MID, LID, cFileName, iFile, iFileSize, cFileExt, cType, cFileType, cFileType_, "
            "cSort, cBranchCode, cTempletNo, cStyleNo, cMaker, tMakeDate, cModifyMan, tModifyDate, tLastAccessTime) "
            "SELECT ?, ?, ?, ?, ?, ?, 'Orlan', ?, ?, ?, ?, "
            "(SELECT cTempleteNo FROM KmTemplete WHERE MID = ?), (SELECT cCompStyleNo FROM KmTemplete WHERE MID = ?), "
            "?, NOW(), ?, NOW(), NOW()"),
        {mid, owner, name, content, QString::number(content.size() / 1024.0, 'f', 2), newFile.Extension,
         newFile.FileType.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(newFile.FileType), newFile.Category,
         QStringLiteral("基本版"), DbConstants::DefaultBranchCode, newFile.OwnerMid, newFile.OwnerMid, FDb.UserCode,
         FDb.UserCode},
        1);
    if (!inserted)
        return Result<TOrlanFile>::failure(inserted.code(), inserted.message());
    // The new file is reported only after the commit succeeds. A failed commit returns the
    // commit's own code and message.
    if (Status s = transaction.commit(); !s)
        return Result<TOrlanFile>::failure(s.code(), s.message());
    return TOrlanFile{mid, name, newFile.Extension, content};
}

Status TOrlanStore::Save(const QString& fileMid, const QByteArray& content) const
{
    return Status::from(FileHistoryRepository(FDb).ReplaceContent(fileMid, content, QString()));
}
