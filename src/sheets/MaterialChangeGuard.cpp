/*
 * Decides whether a user may change the material rows of a design or a process sheet. Callers read
 * the sheet's state only when NeedsSheet is true, then pass it to Check.
 */
#include "sheets/MaterialChangeGuard.h"

bool MaterialChangeGuard::NeedsSheet(const TInput& input)
{
    return !input.IsDesign && input.Operate4Template && !input.Key.isEmpty();
}

MaterialChangeGuard::TRefusal MaterialChangeGuard::Check(const TInput& input, const std::optional<TSheetState>& sheet)
{
    if (input.IsDesign)
        return input.HasDesignMaterialRight ? TRefusal::None : TRefusal::NoDesignRight;
    if (!input.Operate4Template)
        return TRefusal::None;
    if (input.Key.isEmpty())
        return TRefusal::NoSheet;
    if (!sheet)
        return TRefusal::SheetGone;
    if (!sheet->AuditMan.isEmpty())
        return TRefusal::SheetLocked;
    // Maker codes are compared ignoring case; a sheet with no maker belongs to nobody.
    const bool others = !sheet->Maker.isEmpty() && sheet->Maker.toUpper() != input.UserCode.toUpper();
    if (others && !input.MayChangeOthersSheets)
        return TRefusal::NotOwner;
    return TRefusal::None;
}
