#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"
#include "sheets/MaterialChangeGuard.h"
#include "sheets/SubTableRows.h"

#include <QStringList>
#include <optional>

// Refusals of a material row's post; the message names the offending column.
enum class TSheetMaterialRefusal : int
{
    NotANumber = 92501, // a number column holds text that is no number (or no whole number)
    OutOfRange,         // a number does not fit its column (the amount, mostly)
};

// What adding library materials to an owner came to.
struct TMaterialAddition
{
    int Added = 0;
    int Duplicates = 0;    // already listed for the owner
    QStringList AddedRows; // keys of the new rows, in the order added
};

// The material rows (KmNeedMaterial) of a process sheet, a style or a pattern template.
// Every value is bound; a write of several statements is one transaction.
class SheetMaterialRepository
{
public:
    explicit SheetMaterialRepository(TDbContext db);

    // The owner's rows in their order (no blob columns: the rows have none).
    [[nodiscard]] Result<QList<TSubTableRow>> Load(const QString& owner) const;
    // Owner and lock of a process sheet; nullopt when the sheet is gone.
    [[nodiscard]] Result<std::optional<MaterialChangeGuard::TSheetState>> Sheet(const QString& sheetMid) const;

    // Adds the library materials `materialMids`, in order, to `owner`: a material already
    // listed for the owner is counted as duplicate; a new row copies the library columns,
    // takes the next serial number and the supplier's first contact (address, phone).
    // When anything was added, the row `replaceMid` (if given) is deleted in the same
    // transaction, so a row is replaced only by materials that were really added; the
    // first of them takes the replaced row's serial number.
    [[nodiscard]] Result<TMaterialAddition> AddFromLibrary(const QString& owner, const QStringList& materialMids,
                                                           const QString& replaceMid = QString()) const;

    // The row as it is posted: numbers checked and reduced to decimal text (blank: null),
    // the amount dMoneyNum = fPrice × fAllNum computed exactly.
    [[nodiscard]] static Result<TSubTableRow> Prepared(TSubTableRow row);
    // Posts the prepared row (insert or update by MID); yields what was written.
    [[nodiscard]] Result<TSubTableRow> Post(const TSubTableRow& row, bool isNew) const;
    [[nodiscard]] Status Delete(const QString& mid) const;

    // The key of the library material's picture (KmPicture, LID = the material); empty
    // without one. The picture itself is read by the viewer.
    [[nodiscard]] Result<QString> PictureKey(const QString& materialMid) const;

private:
    TDbContext FDb;
    SubTableRows FRows;
};
