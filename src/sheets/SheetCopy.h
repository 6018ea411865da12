#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QString>
#include <optional>

// Why a whole copy is refused, in the order the checks run. The values are far above the
// database's error codes, so a Result can carry either.
enum class TSheetCopyRefusal : int
{
    Vanished = 92401, // the sheet to copy is gone
    NoSheetNo,
    SheetNoTaken,
    NoStyleNo,
    StyleNoTaken, // another sheet has the style number, and a style may have one sheet only
};

std::optional<TSheetCopyRefusal> SheetCopyRefusalOf(int code);

// The new numbers of a whole copy (trimmed by the copy).
struct TSheetCopyNumbers
{
    QString SheetNo;
    QString StyleNo;
    // Several sheets may share a style number (switch b2), so the style number need not
    // be new.
    bool SharedStyleAllowed = false;
};

// The whole copy of a process sheet (整体检索复制): the header with its audit, release,
// states and delivery dates reset, its plate pictures, every sub-table, the sewing
// operations, the cutting table and its stored files (renamed "<name>_<sheet number>",
// states, versions and audit reset); when the style number changes and no style has the
// new one yet, also the source's style with its design BOM, materials and files. All of it
// is one transaction under the sheet-number lock row, with the number checks repeated
// inside: a failure leaves nothing of the copy behind, and two copies to the same numbers
// cannot both pass.
class SheetCopy
{
public:
    explicit SheetCopy(TDbContext db) : FDb(std::move(db)) {}

    // The sheet's trimmed style number, or Vanished.
    [[nodiscard]] Result<QString> SourceStyleNo(const QString& sheetMid) const;
    // The dialog's checks in order; a failure whose code is a TSheetCopyRefusal names the
    // first one failed.
    [[nodiscard]] Status Check(const TSheetCopyNumbers& numbers) const;
    // Copies the sheet; the new sheet's key.
    [[nodiscard]] Result<QString> Copy(const QString& sheetMid, const TSheetCopyNumbers& numbers) const;

private:
    [[nodiscard]] Status check(const TSheetCopyNumbers& numbers, bool locking) const;
    [[nodiscard]] Status copy(const QString& sheetMid, const QString& newMid, const QString& sheetNo,
                              const QString& styleNo) const;
    [[nodiscard]] Status copyStyle(const QString& sourceStyleNo, const QString& styleNo) const;

    TDbContext FDb;
};
