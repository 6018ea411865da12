#include "sheets/ui/SheetsRegistration.h"

// The four other sub-table tabs and the sheet pictures tab.
void RegisterOtherTabs(TModuleRegistrar&)
{
}

void GenerateOtherTabsLanguage(TModuleContext&)
{
}
