#include "sheets/ui/SheetsRegistration.h"

// The material and cutting-table tabs (and the list's material tab).
void RegisterMaterialTabs(TModuleRegistrar&)
{
}

void GenerateMaterialTabsLanguage(TModuleContext&)
{
}
