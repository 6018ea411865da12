/*
 * Carries out the process-sheet list's writes against KmTemplete and NAD_File. Each write puts its
 * precondition in its UPDATE's WHERE and asks execExpecting for exactly one changed row. When no
 * row changes, refusal re-reads the sheet with Read and turns the result into a TListError code,
 * which each command may narrow further. State and exception writes run in a TransactionGuard,
 * roll back before that re-read, and write their log entry before committing.
 */
#include "lists/TTemplateSheets.h"

#include "db/DbErrors.h"
#include "db/OperationLogWriter.h"
#include "db/TransactionGuard.h"
#include "lists/TListError.h"

#include <QSqlRecord>

namespace {
// A refusal carries only its code; the message is empty.
Status refused(TListError code)
{
    return Status::failure(code, QString());
}
} // namespace

QString TTemplateSheets::ColumnName(TSheetStateColumn column)
{
    switch (column) {
    case TSheetStateColumn::OrderState:
        return QStringLiteral("iOrderState");
    case TSheetStateColumn::MatState:
        return QStringLiteral("iMatState");
    case TSheetStateColumn::TechnicsState:
        break;
    }
    return QStringLiteral("iTechnicsState");
}

Result<std::optional<TSheetState>> TTemplateSheets::Read(const QString& mid) const
{
    using R = Result<std::optional<TSheetState>>;
    // Null states read as 0, matching the IFNULL(…, 0) checks of the writes.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT MID, cMaker, cAuditMan, IFNULL(iTechnicsState, 0), IFNULL(iOrderState, 0), "
                       "IFNULL(iMatState, 0) FROM KmTemplete WHERE MID = ?"),
        {mid});
    if (!rows)
        return R::failure(rows.code(), rows.message());
    if (rows.value().isEmpty())
        return std::optional<TSheetState>();
    const QSqlRecord& r = rows.value().first();
    return std::optional<TSheetState>(TSheetState{r.value(0).toString(), r.value(1).toString(),
                                                  r.value(2).toString().trimmed(), r.value(3).toInt(),
                                                  r.value(4).toInt(), r.value(5).toInt()});
}

Status TTemplateSheets::refusal(const QString& mid, const Status& written) const
{
    // Only a write that changed no row is explained; any other failure passes through unchanged.
    if (!written.is(TDbError::UnexpectedRowCount))
        return written;
    const Result<std::optional<TSheetState>> now = Read(mid);
    if (!now)
        return Status::from(now);
    if (!now.value())
        return refused(TListError::Vanished);
    // For Audit, a refusal on an existing sheet means it is already audited; for UnAudit, it means
    // the sheet is not audited. Other callers give NotAudited their own meaning.
    return refused(now.value()->IsAudited() ? TListError::Audited : TListError::NotAudited);
}

Status TTemplateSheets::Audit(const QString& mid) const
{
    // Only an unaudited sheet is audited, stamped with the current user and the server's NOW().
    return refusal(mid, FDb.Data.execExpecting(QStringLiteral("UPDATE KmTemplete SET cAuditMan = ?, tAuditDate = NOW() "
                                                              "WHERE MID = ? AND IFNULL(cAuditMan, '') = ''"),
                                               {FDb.UserCode, mid}, 1));
}

Status TTemplateSheets::UnAudit(const QString& mid) const
{
    return refusal(mid, FDb.Data.execExpecting(QStringLiteral("UPDATE KmTemplete SET cAuditMan = NULL, tAuditDate = "
                                                              "NULL WHERE MID = ? AND IFNULL(cAuditMan, '') <> ''"),
                                               {mid}, 1));
}

Status TTemplateSheets::SetState(const QString& mid, TSheetStateColumn column, int value) const
{
    const QString name = ColumnName(column);
    TransactionGuard transaction(FDb.Data);
    // The value is bound twice, once for SET and once for the check that the state actually
    // changes. Example: with iOrderState already 1, setting 1 changes no row.
    const Status written = FDb.Data.execExpecting(
        QStringLiteral("UPDATE KmTemplete SET %1 = ? WHERE MID = ? AND IFNULL(cAuditMan, '') = '' AND "
                       "IFNULL(%1, 0) <> ?")
            .arg(name),
        {value, mid, value}, 1);
    if (!written) {
        // Rolling back before refusal makes the re-read run outside the transaction.
        transaction.rollback();
        const Status why = refusal(mid, written);
        // Still there and not audited: someone set the same value meanwhile.
        return why.is(TListError::NotAudited) ? refused(TListError::SameState) : why;
    }
    // When the log entry fails, this returns without committing the state change.
    if (const Status logged = OperationLogWriter(FDb).WriteState(mid, name, value); !logged)
        return logged;
    return transaction.commit();
}

