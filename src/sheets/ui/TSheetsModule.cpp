#include "sheets/ui/TSheetsModule.h"

#include "sheets/ui/SheetsRegistration.h"

void TSheetsModule::Register(TModuleRegistrar& registrar)
{
    RegisterSheetEditor(registrar);
    RegisterSizeChart(registrar);
    RegisterSizeDialogs(registrar);
}

void TSheetsModule::GenerateLanguageFiles(TModuleContext& context)
{
    GenerateSheetEditorLanguage(context);
    GenerateSizeChartLanguage(context);
    GenerateSizeDialogsLanguage(context);
}
