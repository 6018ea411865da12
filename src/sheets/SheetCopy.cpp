/*
 * Copies a process sheet into a new sheet with new sheet and style numbers. The copy takes its
 * child rows, sewing operations, plate pictures and stored files, and when the style number
 * changes, a copy of the source style too. Copy runs the lock, the locking number checks and the
 * copying inside one retried transaction; Check runs the same checks without locking reads.
 * Refusals travel as Status codes taken from TSheetCopyRefusal with an empty message, and
 * SheetCopyRefusalOf turns a code back into a refusal.
 */
#include "sheets/SheetCopy.h"

#include "db/LockRow.h"
#include "db/RecordCopier.h"
#include "db/TransactionRetry.h"
#include "sheets/NewRowKey.h"

#include <QSqlRecord>
#include <QUuid>

namespace {
Status refused(TSheetCopyRefusal refusal)
{
    // The refusal's enum value becomes the status code, and the message stays empty.
    return Status::failure(refusal, QString());
}

// The progress version every copied file starts at.
const QString BasicVersion = QStringLiteral("基本版");

// A style's files as they go with the copied style: new maker and time, not released,
// audited or touched yet.
RecordCopyChanges styleFileChanges(const QString& maker)
{
    RecordCopyChanges c;
    c.Values = {{QStringLiteral("cMaker"), maker}, {QStringLiteral("cSort"), BasicVersion}};
    c.ServerTimeColumns = {QStringLiteral("tMakeDate")};
    c.NullColumns = {QStringLiteral("bIssuanced"), QStringLiteral("tIssuancetime"),   QStringLiteral("cAuditMan"),
                     QStringLiteral("tAuditDate"), QStringLiteral("tLastAccessTime"), QStringLiteral("cModifyMan"),
                     QStringLiteral("tModifyDate")};
    return c;
}

// The sheet's files as they go with the copy: named after the new sheet, every work state,
// version and audit reset, and their category taken again from the file-type registry
// (a registry row without iType counts as 0). One statement, so no later update rewrites
// a copied row.
RecordCopyChanges sheetFileChanges(const QString& maker, const QString& sheetNo, const QString& styleNo)
{
    // Starts from the style-file changes and adjusts them. bIssuanced and tIssuancetime are taken
    // out of the null list, so this change set does not clear them. Every work state, the grading
    // fields and cConfirmState are added to the list.
    RecordCopyChanges c = styleFileChanges(maker);
    c.Values.insert(QStringLiteral("cTempletNo"), sheetNo);
    c.Values.insert(QStringLiteral("cStyleNo"), styleNo);
    c.Values.insert(QStringLiteral("SerialNo"), 0);
    c.Values.insert(QStringLiteral("iFileVersion"), 0);
    c.NullColumns.removeAll(QStringLiteral("bIssuanced"));
    c.NullColumns.removeAll(QStringLiteral("tIssuancetime"));
    c.NullColumns << QStringLiteral("iPlateState") << QStringLiteral("iCuttingState") << QStringLiteral("iClothState")
                  << QStringLiteral("iGradingState") << QStringLiteral("iAssemblyState")
                  << QStringLiteral("iStockState") << QStringLiteral("iLayoutState") << QStringLiteral("iBatchCutState")
                  << QStringLiteral("iTailorState") << QStringLiteral("cGradingMan") << QStringLiteral("tGradingDate")
                  << QStringLiteral("cConfirmState");
    // The new sheet number is appended after an underscore: a file named "Front" copied to sheet
    // "S01" becomes "Front_S01".
    c.Expressions.insert(QStringLiteral("cFileName"),
                         {QStringLiteral("CONCAT(t.cFileName, ?)"), {QLatin1Char('_') + sheetNo}});
    // The alias t is the copied row. When no registry row matches its extension, IFNULL keeps the
    // row's own cFileType_.
    c.Expressions.insert(QStringLiteral("cFileType_"),
                         {QStringLiteral("IFNULL((SELECT b.cFileType FROM FilePathExt b WHERE b.cName = t.cFileExt "
                                         "AND IFNULL(b.iType, 0) = 0 LIMIT 1), t.cFileType_)"),
                          {}});
    return c;
}
} // namespace

std::optional<TSheetCopyRefusal> SheetCopyRefusalOf(int code)
{
    // A range check on the enum's values, so the values from Vanished to StyleNoTaken must stay
    // contiguous and in that order for codes to map back.
    if (code >= int(TSheetCopyRefusal::Vanished) && code <= int(TSheetCopyRefusal::StyleNoTaken))
        return TSheetCopyRefusal(code);
    return std::nullopt;
}

