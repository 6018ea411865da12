#pragma once

#include <QString>

// Accents of the login and sign-up panels on top of the application's skin:
// the main button in the title picture's blue and visible check boxes.
namespace TLoginStyle {
QString Sheet(bool blackTheme);
}
