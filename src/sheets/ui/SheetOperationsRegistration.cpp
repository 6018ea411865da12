/*
 * Registers the sheet-operations service under its ISheetOperations interface. For the language
 * pass, it constructs three forms with empty keys and lets them go out of scope.
 */
#include "sheets/ui/SheetsRegistration.h"

#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/TFullCopyTemplateFrm.h"
#include "sheets/ui/TSheetOperationsService.h"
#include "sheets/ui/TTemplateExceptionFrm.h"
#include "sheets/ui/TTemplateOrderFrm.h"

void RegisterSheetOperations(TModuleRegistrar& registrar)
{
    registrar.AddService<ISheetOperations>(std::make_shared<TSheetOperationsService>());
}

void GenerateSheetOperationsLanguage(TModuleContext& context)
{
    TFullCopyTemplateFrm copy(context, QString(), false);
    TTemplateOrderFrm order(context, QString());
    TTemplateExceptionFrm records(context);
}
