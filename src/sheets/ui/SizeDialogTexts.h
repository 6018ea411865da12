/*
 * Holds texts of three size dialogs, each under its own form name. TSizeDataChooseFrm,
 * TSizeTemplateFrm and TBasicSizeFrm therefore keep separate sections even where default texts
 * repeat elsewhere.
 */
#pragma once

#include "lang/TFormText.h"

// Texts of the size dialogs that code shows by itself.
namespace SizeDialogTexts {
inline const TFormText ChooseChartCaption{"TSizeDataChooseFrm", "Caption", "请选择尺寸表分类"};
inline const TFormText BeforeWash{"TSizeDataChooseFrm", "rb_Before", "洗水前"};
inline const TFormText AfterWash{"TSizeDataChooseFrm", "rb_After", "洗水后"};
inline const TFormText ChooseChartFirst{"TSizeDataChooseFrm", "msg_ChooseChart", "请选择要操作的尺寸表分类"};

inline const TFormText EditCategoriesCaption{"TSizeTemplateFrm", "msg_EditCategories", "编辑尺寸模板分类"};
inline const TFormText TemplateModuleMissing{"TSizeTemplateFrm", "msg_ModuleMissing", "该模块尚未提供"};

inline const TFormText SizeRequired{"TBasicSizeFrm", "msg_SizeRequired", "尺码不能为空,请输入"};
} // namespace SizeDialogTexts
