#include "shell/TWorkspaceLanguage.h"

#include "core/users/ui/TFrame_UserInfo.h"
#include "core/users/ui/TFrame_UserManage.h"
#include "core/users/ui/TSysUserFrm.h"
#include "shell/TFrameSet.h"
#include "shell/TMainFrm.h"
#include "shell/TModuleRegistry.h"
#include "shell/TTileMngFrm.h"
#include "db/TDMSystem.h"

void TWorkspaceLanguage::GenerateFiles(TDMSystem& dm, TSysConfig& config)
{
    dm.SetWriteLanguage(true);
    TMainFrm main(dm, config);
    TFrameSet set(main);
    TTileMngFrm tiles(*main.TileControl());
    TFrame_UserInfo info(dm);
    TFrame_UserManage manage(dm);
    TModuleUnavailablePage unavailable{QString()};
    TSysUserFrm picker(dm);
}
