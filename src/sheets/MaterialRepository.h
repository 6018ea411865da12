#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"
#include "sheets/MaterialRecord.h"

#include <QByteArray>
#include <QList>

// The material library (KmMaterial) and the materials' pictures (KmPicture rows with
// LID = the material). Every write is one transaction on the data connection; the picture
// rows are reached there through the picture database's qualified name, so a material and
// its pictures change together or not at all. Number and name stay unique: the checks are
// locking reads in the write's transaction. Refusals come back as TMaterialError codes.
class MaterialRepository
{
public:
    explicit MaterialRepository(TDbContext db) : FDb(std::move(db)) {}

    // The materials listed under a type, given by its path of names (big type first, one
    // to three names).
    [[nodiscard]] Result<QList<TMaterialRecord>> InType(const QStringList& typePath) const;
    // One material; TDbError::NotFound when it is gone.
    [[nodiscard]] Result<TMaterialRecord> Read(const QString& mid) const;
    // The unit names, in their number order.
    [[nodiscard]] Result<QStringList> Units() const;

    // Writes a material after the checks (number, name, big type). A new material gets the
    // default branch code, the user as maker and the clock's time. The number and name are
    // stored trimmed.
    [[nodiscard]] Status Save(const TMaterialRecord& material, bool isNew) const;
    // Deletes a material with its pictures.
    [[nodiscard]] Status Remove(const QString& mid) const;

    // The thumbnail of a material's picture (empty without one).
    [[nodiscard]] Result<QByteArray> Thumbnail(const QString& mid) const;
    // Replaces the material's pictures by one.
    [[nodiscard]] Status ReplacePicture(const QString& mid, const QString& fileName, const QByteArray& picture,
                                        const QByteArray& thumbnail) const;
    [[nodiscard]] Status RemovePictures(const QString& mid) const;

    // The screenshot upload: a new material (same checks as Save, the big type optional)
    // with the captured picture and, for an owner, a material row of that owner, all in one
    // transaction. Yields the new material's key.
    [[nodiscard]] Result<QString> AddFromSnapshot(const TMaterialRecord& material, const QByteArray& picture,
                                                  const QByteArray& thumbnail, const QString& ownerMid) const;

    static QString NewKey();

private:
    Status checkAndWrite(const TMaterialRecord& material, bool isNew, bool needBigType) const;
    Status insertPicture(const QString& mid, const QString& fileName, const QByteArray& picture,
                         const QByteArray& thumbnail) const;
    QString pictureTable() const;

    TDbContext FDb;
};
