#include "sheets/ui/SheetsRegistration.h"

// The work-up guide tab, the work-up library (and the list's work-up tab).
void RegisterWorkup(TModuleRegistrar&)
{
}

void GenerateWorkupLanguage(TModuleContext&)
{
}
