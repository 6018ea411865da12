/*
 * Reads and writes the material library and its pictures through the data connection in FDb. Reads
 * select the columns of SelectColumns and turn each row into a TMaterialRecord. Save, Remove,
 * ReplacePicture and AddFromSnapshot each run inside TransactionRetry::Run, whose lambda may run
 * more than once. They share checkAndWrite and insertPicture, which open no transaction of their
 * own and so must be called inside one. A failing statement's code is passed on unchanged, and
 * refusals come back as TMaterialError codes.
 */
#include "sheets/MaterialRepository.h"

#include "sheets/NewRowKey.h"

#include "db/DbConstants.h"
#include "db/DbErrors.h"
#include "db/TransactionRetry.h"
#include "sheets/MaterialErrors.h"
#include "sheets/NeedMaterialColumns.h"

#include <QUuid>

namespace {
QString SelectColumns()
{
    // MID comes first because ToRecord reads the key from column 0.
    return QStringLiteral("MID,cBranchCode,cMaker,tMakeDate,") + TMaterialRecord::Attributes().join(QLatin1Char(','));
}

TMaterialRecord ToRecord(const QSqlRecord& r)
{
    TMaterialRecord m;
    m.MID = r.value(0).toString();
    // Every field, including the key and bookkeeping columns, goes into Values, so text() can read
    // any of them.
    for (int i = 0; i < r.count(); ++i)
        m.Values.insert(r.fieldName(i), r.value(i));
    return m;
}

QVariant Text(const TMaterialRecord& m, const QString& column)
{
    return m.Values.value(column).toString();
}

// The value bound for a column: texts as texts, the price as its decimal text (empty: 0).
QVariant Bound(const TMaterialRecord& m, const QString& column)
{
    if (column == QLatin1String("dPrice")) {
        const QString price = m.text(column).trimmed();
        return price.isEmpty() ? QVariant(QStringLiteral("0")) : QVariant(price);
    }
    // These are trimmed like the values that checkAndWrite tests for uniqueness, so the stored
    // number and name are the ones that were checked.
    if (column == QLatin1String("cMaterialNo") || column == QLatin1String("cMaterialName"))
        return m.text(column).trimmed();
    return Text(m, column);
}

template <typename T> Result<T> Fail(const Status& s)
{
    // Carries a Status's code and message over to a Result of another type, so a lambda can return
    // the failure of an inner step.
    return Result<T>::failure(s.code(), s.message());
}
} // namespace

QString MaterialRepository::NewKey()
{
    return NewRowKey();
}

QString MaterialRepository::pictureTable() const
{
    return FDb.PictureTable(QStringLiteral("KmPicture"));
}

Result<QList<TMaterialRecord>> MaterialRepository::InType(const QStringList& typePath) const
{
    static const QStringList levelColumns = {QStringLiteral("cBigType"), QStringLiteral("cMiddleType"),
                                             QStringLiteral("cSmallType")};
    QStringList terms;
    QVariantList values;
    // Levels past the third are ignored. E.g. {"A","B"} gives "cBigType=? and cMiddleType=?" with
    // the values A and B.
    for (int i = 0; i < typePath.size() && i < levelColumns.size(); ++i) {
        terms << levelColumns.at(i) + QStringLiteral("=?");
        values << typePath.at(i);
    }
    // With no terms the where clause would be empty, so an empty path returns no materials and
    // runs no query.
    if (terms.isEmpty())
        return QList<TMaterialRecord>();
    const auto rows = FDb.Data.select(QStringLiteral("select %1 from KmMaterial where %2 order by cMaterialNo")
                                          .arg(SelectColumns(), terms.join(QStringLiteral(" and "))),
                                      values);
    if (!rows)
        return Result<QList<TMaterialRecord>>::failure(rows.code(), rows.message());
    QList<TMaterialRecord> materials;
    for (const QSqlRecord& r : rows.value())
        materials << ToRecord(r);
    return materials;
}

Result<TMaterialRecord> MaterialRepository::Read(const QString& mid) const
{
    const auto rows =
        FDb.Data.select(QStringLiteral("select %1 from KmMaterial where MID=?").arg(SelectColumns()), {mid});
    if (!rows)
        return Result<TMaterialRecord>::failure(rows.code(), rows.message());
    if (rows->isEmpty())
        return Result<TMaterialRecord>::failure(TDbError::NotFound, QString());
    return ToRecord(rows->first());
}

