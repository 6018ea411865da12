#pragma once

#include <QColor>
#include <QString>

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
};

// Skins: style sheets in which @Background, @Text and @Border stand for the
// theme colours.
namespace TTheme {
// The style sheet with the colours filled in; empty when the file is missing.
QString styleSheetFromFile(const QString& path, const TThemeColors& colors);
// Applies the skin file to the application; false (designed look kept) when the file is missing.
bool applyFile(const QString& path, bool blackTheme, const TThemeColors& colors);
bool isBlack();
} // namespace TTheme
