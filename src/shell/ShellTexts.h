#pragma once

#include "lang/TFormText.h"

// Texts the shell shows by itself.
namespace ShellTexts {
inline const TFormText ModuleMissing{"TFrameSet", "msg_ModuleMissing", "该模块尚未提供"};
// %1 the file, %2 the reason.
inline const TFormText ConfigUnusable{"TMainFrm", "msg_ConfigUnusable",
                                      "无法使用配置文件 %1: %2\n请检查该文件及其文件夹的权限."};
} // namespace ShellTexts
