#pragma once

#include "widgets/TThemeColors.h"

#include <QString>

class QWidget;

// What the preparation hook needs besides the form itself: the theme colours and
// the folder that keeps the user's grid layouts (empty: layouts are not kept,
// as before login or for a user code that is not a plain folder name).
struct TPreparation
{
    TThemeColors Colors = TThemeColors::black();
    QString LayoutFolder;

    static TPreparation For(bool blackTheme, const QString& userCode);
};

// The preparation hook that every form and frame runs when it is created:
// texts from its language file (<language folder><class name>.ini, sections
// "FormCaption" and "ConTrol"), theme colours, and its grids' saved layouts.
// Children are found by object name; a nested frame that prepared itself, and
// the inside of composite widgets, are left to themselves. Call it once the
// form's children exist.
namespace TFormPreparer {
void Prepare(QWidget* owner, bool isForm, const TPreparation& preparation);
// The preparation of forms made outside a module frame (login panel, shell
// dialogs); the shell sets it at start-up, at login and when the theme changes.
TPreparation& Current();
} // namespace TFormPreparer

void CreateFormEvent(QWidget* form);
void CreateFrameEvent(QWidget* frame);
