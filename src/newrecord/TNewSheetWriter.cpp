/*
 * Creates a process sheet and its dependent rows in one retried transaction, and reads and stores
 * sheet size lists. Create takes the sheet-number lock row, runs Check again with locking reads,
 * and inserts the header through insertSheet. It then copies the template sub-tables and links the
 * templates; for a style origin it also fills the style's contents and stores sizes that differ
 * from the style's. Check asks SharedStyleAllowed whether the style-number test runs at all.
 * Refusals travel as Status failure codes taken from TNewSheetRefusal, and RefusalOf maps those
 * codes back.
 */
#include "newrecord/TNewSheetWriter.h"

#include "core/sysparams/TSysParams.h"
#include "db/DbConstants.h"
#include "db/LockRow.h"
#include "db/SheetContentCopier.h"
#include "db/TransactionGuard.h"
#include "db/TransactionRetry.h"

namespace {
Status refused(TNewSheetRefusal refusal)
{
    // The enum value becomes the failure code, with an empty message; the caller supplies the text
    // through the refusal.
    return Status::failure(refusal, QString());
}

QString styleColumnName(TStyleColumn column)
{
    // Only these two fixed names can reach the SQL text; any value other than MID falls through to
    // cCompStyleNo.
    switch (column) {
    case TStyleColumn::MID:
        return QStringLiteral("MID");
    case TStyleColumn::CompStyleNo:
        break;
    }
    return QStringLiteral("cCompStyleNo");
}
} // namespace

std::optional<TNewSheetRefusal> RefusalOf(int code)
{
    // The test relies on the refusal values being consecutive from NoSheetNo. For example, 92003
    // maps to NoStyleNo, while any code below 92001 gives nullopt.
    if (code >= int(TNewSheetRefusal::NoSheetNo) && code <= int(TNewSheetRefusal::StyleNoTaken))
        return TNewSheetRefusal(code);
    return std::nullopt;
}

TNewSheetWriter::TNewSheetWriter(TDbContext context) : FContext(std::move(context)) {}

Result<bool> TNewSheetWriter::SharedStyleAllowed() const
{
    Result<QList<QSqlRecord>> rows = FContext.Data.select(
        QStringLiteral("SELECT b2 FROM FilePathExt WHERE iType = ? LIMIT 1"), {TSysParamRow::Switches});
    if (!rows)
        return Result<bool>::failure(rows.code(), rows.message());
    // A read failure is passed on. No row, or a null b2, means sharing is allowed; otherwise b2
    // decides through toBool.
    if (rows.value().isEmpty() || rows.value().first().isNull(0))
        return true;
    return rows.value().first().value(0).toBool();
}

Status TNewSheetWriter::Check(const TNewSheet& sheet, bool locking) const
{
    // The suffix makes each count a locking read, used when Create calls this after taking the
    // lock row.
    const QString lockingRead = locking ? QStringLiteral(" FOR UPDATE") : QString();
    const SqlExecutor& sql = FContext.Data;
    // The checks run in the enum's order and the first one that fails returns. Emptiness is tested
    // on the trimmed number, but the count query binds the number as given.
    if (sheet.SheetNo.trimmed().isEmpty())
        return refused(TNewSheetRefusal::NoSheetNo);
    Result<QVariant> taken = sql.scalar(
        QStringLiteral("SELECT COUNT(MID) FROM KmTemplete WHERE cTempleteNo = ?") + lockingRead, {sheet.SheetNo});
    if (!taken)
        return Status::from(taken);
    if (taken.value().toInt() > 0)
        return refused(TNewSheetRefusal::SheetNoTaken);
    if (sheet.StyleNo.trimmed().isEmpty())
        return refused(TNewSheetRefusal::NoStyleNo);
    // Zero means "not given"; negative years are refused too.
    if (sheet.Year <= 0)
        return refused(TNewSheetRefusal::NoYear);
    if (sheet.Season.trimmed().isEmpty())
        return refused(TNewSheetRefusal::NoSeason);
    Result<bool> shared = SharedStyleAllowed();
    if (!shared)
        return Status::from(shared);
    // When sharing is allowed, the style-number test below is skipped.
    if (shared.value())
        return {};
    // A sheet without a number still counts as another sheet of the style.
    Result<QVariant> styleTaken = sql.scalar(
        QStringLiteral("SELECT COUNT(MID) FROM KmTemplete WHERE cCompStyleNo = ? AND IFNULL(cTempleteNo, '') <> ?") +
            lockingRead,
        {sheet.StyleNo, sheet.SheetNo});
    // The count leaves out rows that carry this sheet's own number. For example, style "A1" that
    // already has sheet "T-01", with new sheet "T-02", counts 1 and is refused. A sheet with a
    // null number counts as '' and so is always another sheet, because an empty SheetNo was
    // already refused.
    if (!styleTaken)
        return Status::from(styleTaken);
    if (styleTaken.value().toInt() > 0)
        return refused(TNewSheetRefusal::StyleNoTaken);
    return {};
}

