#include "modulekit/TModuleContext.h"

#include "config/SysConfig.h"
#include "db/TDMSystem.h"

TPreparation TModuleContext::Preparation() const
{
    return TPreparation::For(FConfig.BlackTheme(), FDM.UserCode());
}
