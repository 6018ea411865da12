/*
 * Declares one Register and one Generate function for each part of the sheets module. Each takes
 * only a registrar or module context by reference, so forward declarations are enough and callers
 * include the real headers where they use the objects.
 */
#pragma once

// Forward declarations are enough here because the functions below take these types only by
// reference.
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

void RegisterColorSize(TModuleRegistrar& registrar);
void GenerateColorSizeLanguage(TModuleContext& context);

void RegisterMaterialTabs(TModuleRegistrar& registrar);
void GenerateMaterialTabsLanguage(TModuleContext& context);

void RegisterSewing(TModuleRegistrar& registrar);
void GenerateSewingLanguage(TModuleContext& context);

void RegisterWorkup(TModuleRegistrar& registrar);
void GenerateWorkupLanguage(TModuleContext& context);

void RegisterOtherTabs(TModuleRegistrar& registrar);
void GenerateOtherTabsLanguage(TModuleContext& context);

void RegisterAttachments(TModuleRegistrar& registrar);
void GenerateAttachmentsLanguage(TModuleContext& context);
