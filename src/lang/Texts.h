#pragma once

#include "lang/TFormText.h"
#include "lang/TextIds.h"

#include <QString>

// The one way from code to an interface text in the current language.

// An entry of the text table.
QString Txt(TTextId id);

// A declared text of a form file; an empty or missing value keeps the
// built-in text. In generation mode the built-in text is written first.
QString FormText(const TFormText& text);
