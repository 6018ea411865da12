#include "sheets/ui/SheetsRegistration.h"

// The sewing-operation tab and the sewing library.
void RegisterSewing(TModuleRegistrar&)
{
}

void GenerateSewingLanguage(TModuleContext&)
{
}
