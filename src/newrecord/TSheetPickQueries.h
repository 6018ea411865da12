#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QByteArray>
#include <QList>
#include <QSqlRecord>

// The lists of existing process sheets that the pick dialogs offer, and the style picture
// shown beside them. Values are bound; no list selects a blob.
class TSheetPickQueries
{
public:
    explicit TSheetPickQueries(TDbContext context);

    // The columns of the new-record dialog's sheet list, in this order.
    static const QStringList& PickColumns();

    // Sheets no pattern or grading file is bound to, by number.
    [[nodiscard]] Result<QList<QSqlRecord>> SheetsWithoutPatternFiles() const;
    // Sheets that lack a specification drawing (`spec`) and/or a sewing-style drawing
    // (`workUp`), by number; none when neither is asked for.
    [[nodiscard]] Result<QList<QSqlRecord>> SheetsWithoutDrawings(bool spec, bool workUp) const;
    // Every column of the sheets whose number is `text`, or contains it when `fuzzy`.
    [[nodiscard]] Result<QList<QSqlRecord>> FindSheets(const QString& text, bool fuzzy) const;
    // The thumbnail of a sheet's style picture: the preview of the stored design file of
    // the first style with the sheet's style number, else the picture uploaded for the
    // sheet; empty when there is neither.
    [[nodiscard]] Result<QByteArray> SheetStylePicture(const QString& sheetKey) const;

private:
    [[nodiscard]] Result<QList<QSqlRecord>> pickList(const QString& condition) const;

    TDbContext FContext;
};
