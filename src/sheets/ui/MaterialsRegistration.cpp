#include "sheets/ui/SheetsRegistration.h"

void RegisterMaterials(TModuleRegistrar&) {}

void GenerateMaterialsLanguage(TModuleContext&) {}
