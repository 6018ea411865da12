/*
 * Reads and saves process-sheet header rows and answers the header dialog's lookups. Save runs its
 * work through TransactionRetry::Run: it takes the sheet-number lock row, locks the header row,
 * refuses a vanished or audited sheet, repeats the number checks with FOR UPDATE reads, then write
 * updates every listed header column, renames the sheet's drawings, stamps the new numbers on its
 * files and, unless shared style numbers are allowed, changeStyleNo moves the style number onto
 * design files and the basic style and logs the change. Check runs the same number checks without
 * locks, before the user confirms. The other methods are single-query reads.
 */
#include "sheets/SheetHeaderRepository.h"

#include "db/LockRow.h"
#include "db/OperationLogWriter.h"
#include "db/TransactionRetry.h"
#include "sheets/SheetHeaderColumns.h"

#include <QSqlField>
#include <QSqlRecord>

namespace {
Status refused(TSheetHeaderRefusal refusal)
{
    return Status::failure(refusal, QString());
}

// Copies the code and message into a Result of any type, so a refusal code reaches the caller
// unchanged.
template <typename T> Result<T> failed(const Status& s)
{
    return Result<T>::failure(s.code(), s.message());
}

// Fills the "%s" places of a text in turn; a value is never searched for places.
QString fillPlaces(const QString& text, const QStringList& values)
{
    // Example: "from %s to %s" with {"A1", "B2"} gives "from A1 to B2". Values beyond the places
    // are dropped, places beyond the values stay as "%s", and a value containing "%s" is left as
    // it is, because the search goes on in the text.
    QString filled;
    int from = 0;
    for (const QString& value : values) {
        const int at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        filled += text.mid(from, at - from) + value;
        from = at + 2;
    }
    return filled + text.mid(from);
}

QString trimmedValue(const TSheetHeaderSave& save, const QString& column)
{
    // A column missing from Values gives an empty text.
    return save.Values.value(column).toString().trimmed();
}

QStringList firstColumn(const QList<QSqlRecord>& rows)
{
    QStringList texts;
    for (const QSqlRecord& r : rows)
        texts << r.value(0).toString();
    return texts;
}
} // namespace

std::optional<TSheetHeaderRefusal> SheetHeaderRefusalOf(int code)
{
    if (code >= int(TSheetHeaderRefusal::NoSheetNo) && code <= int(TSheetHeaderRefusal::Locked))
        return TSheetHeaderRefusal(code);
    return std::nullopt;
}

Result<std::optional<TSheetHeader>> SheetHeaderRepository::Read(const QString& mid) const
{
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("SELECT * FROM KmTemplete WHERE MID = ?"), {mid});
    if (!rows)
        return failed<std::optional<TSheetHeader>>(Status::from(rows));
    if (rows.value().isEmpty())
        return std::optional<TSheetHeader>();
    const QSqlRecord& record = rows.value().first();
    TSheetHeader header;
    // Values keeps every column SELECT * returned, under the server's field names.
    for (int i = 0; i < record.count(); ++i)
        header.Values.insert(record.fieldName(i), record.value(i));
    header.MID = header.Text(QStringLiteral("MID"));
    return std::optional<TSheetHeader>(header);
}

Result<TSheetLockState> SheetHeaderRepository::LockState(const QString& mid) const
{
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("SELECT MID, cAuditMan FROM KmTemplete WHERE MID = ?"), {mid});
    if (!rows)
        return failed<TSheetLockState>(Status::from(rows));
    if (rows.value().isEmpty())
        return TSheetLockState::Vanished;
    // An empty cAuditMan means Open; any text in it means Locked.
    return rows.value().first().value(1).toString().isEmpty() ? TSheetLockState::Open : TSheetLockState::Locked;
}

Status SheetHeaderRepository::Check(const TSheetHeaderSave& save) const
{
    return check(save, false);
}

