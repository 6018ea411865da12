/*
 * Holds the size chart's own texts as TFormText constants, each made of a form name, a key and a
 * default Chinese text. All of them sit under the form name TTemplateInfoFrm_Size, so every key is
 * looked up in that form's section of the language data.
 */
#pragma once

#include "lang/TFormText.h"

// Texts the size chart shows by itself.
namespace SizeChartTexts {
// The hint_ keys come first and the msg_ keys after. GradingHint and GradingCaption share a
// default text but keep separate keys, so each can be translated on its own.
inline const TFormText GradingHint{"TTemplateInfoFrm_Size", "hint_Grading", "计算档差"};
inline const TFormText CopyDownHint{"TTemplateInfoFrm_Size", "hint_CopyDown", "向下复制"};
inline const TFormText SizeTemplateHint{"TTemplateInfoFrm_Size", "hint_SizeTemplate", "选择尺寸模板"};
inline const TFormText AddToTemplateHint{"TTemplateInfoFrm_Size", "hint_AddToTemplate", "添加到尺寸模板"};

inline const TFormText GradingCaption{"TTemplateInfoFrm_Size", "msg_GradingCaption", "计算档差"};
inline const TFormText GradingPrompt{"TTemplateInfoFrm_Size", "msg_GradingPrompt", "请输入档差值："};
inline const TFormText NoBaseSize{"TTemplateInfoFrm_Size", "msg_NoBaseSize", "未确定基码，无法继续操作"};
// Two copy questions follow: one for computing the target rows from the grading value, one for
// clearing grading values already there.
inline const TFormText CopyGradingQuestion{"TTemplateInfoFrm_Size", "msg_CopyGrading",
                                           "该操作将根据当前档差值对目的行尺码数据进行计算,是否继续?"};
inline const TFormText CopyClearsGradingQuestion{"TTemplateInfoFrm_Size", "msg_CopyClearsGrading",
                                                 "该操作将清空目的行中已有的档差值,是否继续?"};
inline const TFormText DuplicatePoints{"TTemplateInfoFrm_Size", "msg_DuplicatePoints", "存在重复部位的数据"};
inline const TFormText SaveDone{"TTemplateInfoFrm_Size", "msg_SaveDone", "数据保存成功！"};
inline const TFormText NoSizes{"TTemplateInfoFrm_Size", "msg_NoSizes", "尚未设置尺码无法新建记录,请先设置尺码"};
inline const TFormText NoBaseSizeQuestion{"TTemplateInfoFrm_Size", "msg_NoBaseSizeQuestion",
                                          "尚未设置基码,所选尺寸模版中的尺寸数据将无法正确添加,是否继续?"};
inline const TFormText DuplicatesSkipped{"TTemplateInfoFrm_Size", "msg_DuplicatesSkipped",
                                         "所选部位重复的数据已被忽略"};
inline const TFormText SheetLocked{"TTemplateInfoFrm_Size", "msg_SheetLocked", "对应的板单信息已锁定审核,无法继续操作"};
inline const TFormText ChooseCategoryCaption{"TTemplateInfoFrm_Size", "msg_ChooseCategory",
                                             "选择尺寸分类 (注: 双击选择)"};
inline const TFormText DoubleClickToPick{"TTemplateInfoFrm_Size", "msg_DoubleClickToPick", "双击选择"};
// The same default text also appears under TSizeTemplateFrm in SizeDialogTexts as a separate key.
inline const TFormText ModuleMissing{"TTemplateInfoFrm_Size", "msg_ModuleMissing", "该模块尚未提供"};
} // namespace SizeChartTexts
