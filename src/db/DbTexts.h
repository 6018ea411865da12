/*
 * Message texts of the database layer, kept under the TDMSystem form so one language file
 * translates them all. DbErrorMessage::text picks among them by server error number.
 */
#pragma once

#include "lang/TFormText.h"

// The statement layer's messages; %1 is the server's or driver's own text.
namespace DbTexts {
inline const TFormText ServerUnreachable{"TDMSystem", "msg_ServerUnreachable", "无法连接数据库服务器 (%1)."};
inline const TFormText ConnectionLost{"TDMSystem", "msg_ConnectionLost", "与数据库服务器的连接已断开 (%1)."};
inline const TFormText LoginRefused{"TDMSystem", "msg_LoginRefused", "数据库服务器拒绝了登录 (%1)."};
inline const TFormText RightMissing{"TDMSystem", "msg_RightMissing", "数据库帐号缺少执行此操作的权限 (%1)."};
inline const TFormText UnknownDatabase{"TDMSystem", "msg_UnknownDatabase", "数据库不存在 (%1)."};
inline const TFormText DuplicateRecord{"TDMSystem", "msg_DuplicateRecord", "记录已存在 (%1)."};
inline const TFormText RecordsBusy{"TDMSystem", "msg_RecordsBusy", "其他用户正在修改相同的记录, 请重试 (%1)."};
// Has no %1 because it is used only when there is no detail to show.
inline const TFormText UnknownError{"TDMSystem", "msg_UnknownError", "数据库报告了未知错误."};
} // namespace DbTexts
