#pragma once

#include <QColor>
#include <QString>

class TSysConfig;

// The three colours that forms and frames paint their own panels, texts and
// edit borders with; they follow the black or white theme.
struct TThemeColors
{
    QColor BackgroundColor;
    QColor TextColor;
    QColor UnFocusedBorderColor;

    static TThemeColors black();
    static TThemeColors white();
    static TThemeColors forTheme(bool blackTheme) { return blackTheme ? black() : white(); }
    // The colours of the theme that the configuration (AutoInfo/BlackTheme) chooses.
    static TThemeColors configured(const TSysConfig& config);
};

// Skins: Resource/MetroBlack.qss and Resource/MetroWhite.qss, style sheets in
// which @Background, @Text and @Border stand for the theme colours.
namespace TTheme {
QString skinFile(bool blackTheme);
// The style sheet with the colours filled in; empty when the file is missing.
QString styleSheet(bool blackTheme, const TThemeColors& colors);
QString styleSheetFromFile(const QString& path, const TThemeColors& colors);
// Applies the skin to the application; false (designed look kept) when the file is missing.
bool apply(bool blackTheme, const TThemeColors& colors);
// The same with a skin file from elsewhere (development tools).
bool applyFile(const QString& path, bool blackTheme, const TThemeColors& colors);
bool isBlack();
// Applies the configured theme: its skin, and its colours for the preparation hook.
bool applyConfigured(const TSysConfig& config);
} // namespace TTheme
