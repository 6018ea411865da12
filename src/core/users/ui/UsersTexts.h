#pragma once

#include "lang/TFormText.h"

// Texts of the user frames that the code shows by itself.
namespace UsersTexts {
inline const TFormText PasswordReset{"TFrame_UserManage", "msg_PasswordReset", "密码已重置为: %1"};
} // namespace UsersTexts
