#include "core/sysparams/ui/TSysParamsModule.h"

#include "core/sysparams/ISizeChooser.h"
#include "core/sysparams/ui/TSysParamFrm.h"
#include "db/TDMSystem.h"
#include "db/TUserRole.h"
#include "modulekit/IWorkspace.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TModuleRegistrar.h"

void TSysParamsModule::Register(TModuleRegistrar& registrar)
{
    registrar.AddSettingsPage(
        QStringLiteral("TSysParamFrm"),
        [](TModuleContext& context, QWidget* parent) {
            auto* page = new TSysParamFrm(context.DM().Data(), context.Config(), parent);
            page->SetTaskIntervalReceiver([&context](int minutes) { context.Workspace().SetTaskCheckInterval(minutes); });
            // The basic-size picker of the sheets module, when it is there.
            if (ISizeChooser* chooser = context.Services().Find<ISizeChooser>())
                page->SetSizeChooser([&context, chooser](QWidget* parent, const QStringList& current) {
                    return chooser->ChooseSizes(context, parent, current);
                });
            // While language files are generated the page only shows its texts.
            if (!context.DM().WriteLanguage())
                page->Initialize();
            return page;
        },
        // The groups shown follow the session's role.
        [](TModuleContext& context, QWidget* page) {
            static_cast<TSysParamFrm*>(page)->ApplyRole(UserRoleToInt(context.DM().UserRole()));
        });
}
