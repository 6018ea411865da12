/*
 * Checks whether a process sheet may be deleted and deletes it. Check and Delete share one private
 * check that reads the header's cAuditMan and cMaker and counts the sheet's blocking files,
 * returning the first refusal met. Check runs it with plain reads before the user is asked. Delete
 * runs it again with FOR UPDATE reads inside the work given to TransactionRetry::Run, then deletes
 * the sub-table rows (when the scope asks for them), the header row and writes the log row. A
 * refusal travels as a Status code that SheetDeletionRefusalOf turns back into the enum.
 */
#include "sheets/SheetDeletion.h"

#include "db/OperationLogWriter.h"
#include "db/TransactionRetry.h"

#include <QSqlRecord>

namespace {
Status refused(TSheetDeletionRefusal refusal)
{
    // Only the code names the refusal; the message is left empty.
    return Status::failure(refusal, QString());
}
} // namespace

std::optional<TSheetDeletionRefusal> SheetDeletionRefusalOf(int code)
{
    // Relies on the refusals being consecutive from Vanished to HasFiles: 92203 gives OthersSheet,
    // 92205 gives nullopt, as does any database error code.
    if (code >= int(TSheetDeletionRefusal::Vanished) && code <= int(TSheetDeletionRefusal::HasFiles))
        return TSheetDeletionRefusal(code);
    return std::nullopt;
}

// Built once on first call; Delete removes the tables' rows in this list order.
const QStringList& SheetDeletion::SubTables()
{
    // The sizes list and the twelve tabs' tables; names are fixed, never a caller's text.
    static const QStringList tables = {
        QStringLiteral("KmStyleSize"), QStringLiteral("kmSize"),         QStringLiteral("KmMeasure"),
        QStringLiteral("WorkupGuide"), QStringLiteral("KmNeedMaterial"), QStringLiteral("KmTempletPic"),
        QStringLiteral("SubTemplate"), QStringLiteral("SewingProject"),  QStringLiteral("TemplateCuttingTable"),
    };
    return tables;
}

Status SheetDeletion::Check(const QString& sheetMid) const
{
    return check(sheetMid, false);
}

Status SheetDeletion::check(const QString& sheetMid, bool locking) const
{
    const SqlExecutor& sql = FDb.Data;
    // Check passes false, so its answer can change before Delete; Delete passes true so the header
    // row and the counted file rows stay held until the transaction ends.
    const QString lockingRead = locking ? QStringLiteral(" FOR UPDATE") : QString();
    const Result<QList<QSqlRecord>> rows =
        sql.select(QStringLiteral("SELECT cAuditMan, cMaker FROM KmTemplete WHERE MID = ?") + lockingRead, {sheetMid});
    if (!rows)
        return Status::from(rows);
    if (rows.value().isEmpty())
        return refused(TSheetDeletionRefusal::Vanished);
    const QSqlRecord& row = rows.value().first();
    // Any non-empty cAuditMan refuses, and it is tested before the maker, so an audited sheet is
    // Locked even for its own maker.
    if (!row.value(0).toString().isEmpty())
        return refused(TSheetDeletionRefusal::Locked);
    const QString maker = row.value(1).toString();
    // FDeletesOthers lifts only this check; Locked and HasFiles still apply.
    if (maker.compare(FDb.UserCode, Qt::CaseInsensitive) != 0 && !FDeletesOthers)
        return refused(TSheetDeletionRefusal::OthersSheet);
    // Counts the sheet's files (by LID) whose extension is registered in FilePathExt with iType 0
    // or NULL and a non-empty cFileType, and whose cType is neither empty nor 'Draw'; drawings and
    // untyped files never block.
    const Result<QVariant> files =
        sql.scalar(QStringLiteral("SELECT COUNT(MID) FROM NAD_File WHERE cFileExt IN (SELECT cName FROM FilePathExt "
                                  "WHERE IFNULL(iType, 0) = 0 AND IFNULL(cFileType, '') <> '') AND IFNULL(cType, '') <> '' "
                                  "AND IFNULL(cType, '') <> 'Draw' AND IFNULL(LID, '') = ?") +
                       lockingRead,
                   {sheetMid});
    if (!files)
        return Status::from(files);
    if (files.value().toInt() > 0)
        return refused(TSheetDeletionRefusal::HasFiles);
    return {};
}

Status SheetDeletion::Delete(const QString& sheetMid, TSheetDeletionScope scope) const
{
    const SqlExecutor& sql = FDb.Data;
    const std::function<Result<bool>()> work = [&]() -> Result<bool> {
        // Keeps the Status's code and message, so a refusal from check reaches Delete's caller as
        // the same code.
        const auto fail = [](const Status& s) { return Result<bool>::failure(s.code(), s.message()); };
        if (Status s = check(sheetMid, true); !s)
            return fail(s);
        // HeaderOnly loops over an empty list, so no sub-table row is touched; the table name put
        // into the SQL only ever comes from SubTables.
        for (const QString& table : scope == TSheetDeletionScope::WithSubTables ? SubTables() : QStringList()) {
            if (Status s =
                    Status::from(sql.exec(QStringLiteral("DELETE FROM %1 WHERE LID = ?").arg(table), {sheetMid}));
                !s)
                return fail(s);
        }
        if (Status s = sql.execExpecting(QStringLiteral("DELETE FROM KmTemplete WHERE MID = ?"), {sheetMid}, 1); !s)
            return fail(s);
        // The log row is written in the same work, so a failed log write fails the whole delete.
        if (Status s = OperationLogWriter(FDb).WriteDeleteTemplate(sheetMid, QString()); !s)
            return fail(s);
        return true;
    };
    return Status::from(TransactionRetry::Run(sql, work));
}
