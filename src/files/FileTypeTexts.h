#pragma once

#include "lang/TFormText.h"

// Texts of the file-type registry that the text table does not carry.
namespace FileTypeTexts {
inline const TFormText CategorySample{"TFileTypeFrm", "val_CategorySample", "创样文件"};
} // namespace FileTypeTexts
