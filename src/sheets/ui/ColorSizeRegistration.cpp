#include "sheets/ui/SheetsRegistration.h"

// The colour/size matrix tab.
void RegisterColorSize(TModuleRegistrar&)
{
}

void GenerateColorSizeLanguage(TModuleContext&)
{
}
