#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TTabFormRegistry.h"
#include "sheets/ui/TTemplateInfoFrm_ColorAndSize.h"

// The colour/size matrix tab.
void RegisterColorSize(TModuleRegistrar&)
{
    TTabFormKind matrix;
    matrix.Create = [](TModuleContext& context, QWidget* parent, const TTabFormHost&) -> TTemplateInfoFrm* {
        return new TTemplateInfoFrm_ColorAndSize(context, parent);
    };
    // Before the key: a process sheet's lock is checked, a pattern template has none.
    matrix.BeforeKey = [](TTemplateInfoFrm* form, const TTabFormHost& host) {
        form->SetOperate4Template(host.Operate4Template);
    };
    TabFormRegistry().Register(TSubTableKind::ColorAndSize, std::move(matrix));
}

void GenerateColorSizeLanguage(TModuleContext& context)
{
    TTemplateInfoFrm_ColorAndSize form(context);
}
