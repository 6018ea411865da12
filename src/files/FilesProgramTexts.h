#pragma once

#include "lang/TFormText.h"

// Texts of starting the external programs.
namespace FilesProgramTexts {
inline const TFormText ProgramNotStarted{"TProgramGateway", "msg_ProgramNotStarted", "程序(%1)无法启动"};
} // namespace FilesProgramTexts