Result<QString> SheetCopy::SourceStyleNo(const QString& sheetMid) const
{
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("SELECT cCompStyleNo FROM KmTemplete WHERE MID = ?"), {sheetMid});
    if (!rows)
        return Result<QString>::failure(rows.code(), rows.message());
    // No row means the sheet is gone, reported as Vanished. A null style number comes back as an
    // empty string.
    if (rows.value().isEmpty())
        return Result<QString>::failure(TSheetCopyRefusal::Vanished, QString());
    return rows.value().first().value(0).toString().trimmed();
}

Status SheetCopy::Check(const TSheetCopyNumbers& numbers) const
{
    return check(numbers, false);
}

Status SheetCopy::check(const TSheetCopyNumbers& numbers, bool locking) const
{
    // With locking set, the counts become locking reads, which Copy needs inside its transaction.
    const QString lockingRead = locking ? QStringLiteral(" FOR UPDATE") : QString();
    const SqlExecutor& sql = FDb.Data;
    const QString sheetNo = numbers.SheetNo.trimmed();
    const QString styleNo = numbers.StyleNo.trimmed();
    // The checks run in a fixed order and stop at the first refusal: missing sheet number, sheet
    // number in use, missing style number, then style number in use. Both numbers are compared
    // trimmed.
    if (sheetNo.isEmpty())
        return refused(TSheetCopyRefusal::NoSheetNo);
    const Result<QVariant> sheetNoTaken =
        sql.scalar(QStringLiteral("SELECT COUNT(MID) FROM KmTemplete WHERE cTempleteNo = ?") + lockingRead, {sheetNo});
    if (!sheetNoTaken)
        return Status::from(sheetNoTaken);
    if (sheetNoTaken.value().toInt() > 0)
        return refused(TSheetCopyRefusal::SheetNoTaken);
    if (styleNo.isEmpty())
        return refused(TSheetCopyRefusal::NoStyleNo);
    // When sharing is allowed, other sheets may already bear the style number, so its count is
    // skipped.
    if (numbers.SharedStyleAllowed)
        return {};
    const Result<QVariant> styleNoTaken =
        sql.scalar(QStringLiteral("SELECT COUNT(MID) FROM KmTemplete WHERE IFNULL(cCompStyleNo, '') = ?") + lockingRead,
                   {styleNo});
    if (!styleNoTaken)
        return Status::from(styleNoTaken);
    if (styleNoTaken.value().toInt() > 0)
        return refused(TSheetCopyRefusal::StyleNoTaken);
    return {};
}

Result<QString> SheetCopy::Copy(const QString& sheetMid, const TSheetCopyNumbers& numbers) const
{
    const SqlExecutor& sql = FDb.Data;
    // The key is made once, outside the retried work, so any rerun of the work writes and returns
    // the same MID.
    const QString newMid = NewRowKey();
    const std::function<Result<QString>()> work = [&]() -> Result<QString> {
        const auto fail = [](const Status& s) { return Result<QString>::failure(s.code(), s.message()); };
        // The numbers' lock row first, so that the checks see what another copy committed.
        if (Status s = LockRow::Take(sql, TLockRow::SheetNumbers); !s)
            return fail(s);
        if (Status s = check(numbers, true); !s)
            return fail(s);
        // The numbers are trimmed again here, so the new sheet stores exactly what check tested.
        if (Status s = copy(sheetMid, newMid, numbers.SheetNo.trimmed(), numbers.StyleNo.trimmed()); !s)
            return fail(s);
        return newMid;
    };
    return TransactionRetry::Run(sql, work);
}

