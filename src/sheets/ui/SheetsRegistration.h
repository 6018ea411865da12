#pragma once

class TModuleContext;
class TModuleRegistrar;

// Each part of the sheets module declares its tiles, services and tab forms, and creates
// its forms once for the language pass.
void RegisterSheetEditor(TModuleRegistrar& registrar);
void GenerateSheetEditorLanguage(TModuleContext& context);

void RegisterSizeChart(TModuleRegistrar& registrar);
void GenerateSizeChartLanguage(TModuleContext& context);

void RegisterSizeDialogs(TModuleRegistrar& registrar);
void GenerateSizeDialogsLanguage(TModuleContext& context);

void RegisterClassifications(TModuleRegistrar& registrar);
void GenerateClassificationsLanguage(TModuleContext& context);

void RegisterBasicData(TModuleRegistrar& registrar);
void GenerateBasicDataLanguage(TModuleContext& context);

void RegisterMaterials(TModuleRegistrar& registrar);
void GenerateMaterialsLanguage(TModuleContext& context);

void RegisterSheetOperations(TModuleRegistrar& registrar);
void GenerateSheetOperationsLanguage(TModuleContext& context);