Result<QStringList> MaterialRepository::Units() const
{
    // Units whose name is null or empty are skipped by the IFNULL test.
    const auto rows = FDb.Data.select(
        QStringLiteral("select cUnitName from KmBasicUnit where IFNULL(cUnitName,'')<>'' order by cUnitNo,cUnitName"));
    if (!rows)
        return Result<QStringList>::failure(rows.code(), rows.message());
    QStringList units;
    for (const QSqlRecord& r : rows.value())
        units << r.value(0).toString();
    return units;
}

Status MaterialRepository::checkAndWrite(const TMaterialRecord& material, bool isNew, bool needBigType) const
{
    const QString number = material.text(QStringLiteral("cMaterialNo")).trimmed();
    const QString name = material.text(QStringLiteral("cMaterialName")).trimmed();
    if (number.isEmpty())
        return Status::failure(TMaterialError::NumberEmpty, QString());
    // The count leaves out the material itself, so saving a material with its unchanged number
    // passes. The read locks what it counts inside the caller's transaction.
    const auto numbers =
        FDb.Data.scalar(QStringLiteral("select count(MID) from KmMaterial where cMaterialNo=? and MID<>? for update"),
                        {number, material.MID});
    if (!numbers)
        return Status::from(numbers);
    if (numbers->toInt() > 0)
        return Status::failure(TMaterialError::NumberTaken, QString());
    if (name.isEmpty())
        return Status::failure(TMaterialError::NameEmpty, QString());
    const auto names =
        FDb.Data.scalar(QStringLiteral("select count(MID) from KmMaterial where cMaterialName=? and MID<>? for update"),
                        {name, material.MID});
    if (!names)
        return Status::from(names);
    if (names->toInt() > 0)
        return Status::failure(TMaterialError::NameTaken, QString());
    // This is checked only after the number and the name, so their refusals come first.
    // AddFromSnapshot passes false to skip it.
    if (needBigType && material.text(QStringLiteral("cBigType")).isEmpty())
        return Status::failure(TMaterialError::BigTypeEmpty, QString());

    const QStringList& columns = TMaterialRecord::Attributes();
    QVariantList values;
    for (const QString& column : columns)
        values << Bound(material, column);
    // An update binds the attribute values in Attributes order, then MID for the where clause.
    // execExpecting is asked for exactly one affected row.
    if (!isNew) {
        QStringList sets;
        for (const QString& column : columns)
            sets << column + QStringLiteral("=?");
        values << material.MID;
        return FDb.Data.execExpecting(
            QStringLiteral("update KmMaterial set %1 where MID=?").arg(sets.join(QLatin1Char(','))), values, 1);
    }
    // Without a clock, or with an invalid time, tMakeDate is bound as a null value of the
    // date-time type.
    const QDateTime now = FDb.Now ? FDb.Now() : QDateTime();
    // These are appended in the order of the trailing insert columns (MID, cBranchCode, cMaker,
    // tMakeDate). One placeholder is made per bound value, which is 34 with the 30 attributes.
    values << material.MID << DbConstants::DefaultBranchCode << FDb.UserCode
           << (now.isValid() ? QVariant(now) : QVariant(QMetaType(QMetaType::QDateTime)));
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    return FDb.Data.execExpecting(QStringLiteral("insert into KmMaterial (%1,MID,cBranchCode,cMaker,tMakeDate) "
                                                 "values (%2)")
                                      .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                  values, 1);
}

Status MaterialRepository::Save(const TMaterialRecord& material, bool isNew) const
{
    // The checks and the write run inside the retried transaction, so the locking reads and the
    // write commit together.
    return Status::from(TransactionRetry::Run<bool>(FDb.Data, [&]() -> Result<bool> {
        const Status written = checkAndWrite(material, isNew, true);
        return written ? Result<bool>(true) : Fail<bool>(written);
    }));
}

Status MaterialRepository::Remove(const QString& mid) const
{
    return Status::from(TransactionRetry::Run<bool>(FDb.Data, [&]() -> Result<bool> {
        // Pictures are deleted first, in the same transaction, so a failed material delete also
        // keeps the pictures.
        const auto pictures = FDb.Data.exec(QStringLiteral("delete from %1 where LID=?").arg(pictureTable()), {mid});
        if (!pictures)
            return Fail<bool>(Status::from(pictures));
        const Status deleted = FDb.Data.execExpecting(QStringLiteral("delete from KmMaterial where MID=?"), {mid}, 1);
        // A delete that does not touch exactly one row is reported as NotFound instead of as a
        // row-count error.
        if (deleted.is(TDbError::UnexpectedRowCount))
            return Result<bool>::failure(TDbError::NotFound, QString());
        return deleted ? Result<bool>(true) : Fail<bool>(deleted);
    }));
}

