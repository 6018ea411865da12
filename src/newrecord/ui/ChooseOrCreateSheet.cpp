/*
 * Runs the new-record dialog to pick an existing sheet or create one, and gives the caller what
 * was chosen. The loop reopens the dialog after a refusal so the user can correct the named field;
 * any other failure ends it with an error message. create, shared with CreateSheetFromDialog,
 * writes the sheet under a wait guard and tells the dialog when creation succeeded.
 */
#include "newrecord/ui/ChooseOrCreateSheet.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/TModuleContext.h"
#include "newrecord/TNewSheetWriter.h"
#include "newrecord/ui/TPublicFrm.h"
#include "widgets/IUserDialogs.h"

namespace {
Result<QString> create(TPublicFrm& dialog, TSheetOrigin origin)
{
    const TWaitGuard wait;
    Result<QString> key = TNewSheetWriter(dialog.Context().DM().Context()).Create(dialog.Values(), origin);
    // The dialog is told only after a successful write.
    if (key)
        dialog.MarkSheetCreated();
    return key;
}
} // namespace

std::optional<TSheetChoice> ChooseOrCreateSheet(TModuleContext& context, QWidget* parent, bool withDrawingKinds,
                                                const TNewRecordSeams& seams)
{
    TPublicFrm dialog(context, parent, seams);
    dialog.SetPgIndex(1);
    dialog.setWindowTitle(Txt(TTextId::NewSheetDrawingCaption));
    dialog.SetUploadVisible(true);
    dialog.SetDrawingKindsVisible(withDrawingKinds);
    // Rejecting the dialog in any round ends with nullopt.
    while (dialog.exec() == QDialog::Accepted) {
        TSheetChoice chosen;
        if (withDrawingKinds)
            chosen.DrawingKinds = dialog.DrawingKinds();
        chosen.Created = !dialog.bSelTemplate();
        // A pick returns even when no sheet is selected; the choice then holds only Created =
        // false and the drawing kinds.
        if (dialog.bSelTemplate()) {
            if (const std::optional<QSqlRecord> sheet = dialog.SelectedSheet()) {
                chosen.SheetKey = sheet->value(QStringLiteral("MID")).toString();
                chosen.SheetNo = sheet->value(QStringLiteral("cTempleteNo")).toString();
                chosen.StyleNo = sheet->value(QStringLiteral("cCompStyleNo")).toString();
                chosen.Brand = sheet->value(QStringLiteral("cBrand")).toString();
            }
            return chosen;
        }
        // The values are copied before the write, so the choice returned holds what the sheet was
        // created from.
        const TNewSheet values = dialog.Values();
        const Result<QString> key = create(dialog, TSheetOrigin::Style);
        if (key) {
            chosen.SheetKey = key.value();
            chosen.SheetNo = values.SheetNo;
            chosen.StyleNo = values.StyleNo;
            chosen.Brand = values.Brand;
            return chosen;
        }
        // Refusal codes are mapped back to a refusal; any other failure is shown and ends the
        // dialog.
        const std::optional<TNewSheetRefusal> refusal = RefusalOf(key.code());
        if (!refusal) {
            context.Dialogs().error(parent, key.message());
            return std::nullopt;
        }
        // The dialog marks the refused field, and the loop opens it again.
        dialog.ShowRefusal(*refusal);
    }
    return std::nullopt;
}

Result<QString> CreateSheetFromDialog(TPublicFrm& dialog)
{
    // The Dialog origin writes no style contents, leaving the caller free to add its own steps in
    // its transaction.
    return create(dialog, TSheetOrigin::Dialog);
}