Status TNewSheetWriter::insertSheet(const TNewSheet& sheet) const
{
    // Follower fills both maker and modifier, both dates are the server's NOW(), and the branch is
    // a fixed constant; the fourteen bound values match the fourteen placeholders in order.
    return FContext.Data.execExpecting(
        QStringLiteral("INSERT INTO KmTemplete (MID, iYear, cSeason, cMaker, tMakeDate, cModifyMan, tModifyDate, "
                       "cBranchCode, cTempleteNo, cCompStyleNo, cStyleType, cStyleSeries, cSize, cStandardSize, "
                       "cTempleteType, cBrand) VALUES (?, ?, ?, ?, NOW(), ?, NOW(), ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {sheet.Key, sheet.Year, sheet.Season, sheet.Follower, sheet.Follower, DbConstants::DefaultBranchCode,
         sheet.SheetNo, sheet.StyleNo, sheet.StyleType, sheet.StyleSeries, sheet.Sizes, sheet.StandardSize,
         sheet.TemplateType, sheet.Brand},
        1);
}

Result<QString> TNewSheetWriter::Create(const TNewSheet& sheet, TSheetOrigin origin) const
{
    const SqlExecutor& sql = FContext.Data;
    // All the work lives in this lambda so that TransactionRetry::Run can run it again after a
    // refused transaction. It reads only the sheet and the context and changes nothing outside
    // itself between runs.
    const std::function<Result<QString>()> work = [&]() -> Result<QString> {
        const auto fail = [](const Status& s) { return Result<QString>::failure(s.code(), s.message()); };
        // The lock row serialises creations, so two clients cannot both pass Check with the same
        // number. Check must run after it.
        if (Status s = LockRow::Take(sql, TLockRow::SheetNumbers); !s)
            return fail(s);
        if (Status s = Check(sheet, true); !s)
            return fail(s);
        if (Status s = insertSheet(sheet); !s)
            return fail(s);
        const SheetContentCopier copier(FContext);
        if (Status s = copier.CopySubTablesFromTemplates(sheet.Key, sheet.SubTableInfo); !s)
            return fail(s);
        // Adds one link row per template MID, with a server UUID and the context's user code as
        // maker; an empty list adds none.
        for (const QString& templateMid : sheet.TemplateMids) {
            if (Status s = Status::from(
                    sql.exec(QStringLiteral("INSERT INTO CADTemplateSelect (MID, LID, TemplateMID, cMaker, tMakeDate) "
                                            "VALUES (UUID(), ?, ?, ?, NOW())"),
                             {sheet.Key, templateMid, FContext.UserCode}));
                !s)
                return fail(s);
        }
        if (origin == TSheetOrigin::Style) {
            if (Status s = copier.FillTemplateFromStyle(QString(), sheet.Key, sheet.StyleNo); !s)
                return fail(s);
            // The style's sizes are read after its contents were filled; StoreSheetSizes compares
            // them with the dialog's. A failed read is already a Result<QString> and is returned
            // as it stands.
            Result<QString> styleSizes = GetStyleSizeList(TStyleColumn::CompStyleNo, sheet.StyleNo);
            if (!styleSizes)
                return styleSizes;
            if (Status s = StoreSheetSizes(styleSizes.value(), sheet.Sizes, sheet.Key); !s)
                return fail(s);
        }
        return sheet.Key;
    };
    return TransactionRetry::Run(sql, work);
}

Status TNewSheetWriter::StoreSheetSizes(const QString& styleSizes, const QString& sheetSizes,
                                        const QString& sheetKey) const
{
    // The comparison is an exact string match. For example, style "S|M|L" with dialog "S|M|L"
    // writes nothing, and an empty dialog list also leaves the sizes alone. Dialog "S|M" deletes
    // the old rows and stores S as serial 1 and M as serial 2.
    if (sheetSizes.isEmpty() || sheetSizes == styleSizes)
        return {};
    const SqlExecutor& sql = FContext.Data;
    TransactionGuard transaction(sql);
    // Deleting first makes the new list replace the old one instead of adding to it.
    if (Status s = Status::from(sql.exec(QStringLiteral("DELETE FROM KmStyleSize WHERE LID = ?"), {sheetKey})); !s)
        return s;
    const QStringList sizes = TSysParams::SplitSizes(sheetSizes);
    // Serial numbers start at 1 and follow the order of the split list.
    for (int i = 0; i < sizes.size(); ++i) {
        if (Status s = Status::from(sql.exec(
                QStringLiteral("INSERT INTO KmStyleSize (MID, LID, cSize, iSerialNo) VALUES (UUID(), ?, ?, ?)"),
                {sheetKey, sizes.at(i), i + 1}));
            !s)
            return s;
    }
    return transaction.commit();
}

Result<QString> TNewSheetWriter::GetStyleSizeList(TStyleColumn column, const QString& value) const
{
    // The subquery picks one style's MID. When no style matches it yields NULL, LID = NULL matches
    // no row, and the result is an empty string. Rows S, M and L in serial order give "S|M|L".
    Result<QList<QSqlRecord>> rows =
        FContext.Data.select(QStringLiteral("SELECT cSize FROM KmStyleSize WHERE LID = "
                                            "(SELECT MID FROM KmBasicStyle WHERE %1 = ? LIMIT 1) ORDER BY iSerialNo")
                                 .arg(styleColumnName(column)),
                             {value});
    if (!rows)
        return Result<QString>::failure(rows.code(), rows.message());
    QStringList sizes;
    for (const QSqlRecord& r : rows.value())
        sizes << r.value(0).toString();
    return sizes.join(QLatin1Char('|'));
}