Result<QByteArray> MaterialRepository::Thumbnail(const QString& mid) const
{
    // When a material has several picture rows, only the newest by tMakeDate is used.
    const auto thumb = FDb.Data.scalar(
        QStringLiteral("select iMinPicture from %1 where LID=? order by tMakeDate desc limit 1").arg(pictureTable()),
        {mid});
    if (!thumb)
        return Result<QByteArray>::failure(thumb.code(), thumb.message());
    return thumb->toByteArray();
}

Status MaterialRepository::insertPicture(const QString& mid, const QString& fileName, const QByteArray& picture,
                                         const QByteArray& thumbnail) const
{
    const QDateTime now = FDb.Now ? FDb.Now() : QDateTime();
    // Each picture row gets a fresh key of its own and the material's key as LID. An empty
    // thumbnail binds a null byte array.
    return FDb.Data.execExpecting(
        QStringLiteral("insert into %1 (MID,LID,cBranchCode,cPictureName,cMaker,tMakeDate,iPicture,iMinPicture) "
                       "values (?,?,?,?,?,?,?,?)")
            .arg(pictureTable()),
        {NewKey(), mid, DbConstants::DefaultBranchCode, fileName, FDb.UserCode,
         now.isValid() ? QVariant(now) : QVariant(QMetaType(QMetaType::QDateTime)), picture,
         thumbnail.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(thumbnail)},
        1);
}

Status MaterialRepository::ReplacePicture(const QString& mid, const QString& fileName, const QByteArray& picture,
                                          const QByteArray& thumbnail) const
{
    return Status::from(TransactionRetry::Run<bool>(FDb.Data, [&]() -> Result<bool> {
        // The old pictures are deleted before the insert in one transaction, so a failed insert
        // leaves them in place.
        const auto old = FDb.Data.exec(QStringLiteral("delete from %1 where LID=?").arg(pictureTable()), {mid});
        if (!old)
            return Fail<bool>(Status::from(old));
        const Status inserted = insertPicture(mid, fileName, picture, thumbnail);
        return inserted ? Result<bool>(true) : Fail<bool>(inserted);
    }));
}

Status MaterialRepository::RemovePictures(const QString& mid) const
{
    return Status::from(FDb.Data.exec(QStringLiteral("delete from %1 where LID=?").arg(pictureTable()), {mid}));
}

Result<QString> MaterialRepository::AddFromSnapshot(const TMaterialRecord& material, const QByteArray& picture,
                                                    const QByteArray& thumbnail, const QString& ownerMid) const
{
    TMaterialRecord row = material;
    // The key is chosen before the transaction, so every retry writes and returns the same
    // material key.
    if (row.MID.isEmpty())
        row.MID = NewKey();
    return TransactionRetry::Run<QString>(FDb.Data, [&]() -> Result<QString> {
        const Status written = checkAndWrite(row, true, false);
        if (!written)
            return Fail<QString>(written);
        if (!picture.isEmpty()) {
            const Status stored = insertPicture(row.MID, QString(), picture, thumbnail);
            if (!stored)
                return Fail<QString>(stored);
        }
        if (!ownerMid.isEmpty()) {
            // Builds an insert…select that copies the library row just written into
            // KmNeedMaterial. Key, owner and branch come from placeholders, MLID takes the library
            // MID, and iSerialNo is one above the owner's highest. LibraryMapping adds the copied
            // columns.
            QStringList target{QStringLiteral("MID"), QStringLiteral("LID"), QStringLiteral("cBranchCode"),
                               QStringLiteral("MLID"), QStringLiteral("iSerialNo")};
            QStringList source{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("MID"),
                               QStringLiteral("(select IFNULL(max(n.iSerialNo),0)+1 from KmNeedMaterial n "
                                              "where n.LID=?)")};
            for (const auto& [to, from] : NeedMaterialColumns::LibraryMapping()) {
                target << to;
                source << from;
            }
            // Values are bound in placeholder order: the new row key, the owner as LID, the
            // branch, the owner again for the serial subquery, and the library key for the where
            // clause.
            const Status added = FDb.Data.execExpecting(
                QStringLiteral("insert into KmNeedMaterial (%1) select %2 from KmMaterial where MID=?")
                    .arg(target.join(QLatin1Char(',')), source.join(QLatin1Char(','))),
                {NewKey(), ownerMid, DbConstants::DefaultBranchCode, ownerMid, row.MID}, 1);
            if (!added)
                return Fail<QString>(added);
        }
        return row.MID;
    });
}
