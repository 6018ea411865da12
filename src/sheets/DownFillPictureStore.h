#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

// A picture of the picture database as a panel shows it.
struct TStoredPicture
{
    QString MID;
    QString Name;
    QByteArray Thumbnail;
};

// The down-filling picture of a process sheet: a KmPicture row (picture database) of the
// sheet with cFileType "DownFill". The picture table is reached from the data connection
// (both databases share a server), so a replacement is one transaction.
class DownFillPictureStore
{
public:
    explicit DownFillPictureStore(TDbContext db) : FDb(std::move(db)) {}

    // The sheet's down-filling picture (the newest when there are several); none without.
    [[nodiscard]] Result<std::optional<TStoredPicture>> Current(const QString& sheetMid) const;
    // Replaces the sheet's down-filling pictures by one; the new picture's key.
    [[nodiscard]] Result<QString> Replace(const QString& sheetMid, const QString& fileName, const QByteArray& picture,
                                          const QByteArray& thumbnail) const;
    [[nodiscard]] Status Delete(const QString& pictureMid) const;
    // The keys of all pictures of the sheet (style, product, down-filling, …), the
    // down-filling pictures first.
    [[nodiscard]] Result<QStringList> SheetPictures(const QString& sheetMid) const;

private:
    QString PictureTable() const { return FDb.PictureTable(QStringLiteral("KmPicture")); }

    TDbContext FDb;
};
