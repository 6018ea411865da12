/*
 * Resolves the theme's skin stylesheet under the application paths and applies it, after storing
 * the theme's colours.
 */
#include "modulekit/TAppTheme.h"

#include "base/AppPaths.h"
#include "modulekit/TPreparation.h"
#include "widgets/TThemeColors.h"

QString TAppTheme::SkinFile(bool blackTheme)
{
    return AppPaths::path(blackTheme ? QStringLiteral("Resource/MetroBlack.qss")
                                     : QStringLiteral("Resource/MetroWhite.qss"));
}

bool TAppTheme::Apply(bool blackTheme)
{
    const TThemeColors colors = TThemeColors::forTheme(blackTheme);
    // The colours are stored even when the skin file fails, so later preparations still use the
    // chosen theme.
    TFormPreparer::Current().Colors = colors;
    return TTheme::applyFile(SkinFile(blackTheme), blackTheme, colors);
}
