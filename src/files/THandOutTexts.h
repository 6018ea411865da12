/*
 * Holds the translatable texts of the stored-file commands. Each is a TFormText of three strings:
 * a group name, a key and a default text. All share the group "TStoredFileCommands", so a new key
 * must not repeat an existing one. Placeholders are written %s; a text without %s takes no
 * argument.
 */
#pragma once

#include "lang/TFormText.h"

// Texts of handing stored files to programs and of the commands that do it.
namespace HandOutTexts {
inline const TFormText FileContentEmpty{"TStoredFileCommands", "msg_FileContentEmpty", "数据库文件为空,无法继续操作"};
// The %s receives the refused file name.
inline const TFormText NameRefused{"TStoredFileCommands", "msg_NameRefused", "文件名不可用,无法继续操作: %s"};
inline const TFormText OnlyOneRecord{"TStoredFileCommands", "msg_OnlyOneRecord", "当前操作只能针对一条记录"};
inline const TFormText StyleIssued{"TStoredFileCommands", "msg_StyleIssued", "当前记录对应的款式信息已发布"};
inline const TFormText PatternDevelopment{"TStoredFileCommands", "msg_PatternDevelopment", "版型开发"};
inline const TFormText DesignDevelopment{"TStoredFileCommands", "msg_DesignDevelopment", "设计开发"};
// Two placeholders, filled in order: the modifier, then the modification time.
inline const TFormText ModifiedBy{"TStoredFileCommands", "msg_ModifiedBy", "修改人:%s, 修改时间:%s"};
inline const TFormText TesselMissing{"TStoredFileCommands", "msg_TesselMissing", "程序(CAD.exe)缺失"};
inline const TFormText OrlanCadMissing{"TStoredFileCommands", "msg_OrlanCadMissing", "Orlan打版程序缺失, 无法继续操作"};
inline const TFormText OrlanMarkMissing{"TStoredFileCommands", "msg_OrlanMarkMissing",
                                        "Orlan排料程序缺失, 无法继续操作"};
inline const TFormText DrawingMissing{"TStoredFileCommands", "msg_DrawingMissing",
                                      "未发现PelmoraDraw_S.exe, 无法继续操作"};
inline const TFormText SheetViewerMissing{"TStoredFileCommands", "msg_SheetViewerMissing", "板单信息查看器缺失..."};
// The single %s is filled by the caller.
inline const TFormText StartFailed{"TStoredFileCommands", "msg_StartFailed", "程序启动失败: %s"};
// The %s receives the file that is not a document.
inline const TFormText NotADocument{"TStoredFileCommands", "msg_NotADocument", "该文件不是可直接打开的文档,无法继续操作: %s"};
// The %s receives the file type the user has not enabled.
inline const TFormText TypeNotEnabled{"TStoredFileCommands", "msg_TypeNotEnabled",
                                      "您尚未启用%s类型的文件,请及时进行相关设置"};
inline const TFormText NoLayoutTypes{"TStoredFileCommands", "msg_NoLayoutTypes",
                                     "SM设置中尚未启用或尚未设置排料文件类型,无法继续打开排料程序"};
// The %s receives the file type that has no program assigned.
inline const TFormText NoProgram{"TStoredFileCommands", "msg_NoProgram", "未指定打开%s文件的程序,无法继续操作"};
// The %s receives the chosen path that is not an executable.
inline const TFormText NotAProgram{"TStoredFileCommands", "msg_NotAProgram", "所选文件不是可执行程序: %s"};
inline const TFormText ProgramFilter{"TStoredFileCommands", "msg_ProgramFilter", "执行程序"};
inline const TFormText TesselNameEmpty{"TStoredFileCommands", "msg_TesselNameEmpty", "未确定vsf文件名，无法新增"};
// The %s receives the name that already exists.
inline const TFormText NameTaken{"TStoredFileCommands", "msg_NameTaken", "已存在同名文件(%s)"};
inline const TFormText TesselTemplateMissing{"TStoredFileCommands", "msg_TesselTemplateMissing",
                                             "空白Tessel文件缺失,无法新增"};
// One %s, filled by the caller. The text asks for a yes or no before overwriting.
inline const TFormText OverwriteDrawing{"TStoredFileCommands", "msg_OverwriteDrawing",
                                        "所选板单已存在对应的%s,继续操作将覆盖原有文件,是否继续操作?"};
inline const TFormText SpecDrawing{"TStoredFileCommands", "msg_SpecDrawing", "规格图"};
inline const TFormText WorkUpDrawing{"TStoredFileCommands", "msg_WorkUpDrawing", "缝制样式图"};
inline const TFormText LayoutFiles{"TStoredFileCommands", "msg_LayoutFiles", "排料文件"};
inline const TFormText ModuleMissing{"TStoredFileCommands", "msg_ModuleMissing", "该模块尚未提供"};
} // namespace HandOutTexts
