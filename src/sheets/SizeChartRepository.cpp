/*
 * Reads and writes an owner's size list, its before-wash and after-wash measurement charts, its
 * audit lock, a style's base size and the specification drawings, all through the SqlExecutor it
 * holds by reference. LoadChart reads distinct point columns and distinct values in two selects
 * and hands both to SizeChartLoad::BuildRows. SaveChart flattens the working rows into one
 * KmMeasure row per point and size, then replaces the chart by a delete followed by a batch
 * insert. Multi-statement writes go through InTransaction, which feeds a Status-returning lambda
 * to TransactionRetry::Run; each lambda re-reads what it needs, as AddSizes does with its locking
 * select.
 */
#include "sheets/SizeChartRepository.h"

#include "db/DbConstants.h"
#include "db/SqlExecutor.h"
#include "db/TransactionRetry.h"
#include "sheets/BatchInsert.h"
#include "sheets/NewRowKey.h"
#include "sheets/SizeChartLoad.h"

#include <QDateTime>
#include <QSet>
#include <QSqlRecord>
#include <QUuid>

#include <algorithm>
#include <functional>

namespace {

// The columns that describe a point; every stored row of the point repeats them.
const QStringList PointColumns{
    QStringLiteral("cSizeType"),   QStringLiteral("cPositionCN"), QStringLiteral("cType"),
    QStringLiteral("cPositionEN"), QStringLiteral("cTolerance"),  QStringLiteral("cTolerance_"),
    QStringLiteral("cDesc"),       QStringLiteral("cFaW"),        QStringLiteral("cSb"),
    QStringLiteral("cSaW"),        QStringLiteral("cSbW"),        QStringLiteral("cFb"),
    QStringLiteral("cFbW"),        QStringLiteral("cUnit"),       QStringLiteral("cGrading")};

// Which chart a statement touches; never user text.
QString WashCondition(bool afterWash)
{
    // IFNULL maps a NULL bBeforeOrAfter to 0, so only 1 means after wash. This matches SaveChart,
    // which stores before-wash rows with NULL.
    return afterWash ? QStringLiteral("IFNULL(bBeforeOrAfter,0)=1") : QStringLiteral("IFNULL(bBeforeOrAfter,0)<>1");
}

// A null or unparsable date becomes a null QString, leaving the row's "tRecDate<n>" empty; a valid
// one is written down to the second.
QString DateText(const QVariant& value)
{
    const QDateTime date = value.toDateTime();
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

// Text for a text column: always a value, never NULL, as the chart has always been stored.
QVariant Text(const QString& text)
{
    // QStringLiteral("") is empty but not null, so the bound parameter is '' rather than SQL NULL.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// Carries a Status failure over into a failed Result of another type, keeping both its code and
// its message.
template <typename T> Result<T> Fail(const Status& s)
{
    return Result<T>::failure(s.code(), s.message());
}

// Runs `work` as one transaction (retried when the server refused it).
Status InTransaction(const SqlExecutor& sql, const std::function<Status()>& work)
{
    // The bool only carries success, because TransactionRetry::Run takes a Result-returning
    // function; Status::from turns the outcome back into a Status. Capturing by reference works
    // because run is used only inside this call.
    const std::function<Result<bool>()> run = [&]() -> Result<bool> {
        if (Status s = work(); !s)
            return Fail<bool>(s);
        return true;
    };
    return Status::from(TransactionRetry::Run(sql, run));
}

// Keeps the first occurrence of each new size in input order and skips blank ones and those
// already in `existing`. The comparison is exact, so "m" and "M" are different sizes. Example:
// sizes {"S"," ","M","S"} with existing {"M"} give {"S"}.
QStringList DistinctSizes(const QStringList& sizes, const QStringList& existing)
{
    QSet<QString> seen(existing.cbegin(), existing.cend());
    QStringList fresh;
    for (const QString& size : sizes) {
        if (size.trimmed().isEmpty() || seen.contains(size))
            continue;
        seen.insert(size);
        fresh << size;
    }
    return fresh;
}

Status InsertSizes(const SqlExecutor& sql, const QString& key, const QStringList& sizes, int firstNumber)
{
    // Three bound values per size: owner key, size and number, with the numbers running
    // firstNumber, firstNumber+1, and so on.
    QVariantList values;
    values.reserve(sizes.size() * 3);
    for (qsizetype i = 0; i < sizes.size(); ++i)
        values << key << sizes.at(i) << firstNumber + static_cast<int>(i);
    // MID comes from the server's UUID(), which is why each row has only three placeholders.
    return BatchInsert::Run(sql, QStringLiteral("INSERT INTO KmStyleSize (MID,LID,cSize,iSerialNo) VALUES "),
                            QStringLiteral("(UUID(),?,?,?)"), 3, values);
}

// The stored number of a working row; its position when the text is not a number.
int SerialNumber(const TSizeChartRow& row, qsizetype position)
{
    bool ok = false;
    const int n = row.value(QStringLiteral("iSerialNo")).trimmed().toInt(&ok);
    // Example: a blank "iSerialNo" in the third row (position 2) is stored as 3.
    return ok ? n : static_cast<int>(position) + 1;
}

} // namespace

Result<QStringList> SizeChartRepository::Sizes(const QString& key) const
{
    // Ordering by cSize after iSerialNo keeps the order stable when numbers repeat or are NULL.
    const auto rows =
        FSql.select(QStringLiteral("SELECT cSize FROM KmStyleSize WHERE LID=? ORDER BY iSerialNo,cSize"), {key});
    if (!rows)
        return Fail<QStringList>(Status::from(rows));
    QStringList sizes;
    sizes.reserve(rows->size());
    for (const QSqlRecord& r : rows.value())
        sizes << r.value(0).toString();
    return sizes;
}

Result<QList<TSizeChartRow>> SizeChartRepository::LoadChart(const QString& key, bool afterWash,
                                                            const QStringList& sizes) const
{
    using R = Result<QList<TSizeChartRow>>;
    // Rows without a branch code get the default one first, because both selects below match only
    // cBranchCode=?. This update runs on its own, before and outside the reads.
    const QString& branch = DbConstants::DefaultBranchCode;
    if (Status s = Status::from(
            FSql.exec(QStringLiteral("UPDATE KmMeasure SET cBranchCode=? WHERE LID=? AND IFNULL(cBranchCode,'')=''"),
                      {branch, key}));
        !s)
        return Fail<QList<TSizeChartRow>>(s);

    const QString where =
        QStringLiteral(" FROM KmMeasure WHERE %1 AND cBranchCode=? AND LID=?").arg(WashCondition(afterWash));
    // DISTINCT folds a point's per-size rows, which repeat its point columns, into one point. A
    // point whose stored rows differ in any point column comes back more than once.
    const auto pointRecords =
        FSql.select(QStringLiteral("SELECT DISTINCT iSerialNo,") + PointColumns.join(QLatin1Char(',')) + where +
                        QStringLiteral(" ORDER BY iSerialNo,cSizeType,cPositionCN,cPositionEN"),
                    {branch, key});
    if (!pointRecords)
        return R::failure(pointRecords.code(), pointRecords.message());
    // The indices used below depend on this column order: 0 iSerialNo, 1 cSize, 2 fNum, 3 cBTemp,
    // 4 cATemp, 5 tRecDate, 7 cAddNum, 8 cSizeType, 9 cPositionCN.
    const auto valueRecords = FSql.select(
        QStringLiteral(
            "SELECT DISTINCT iSerialNo,cSize,fNum,cBTemp,cATemp,tRecDate,cType,cAddNum,cSizeType,cPositionCN") +
            where,
        {branch, key});
    if (!valueRecords)
        return R::failure(valueRecords.code(), valueRecords.message());

    QList<TSizeChartRow> points;
    points.reserve(pointRecords->size());
    for (const QSqlRecord& r : pointRecords.value()) {
        TSizeChartRow point;
        // Index 0 is iSerialNo; the point columns follow from index 1 in PointColumns order, as in
        // the select list.
        point.insert(QStringLiteral("iSerialNo"), r.value(0).toString());
        for (qsizetype i = 0; i < PointColumns.size(); ++i)
            point.insert(PointColumns.at(i), r.value(static_cast<int>(i) + 1).toString());
        points.append(point);
    }
    QList<TStoredMeasure> values;
    values.reserve(valueRecords->size());
    // The brace order follows TStoredMeasure's fields: SerialNo, SizeType, PositionCN, Size, Num,
    // BTemp, ATemp, RecDate, AddNum.
    for (const QSqlRecord& r : valueRecords.value())
        values.append({r.value(0).toString(), r.value(8).toString(), r.value(9).toString(), r.value(1).toString(),
                       r.value(2).toString(), r.value(3).toString(), r.value(4).toString(), DateText(r.value(5)),
                       r.value(7).toString()});
    return SizeChartLoad::BuildRows(points, values, sizes, NewRowKey);
}

Result<QString> SizeChartRepository::ToleranceCaption(const QString& key) const
{
    const auto style = FSql.scalar(QStringLiteral("SELECT cCompStyleNo FROM KmTemplete WHERE MID=?"), {key});
    if (!style)
        return Fail<QString>(Status::from(style));
    const QString styleNo = style->toString();
    // With an empty style number the method returns an empty caption without looking up a style.
    if (styleNo.isEmpty())
        return QString();
    const auto unit =
        FSql.scalar(QStringLiteral("SELECT cSizeUnit FROM KmBasicStyle WHERE cCompStyleNo=? LIMIT 1"), {styleNo});
    if (!unit)
        return Fail<QString>(Status::from(unit));
    const QString unitText = unit->toString();
    // Example: unit "cm" gives "(+/-) cm".
    return unitText.isEmpty() ? QStringLiteral("+") : QStringLiteral("(+/-) ") + unitText;
}

Status SizeChartRepository::SaveChart(const QString& key, bool afterWash, const QList<TSizeChartRow>& rows,
                                      const QStringList& sizes) const
{
    // Sizes past MaxSizes are not saved; column n of each row is paired with sizes[n-1].
    const int sizeCount = static_cast<int>(std::min<qsizetype>(sizes.size(), SizeChartColumns::MaxSizes));
    // Before wash is stored as a NULL int rather than 0, which WashCondition reads back as before
    // wash.
    const QVariant wash = afterWash ? QVariant(1) : QVariant(QMetaType::fromType<int>());
    // MID,bBeforeOrAfter,LID,cBranchCode,iSerialNo, the point columns, then the size's columns.
    const int width = 4 + static_cast<int>(PointColumns.size()) + 6;
    QVariantList values;
    // Each working row becomes sizeCount stored rows of width = 25 bound values: 4 fixed ones (MID
    // takes none, since it comes from UUID()), 15 point columns and 6 size columns.
    values.reserve(rows.size() * sizeCount * width);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TSizeChartRow& row = rows.at(i);
        // The point's leading values are built once and repeated for each size.
        QVariantList point{wash, key, DbConstants::DefaultBranchCode, SerialNumber(row, i)};
        for (const QString& column : PointColumns)
            point << Text(row.value(column));
        for (int n = 1; n <= sizeCount; ++n) {
            const QString suffix = QString::number(n);
            // A blank date is bound as a null QString, so tRecDate is stored as NULL rather than
            // ''.
            const QString date = row.value(QStringLiteral("tRecDate") + suffix).trimmed();
            // Example: with sizes {"S","M"} a row yields two stored rows; the second has cSize
            // "M", fNum from "2", cBTemp from "cB2", cATemp from "cA2", tRecDate from "tRecDate2"
            // and cAddNum from "cAdd2".
            values << point << sizes.at(n - 1) << Text(row.value(SizeChartColumns::Size(n)))
                   << Text(row.value(QStringLiteral("cB") + suffix)) << Text(row.value(QStringLiteral("cA") + suffix))
                   << (date.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(date))
                   << Text(row.value(SizeChartColumns::Increment(n)));
        }
    }
    const QString head = QStringLiteral("INSERT INTO KmMeasure (MID,bBeforeOrAfter,LID,cBranchCode,iSerialNo,") +
                         PointColumns.join(QLatin1Char(',')) +
                         QStringLiteral(",cSize,fNum,cBTemp,cATemp,tRecDate,cAddNum) VALUES ");
    // Builds "(UUID()" followed by one ",?" per bound value and a closing parenthesis, giving 25
    // placeholders.
    QString rowTemplate = QStringLiteral("(UUID()");
    for (int i = 0; i < width; ++i)
        rowTemplate += QStringLiteral(",?");
    rowTemplate += QLatin1Char(')');

    return InTransaction(FSql, [&]() -> Status {
        // Delete and insert share one transaction, so a failed insert leaves the old chart in
        // place. Only this wash chart under the default branch is deleted.
        if (Status s =
                Status::from(FSql.exec(QStringLiteral("DELETE FROM KmMeasure WHERE %1 AND cBranchCode=? AND LID=?")
                                           .arg(WashCondition(afterWash)),
                                       {DbConstants::DefaultBranchCode, key}));
            !s)
            return s;
        return BatchInsert::Run(FSql, head, rowTemplate, width, values);
    });
}

Status SizeChartRepository::AddSizes(const QString& key, const QStringList& sizes) const
{
    return InTransaction(FSql, [&]() -> Status {
        // A locking read: a second user adding sizes to the same owner waits for this one.
        const auto rows = FSql.select(
            QStringLiteral("SELECT cSize, IFNULL(iSerialNo,0) FROM KmStyleSize WHERE LID=? FOR UPDATE"), {key});
        if (!rows)
            return Status::from(rows);
        QStringList existing;
        int last = 0;
        for (const QSqlRecord& r : rows.value()) {
            existing << r.value(0).toString();
            // IFNULL turns an unnumbered size into 0, so it never raises `last`.
            last = std::max(last, r.value(1).toInt());
        }
        // After the highest stored number, so that gaps left by removed sizes do not put a
        // new size before an old one.
        const int next = std::max(last, static_cast<int>(existing.size())) + 1;
        // Example: stored numbers {1,2,5} give next = 6. Two sizes stored with NULL numbers give
        // next = 3, because the count outweighs the zero maximum.
        return InsertSizes(FSql, key, DistinctSizes(sizes, existing), next);
    });
}

Status SizeChartRepository::ResetSizes(const QString& key, const QStringList& sizes) const
{
    return InTransaction(FSql, [&]() -> Status {
        // Deleting the whole list before inserting from 1 renumbers every size; blanks and repeats
        // in `sizes` are dropped.
        if (Status s = Status::from(FSql.exec(QStringLiteral("DELETE FROM KmStyleSize WHERE LID=?"), {key})); !s)
            return s;
        return InsertSizes(FSql, key, DistinctSizes(sizes, {}), 1);
    });
}

Status SizeChartRepository::SetStyleStandardSize(const QString& styleMid, const QString& size) const
{
    return FSql.execExpecting(QStringLiteral("UPDATE KmBasicStyle SET cStandardSize=? WHERE MID=?"), {size, styleMid},
                              1);
}

Result<bool> SizeChartRepository::IsSheetLocked(const QString& key) const
{
    // An auditor made only of spaces counts as unlocked after the trim below.
    const auto auditor = FSql.scalar(QStringLiteral("SELECT IFNULL(cAuditMan,'') FROM KmTemplete WHERE MID=?"), {key});
    if (!auditor)
        return Fail<bool>(Status::from(auditor));
    return !auditor->toString().trimmed().isEmpty();
}

Result<QList<TSpecPicture>> SizeChartRepository::SpecPictures(const QString& key) const
{
    // Only the thumbnails are read here, ordered by MID; the full image is fetched separately by
    // SpecPictureImage.
    const auto rows = FSql.select(QStringLiteral("SELECT MID, iMinPicture FROM NAD_File WHERE cFileType='Spec' AND "
                                                 "cType='Draw' AND LID=? ORDER BY MID"),
                                  {key});
    if (!rows)
        return Fail<QList<TSpecPicture>>(Status::from(rows));
    QList<TSpecPicture> pictures;
    pictures.reserve(rows->size());
    for (const QSqlRecord& r : rows.value())
        pictures.append({r.value(0).toString(), r.value(1).toByteArray()});
    return pictures;
}

Result<QByteArray> SizeChartRepository::SpecPictureImage(const QString& mid) const
{
    const auto image = FSql.scalar(QStringLiteral("SELECT iImage FROM NAD_File WHERE MID=?"), {mid});
    if (!image)
        return Fail<QByteArray>(Status::from(image));
    return image->toByteArray();
}

Status SizeChartRepository::ReplaceSpecPicture(const QString& key, const QByteArray& image,
                                               const QByteArray& thumbnail) const
{
    return InTransaction(FSql, [&]() -> Status {
        // The new row's key comes from NewRowKey rather than UUID(). An empty thumbnail is stored
        // as NULL.
        if (Status s = Status::from(FSql.exec(QStringLiteral("DELETE FROM NAD_File WHERE IFNULL(cFileType,'')='Spec' "
                                                             "AND IFNULL(cType,'')='Draw' AND LID=?"),
                                              {key}));
            !s)
            return s;
        return Status::from(FSql.exec(
            QStringLiteral("INSERT INTO NAD_File (MID,LID,cFileType,cType,iImage,iMinPicture) VALUES (?,?,?,?,?,?)"),
            {NewRowKey(), key, QStringLiteral("Spec"), QStringLiteral("Draw"), image,
             thumbnail.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(thumbnail)}));
    });
}

Status SizeChartRepository::DeleteSpecPicture(const QString& mid) const
{
    // Only a measurement drawing: a key of another stored file never deletes that file.
    return FSql.execExpecting(
        QStringLiteral("DELETE FROM NAD_File WHERE MID=? AND IFNULL(cFileType,'')='Spec' AND IFNULL(cType,'')='Draw'"),
        {mid}, 1);
}
