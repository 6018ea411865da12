#include "sheets/ui/SheetsRegistration.h"

void RegisterSizeDialogs(TModuleRegistrar&) {}

void GenerateSizeDialogsLanguage(TModuleContext&) {}
