/*
 * Stores an anomaly note on a process sheet. It checks that there is a sheet, finds the
 * sheet-operations service to ask the user for the note, then writes the note through the
 * operation log writer.
 */
#include "sheets/ui/SheetAnomalyMark.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "lists/ISheetOperations.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/ui/SheetEditorTexts.h"

bool MarkSheetAnomaly(TModuleContext& context, QWidget* parent, const QString& sheetMid, TExceptionKind kind,
                      const QString& hint)
{
    if (sheetMid.isEmpty()) {
        context.Notices().Warning(Txt(TTextId::NoRecord));
        return false;
    }
    // The note dialog comes from another module's service. If that service is missing, the user is
    // told so and nothing is written.
    ISheetOperations* operations = context.Services().Find<ISheetOperations>();
    if (!operations) {
        context.Notices().Warning(FormText(SheetEditorTexts::ModuleMissing));
        return false;
    }
    const std::optional<QString> note = operations->AskAnomalyNote(context, parent, kind, hint);
    // A cancelled note returns false quietly, with no message.
    if (!note)
        return false;
    const Status written = OperationLogWriter(context.DM().Context()).WriteException(sheetMid, kind, *note);
    if (!written) {
        context.Notices().Error(written.message());
        return false;
    }
    context.Notices().Info(Txt(TTextId::Done));
    return true;
}
