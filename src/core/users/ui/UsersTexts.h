/*
 * Message texts of the user frames as TFormText entries. Each entry names the form whose language
 * file holds the text, its key and the built-in text. %1 takes a value supplied by the caller,
 * such as the new password or the account service's reason.
 */
#pragma once

#include "lang/TFormText.h"

// Texts of the user frames that the code shows by itself.
namespace UsersTexts {
inline const TFormText PasswordReset{"TFrame_UserManage", "msg_PasswordReset", "密码已重置为: %1"};
inline const TFormText NotManager{"TFrame_UserManage", "msg_NotManager", "帐号服务拒绝了此操作: 当前帐号没有管理权限"};
inline const TFormText NotAuthorized{"TFrame_UserManage", "msg_NotAuthorized",
                                     "帐号服务拒绝了此操作: 当前登录的密码已失效, 请重新登录"};
inline const TFormText ServiceRefused{"TFrame_UserManage", "msg_ServiceRefused", "帐号服务拒绝了此操作: %1"};
inline const TFormText ServiceUnreachable{"TFrame_UserManage", "msg_ServiceUnreachable", "无法连接帐号服务: %1"};
inline const TFormText UsersUnchanged{"TFrame_UserManage", "msg_UsersUnchanged", "用户未作任何改动"};
// Tells a change the account service completed apart from a failure to copy it into the local user
// table.
inline const TFormText MirrorFailed{"TFrame_UserManage", "msg_MirrorFailed",
                                    "帐号服务已完成此操作, 但本地用户表未能更新: %1"};
inline const TFormText RememberedPasswordNotSaved{"TFrame_UserInfo", "msg_RememberedPasswordNotSaved",
                                                  "密码修改成功, 但记住的密码未能保存, 下次请输入新密码登录"};
} // namespace UsersTexts
