#pragma once

#include "widgets/TThemeColors.h"

class TSysConfig;

// The panel, text and border colours of the configured theme (AutoInfo/BlackTheme).
TThemeColors ConfiguredThemeColors(const TSysConfig& config);
