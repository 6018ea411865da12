#pragma once

#include "base/Result.h"
#include "lists/ISheetCreator.h"
#include "newrecord/ui/TNewRecordSeams.h"

#include <QString>
#include <optional>

class QWidget;
class TModuleContext;
class TPublicFrm;

// Opens the new-record dialog on its sheet page ("新增工艺图形文件"), with the drawing
// kinds to tick when `withDrawingKinds`. A new sheet is created with its style's contents
// and the chosen sizes in one transaction; when that refuses (the number was taken
// meanwhile) the dialog opens again with the reason. Nothing when the user cancelled or
// creating failed (the user has been told).
std::optional<TSheetChoice> ChooseOrCreateSheet(TModuleContext& context, QWidget* parent, bool withDrawingKinds,
                                                const TNewRecordSeams& seams = NewRecordSeams());

// Creates the sheet the dialog's header describes under its key (header, chosen template
// sub-tables and template links) and returns the key. Inside a transaction the caller has
// open on the data connection it joins it, so the caller's own steps commit with it (and a
// refusal or failure leaves that transaction to be rolled back).
[[nodiscard]] Result<QString> CreateSheetFromDialog(TPublicFrm& dialog);
