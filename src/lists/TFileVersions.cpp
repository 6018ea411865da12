/*
 * Reads rows of NAD_File as TStoredFile values, and changes a file's version category or backs it
 * up. SetVersion and Backup each open a transaction and lock the row through lockForWrite. They
 * then raise SerialNo and call SP_BackupFiles, committing only after every step succeeded. Choices
 * offers the design or pattern root's type-tree children that neither the file's current sort nor
 * any 'Version' backup uses.
 */
#include "lists/TFileVersions.h"

#include "db/FileMoveLogWriter.h"
#include "db/TransactionGuard.h"
#include "db/TypeTreeRepository.h"
#include "lang/Texts.h"
#include "lists/TListError.h"

#include <QSqlRecord>

namespace {
const QString PatternRoot = QStringLiteral("样板分类");
const QString DesignRoot = QStringLiteral("设计进度");
const QString BasicVersion = QStringLiteral("基本版");

// Field positions follow the column order of FileColumns; the audit name is trimmed before
// IsAudited sees it.
TStoredFile fileOf(const QSqlRecord& r)
{
    return {r.value(0).toString(),           r.value(1).toString(), r.value(2).toString(),
            r.value(3).toString().trimmed(), r.value(4).toString(), r.value(5).toInt()};
}

// Ends in a space so callers append their WHERE clause; IFNULL turns a null sort into empty text
// and a null serial into 0.
const QString FileColumns =
    QStringLiteral("SELECT MID, cFileName, cMaker, cAuditMan, IFNULL(cSort, ''), IFNULL(SerialNo, 0) FROM NAD_File ");
} // namespace

Result<std::optional<TStoredFile>> TFileVersions::Read(const QString& mid) const
{
    using R = Result<std::optional<TStoredFile>>;
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(FileColumns + QStringLiteral("WHERE MID = ?"), {mid});
    if (!rows)
        return R::failure(rows.code(), rows.message());
    // A missing row is a success with an empty optional, kept apart from a failed query.
    if (rows.value().isEmpty())
        return std::optional<TStoredFile>();
    return std::optional<TStoredFile>(fileOf(rows.value().first()));
}

Result<bool> TFileVersions::HasBackup(const QString& mid, int serialNo) const
{
    // Only 'Modify' backups of the given serial count, so Backup can tell whether the current
    // serial already has one.
    const Result<QVariant> n = FDb.Data.scalar(
        QStringLiteral("SELECT COUNT(*) FROM NAD_File_Slave WHERE MID = ? AND SerialNo = ? AND cBakupType = 'Modify'"),
        {mid, serialNo});
    if (!n)
        return Result<bool>::failure(n.code(), n.message());
    return n.value().toInt() > 0;
}

Result<QStringList> TFileVersions::Choices(const TStoredFile& file, bool design) const
{
    const TypeTreeRepository tree(FDb.Data);
    const Result<QString> root = tree.EnsureRoot(design ? DesignRoot : PatternRoot);
    if (!root)
        return Result<QStringList>::failure(root.code(), root.message());
    Result<QList<TypeNode>> children = tree.Children(root.value());
    if (!children)
        return Result<QStringList>::failure(children.code(), children.message());
    const auto named = [&](const QString& name) {
        return std::any_of(children.value().cbegin(), children.value().cend(),
                           [&](const TypeNode& n) { return n.TypeName == name; });
    };
    // The pattern root must offer the basic version; when that child is missing it is added, and
    // the children are read again so the new node is listed.
    if (!design && !named(BasicVersion)) {
        if (const Result<QString> made = tree.AddChild(root.value(), BasicVersion); !made)
            return Result<QStringList>::failure(made.code(), made.message());
        children = tree.Children(root.value());
        if (!children)
            return Result<QStringList>::failure(children.code(), children.message());
    }
    const Result<QList<QSqlRecord>> used = FDb.Data.select(
        QStringLiteral("SELECT DISTINCT cSort FROM NAD_File_Slave WHERE MID = ? AND cBakupType = 'Version'"),
        {file.Mid});
    if (!used)
        return Result<QStringList>::failure(used.code(), used.message());
    // Example: children A, B and the basic version, with the file's sort A and a 'Version' backup
    // under B, leave only the basic version. The contains() check also drops repeated names.
    QStringList taken{file.Sort};
    for (const QSqlRecord& r : used.value())
        taken << r.value(0).toString();
    QStringList choices;
    for (const TypeNode& node : children.value())
        if (!taken.contains(node.TypeName) && !choices.contains(node.TypeName))
            choices << node.TypeName;
    return choices;
}

