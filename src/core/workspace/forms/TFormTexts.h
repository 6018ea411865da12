#pragma once

#include <QString>

class QWidget;

// The preparation hook of a form or frame: applies the texts of
// <language folder><className>.ini to it. A window's title comes from section
// FormCaption (key = class name); every named child label, button, check box,
// group box and action from section ConTrol (key = its object name). In
// generation mode the built-in texts are written first.
namespace TFormTexts {
void Apply(QWidget* form, const QString& className);
} // namespace TFormTexts
