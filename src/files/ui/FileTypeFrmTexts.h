#pragma once

#include "lang/TFormText.h"

// Texts the file-type settings form shows by itself.
namespace FileTypeFrmTexts {
inline const TFormText CancelProgram{"TFileTypeFrm", "btn_CancelProgram", "取消"};
inline const TFormText CancelProgramQuestion{"TFileTypeFrm", "msg_CancelProgramQuestion",
                                             "确定要取消所指定的用于新增该类型文件的程序?"};
inline const TFormText NotAProgram{"TFileTypeFrm", "msg_NotAProgram", "所选文件不是可执行程序,请重新选择"};
} // namespace FileTypeFrmTexts
