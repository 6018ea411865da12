/*
 * Forwards the header-dialog request to ShowProcessSheet and returns its result unchanged.
 */
#include "sheets/ui/TSheetEditorService.h"

#include "sheets/ui/OpenProcessSheet.h"

bool TSheetEditorService::EditSheet(TModuleContext& context, QWidget* parent, const QString& sheetMid)
{
    return ShowProcessSheet(context, parent, sheetMid);
}
