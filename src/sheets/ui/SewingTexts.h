/*
 * Messages for the sewing-operation tab, under TTemplateInfoFrm_SewingProject, and for the sewing
 * library, under TSewingProjectTemplateFrm. Each pairs a message key with its Chinese default.
 */
#pragma once

#include "lang/TFormText.h"

// Texts of the sewing-operation tab and the sewing library that code shows by itself.
namespace SewingTexts {
inline const TFormText SaveDone{"TTemplateInfoFrm_SewingProject", "msg_SaveDone", "数据保存成功！"};
inline const TFormText ChooseCategory{"TTemplateInfoFrm_SewingProject", "msg_ChooseCategory",
                                      "选择所属分类 (注: 双击选择)"};
inline const TFormText SaveFirst{"TTemplateInfoFrm_SewingProject", "msg_SaveFirst", "请先保存当前的缝制工程数据再操作"};

inline const TFormText EditCategories{"TSewingProjectTemplateFrm", "msg_EditCategories", "编辑缝制工程模板分类"};
// The library checks name, duplicate name, description and price separately, and each check has
// its own message.
inline const TFormText NameEmpty{"TSewingProjectTemplateFrm", "msg_NameEmpty", "名称不能为空,请输入"};
inline const TFormText NameTaken{"TSewingProjectTemplateFrm", "msg_NameTaken", "已存在重复名称,请重新输入"};
inline const TFormText DescEmpty{"TSewingProjectTemplateFrm", "msg_DescEmpty", "描述信息不能为空,请输入"};
inline const TFormText PriceInvalid{"TSewingProjectTemplateFrm", "msg_PriceInvalid", "价格只能是数字,请重新输入"};
inline const TFormText NothingPicked{"TSewingProjectTemplateFrm", "msg_NothingPicked", "尚未选择任何记录"};
} // namespace SewingTexts
