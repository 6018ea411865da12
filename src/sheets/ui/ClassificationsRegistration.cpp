#include "sheets/ui/SheetsRegistration.h"

void RegisterClassifications(TModuleRegistrar&) {}

void GenerateClassificationsLanguage(TModuleContext&) {}
