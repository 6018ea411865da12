#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <optional>

// A statement with its bound values.
struct TBoundStatement
{
    QString Sql;
    QVariantList Values;
};

// A sheet's picture as a card or an image control shows it: the thumbnail, the full
// picture when it was asked for, and the info text "<key>;1" (a stored design file's
// preview) or "<key>;0" (a KmPicture row).
struct TSheetPicture
{
    QByteArray Picture;
    QByteArray Thumbnail;
    QString Info;
};

// The process sheet a picture command works on.
struct TPictureSheet
{
    QString Mid;
    QString Maker;
};

// The style and product pictures of process sheets. The sheet's style picture is the
// preview of its style's stored design file, else the picture uploaded by hand ("Plate");
// the product picture is a "Product" row. Every write runs in one transaction on the data
// connection (the picture table named through the context; both databases share a
// server) and repeats its checks there.
class TSheetPictureStore
{
public:
    // `editsOthersSheets`: the session may work on sheets of other users (function right 9).
    TSheetPictureStore(TDbContext db, bool editsOthersSheets) : FDb(std::move(db)), FEditsOthers(editsOthersSheets) {}

    // One statement: the design file's preview, else the "Plate" picture, else a single
    // empty row. Its columns: the picture and the thumbnail when `withPictures`, then Info.
    TBoundStatement StylePictureStatement(const QString& sheetMid, const QString& styleNo, bool withPictures) const;

    // The sheet's style picture; nothing when it has none.
    [[nodiscard]] Result<std::optional<TSheetPicture>> StylePicture(const QString& sheetMid, const QString& styleNo,
                                                                    bool withPictures = false) const;
    // The product picture of the first sheet with that number; nothing when it has none.
    [[nodiscard]] Result<std::optional<TSheetPicture>> ProductPictureOfNumber(const QString& sheetNo) const;

    // The sheet by key, else the first with that number; nothing when there is none.
    [[nodiscard]] Result<std::optional<TPictureSheet>> FindSheet(const QString& keyOrNumber) const;
    // Whether the session may change the sheet's product picture.
    bool MayChange(const TPictureSheet& sheet) const;
    [[nodiscard]] Result<bool> HasProductPicture(const QString& sheetMid) const;

    // Replaces the sheet's hand-uploaded style pictures by one; the new picture's key.
    [[nodiscard]] Result<QString> UploadStylePicture(const QString& sheetMid, const QByteArray& picture,
                                                     const QByteArray& thumbnail) const;
    // Deletes the sheet's hand-uploaded style pictures; how many there were.
    [[nodiscard]] Result<int> DeleteStylePicture(const QString& sheetMid) const;
    // Replaces the sheet's product pictures by one, after checking again that the sheet
    // exists and may be changed; the new picture's key.
    [[nodiscard]] Result<QString> UploadProductPicture(const QString& sheetMid, const QByteArray& picture,
                                                       const QByteArray& thumbnail) const;
    // Deletes the product pictures of the first sheet with that number; how many there were.
    [[nodiscard]] Result<int> DeleteProductPicture(const QString& sheetNo) const;

    static QString NewKey();

private:
    QString PictureTable() const;
    // The sheet row, locked for the rest of the transaction, checked for the session's right.
    Status LockChangeableSheet(const QString& sheetMid) const;

    TDbContext FDb;
    bool FEditsOthers;
};