Status SheetHeaderRepository::check(const TSheetHeaderSave& save, bool locking) const
{
    const QString lockingRead = locking ? QStringLiteral(" FOR UPDATE") : QString();
    const SqlExecutor& sql = FDb.Data;
    const QString sheetNo = trimmedValue(save, SheetHeaderColumn::SheetNo);
    if (sheetNo.isEmpty())
        return refused(TSheetHeaderRefusal::NoSheetNo);
    // MID <> ? leaves the sheet's own row out, so saving a sheet under the number it already has
    // is not refused.
    const Result<QVariant> sheetNoTaken =
        sql.scalar(QStringLiteral("SELECT COUNT(MID) FROM KmTemplete WHERE cTempleteNo = ? AND MID <> ?") + lockingRead,
                   {sheetNo, save.MID});
    if (!sheetNoTaken)
        return Status::from(sheetNoTaken);
    if (sheetNoTaken.value().toInt() > 0)
        return refused(TSheetHeaderRefusal::SheetNoTaken);
    const QString styleNo = trimmedValue(save, SheetHeaderColumn::StyleNo);
    if (styleNo.isEmpty())
        return refused(TSheetHeaderRefusal::NoStyleNo);
    // Only the style-number uniqueness is skipped; a blank style number was already refused above.
    if (save.SharedStyleAllowed)
        return {};
    const Result<QVariant> styleNoTaken = sql.scalar(
        QStringLiteral("SELECT COUNT(MID) FROM KmTemplete WHERE cCompStyleNo = ? AND MID <> ?") + lockingRead,
        {styleNo, save.MID});
    if (!styleNoTaken)
        return Status::from(styleNoTaken);
    if (styleNoTaken.value().toInt() > 0)
        return refused(TSheetHeaderRefusal::StyleNoTaken);
    return {};
}

Status SheetHeaderRepository::Save(const TSheetHeaderSave& save, const TSheetHeaderSaveTexts& texts) const
{
    const SqlExecutor& sql = FDb.Data;
    const std::function<Result<bool>()> work = [&]() -> Result<bool> {
        // The numbers' lock row first, so that the checks see what another save committed.
        if (Status s = LockRow::Take(sql, TLockRow::SheetNumbers); !s)
            return failed<bool>(s);
        // The audit test is made here under the row's lock, not in check, so Check alone does not
        // report Vanished or Locked; LockState answers that.
        const Result<QList<QSqlRecord>> row =
            sql.select(QStringLiteral("SELECT cAuditMan FROM KmTemplete WHERE MID = ? FOR UPDATE"), {save.MID});
        if (!row)
            return failed<bool>(Status::from(row));
        if (row.value().isEmpty())
            return failed<bool>(refused(TSheetHeaderRefusal::Vanished));
        if (!row.value().first().value(0).toString().isEmpty())
            return failed<bool>(refused(TSheetHeaderRefusal::Locked));
        if (Status s = check(save, true); !s)
            return failed<bool>(s);
        if (Status s = write(save, texts); !s)
            return failed<bool>(s);
        return true;
    };
    return Status::from(TransactionRetry::Run(sql, work));
}

Status SheetHeaderRepository::write(const TSheetHeaderSave& save, const TSheetHeaderSaveTexts& texts) const
{
    const SqlExecutor& sql = FDb.Data;
    const QString sheetNo = trimmedValue(save, SheetHeaderColumn::SheetNo);
    const QString styleNo = trimmedValue(save, SheetHeaderColumn::StyleNo);
    QStringList assignments;
    QVariantList values;
    // Every listed column is assigned, so a column absent from save.Values is written as NULL; the
    // two numbers are stored trimmed instead of going through SheetHeaderStoredValue.
    for (const TSheetHeaderColumn& column : SheetHeaderColumns()) {
        assignments << column.Name + QStringLiteral(" = ?");
        if (column.Name == SheetHeaderColumn::SheetNo)
            values << sheetNo;
        else if (column.Name == SheetHeaderColumn::StyleNo)
            values << styleNo;
        else
            values << SheetHeaderStoredValue(column, save.Values.value(column.Name));
    }
    // These three values fill, in order, the cMaker, cModifyMan and MID placeholders that follow
    // the SET list; cMaker is set only when it was empty.
    values << FDb.UserCode << FDb.UserCode << save.MID;
    const Result<int> header =
        sql.exec(QStringLiteral("UPDATE KmTemplete SET %1, cMaker = IF(IFNULL(cMaker, '') = '', ?, cMaker), "
                                "cModifyMan = ?, tModifyDate = NOW() WHERE MID = ?")
                     .arg(assignments.join(QStringLiteral(", "))),
                 values);
    if (!header)
        return Status::from(header);

    const auto renameDrawings = [&](const QString& prefix, const char* fileType) {
        // Example: a prefix "Measure" with sheet number "S100" names every 'Draw' file of type
        // Spec of this sheet "Measure_S100".
        return Status::from(sql.exec(QStringLiteral("UPDATE NAD_File SET cFileName = ? WHERE cType = 'Draw' "
                                                    "AND cFileType = ? AND LID = ?"),
                                     {prefix + QLatin1Char('_') + sheetNo, QLatin1String(fileType), save.MID}));
    };
    if (Status s = renameDrawings(texts.MeasurementDrawingPrefix, "Spec"); !s)
        return s;
    if (Status s = renameDrawings(texts.WorkUpPrefix, "WorkUp"); !s)
        return s;
    // Every file of the sheet, of any type, takes the saved sheet and style numbers.
    if (Status s =
            Status::from(sql.exec(QStringLiteral("UPDATE NAD_File SET cTempletNo = ?, cStyleNo = ? WHERE LID = ?"),
                                  {sheetNo, styleNo, save.MID}));
        !s)
        return s;
    // With shared style numbers no design file or basic style is renamed and no style-number log
    // row is written.
    if (save.SharedStyleAllowed)
        return {};
    return changeStyleNo(save, styleNo, fillPlaces(texts.StyleNoChange, {save.OldStyleNo, styleNo}));
}

