/*
 * Fixed texts for the attachment window (form TAccessoryFrm) and the reference gallery (form
 * TTemplateInfoFrm_ReferencePics). Each text pairs a form name and a msg_ key with a Chinese
 * default; the printf-style %d and %s placeholders are filled by the caller.
 */
#pragma once

#include "lang/TFormText.h"

// Texts of the attachment window and the reference gallery that code shows by itself.
namespace AttachmentTexts {
inline const TFormText Uploaded{"TAccessoryFrm", "msg_Uploaded", "上传文件%d个"};
// Takes two %d values in order: first the number of files chosen, then the number uploaded.
inline const TFormText PartlyUploaded{"TAccessoryFrm", "msg_PartlyUploaded", "选择文件%d个,成功上传%d个"};
inline const TFormText CheckFiles{"TAccessoryFrm", "msg_CheckFiles", "请检查所选文件的属性或大小"};
inline const TFormText SizeLimit{"TAccessoryFrm", "msg_SizeLimit", "文件大小限制：%d KB"};
inline const TFormText AllFiles{"TAccessoryFrm", "msg_AllFiles", "所有文件"};
inline const TFormText Restricted{"TAccessoryFrm", "msg_Restricted", "系统限定不能操作该文件"};
inline const TFormText FileOpen{"TAccessoryFrm", "msg_FileOpen", "该文件已打开"};
inline const TFormText UnusableName{"TAccessoryFrm", "msg_UnusableName", "附件名称不能用作文件名:%s"};
inline const TFormText NoProgram{"TAccessoryFrm", "msg_NoProgram", "没有可打开该文件的程序:%s"};
inline const TFormText OthersContent{"TAccessoryFrm", "msg_OthersContent", "您不能删除他人所属%s关联的内容"};
inline const TFormText Overwrite{"TAccessoryFrm", "msg_Overwrite", "文件%s已存在,是否覆盖?"};
// Takes two %d values: files chosen, then files downloaded. It ends as a yes/no question about
// opening the folder.
inline const TFormText Downloaded{"TAccessoryFrm", "msg_Downloaded", "共选择文件:%d,已下载:%d, 是否打开存放目录?"};

// These texts sit under the gallery's own form name, apart from the attachment window's.
inline const TFormText Plan{"TTemplateInfoFrm_ReferencePics", "msg_Plan", "平面图"};
inline const TFormText Details{"TTemplateInfoFrm_ReferencePics", "msg_Details", "工艺细节图"};
inline const TFormText MakerHint{"TTemplateInfoFrm_ReferencePics", "msg_MakerHint", "制单人:%s"};
inline const TFormText MakeTimeHint{"TTemplateInfoFrm_ReferencePics", "msg_MakeTimeHint", "制单时间:%s"};
} // namespace AttachmentTexts
