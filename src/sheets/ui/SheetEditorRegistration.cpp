#include "sheets/ui/SheetsRegistration.h"

void RegisterSheetEditor(TModuleRegistrar&) {}

void GenerateSheetEditorLanguage(TModuleContext&) {}
