/*
 * Registers the editable material and cutting-table tab kinds in TabFormRegistry and the read-only
 * material tab in the global SheetListTabs registry. Tab factories return new forms; the list
 * factory also returns a callback fed with the current sheet's key. GenerateMaterialTabsLanguage
 * only constructs both forms once.
 */
#include "sheets/ui/SheetListTabs.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TTabFormRegistry.h"
#include "sheets/ui/TTemplateInfoFrm_CuttingTable.h"
#include "sheets/ui/TTemplateInfoFrm_Material.h"

#include <QPointer>

namespace {
// The process-sheet list's read-only materials of its current sheet.
TSheetTabForm MakeListMaterials(TModuleContext& context, QWidget* parent)
{
    auto* form = new TTemplateInfoFrm_Material(context, parent);
    // The list's copy is view-only, unlike the etEdit form made for the tab registry.
    form->SetEditType(TEditType::etView);
    QPointer<TTemplateInfoFrm_Material> guarded(form);
    return {form, [guarded](const QString& sheetMid) {
                if (!guarded)
                    return;
                // An empty key means no current sheet, so the data set is closed instead of being
                // given a blank key.
                if (sheetMid.isEmpty())
                    guarded->CloseDataSet();
                else
                    guarded->SetTemplateMID(sheetMid);
            }};
}
} // namespace

// The material and cutting-table tabs (and the list's material tab).
void RegisterMaterialTabs(TModuleRegistrar&)
{
    TTabFormKind materials;
    // The material form takes its edit type and the host's Operate4Template as soon as it is
    // created; it has no BeforeKey hook.
    materials.Create = [](TModuleContext& context, QWidget* parent, const TTabFormHost& host) -> TTemplateInfoFrm* {
        auto* form = new TTemplateInfoFrm_Material(context, parent);
        form->SetEditType(TEditType::etEdit);
        form->SetOperate4Template(host.Operate4Template);
        return form;
    };
    TabFormRegistry().Register(TSubTableKind::Material, std::move(materials));

    TTabFormKind cutting;
    // The cutting table is created bare, and its Operate4Template arrives through BeforeKey
    // instead.
    cutting.Create = [](TModuleContext& context, QWidget* parent, const TTabFormHost&) -> TTemplateInfoFrm* {
        return new TTemplateInfoFrm_CuttingTable(context, parent);
    };
    // A pattern template has no lock of its own; a process sheet's lock is checked.
    cutting.BeforeKey = [](TTemplateInfoFrm* form, const TTabFormHost& host) {
        form->SetOperate4Template(host.Operate4Template);
    };
    TabFormRegistry().Register(TSubTableKind::CuttingTable, std::move(cutting));

    // The list tab is registered whatever the registrar argument is, since that argument goes
    // unused.
    SheetListTabs().Register(TSheetTab::Materials, &MakeListMaterials);
}

void GenerateMaterialTabsLanguage(TModuleContext& context)
{
    // Constructed on the stack and destroyed at once; only their constructors act.
    TTemplateInfoFrm_Material materials(context);
    TTemplateInfoFrm_CuttingTable cutting(context);
}
