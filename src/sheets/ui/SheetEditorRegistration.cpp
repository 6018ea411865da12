#include "sheets/ui/SheetsRegistration.h"

#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/TSheetEditorService.h"
#include "sheets/ui/TSizeFrm.h"

void RegisterSheetEditor(TModuleRegistrar& registrar)
{
    registrar.AddService<ISheetEditor>(std::make_shared<TSheetEditorService>());
}

void GenerateSheetEditorLanguage(TModuleContext& context)
{
    // The dialog makes its container, which writes its own texts.
    TSizeFrm header(context);
}