Result<TStoredFile> TFileVersions::lockForWrite(const QString& mid) const
{
    // FOR UPDATE holds the row for the caller's transaction, so the file cannot change between
    // this check and the updates that follow.
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(FileColumns + QStringLiteral("WHERE MID = ? FOR UPDATE"), {mid});
    if (!rows)
        return Result<TStoredFile>::failure(rows.code(), rows.message());
    // A vanished row and an audited file are refused with list error codes and no message.
    if (rows.value().isEmpty())
        return Result<TStoredFile>::failure(TListError::Vanished, QString());
    const TStoredFile file = fileOf(rows.value().first());
    if (file.IsAudited())
        return Result<TStoredFile>::failure(TListError::Audited, QString());
    return file;
}

Status TFileVersions::SetVersion(const QString& mid, const QString& version, const QString& note) const
{
    TransactionGuard transaction(FDb.Data);
    const Result<TStoredFile> file = lockForWrite(mid);
    if (!file)
        return Status::from(file);
    // Setting the version the file already has writes nothing and commits nothing.
    if (file.value().Sort == version)
        return {};
    // A 'Version' backup under that sort with a positive iFileVersion means the sort is already
    // held.
    const Result<QVariant> taken =
        FDb.Data.scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File_Slave WHERE MID = ? AND cBakupType = 'Version' "
                                       "AND cSort = ? AND IFNULL(iFileVersion, 0) > 0"),
                        {mid, version});
    if (!taken)
        return Status::from(taken);
    if (taken.value().toInt() > 0)
        return Status::failure(TListError::VersionTaken, QString());
    if (const Status raised = FDb.Data.execExpecting(
            QStringLiteral("UPDATE NAD_File SET SerialNo = IFNULL(SerialNo, 0) + 1 WHERE MID = ?"), {mid}, 1);
        !raised)
        return raised;
    // With a current sort, SP_BackupFiles first copies the old version as a 'Version' backup; a
    // file without a sort has nothing to keep.
    if (!file.value().Sort.isEmpty())
        if (const Result<QList<QSqlRecord>> copied =
                FDb.Data.call(QStringLiteral("SP_BackupFiles"), {mid, note, QStringLiteral("Version"), 1});
            !copied)
            return Status::from(copied);
    if (const Status set = FDb.Data.execExpecting(
            QStringLiteral("UPDATE NAD_File SET cSort = ?, cModifyMan = ?, tModifyDate = NOW() WHERE MID = ?"),
            {version, FDb.UserCode, mid}, 1);
        !set)
        return set;
    // The move log row is written inside the same transaction, so a failed log leaves the version
    // change uncommitted.
    FileMoveEntry entry;
    entry.FileMid = mid;
    entry.FileName = file.value().FileName;
    entry.MoveType = TFileMoveType::Edit;
    entry.ActionText = Txt(TTextId::EditProgressVersion);
    entry.Owner = file.value().Maker;
    if (const Status logged = FileMoveLogWriter(FDb, QStringLiteral("Pelmora")).Write(entry); !logged)
        return logged;
    return transaction.commit();
}

Status TFileVersions::Backup(const QString& mid, const QString& note) const
{
    TransactionGuard transaction(FDb.Data);
    const Result<TStoredFile> file = lockForWrite(mid);
    if (!file)
        return Status::from(file);
    // Only one 'Modify' backup per serial number is allowed; a second request on the same serial
    // fails with HasBackup.
    const Result<bool> backedUp = HasBackup(mid, file.value().SerialNo);
    if (!backedUp)
        return Status::from(backedUp);
    if (backedUp.value())
        return Status::failure(TListError::HasBackup, QString());
    if (const Status raised = FDb.Data.execExpecting(
            QStringLiteral("UPDATE NAD_File SET SerialNo = IFNULL(SerialNo, 0) + 1 WHERE MID = ?"), {mid}, 1);
        !raised)
        return raised;
    if (const Result<QList<QSqlRecord>> copied =
            FDb.Data.call(QStringLiteral("SP_BackupFiles"), {mid, note, QStringLiteral("Modify"), 1});
        !copied)
        return Status::from(copied);
    return transaction.commit();
}
