#include "sheets/ui/SheetsRegistration.h"

void RegisterBasicData(TModuleRegistrar&) {}

void GenerateBasicDataLanguage(TModuleContext&) {}
