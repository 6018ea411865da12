#include "sheets/ui/SheetsRegistration.h"

void RegisterSheetOperations(TModuleRegistrar&) {}

void GenerateSheetOperationsLanguage(TModuleContext&) {}
