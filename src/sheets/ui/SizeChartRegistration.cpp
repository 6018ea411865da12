#include "sheets/ui/SheetsRegistration.h"

void RegisterSizeChart(TModuleRegistrar&) {}

void GenerateSizeChartLanguage(TModuleContext&) {}
