#pragma once

#include "lang/TFormText.h"

// Texts the shell shows by itself.
namespace ShellTexts {
inline const TFormText ModuleMissing{"TFrameSet", "msg_ModuleMissing", "该模块尚未提供"};
} // namespace ShellTexts
