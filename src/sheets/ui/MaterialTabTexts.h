/*
 * Fixed texts for the material tab and the cutting-table tab. Each sits under its own form name
 * with a msg_ key and a Chinese default; placeholders are filled by the caller.
 */
#pragma once

#include "lang/TFormText.h"

// Texts the material and cutting-table tabs show by themselves.
namespace MaterialTabTexts {
inline const TFormText NoSheet{"TTemplateInfoFrm_Material", "msg_NoSheet", "尚未确定对应的板单信息"};
inline const TFormText SheetLocked{"TTemplateInfoFrm_Material", "msg_SheetLocked",
                                   "对应的板单信息已锁定审核,无法继续操作"};
// Takes the number of materials added as its %d.
inline const TFormText Added{"TTemplateInfoFrm_Material", "msg_Added", "成功添加%d种物料"};
// Starts with a comma, so it reads as a continuation of another message rather than as a sentence
// of its own.
inline const TFormText AlsoDuplicates{"TTemplateInfoFrm_Material", "msg_AlsoDuplicates", ",有%d种物料已存在无需添加！"};
inline const TFormText AllDuplicates{"TTemplateInfoFrm_Material", "msg_AllDuplicates", "物料不能重复添加！"};
inline const TFormText SupplierCaption{"TTemplateInfoFrm_Material", "msg_SupplierCaption",
                                       "选择供应商(注：双击表格选择)"};
// The %s names the field whose input was rejected; the same holds for OutOfRange.
inline const TFormText NotANumber{"TTemplateInfoFrm_Material", "msg_NotANumber", "%s只能是数字,请重新输入"};
inline const TFormText OutOfRange{"TTemplateInfoFrm_Material", "msg_OutOfRange", "%s超出允许的范围,请重新输入"};
inline const TFormText ExportCaption{"TTemplateInfoFrm_Material", "msg_ExportCaption", "导出Excel文件"};

// These keys repeat the colour/size tab's msg_SaveDone and the material tab's msg_SheetLocked, but
// under the cutting table's form name.
inline const TFormText CutSaveDone{"TTemplateInfoFrm_CuttingTable", "msg_SaveDone", "数据保存成功！"};
inline const TFormText CutSheetLocked{"TTemplateInfoFrm_CuttingTable", "msg_SheetLocked",
                                      "对应的板单信息已锁定审核,无法继续操作"};
inline const TFormText CutNotAWholeNumber{"TTemplateInfoFrm_CuttingTable", "msg_NotAWholeNumber",
                                          "%s只能是整数,请重新输入"};
} // namespace MaterialTabTexts
