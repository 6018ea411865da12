/*
 * Registers the sewing-operation tab factory with the tab registry, and a reference dialog that
 * opens the sewing library for maintenance. It also builds both forms once for text generation.
 * The tab kind has only a Create factory and no BeforeKey hook.
 */
#include "sheets/ui/SheetsRegistration.h"

#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/TSewingProjectTemplateFrm.h"
#include "sheets/ui/TTabFormRegistry.h"
#include "sheets/ui/TTemplateInfoFrm_SewingProject.h"

namespace {
// The basic-data item key under which the sewing library's dialog is registered.
const QString SewingTemplatesItem = QStringLiteral("tc_BasicDataItem10");
} // namespace

// The sewing-operation tab and the sewing library.
void RegisterSewing(TModuleRegistrar& registrar)
{
    TTabFormKind tab;
    tab.Create = [](TModuleContext& context, QWidget* parent, const TTabFormHost&) -> TTemplateInfoFrm* {
        return new TTemplateInfoFrm_SewingProject(context, parent);
    };
    TabFormRegistry().Register(TSubTableKind::SewingProject, std::move(tab));
    registrar.AddReferenceDialog(SewingTemplatesItem, [](TModuleContext& context, QWidget* parent) {
        TSewingProjectTemplateFrm::Maintain(context, parent);
    });
}

void GenerateSewingLanguage(TModuleContext& context)
{
    TTemplateInfoFrm_SewingProject tab(context);
    TSewingProjectTemplateFrm library(context);
}
