#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"
#include "newrecord/TNewSheet.h"

#include <optional>

// The style columns a style's sizes can be looked up by (a fixed list: the column name
// never comes from a caller's text).
enum class TStyleColumn
{
    CompStyleNo,
    MID,
};

// What follows the header insert in the same transaction.
enum class TSheetOrigin
{
    // The header, the chosen template sub-tables and the template links only; the caller
    // may add its own steps inside its transaction.
    Dialog,
    // Also the style's contents (FillTemplateFromStyle) and the dialog's sizes where they
    // differ from the style's.
    Style,
};

// The refusal a failure code stands for, if it is one.
std::optional<TNewSheetRefusal> RefusalOf(int code);

// Creates process sheets from the new-record dialog's values and keeps their size lists.
// Every value is bound. Creation is one transaction under the sheet-number lock row: the
// dialog's checks run again inside it, because the stored sheets may already hold duplicates
// and so no unique key can guard the numbers.
class TNewSheetWriter
{
public:
    explicit TNewSheetWriter(TDbContext context);

    // Whether several sheets may share a style number: switch b2 of the switch row, on
    // when the row or its value is missing.
    [[nodiscard]] Result<bool> SharedStyleAllowed() const;

    // The dialog's checks in order; a failure whose code is a TNewSheetRefusal names the
    // first one the sheet fails. With `locking` the look-ups are locking reads (inside the
    // creation's transaction, after the lock row).
    [[nodiscard]] Status Check(const TNewSheet& sheet, bool locking = false) const;

    // Creates the sheet under `sheet.Key` and returns the key. A refusal found inside comes
    // back as its TNewSheetRefusal, and nothing is written. Joins a transaction the caller
    // has open (a refusal or failure then leaves it to be rolled back); otherwise a
    // transaction the server refused (deadlock) runs again.
    [[nodiscard]] Result<QString> Create(const TNewSheet& sheet, TSheetOrigin origin) const;

    // Replaces the sheet's sizes by `sheetSizes` ("S|M|L") when that is not empty and differs
    // from `styleSizes`; otherwise leaves them. One transaction (joins the caller's).
    [[nodiscard]] Status StoreSheetSizes(const QString& styleSizes, const QString& sheetSizes,
                                         const QString& sheetKey) const;

    // The sizes of the first style whose `column` equals `value`, in order, joined with "|";
    // empty when there is no such style or it has no sizes.
    [[nodiscard]] Result<QString> GetStyleSizeList(TStyleColumn column, const QString& value) const;

private:
    [[nodiscard]] Status insertSheet(const TNewSheet& sheet) const;

    TDbContext FContext;
};
