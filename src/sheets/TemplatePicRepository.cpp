/*
 * Reads and writes a sheet's picture slots: slot rows in KmTempletPic go through the SubTableRows
 * FRows, and their pictures go to the table named by FDb.PictureTable, linked by picture LID equal
 * to slot MID. Load adds each slot's newest picture key to the stored rows, and Thumbnails returns
 * thumbnail bytes by slot key. Save and Delete open a TransactionGuard on the data connection and
 * return before commit() on the first failed step, so slot and picture writes go together.
 */
#include "sheets/TemplatePicRepository.h"

#include "db/DbConstants.h"
#include "db/TransactionGuard.h"
#include "sheets/NewRowKey.h"

#include <QFileInfo>
#include <QSqlRecord>

namespace {
// A file whose base name is 40 characters long yields its last 30. completeBaseName drops only the
// last suffix, so "front.view.png" gives "front.view".
constexpr int MaxNameFromFile = 30;

template <typename T> Result<T> failed(int code, const QString& message)
{
    return Result<T>::failure(code, message);
}
} // namespace

const QString TemplatePicRepository::PictureField = QStringLiteral("PictureMID");

const QStringList& TemplatePicRepository::Columns()
{
    static const QStringList columns = {
        QStringLiteral("MID"),      QStringLiteral("LID"),       QStringLiteral("iSerialNo"),
        QStringLiteral("cPicName"), QStringLiteral("cPicCode"),  QStringLiteral("cFrom"),
        QStringLiteral("cMaker"),   QStringLiteral("tMakeDate"), QStringLiteral("cBranchCode")};
    return columns;
}

TemplatePicRepository::TemplatePicRepository(TDbContext db)
    : FDb(std::move(db)), FRows(FDb, QStringLiteral("KmTempletPic"), Columns())
{
}

QString TemplatePicRepository::NameFromFile(const QString& path)
{
    return QFileInfo(path).completeBaseName().right(MaxNameFromFile);
}

Result<QList<TSubTableRow>> TemplatePicRepository::Load(const QString& sheetMid) const
{
    // MID breaks ties between equal serial numbers, so the order stays stable.
    Result<QList<TSubTableRow>> stored =
        FRows.Load(QStringLiteral("LID=?"), {sheetMid}, QStringLiteral("iSerialNo, MID"));
    if (!stored)
        return stored;
    // One join fetches the pictures of all the sheet's slots at once, instead of one query per
    // slot.
    const Result<QList<QSqlRecord>> pictures =
        FDb.Data.select(QStringLiteral("SELECT p.LID, p.MID FROM %1 p JOIN KmTempletPic t ON t.MID=p.LID WHERE t.LID=? "
                                       "ORDER BY p.tMakeDate, p.MID")
                            .arg(PictureTable()),
                        {sheetMid});
    if (!pictures)
        return failed<QList<TSubTableRow>>(pictures.code(), pictures.message());
    QHash<QString, QString> pictureOf; // the newest picture of each slot
    // Rows arrive oldest first, so a later picture of the same slot overwrites an earlier one, and
    // the newest remains.
    for (const QSqlRecord& picture : pictures.value())
        pictureOf.insert(picture.value(0).toString(), picture.value(1).toString());
    QList<TSubTableRow> rows = stored.value();
    for (TSubTableRow& row : rows)
        row.insert(PictureField, pictureOf.value(row.value(QStringLiteral("MID")).toString()));
    return rows;
}

Result<QHash<QString, QByteArray>> TemplatePicRepository::Thumbnails(const QString& sheetMid) const
{
    // Rows with a null thumbnail are skipped. Among the rest, the newest per slot wins by the same
    // overwrite order.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT p.LID, p.iMinPicture FROM %1 p JOIN KmTempletPic t ON t.MID=p.LID WHERE t.LID=? "
                       "AND p.iMinPicture IS NOT NULL ORDER BY p.tMakeDate, p.MID")
            .arg(PictureTable()),
        {sheetMid});
    if (!rows)
        return failed<QHash<QString, QByteArray>>(rows.code(), rows.message());
    QHash<QString, QByteArray> thumbnails;
    for (const QSqlRecord& row : rows.value())
        thumbnails.insert(row.value(0).toString(), row.value(1).toByteArray());
    return thumbnails;
}

Status TemplatePicRepository::Save(const TSubTableRow& slot, bool isNew,
                                   const std::optional<TRowPicture>& picture) const
{
    const QString mid = slot.value(QStringLiteral("MID")).toString();
    const QString name = slot.value(QStringLiteral("cPicName")).toString();
    TransactionGuard transaction(FDb.Data);
    // The slot is written first, so a failure here touches no picture.
    if (Status posted = FRows.Post(slot, isNew); !posted)
        return posted;
    if (picture) {
        // Every existing picture of the slot is removed before the new one goes in, so the slot
        // then has at most this one.
        const Result<int> removed =
            FDb.Data.exec(QStringLiteral("DELETE FROM %1 WHERE LID=?").arg(PictureTable()), {mid});
        if (!removed)
            return Status::from(removed);
        if (!picture->Picture.isEmpty()) {
            // An unset clock stores a null date. An empty thumbnail is bound as a null byte-array
            // value rather than as empty bytes.
            const Result<int> inserted = FDb.Data.exec(
                QStringLiteral("INSERT INTO %1 (MID, LID, cBranchCode, cPictureName, cMaker, tMakeDate, iPicture, "
                               "iMinPicture) VALUES (?,?,?,?,?,?,?,?)")
                    .arg(PictureTable()),
                {NewRowKey(), mid, DbConstants::DefaultBranchCode, name, FDb.UserCode,
                 FDb.Now ? FDb.Now() : QDateTime(), picture->Picture,
                 picture->Thumbnail.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray))
                                              : QVariant(picture->Thumbnail)});
            if (!inserted)
                return Status::from(inserted);
        }
    } else {
        // The viewer shows the picture under the slot's name.
        const Result<int> renamed =
            FDb.Data.exec(QStringLiteral("UPDATE %1 SET cPictureName=? WHERE LID=?").arg(PictureTable()), {name, mid});
        if (!renamed)
            return Status::from(renamed);
    }
    // The result of the commit is the result of the whole save.
    return transaction.commit();
}

Status TemplatePicRepository::Delete(const QString& slotMid) const
{
    TransactionGuard transaction(FDb.Data);
    // The pictures, which point to the slot through LID, go before the slot row itself.
    const Result<int> pictures =
        FDb.Data.exec(QStringLiteral("DELETE FROM %1 WHERE LID=?").arg(PictureTable()), {slotMid});
    if (!pictures)
        return Status::from(pictures);
    if (Status deleted = FRows.Delete(slotMid); !deleted)
        return deleted;
    return transaction.commit();
}
