#include "shell/TWorkspaceLanguage.h"

#include "core/account/ui/TLoginPage.h"
#include "core/account/ui/TLoginPanel.h"
#include "core/account/ui/TSignUpPage.h"
#include "db/TDMSystem.h"
#include "lang/TMultiLang.h"
#include "modulekit/TModule.h"
#include "modulekit/TModuleHost.h"
#include "shell/TMainFrm.h"

void TWorkspaceLanguage::GenerateFiles(TDMSystem& dm, TSysConfig& config, std::vector<std::unique_ptr<TModule>> modules)
{
    dm.SetWriteLanguage(true);
    MultiLang().SetLanguageStr();
    TMainFrm main(dm, config, std::move(modules));
    // The login area takes its texts when it is shown, from the configured language,
    // so the pass gives it the current folder's here.
    main.LoginPage()->loginPanel()->ApplyTexts();
    main.LoginPage()->signUpPage()->ApplyTexts();
    main.Host().GenerateLanguageFiles(main.Context());
}
