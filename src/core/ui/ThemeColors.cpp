/*
 * Picks one of two colour sets. Only the black theme's text colour comes from the application
 * palette at call time, so it follows palette changes.
 */
#include "core/ui/ThemeColors.h"
#include "core/SysConfig.h"

#include <QGuiApplication>
#include <QPalette>

TThemeColors TThemeColors::forTheme(bool blackTheme)
{
    if (blackTheme)
        return {QColor(0x33, 0x33, 0x33), QGuiApplication::palette().color(QPalette::HighlightedText),
                QColor(0x6D, 0x6D, 0x6D)};
    return {QColor(Qt::white), QColor(Qt::black), QColor(0xB9, 0xB9, 0xB9)};
}

TThemeColors TThemeColors::fromConfig(const TSysConfig& config)
{
    return forTheme(config.BlackTheme());
}
