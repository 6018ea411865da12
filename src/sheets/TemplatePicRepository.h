#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"
#include "sheets/RowPicture.h"
#include "sheets/SubTableRows.h"

#include <QHash>
#include <optional>

// The picture slots of a process sheet ("样板图片"): KmTempletPic rows with name, kind and
// note, each with its picture as a KmPicture row of the picture database whose LID is the
// slot's key (the picture and its thumbnail live there, as the sheet copy expects). The
// picture table is reached from the data connection (both databases share a server), so
// a slot and its picture are written in one transaction.
class TemplatePicRepository
{
public:
    explicit TemplatePicRepository(TDbContext db);

    // The columns read and written.
    static const QStringList& Columns();
    // The field of a loaded row that holds the key of the slot's picture (empty without).
    static const QString PictureField;

    // The name a picture file gives an unnamed slot: the file name without folder and
    // extension, its last 30 characters when longer.
    static QString NameFromFile(const QString& path);

    const SubTableRows& Rows() const { return FRows; }

    // The sheet's slots in their order, each with the key of its picture.
    [[nodiscard]] Result<QList<TSubTableRow>> Load(const QString& sheetMid) const;
    // The thumbnails of the sheet's slots that have a picture, by slot key.
    [[nodiscard]] Result<QHash<QString, QByteArray>> Thumbnails(const QString& sheetMid) const;
    // Writes the slot; with `picture`, its pictures are replaced by that one (an empty
    // picture removes them). The picture is named after the slot. One transaction.
    [[nodiscard]] Status Save(const TSubTableRow& slot, bool isNew, const std::optional<TRowPicture>& picture) const;
    // Deletes the slot's pictures and the slot in one transaction.
    [[nodiscard]] Status Delete(const QString& slotMid) const;

private:
    QString PictureTable() const { return FDb.PictureTable(QStringLiteral("KmPicture")); }

    TDbContext FDb;
    SubTableRows FRows;
};
