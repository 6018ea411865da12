#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The work-up drawing of a sheet as its tab shows it.
struct TWorkupDrawing
{
    QString MID;
    QString FileName;
    QByteArray Image;
    QByteArray Thumbnail;
};

// The one work-up drawing of a sheet: a NAD_File row (cFileType "WorkUp", cType "Draw",
// LID the sheet). Steps of the guide may hang on it; replacing or deleting it takes them
// along in the same transaction, so that no step is left on a drawing that is gone.
class WorkupDrawingRepository
{
public:
    explicit WorkupDrawingRepository(TDbContext db) : FDb(std::move(db)) {}

    // The sheet's drawing with its picture; nothing when it has none.
    [[nodiscard]] Result<std::optional<TWorkupDrawing>> Drawing(const QString& sheetMid) const;
    // Replaces the sheet's drawing by the picture (named `namePrefix`_<sheet number>); the
    // steps on the old drawing move to the new one. The new drawing's key; fails with
    // TDbError::NotFound when the sheet is gone.
    [[nodiscard]] Result<QString> Replace(const QString& sheetMid, const QString& namePrefix, const QByteArray& image,
                                          const QByteArray& thumbnail) const;
    // Deletes the sheet's drawing; its steps move to the sheet. Whether there was one.
    [[nodiscard]] Result<bool> Delete(const QString& sheetMid) const;

private:
    // The keys of the sheet's drawings, locked for the transaction.
    [[nodiscard]] Result<QVariantList> lockDrawings(const QString& sheetMid) const;
    // Hangs the steps of the drawings `drawingMids` on `owner`.
    [[nodiscard]] Result<int> moveSteps(const QVariantList& drawingMids, const QString& owner) const;
    [[nodiscard]] Result<int> deleteDrawings(const QVariantList& drawingMids) const;

    TDbContext FDb;
};
