#pragma once

#include <QString>
#include <optional>

// Who may add, change or delete the material rows of a design, a process sheet or a
// pattern template.
namespace MaterialChangeGuard {

enum class TRefusal
{
    None,
    NoDesignRight, // a design's materials need the design right "面辅料数据增、删、改"
    NoSheet,       // a process sheet's tab without a sheet key
    SheetGone,     // the sheet was deleted meanwhile (stop silently)
    SheetLocked,   // the sheet is locked ("锁定审核")
    NotOwner,      // another user's sheet, and neither of the rights that allow it
};

// The owner and lock of a process sheet as read just before the change.
struct TSheetState
{
    QString Maker;
    QString AuditMan;
};

struct TInput
{
    bool IsDesign = false;
    bool Operate4Template = true; // the owner is a process sheet
    QString Key;
    QString UserCode;
    bool HasDesignMaterialRight = false; // design right 27
    bool MayChangeOthersSheets = false;  // function right 9 or 15
};

// The refusal for a change; `sheet` is the sheet's state (nullopt: no such sheet), read
// only for a process sheet with a key.
TRefusal Check(const TInput& input, const std::optional<TSheetState>& sheet);

// Whether Check needs the sheet's state.
bool NeedsSheet(const TInput& input);

} // namespace MaterialChangeGuard
