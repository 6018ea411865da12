/*
 * Declares the texts that work-up code shows by itself as TFormText entries, each giving a form
 * name, a key and a default text.
 */
#pragma once

#include "lang/TFormText.h"

// Texts of the work-up guide tab and the work-up library that code shows by itself.
namespace WorkupTexts {
inline const TFormText ContentEmpty{"TTemplateInfoFrm_WorkupGuide", "msg_ContentEmpty", "缝制工艺描述不能为空,请输入"};
inline const TFormText SaveFirst{"TTemplateInfoFrm_WorkupGuide", "msg_SaveFirst", "请先保存当前的缝制工艺数据再操作"};
inline const TFormText ChooseCategoryCaption{"TTemplateInfoFrm_WorkupGuide", "msg_ChooseCategory",
                                             "选择所属分类 (注: 双击选择)"};

// The library reuses the tab's msg_ContentEmpty key under its own form name, so the two entries
// stay separate.
inline const TFormText LibraryContentEmpty{"TWorkupGuideTemplateFrm", "msg_ContentEmpty",
                                           "缝制工艺描述不能为空,请输入"};
inline const TFormText EditCategoriesCaption{"TWorkupGuideTemplateFrm", "msg_EditCategories", "编辑缝制工艺模板分类"};
inline const TFormText PictureLabelEdit{"TWorkupGuideTemplateFrm", "msg_PictureLabelEdit", "图片(右键操作)："};
inline const TFormText PictureLabelSelect{"TWorkupGuideTemplateFrm", "msg_PictureLabelSelect", "图片:"};
} // namespace WorkupTexts
