/*
 * Messages for the process-sheet header dialog TSizeFrm. Each pairs a message key under that
 * form's name with its Chinese default.
 */
#pragma once

#include "lang/TFormText.h"

// Texts of the process-sheet header dialog that code shows by itself.
namespace SheetEditorTexts {
inline const TFormText NoData{"TSizeFrm", "msg_NoData", "暂无可操作的数据"};
// This is a continue-or-not question about refreshing linked files. StyleNoChange below is
// different: it carries two %s slots, for the old and the new style number.
inline const TFormText StyleNoChanged{"TSizeFrm", "msg_StyleNoChanged",
                                      "款号发生变化,将刷新关联至该板单的文件,是否继续操作"};
inline const TFormText Saved{"TSizeFrm", "msg_Saved", "数据保存成功！"};
inline const TFormText CloseWhileEditing{"TSizeFrm", "msg_CloseWhileEditing",
                                         "数据处于编辑状态,请先保存或取消再关闭窗口"};
inline const TFormText HasStoredFiles{"TSizeFrm", "msg_HasStoredFiles",
                                      "所选板单信息已存在对应的电子文件,无法继续操作"};
inline const TFormText InvalidDate{"TSizeFrm", "msg_InvalidDate", "日期无效,请重新输入"};
inline const TFormText ModuleMissing{"TSizeFrm", "msg_ModuleMissing", "该模块尚未提供"};
inline const TFormText ChooseCustomer{"TSizeFrm", "msg_ChooseCustomer", "选择客户(注：双击表格选择)"};
inline const TFormText ChoosePatternMaker{"TSizeFrm", "msg_ChoosePatternMaker", "后续工作项通知人选择"};
// Each pattern-file line has one %s slot for its value.
inline const TFormText PatternFileName{"TSizeFrm", "msg_PatternFileName", "文件：%s"};
inline const TFormText PatternFileMaker{"TSizeFrm", "msg_PatternFileMaker", "制单人:%s"};
inline const TFormText PatternFileModified{"TSizeFrm", "msg_PatternFileModified", "修改时间:%s"};
inline const TFormText PatternFileVersion{"TSizeFrm", "msg_PatternFileVersion", "进度版本: %s"};
inline const TFormText PatternFileAuditor{"TSizeFrm", "msg_PatternFileAuditor", "审核人: %s"};
inline const TFormText MeasurementDrawingPrefix{"TSizeFrm", "msg_MeasurementDrawingPrefix", "规格图"};
inline const TFormText WorkUpPrefix{"TSizeFrm", "msg_WorkUpPrefix", "缝制样式图"};
inline const TFormText StyleNoChange{"TSizeFrm", "msg_StyleNoChange", "原款号:%s,新款号:%s"};
// This entry's key starts with hint_, while the others start with msg_.
inline const TFormText SameStyleNoHint{"TSizeFrm", "hint_SameStyleNo", "生成相同款号"};
} // namespace SheetEditorTexts