Status TTemplateSheets::MarkException(const QString& mid, const QString& note) const
{
    TransactionGuard transaction(FDb.Data);
    const Status written = FDb.Data.execExpecting(
        QStringLiteral("UPDATE KmTemplete SET iTechnicsState = 2 WHERE MID = ? AND IFNULL(cAuditMan, '') = '' AND "
                       "IFNULL(iTechnicsState, 0) = 1"),
        {mid}, 1);
    if (!written) {
        transaction.rollback();
        const Status why = refusal(mid, written);
        // A sheet that exists and is unaudited but did not change means its process state was not
        // 1.
        return why.is(TListError::NotAudited) ? refused(TListError::NotFinished) : why;
    }
    if (const Status logged = OperationLogWriter(FDb).WriteException(mid, TExceptionKind::etTemplate, note); !logged)
        return logged;
    return transaction.commit();
}

Status TTemplateSheets::ChangeOwner(const QString& mid, const QString& userCode) const
{
    const Status written = FDb.Data.execExpecting(
        QStringLiteral("UPDATE KmTemplete SET cMaker = ? WHERE MID = ? AND IFNULL(cAuditMan, '') = ''"),
        {userCode, mid}, 1);
    if (written)
        return written;
    const Status why = refusal(mid, written);
    // A sheet that exists and is unaudited yet changed no row keeps the write's own failure.
    return why.is(TListError::NotAudited) ? written : why;
}

Result<std::optional<TSheetPatternFile>> TTemplateSheets::PatternFile(const QString& sheetMid) const
{
    using R = Result<std::optional<TSheetPatternFile>>;
    // Takes the earliest file by tMakeDate, then by key. A null audit column reads as ''.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT MID, cFileName, IFNULL(cAuditMan, '') FROM NAD_File WHERE LID = ? AND cFileType_ IN "
                       "(?, ?) ORDER BY tMakeDate, MID LIMIT 1"),
        {sheetMid, QStringLiteral("Pattern"), QStringLiteral("Grading")});
    if (!rows)
        return R::failure(rows.code(), rows.message());
    if (rows.value().isEmpty())
        return std::optional<TSheetPatternFile>();
    const QSqlRecord& r = rows.value().first();
    return std::optional<TSheetPatternFile>(
        TSheetPatternFile{r.value(0).toString(), r.value(1).toString(), !r.value(2).toString().trimmed().isEmpty()});
}

Status TTemplateSheets::MarkPatternException(const QString& fileMid, const QString& note) const
{
    TransactionGuard transaction(FDb.Data);
    // A grading state of 0 or null stays as it is, and any other becomes 3. Example: grading 2
    // becomes 3, grading 0 stays 0.
    const Status written = FDb.Data.execExpecting(
        QStringLiteral("UPDATE NAD_File SET iPlateState = 3, iGradingState = IF(IFNULL(iGradingState, 0) = 0, "
                       "iGradingState, 3) WHERE MID = ? AND IFNULL(cAuditMan, '') = ''"),
        {fileMid}, 1);
    if (!written) {
        transaction.rollback();
        if (!written.is(TDbError::UnexpectedRowCount))
            return written;
        // Besides the key, the only condition is "not audited", so an existing file means it was
        // audited.
        const Result<QVariant> exists =
            FDb.Data.scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE MID = ?"), {fileMid});
        if (!exists)
            return Status::from(exists);
        return refused(exists.value().toInt() ? TListError::FileAudited : TListError::NoPatternFile);
    }
    if (const Status logged = OperationLogWriter(FDb).WriteException(fileMid, TExceptionKind::etCAD, note); !logged)
        return logged;
    return transaction.commit();
}
