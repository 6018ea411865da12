#pragma once

#include <QString>

// The program's skins, Resource/MetroBlack.qss and Resource/MetroWhite.qss.
namespace TAppTheme {
QString SkinFile(bool blackTheme);
// Applies the theme's skin and hands its colours to the preparation hook;
// false (designed look kept) when the skin file is missing.
bool Apply(bool blackTheme);
} // namespace TAppTheme
