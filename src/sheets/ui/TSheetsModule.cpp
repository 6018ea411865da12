/*
 * Registers each part of the process-sheet module with the registrar, and generates each part's
 * language file in the same order. Besides the per-part registrations, it adds two services (the
 * list-tab makers and the reference dialogs) and fills the new-record seams with functions.
 * Through those seams the new-record dialogs can open a sheet, pick basic sizes and pick a
 * classification.
 */
#include "sheets/ui/TSheetsModule.h"

#include "db/TypeTreeRepository.h"
#include "lang/Texts.h"
#include "modulekit/TModuleRegistrar.h"
#include "newrecord/ui/TNewRecordSeams.h"
#include "sheets/ui/OpenProcessSheet.h"
#include "sheets/ui/ReferenceDialogs.h"
#include "sheets/ui/SheetListTabs.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TBasicSizeFrm.h"

namespace {
// The caption of a classification's dialog: its name in the user's language.
QString ClassificationCaption(const QString& rootName)
{
    // Only the three known root names get a translated caption; any other name is shown as it is.
    if (rootName == ClassificationNames::Seasons)
        return Txt(TTextId::SeasonRoot);
    if (rootName == ClassificationNames::Brands)
        return Txt(TTextId::BrandRoot);
    if (rootName == ClassificationNames::Style)
        return Txt(TTextId::StyleRoot);
    return rootName;
}
} // namespace

void TSheetsModule::Register(TModuleRegistrar& registrar)
{
    RegisterSheetEditor(registrar);
    RegisterSizeChart(registrar);
    RegisterSizeDialogs(registrar);
    RegisterClassifications(registrar);
    RegisterBasicData(registrar);
    RegisterMaterials(registrar);
    RegisterSheetOperations(registrar);
    RegisterColorSize(registrar);
    RegisterMaterialTabs(registrar);
    RegisterSewing(registrar);
    RegisterWorkup(registrar);
    RegisterOtherTabs(registrar);
    RegisterAttachments(registrar);
    // The list tabs' makers are process-wide, like the tab forms' registry; the service only lends them.
    registrar.AddService<ISheetTabs>(std::shared_ptr<ISheetTabs>(&SheetListTabs(), [](ISheetTabs*) {}));
    registrar.AddService<IReferenceDialogs>(std::make_shared<TReferenceDialogsService>());
    // The new-record dialogs open the header dialog and the basic-size picker from here.
    TNewRecordSeams& seams = NewRecordSeams();
    // The seam passes the record key to OpenProcessSheet unchanged.
    seams.OpenProcessSheet = [](TModuleContext& context, QWidget* parent, const QString& key) {
        OpenProcessSheet(context, parent, key);
    };
    seams.PickSizes = &TBasicSizeFrm::PickSizes;
    // The picker returns only the chosen type's name; a cancelled pick becomes nullopt, and the
    // caption comes from ClassificationCaption.
    seams.PickClassification = [](TModuleContext& context, QWidget* parent, const QString& rootName,
                                  bool toolBar) -> std::optional<QString> {
        const std::optional<TClassificationPick> pick =
            ChooseClassificationDialog(context, parent, rootName, ClassificationCaption(rootName), toolBar);
        if (!pick)
            return std::nullopt;
        return pick->TypeName;
    };
}

// One generator per part, in the same order as Register.
void TSheetsModule::GenerateLanguageFiles(TModuleContext& context)
{
    GenerateSheetEditorLanguage(context);
    GenerateSizeChartLanguage(context);
    GenerateSizeDialogsLanguage(context);
    GenerateClassificationsLanguage(context);
    GenerateBasicDataLanguage(context);
    GenerateMaterialsLanguage(context);
    GenerateSheetOperationsLanguage(context);
    GenerateColorSizeLanguage(context);
    GenerateMaterialTabsLanguage(context);
    GenerateSewingLanguage(context);
    GenerateWorkupLanguage(context);
    GenerateOtherTabsLanguage(context);
    GenerateAttachmentsLanguage(context);
}
