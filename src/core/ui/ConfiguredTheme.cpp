/*
 * Builds the theme colours from the configuration's BlackTheme flag, the same way
 * TThemeColors::fromConfig does.
 */
#include "core/ui/ConfiguredTheme.h"
#include "core/SysConfig.h"

TThemeColors ConfiguredThemeColors(const TSysConfig& config)
{
    return TThemeColors::forTheme(config.BlackTheme());
}
