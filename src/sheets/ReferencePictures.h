#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"
#include "sheets/SubTableRows.h"

// The pictures the design stage left for a style, found by its style number: the style's
// design elements (DesignBOM) and its plan and detail drawings (NAD_File). Rows carry MID,
// cType, cMemo, cMaker, tMakeDate and cSrc: "A" for an element, "B" for a drawing, whose
// cType is its kind "Plan" or "Details". No picture is read here.
class ReferencePictures
{
public:
    explicit ReferencePictures(TDbContext db) : FDb(std::move(db)) {}

    static constexpr const char* ElementSource = "A";
    static constexpr const char* DrawingSource = "B";

    // Empty for an empty number or one no style bears.
    [[nodiscard]] Result<QList<TSubTableRow>> Load(const QString& styleNo) const;
    // The style number (cCompStyleNo) of a process sheet; empty when the sheet has none.
    [[nodiscard]] Result<QString> SheetStyleNo(const QString& sheetMid) const;

private:
    TDbContext FDb;
};
