/*
 * Keeps the generic sub-table rows of a sheet in SubTemplate through a SubTableRows built on
 * Columns(); LID holds the sheet's key and cType the kind. Down-filling values are KmMeasure rows
 * whose cBranchCode is the SubTemplate row's key and whose cSize is the size name, and
 * SaveDownFill and DeleteRow change both tables in one transaction. Before each Post, Storable
 * turns the fields f1…f15 into numbers or nulls, and StoredValue normalises value text when it is
 * read or written. Fusing categories and entries are KmNormalType rows under FusingRoot; new
 * entries are filed through TypeTreeRepository.
 */
#include "sheets/SubTemplateRepository.h"

#include "db/DbConstants.h"
#include "db/TransactionGuard.h"
#include "db/TypeTreeRepository.h"
#include "sheets/NewRowKey.h"

#include <QLocale>
#include <QSqlRecord>

namespace {
const QString Table = QStringLiteral("SubTemplate");

template <typename T> Result<T> failed(const Status& status)
{
    // Passes a Status's code and message on as a failed Result of another type.
    return Result<T>::failure(status.code(), status.message());
}

// "?,?,…" for `count` values.
QString Marks(qsizetype count)
{
    // Every caller returns early on an empty list, so an empty "in ()" is never built from a count
    // of 0.
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(u',');
}

QVariantList Values(const QStringList& texts)
{
    QVariantList values;
    for (const QString& text : texts)
        values << text;
    return values;
}

QVariant NullBlob()
{
    // A null QVariant of type QByteArray, so the column is bound as a null blob rather than as an
    // empty byte array.
    return QVariant(QMetaType(QMetaType::QByteArray));
}
} // namespace

const QString SubTemplateRepository::FusingRoot = QStringLiteral("FusingItem");

const QStringList& SubTemplateRepository::Columns()
{
    // Built once, on the first call. Nine fixed columns, cRemark1…10, i1…10 and f1…f15 make 44
    // columns, and the sub-table reads and writes exactly these.
    static const QStringList columns = [] {
        QStringList list = {QStringLiteral("MID"),       QStringLiteral("LID"),        QStringLiteral("iSerialNo"),
                            QStringLiteral("cType"),     QStringLiteral("cKind"),      QStringLiteral("cMaker"),
                            QStringLiteral("tMakeDate"), QStringLiteral("cModifyMan"), QStringLiteral("tModifyDate")};
        for (int n = 1; n <= 10; ++n)
            list << QStringLiteral("cRemark%1").arg(n);
        for (int n = 1; n <= 10; ++n)
            list << QStringLiteral("i%1").arg(n);
        for (int n = 1; n <= MaxSizes; ++n)
            list << SizeField(n);
        return list;
    }();
    return columns;
}

// FRows takes FDb after FDb has been moved in. This works only because FDb is declared before
// FRows.
SubTemplateRepository::SubTemplateRepository(TDbContext db) : FDb(std::move(db)), FRows(FDb, Table, Columns()) {}

QString SubTemplateRepository::StoredValue(const QString& cell)
{
    bool ok = false;
    // The C locale is used, so "1.5" parses but "1,5" does not. " 2.50 " gives "2.5", while "",
    // "abc" and "1,5" give "0". The 'g' form with 15 digits turns 1e20 into "1e+20".
    const double value = QLocale::c().toDouble(cell.trimmed(), &ok);
    return ok ? QString::number(value, 'g', 15) : QStringLiteral("0");
}

TSubTableRow SubTemplateRepository::Storable(const TSubTableRow& row)
{
    TSubTableRow stored = row;
    // Only f1…f15 are replaced; every other column is copied as it is. "3" becomes the double 3,
    // and "" or "x" becomes a null of type double.
    for (int n = 1; n <= MaxSizes; ++n) {
        const QVariant value = row.value(SizeField(n));
        bool ok = false;
        const double number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        stored.insert(SizeField(n), ok ? QVariant(number) : QVariant(QMetaType(QMetaType::Double)));
    }
    return stored;
}

Result<QList<TSubTableRow>> SubTemplateRepository::Load(const QString& sheetMid, TSubTableType type) const
{
    // The make date and then MID break ties between equal serial numbers, so the order stays
    // stable.
    return FRows.Load(QStringLiteral("cType=? AND LID=?"), {SubTableTypeCode(type), sheetMid},
                      QStringLiteral("iSerialNo, tMakeDate, MID"));
}

