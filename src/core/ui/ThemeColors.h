#pragma once

#include <QColor>

class TSysConfig;

// The three colours forms and frames use for their own panels and edit
// borders, following AutoInfo/BlackTheme of the configuration.
struct TThemeColors
{
    QColor BackgroundColor;      // 0x333333 black theme, white otherwise
    QColor TextColor;            // the palette's highlighted-text colour, black otherwise
    QColor UnFocusedBorderColor; // 0x6D6D6D black theme, 0xB9B9B9 otherwise

    static TThemeColors forTheme(bool blackTheme);
    static TThemeColors fromConfig(const TSysConfig& config);
};
