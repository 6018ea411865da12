/*
 * Derives the preparation settings from the theme setting and the session user, and keeps the
 * empty service set used before the host installs its own.
 */
#include "modulekit/TModuleContext.h"

#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "db/TDMSystem.h"

TPreparation TModuleContext::Preparation() const
{
    return TPreparation::For(FConfig.Read(CoreKeys::BlackTheme), FDM.UserCode());
}

const TModuleServices& TModuleContext::NoServices()
{
    static const TModuleServices none;
    return none;
}