Result<QHash<QString, QByteArray>> SubTemplateRepository::Thumbnails(const QString& sheetMid, TSubTableType type) const
{
    // Rows without a thumbnail are skipped in SQL, so they are absent from the hash rather than
    // mapped to empty data.
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("SELECT MID, iMinPicture FROM SubTemplate WHERE cType=? AND LID=? AND "
                                       "iMinPicture IS NOT NULL"),
                        {SubTableTypeCode(type), sheetMid});
    if (!rows)
        return failed<QHash<QString, QByteArray>>(Status::from(rows));
    QHash<QString, QByteArray> thumbnails;
    for (const QSqlRecord& row : rows.value())
        thumbnails.insert(row.value(0).toString(), row.value(1).toByteArray());
    return thumbnails;
}

Result<TDownFillValues> SubTemplateRepository::DownFillValues(const QString& sheetMid) const
{
    // The size chart's rows carry the default branch code; every other value row of the
    // sheet belongs to a down-filling row.
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("SELECT cBranchCode, cSize, fNum FROM KmMeasure WHERE cBranchCode<>? AND LID=?"),
                        {DbConstants::DefaultBranchCode, sheetMid});
    if (!rows)
        return failed<TDownFillValues>(Status::from(rows));
    TDownFillValues values;
    for (const QSqlRecord& row : rows.value())
        values[row.value(0).toString()].insert(row.value(1).toString().toLower(), StoredValue(row.value(2).toString()));
    return values;
}

Status SubTemplateRepository::SaveRow(const TSubTableRow& row, bool isNew,
                                      const std::optional<TRowPicture>& picture) const
{
    // The row and its picture share the transaction; a failure of either returns before commit().
    TransactionGuard transaction(FDb.Data);
    if (Status posted = FRows.Post(Storable(row), isNew); !posted)
        return posted;
    if (picture) {
        // An empty picture clears both blobs. A picture without a thumbnail stores the picture and
        // sets the thumbnail to null.
        const bool cleared = picture->Picture.isEmpty();
        const Result<int> stored =
            FDb.Data.exec(QStringLiteral("UPDATE SubTemplate SET iPicture=?, iMinPicture=? WHERE MID=?"),
                          {cleared ? NullBlob() : QVariant(picture->Picture),
                           cleared || picture->Thumbnail.isEmpty() ? NullBlob() : QVariant(picture->Thumbnail),
                           row.value(QStringLiteral("MID"))});
        if (!stored)
            return Status::from(stored);
    }
    return transaction.commit();
}

Status SubTemplateRepository::SaveDownFill(const QString& sheetMid, const TSubTableRow& pending, bool isNew,
                                           const QList<TSubTableRow>& rows, const QStringList& shownSizes,
                                           const QStringList& keptSizes) const
{
    // The pending row is posted first and the value rows are replaced after it; all of it commits
    // or nothing does.
    TransactionGuard transaction(FDb.Data);
    if (Status posted = FRows.Post(Storable(pending), isNew); !posted)
        return posted;
    QStringList mids;
    for (const TSubTableRow& row : rows)
        mids << row.value(QStringLiteral("MID")).toString();
    if (mids.isEmpty())
        return transaction.commit();
    // Only the shown rows' values are replaced: rows another user added meanwhile keep theirs.
    QString sql = QStringLiteral("DELETE FROM KmMeasure WHERE LID=? AND cBranchCode IN (%1)").arg(Marks(mids.size()));
    // The values follow the marks: the sheet, the row keys, then the kept sizes. Two rows with
    // kept {"xl"} give "IN (?,?) AND cSize NOT IN (?)" bound as [sheet, r1, r2, "xl"].
    QVariantList values = QVariantList{sheetMid} + Values(mids);
    if (!keptSizes.isEmpty()) {
        sql += QStringLiteral(" AND cSize NOT IN (%1)").arg(Marks(keptSizes.size()));
        values += Values(keptSizes);
    }
    if (const Result<int> deleted = FDb.Data.exec(sql, values); !deleted)
        return Status::from(deleted);
    const QString insert =
        QStringLiteral("INSERT INTO KmMeasure (MID, LID, cBranchCode, cSize, fNum) VALUES (?,?,?,?,?)");
    // Field fn of each row is written under the size shownSizes[n-1]: with shown {S, M, L}, f1
    // goes under S, f2 under M and f3 under L. Shown sizes past the fifteenth get no row. Each
    // value row gets a fresh key and its text passes through StoredValue.
    for (const TSubTableRow& row : rows)
        for (int n = 1; n <= shownSizes.size() && n <= MaxSizes; ++n) {
            const Result<int> inserted =
                FDb.Data.exec(insert, {NewRowKey(), sheetMid, row.value(QStringLiteral("MID")), shownSizes.at(n - 1),
                                       StoredValue(row.value(SizeField(n)).toString())});
            if (!inserted)
                return Status::from(inserted);
        }
    return transaction.commit();
}

