/*
 * Builds the style sheet for the login and sign-up buttons, the sign-up link and the check boxes.
 * Placeholder %1 is filled with an accent colour and %2 with a grey used for disabled buttons and
 * box borders. The black theme gets a brighter accent and a darker grey.
 */
#include "core/account/ui/TLoginStyle.h"

QString TLoginStyle::Sheet(bool blackTheme)
{
    const QString accent = blackTheme ? QStringLiteral("#2A9FE0") : QStringLiteral("#1E7BC0");
    const QString box = blackTheme ? QStringLiteral("#8a8a8a") : QStringLiteral("#9a9a9a");
    // The hover rule repeats the accent, so hovering never changes the button's colour.
    return QStringLiteral("QPushButton#btn_Login, QPushButton#btn_Register {"
                          " background-color: %1; color: white; border: none; border-radius: 3px;"
                          " font-weight: bold; padding: 6px 16px; }"
                          "QPushButton#btn_Login:hover, QPushButton#btn_Register:hover { background-color: %1; }"
                          "QPushButton#btn_Login:disabled, QPushButton#btn_Register:disabled {"
                          " background-color: %2; }"
                          "QPushButton#lbl_SignUp { border: none; color: %1; text-decoration: underline;"
                          " background: transparent; padding: 2px 0; }"
                          "QCheckBox::indicator { width: 13px; height: 13px; border: 1px solid %2;"
                          " border-radius: 2px; background: transparent; }"
                          "QCheckBox::indicator:checked { background-color: %1; border-color: %1; }")
        .arg(accent, box);
}