Status SheetCopy::copy(const QString& sheetMid, const QString& newMid, const QString& sheetNo,
                       const QString& styleNo) const
{
    const SqlExecutor& sql = FDb.Data;
    // The source stays as it is until the copy is done.
    const Result<QList<QSqlRecord>> source =
        sql.select(QStringLiteral("SELECT cCompStyleNo FROM KmTemplete WHERE MID = ? FOR UPDATE"), {sheetMid});
    if (!source)
        return Status::from(source);
    if (source.value().isEmpty())
        return refused(TSheetCopyRefusal::Vanished);
    // Trimmed like the new number, so a source "ST01 " and a new "ST01" count as the same style
    // and no style copy is made.
    const QString sourceStyleNo = source.value().first().value(0).toString().trimmed();

    if (Status s = RecordCopier::CopyRecord(sql, QStringLiteral("KmTemplete"), sheetMid, newMid,
                                            RecordCopyChanges::ProcessSheet(sheetNo, styleNo, FDb.UserCode));
        !s)
        return s;
    // Only the source's plate pictures (rows with cFileType 'Plate' under the sheet) are copied.
    // They go into the picture table FDb names for KmPicture, with a new key, maker and time.
    if (Status s = Status::from(sql.exec(
            QStringLiteral("INSERT INTO %1 (MID, LID, cBranchCode, cFileType, cPictureName, cMaker, tMakeDate, "
                           "iPicture, iMinPicture) SELECT UUID(), ?, cBranchCode, cFileType, cPictureName, ?, NOW(), "
                           "iPicture, iMinPicture FROM %1 WHERE cFileType = 'Plate' AND LID = ?")
                .arg(FDb.PictureTable(QStringLiteral("KmPicture"))),
            {newMid, FDb.UserCode, sheetMid}));
        !s)
        return s;
    // A style is copied only when the source has a style number and the copy's number differs. An
    // unchanged number keeps sharing the existing style.
    if (!sourceStyleNo.isEmpty() && sourceStyleNo != styleNo) {
        if (Status s = copyStyle(sourceStyleNo, styleNo); !s)
            return s;
    }
    if (Status s = RecordCopier::CopyChildRows(sql, sheetMid, newMid,
                                               {QStringLiteral("KmStyleSize"), QStringLiteral("kmSize"),
                                                QStringLiteral("KmMeasure"), QStringLiteral("WorkupGuide"),
                                                QStringLiteral("KmNeedMaterial"), QStringLiteral("KmTempletPic"),
                                                QStringLiteral("SubTemplate")});
        !s)
        return s;
    // Whole rows: an operation keeps its kind, name, number and price.
    if (Status s = RecordCopier::CopyChildRecords(sql, QStringLiteral("SewingProject"), sheetMid, newMid,
                                                  RecordCopyChanges::ChildRow(FDb.UserCode));
        !s)
        return s;
    if (Status s = RecordCopier::CopyChildRows(sql, sheetMid, newMid, {QStringLiteral("TemplateCuttingTable")}); !s)
        return s;
    // The stored files come last, renamed and reset by sheetFileChanges.
    return RecordCopier::CopyChildRecords(sql, QStringLiteral("NAD_File"), sheetMid, newMid,
                                          sheetFileChanges(FDb.UserCode, sheetNo, styleNo));
}

Status SheetCopy::copyStyle(const QString& sourceStyleNo, const QString& styleNo) const
{
    const SqlExecutor& sql = FDb.Data;
    const Result<QVariant> source =
        sql.scalar(QStringLiteral("SELECT MID FROM KmBasicStyle WHERE cCompStyleNo = ? LIMIT 1"), {sourceStyleNo});
    if (!source)
        return Status::from(source);
    const QString sourceMid = source.value().toString();
    // No style bears the source number, so there is nothing to copy and the sheet copy still goes
    // on.
    if (sourceMid.isEmpty())
        return {};
    // A style that has the new number already is the copy's style: a second one would
    // make the number ambiguous.
    const Result<QVariant> taken =
        sql.scalar(QStringLiteral("SELECT COUNT(MID) FROM KmBasicStyle WHERE cCompStyleNo = ? FOR UPDATE"), {styleNo});
    if (!taken)
        return Status::from(taken);
    if (taken.value().toInt() > 0)
        return {};
    // The style copy brings its design elements, its material rows and its stored files, the files
    // reset by styleFileChanges.
    const QString styleMid = NewRowKey();
    if (Status s = RecordCopier::CopyRecord(sql, QStringLiteral("KmBasicStyle"), sourceMid, styleMid,
                                            RecordCopyChanges::Style(styleNo, FDb.UserCode));
        !s)
        return s;
    if (Status s = RecordCopier::CopyChildRows(sql, sourceMid, styleMid,
                                               {QStringLiteral("DesignBOM"), QStringLiteral("KmNeedMaterial")});
        !s)
        return s;
    return RecordCopier::CopyChildRecords(sql, QStringLiteral("NAD_File"), sourceMid, styleMid,
                                          styleFileChanges(FDb.UserCode));
}