Status SubTemplateRepository::DeleteRow(const QString& sheetMid, const QString& rowMid) const
{
    TransactionGuard transaction(FDb.Data);
    // The value rows are deleted before the sub-table row, and both deletes are in one
    // transaction.
    const Result<int> values =
        FDb.Data.exec(QStringLiteral("DELETE FROM KmMeasure WHERE LID=? AND cBranchCode=?"), {sheetMid, rowMid});
    if (!values)
        return Status::from(values);
    if (Status deleted = FRows.Delete(rowMid); !deleted)
        return deleted;
    return transaction.commit();
}

Status SubTemplateRepository::Renumber(const QStringList& rowMids) const
{
    return FRows.Renumber(rowMids, QStringLiteral("iSerialNo"));
}

Result<QStringList> SubTemplateRepository::FusingCategories() const
{
    // Reads the names of the children of a top-level node (empty or null PreMID) named FusingRoot,
    // leaving out empty names. GROUP BY merges duplicate names, each placed by its lowest serial
    // number and then alphabetically.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT c.cTypeName FROM KmNormalType c WHERE c.PreMID=(SELECT r.MID FROM KmNormalType r "
                       "WHERE IFNULL(r.PreMID,'')='' AND r.cTypeName=? LIMIT 1) AND IFNULL(c.cTypeName,'')<>'' "
                       "GROUP BY c.cTypeName ORDER BY MIN(c.iSerialNo), c.cTypeName"),
        {FusingRoot});
    if (!rows)
        return failed<QStringList>(Status::from(rows));
    QStringList names;
    for (const QSqlRecord& row : rows.value())
        names << row.value(0).toString();
    return names;
}

Status SubTemplateRepository::AppendFusingEntries(const QString& sheetMid, const QString& category,
                                                  const QStringList& entryMids, int existingRows) const
{
    if (entryMids.isEmpty())
        return {};
    // The entries are read before the transaction is opened.
    const Result<QList<QSqlRecord>> entries = FDb.Data.select(
        QStringLiteral("SELECT MID, cTypeName, cDesc FROM KmNormalType WHERE MID IN (%1)").arg(Marks(entryMids.size())),
        Values(entryMids));
    if (!entries)
        return Status::from(entries);
    // Indexed by MID, so the new rows follow the order of entryMids rather than the query's order.
    // A key listed twice appends two rows.
    QHash<QString, QSqlRecord> byMid;
    for (const QSqlRecord& entry : entries.value())
        byMid.insert(entry.value(0).toString(), entry);
    TransactionGuard transaction(FDb.Data);
    // Numbering continues after the existing rows: with 3 existing rows, two entries get 4 and 5.
    // A skipped entry takes no number.
    int serial = existingRows;
    for (const QString& mid : entryMids) {
        const auto entry = byMid.constFind(mid);
        if (entry == byMid.cend())
            continue; // removed from the library meanwhile
        TSubTableRow row{{QStringLiteral("LID"), sheetMid},
                         {QStringLiteral("cType"), SubTableTypeCode(TSubTableType::sttFusing)},
                         {QStringLiteral("iSerialNo"), ++serial},
                         {QStringLiteral("cKind"), category},
                         {QStringLiteral("cRemark1"), entry->value(1).toString()},
                         {QStringLiteral("cRemark2"), entry->value(2).toString()}};
        FRows.StampNew(row);
        // The row has no f fields, so Storable writes f1…f15 as nulls.
        if (Status posted = FRows.Post(Storable(row), true); !posted)
            return posted;
    }
    return transaction.commit();
}

Result<int> SubTemplateRepository::AddToFusingLibrary(const QString& categoryMid, const QStringList& rowMids) const
{
    if (rowMids.isEmpty())
        return 0;
    TransactionGuard transaction(FDb.Data);
    // Rows are filed in sheet order (serial number, then MID); the order of rowMids is not used.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT cRemark1, cRemark2 FROM SubTemplate WHERE MID IN (%1) ORDER BY iSerialNo, MID")
            .arg(Marks(rowMids.size())),
        Values(rowMids));
    if (!rows)
        return failed<int>(Status::from(rows));
    const TypeTreeRepository library(FDb.Data);
    int filed = 0;
    for (const QSqlRecord& row : rows.value()) {
        const QString name = row.value(0).toString().trimmed();
        if (name.isEmpty())
            continue; // a nameless entry could not be picked again
        // cRemark1, trimmed, becomes the entry's name and cRemark2 its description.
        const Result<QString> added = library.AddChild(categoryMid, name, QString(), row.value(1).toString());
        if (!added)
            return failed<int>(Status::from(added));
        ++filed;
    }
    // The count is returned only after the commit succeeds.
    if (Status committed = transaction.commit(); !committed)
        return failed<int>(committed);
    return filed;
}
