#include "sheets/ui/TSheetsModule.h"

#include "newrecord/ui/TNewRecordSeams.h"
#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/OpenProcessSheet.h"
#include "sheets/ui/ReferenceDialogs.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TBasicSizeFrm.h"

void TSheetsModule::Register(TModuleRegistrar& registrar)
{
    RegisterSheetEditor(registrar);
    RegisterSizeChart(registrar);
    RegisterSizeDialogs(registrar);
    RegisterClassifications(registrar);
    RegisterBasicData(registrar);
    RegisterMaterials(registrar);
    RegisterSheetOperations(registrar);
    registrar.AddService<IReferenceDialogs>(std::make_shared<TReferenceDialogsService>());
    // The new-record dialogs open the header dialog and the basic-size picker from here.
    TNewRecordSeams& seams = NewRecordSeams();
    seams.OpenProcessSheet = [](TModuleContext& context, QWidget* parent, const QString& key) {
        OpenProcessSheet(context, parent, key);
    };
    seams.PickSizes = &TBasicSizeFrm::PickSizes;
}

void TSheetsModule::GenerateLanguageFiles(TModuleContext& context)
{
    GenerateSheetEditorLanguage(context);
    GenerateSizeChartLanguage(context);
    GenerateSizeDialogsLanguage(context);
    GenerateClassificationsLanguage(context);
    GenerateBasicDataLanguage(context);
    GenerateMaterialsLanguage(context);
    GenerateSheetOperationsLanguage(context);
}
