#include "shell/TWorkspaceLanguage.h"

#include "db/TDMSystem.h"
#include "modulekit/TModule.h"
#include "modulekit/TModuleHost.h"
#include "shell/TMainFrm.h"

void TWorkspaceLanguage::GenerateFiles(TDMSystem& dm, TSysConfig& config,
                                       std::vector<std::unique_ptr<TModule>> modules)
{
    dm.SetWriteLanguage(true);
    TMainFrm main(dm, config, std::move(modules));
    main.Host().GenerateLanguageFiles(main.Context());
}
