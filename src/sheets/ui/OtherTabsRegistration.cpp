/*
 * Adds tab-form kinds to the shared tab registry. The four other sub-table kinds share one form
 * class. They differ only in the sub-table type that is set before each key. The sheet pictures
 * tab is registered separately. Each kind pairs a Create factory with a BeforeKey hook that copies
 * the host's Operate4Template flag into the form.
 */
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TTabFormRegistry.h"
#include "sheets/ui/TTemplateInfoFrm_Other.h"
#include "sheets/ui/TTemplateInfoFrm_TemplatePics.h"

namespace {
// One instance per kind; the kind is set again before every key, since closing the data
// forgets it.
void RegisterOtherKind(TSubTableKind kind, TSubTableType type)
{
    TTabFormKind form;
    form.Create = [](TModuleContext& context, QWidget* parent, const TTabFormHost&) -> TTemplateInfoFrm* {
        return new TTemplateInfoFrm_Other(context, parent);
    };
    // The type is captured by value, so each registered kind keeps its own. The cast skips any
    // form of another class.
    form.BeforeKey = [type](TTemplateInfoFrm* form, const TTabFormHost& host) {
        form->SetOperate4Template(host.Operate4Template);
        if (auto* other = qobject_cast<TTemplateInfoFrm_Other*>(form))
            other->SetSubTableType(type);
    };
    TabFormRegistry().Register(kind, std::move(form));
}
} // namespace

// The four other sub-table tabs and the sheet pictures tab.
void RegisterOtherTabs(TModuleRegistrar&)
{
    RegisterOtherKind(TSubTableKind::Pack, TSubTableType::sttPack);
    RegisterOtherKind(TSubTableKind::Fusing, TSubTableType::sttFusing);
    RegisterOtherKind(TSubTableKind::Assembly, TSubTableType::sttAssembly);
    RegisterOtherKind(TSubTableKind::DownFill, TSubTableType::sttDownFill);

    TTabFormKind pictures;
    pictures.Create = [](TModuleContext& context, QWidget* parent, const TTabFormHost&) -> TTemplateInfoFrm* {
        auto* form = new TTemplateInfoFrm_TemplatePics(context, parent);
        // Edit mode is set once, at creation. BeforeKey then only refreshes the template flag.
        form->SetEditType(TEditType::etEdit);
        return form;
    };
    pictures.BeforeKey = [](TTemplateInfoFrm* form, const TTabFormHost& host) {
        form->SetOperate4Template(host.Operate4Template);
    };
    TabFormRegistry().Register(TSubTableKind::TemplatePics, std::move(pictures));
}

void GenerateOtherTabsLanguage(TModuleContext& context)
{
    TTemplateInfoFrm_Other other(context);
    TTemplateInfoFrm_TemplatePics pictures(context);
}
