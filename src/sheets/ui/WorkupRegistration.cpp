/*
 * Registers the work-up parts with the module: an editable guide form for the sheet's tab, a
 * view-only guide under the sheet list, and the library maintenance dialog behind a basic-data
 * item. GenerateWorkupLanguage only constructs both forms and lets them go out of scope.
 */
#include "sheets/ui/SheetListTabs.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TTabFormRegistry.h"
#include "sheets/ui/TTemplateInfoFrm_WorkupGuide.h"
#include "sheets/ui/TWorkupGuideTemplateFrm.h"

#include "modulekit/TModuleRegistrar.h"

#include <QPointer>

namespace {
const QString WorkupTemplatesItem = QStringLiteral("tc_BasicDataItem13");

// The process-sheet list's read-only work-up guide below its grid.
TSheetTabForm MakeListWorkupGuide(TModuleContext& context, QWidget* parent)
{
    auto* form = new TTemplateInfoFrm_WorkupGuide(context, parent);
    form->SetEditType(TEditType::etView);
    // The QPointer lets the callback outlive the form; once the form is deleted, later sheet
    // changes are ignored instead of reaching a freed object.
    QPointer<TTemplateInfoFrm_WorkupGuide> guarded(form);
    return {form, [guarded](const QString& sheetMid) {
                if (guarded)
                    guarded->SetTemplateMID(sheetMid);
            }};
}
} // namespace

// The work-up guide tab, the work-up library (and the list's work-up tab).
void RegisterWorkup(TModuleRegistrar& registrar)
{
    TTabFormKind workup;
    workup.Create = [](TModuleContext& context, QWidget* parent, const TTabFormHost&) -> TTemplateInfoFrm* {
        auto* form = new TTemplateInfoFrm_WorkupGuide(context, parent);
        form->SetEditType(TEditType::etEdit);
        return form;
    };
    TabFormRegistry().Register(TSubTableKind::WorkupGuide, std::move(workup));
    SheetListTabs().Register(TSheetTab::WorkUpGuide, &MakeListWorkupGuide);
    registrar.AddReferenceDialog(WorkupTemplatesItem, [](TModuleContext& context, QWidget* parent) {
        TWorkupGuideTemplateFrm::Maintain(context, parent);
    });
}

void GenerateWorkupLanguage(TModuleContext& context)
{
    TTemplateInfoFrm_WorkupGuide guide(context);
    // Only construction happens here; neither dialog is loaded or shown.
    TWorkupGuideTemplateFrm library(context, TWorkupGuideTemplateFrm::EditState);
}
