#include "sheets/ui/SheetsRegistration.h"

#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/TSheetEditorService.h"
#include "sheets/ui/TSizeFrm.h"
#include "sheets/ui/TSubTemplateInfoFrm.h"

void RegisterSheetEditor(TModuleRegistrar& registrar)
{
    registrar.AddService<ISheetEditor>(std::make_shared<TSheetEditorService>());
}

void GenerateSheetEditorLanguage(TModuleContext& context)
{
    TSizeFrm header(context);
    TSubTemplateInfoFrm container(context);
}
