#pragma once

#include "lang/TFormText.h"

// Texts of the file store's operations and its refusals (form file TFileStore.ini).
namespace FileStoreTexts {
inline const TFormText ViewFileLog{"TFileStore", "msg_ViewFileLog", "查看电子文件"};
inline const TFormText UploadPreviewLog{"TFileStore", "msg_UploadPreviewLog", "上传文件预览图"};
inline const TFormText PreviewCaption{"TFileStore", "msg_PreviewCaption", "将截图上传为已选电子文件的预览图"};
inline const TFormText OperationLine{"TFileStore", "msg_OperationLine", "操作: %s"};
inline const TFormText ForeignOwner{"TFileStore", "msg_ForeignOwner",
                                    "当前操作的文件的所属人为:[%s],系统将自动备份该文件至更改管理,是否继续操作?"};
inline const TFormText OverwritePreview{"TFileStore", "msg_OverwritePreview", "该操作将覆盖已有图片,是否继续？"};
inline const TFormText SwapRemark{"TFileStore", "msg_SwapRemark",
                                  "由[%s]于[%s]进行[更改管理 - 还原/对调]操作时,系统自动产生的更改管理记录"};
inline const TFormText SheetFileLine{"TFileStore", "msg_SheetFileLine", "文件：%s"};
inline const TFormText SheetMakerLine{"TFileStore", "msg_SheetMakerLine", "制单人:%s"};
inline const TFormText SheetModifiedLine{"TFileStore", "msg_SheetModifiedLine", "修改时间:%s"};
inline const TFormText SheetVersionLine{"TFileStore", "msg_SheetVersionLine", "进度版本: %s"};
inline const TFormText SheetAuditorLine{"TFileStore", "msg_SheetAuditorLine", "审核人: %s"};
inline const TFormText SheetAuditTimeLine{"TFileStore", "msg_SheetAuditTimeLine", "审核时间: %s"};
inline const TFormText RenameCaption{"TFileStore", "msg_RenameCaption", "文件重命名"};
inline const TFormText RenamePrompt{"TFileStore", "msg_RenamePrompt", "文件名称(注：无需输入文件后缀名)"};

// Refusals.
inline const TFormText EmptyContent{"TFileStore", "msg_EmptyContent", "数据库文件为空,无法继续操作"};
inline const TFormText FileAudited{"TFileStore", "msg_FileAudited", "文件已锁定审核,无法继续操作"};
inline const TFormText GradingFromPattern{"TFileStore", "msg_GradingFromPattern",
                                          "当前文件类型为放码文件,无法使用打版文件进行还原操作"};
inline const TFormText NoProgressVersion{"TFileStore", "msg_NoProgressVersion",
                                         "当前文件的进度版本为空,无法继续操作,请先确定进度版本"};
inline const TFormText SameAsCurrent{"TFileStore", "msg_SameAsCurrent", "该备份文件与当前文件相同，无需还原"};
inline const TFormText GradingBackup{"TFileStore", "msg_GradingBackup",
                                     "当前更改管理记录为放码时产生的打版文件备份,不能删除"};
inline const TFormText NameTaken{"TFileStore", "msg_NameTaken", "已存在该类型同名称的文件,无法重命名"};
inline const TFormText BadName{"TFileStore", "msg_BadName", "文件名称无效: %s"};
inline const TFormText Stale{"TFileStore", "msg_Stale", "文件已被他人修改,请刷新后重新操作"};
} // namespace FileStoreTexts