Status SheetHeaderRepository::changeStyleNo(const TSheetHeaderSave& save, const QString& styleNo,
                                            const QString& logText) const
{
    const SqlExecutor& sql = FDb.Data;
    // Without a previous number the renames would take every design file and style that
    // has no number; onto a number another style already has they would merge two styles.
    bool rename = !save.OldStyleNo.isEmpty();
    // An unchanged number keeps rename true; the updates then change nothing, but the log row is
    // still written. Example: old "A1", new "B2": if a basic style already has "B2", files and
    // styles keep "A1" and only the log row is written.
    if (rename && styleNo != save.OldStyleNo) {
        const Result<QVariant> taken = sql.scalar(
            QStringLiteral("SELECT COUNT(MID) FROM KmBasicStyle WHERE cCompStyleNo = ? FOR UPDATE"), {styleNo});
        if (!taken)
            return Status::from(taken);
        rename = taken.value().toInt() == 0;
    }
    if (rename) {
        if (Status s = Status::from(sql.exec(QStringLiteral("UPDATE NAD_File SET cStyleNo = ? WHERE IFNULL(cType, '') "
                                                            "<> '' AND IFNULL(cFileType_, '') = 'Design' "
                                                            "AND cStyleNo = ?"),
                                             {styleNo, save.OldStyleNo}));
            !s)
            return s;
    }
    // Written whenever this runs, whether or not the renames happened.
    if (Status s = OperationLogWriter(FDb).WriteModifyStyleNo(save.MID, logText); !s)
        return s;
    if (!rename)
        return {};
    return Status::from(sql.exec(QStringLiteral("UPDATE KmBasicStyle SET cCompStyleNo = ? WHERE cCompStyleNo = ?"),
                                 {styleNo, save.OldStyleNo}));
}

Result<QList<QPair<QString, QString>>> SheetHeaderRepository::StyleNumbers() const
{
    using Pairs = QList<QPair<QString, QString>>;
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("SELECT DISTINCT cCompStyleNo, MID FROM KmBasicStyle "
                                       "WHERE IFNULL(cCompStyleNo, '') <> '' ORDER BY cCompStyleNo"));
    if (!rows)
        return failed<Pairs>(Status::from(rows));
    Pairs numbers;
    for (const QSqlRecord& r : rows.value())
        numbers.append({r.value(0).toString(), r.value(1).toString()});
    return numbers;
}

Result<QStringList> SheetHeaderRepository::SampleStages(const QString& rootName) const
{
    // Returns only the direct children of a top-level type named rootName, in iSerialNo order; an
    // unknown name gives an empty list.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT cTypeName FROM KmNormalType WHERE PreMID IN (SELECT MID FROM KmNormalType "
                       "WHERE cTypeName = ? AND IFNULL(PreMID, '') = '') ORDER BY iSerialNo"),
        {rootName});
    if (!rows)
        return failed<QStringList>(Status::from(rows));
    return firstColumn(rows.value());
}

Result<QStringList> SheetHeaderRepository::SheetSizes(const QString& mid) const
{
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("SELECT DISTINCT cSize FROM KmStyleSize WHERE LID = ? ORDER BY cSize"), {mid});
    if (!rows)
        return failed<QStringList>(Status::from(rows));
    return firstColumn(rows.value());
}

Result<std::optional<TSheetPatternFileInfo>> SheetHeaderRepository::PatternFile(const QString& mid) const
{
    using Info = std::optional<TSheetPatternFileInfo>;
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("SELECT cFileName, cMaker, tModifyDate, cSort, cAuditMan FROM NAD_File "
                                       "WHERE cFileType_ IN ('Pattern', 'Grading') AND IFNULL(LID, '') = ? LIMIT 1"),
                        {mid});
    if (!rows)
        return failed<Info>(Status::from(rows));
    if (rows.value().isEmpty())
        return Info();
    const QSqlRecord& r = rows.value().first();
    return Info(TSheetPatternFileInfo{r.value(0).toString(), r.value(1).toString(), r.value(2).toDateTime(),
                                      r.value(3).toString(), r.value(4).toString()});
}
