/*
 * Fixed texts for the material library: the TMaterialFrame entries cover type and material
 * editing, and the TMaterialFrm entries cover the picking window. Each carries a Chinese default
 * under its form name and msg_ key.
 */
#pragma once

#include "lang/TFormText.h"

// Texts of the material library that code shows by itself.
namespace MaterialTexts {
// These two texts apply when something has to be saved before the next action.
inline const TFormText SaveMaterialFirst{"TMaterialFrame", "msg_SaveMaterialFirst", "请先保存物料信息"};
inline const TFormText SaveTypeFirst{"TMaterialFrame", "msg_SaveTypeFirst", "请先保存面辅料分类"};
inline const TFormText NoTypes{"TMaterialFrame", "msg_NoTypes", "尚未添加物料分类"};
// The type code and type name each have an empty-text and a taken-text, and the owning kind has
// its own empty-text.
inline const TFormText TypeCodeEmpty{"TMaterialFrame", "msg_TypeCodeEmpty", "分类编码不能为空,请输入"};
inline const TFormText TypeCodeTaken{"TMaterialFrame", "msg_TypeCodeTaken", "已经存在相同的类型编码,请重新输入"};
inline const TFormText TypeNameEmpty{"TMaterialFrame", "msg_TypeNameEmpty", "分类名称不能为空，请输入"};
inline const TFormText TypeNameTaken{"TMaterialFrame", "msg_TypeNameTaken", "已经存在相同的分类名称,请重新输入"};
inline const TFormText TypeKindEmpty{"TMaterialFrame", "msg_TypeKindEmpty", "所属类型不能为空,请选择"};
// Deleting a type is refused with this text while materials remain, and with TypeHasChildren while
// subtypes remain; TypeTooDeep refuses a subtype under a small type.
inline const TFormText TypeHasMaterials{"TMaterialFrame", "msg_TypeHasMaterials", "该类下有物料，请移除后再删除！"};
inline const TFormText TypeHasChildren{"TMaterialFrame", "msg_TypeHasChildren", "该大类下有子类，请先删除子类！"};
inline const TFormText TypeTooDeep{"TMaterialFrame", "msg_TypeTooDeep", "小类下不能再新增子类"};
// The material number and name each have an empty-text and a taken-text.
inline const TFormText NumberEmpty{"TMaterialFrame", "msg_NumberEmpty", "物料编号不能为空,请输入"};
inline const TFormText NumberTaken{"TMaterialFrame", "msg_NumberTaken", "已存在该物料编号,请重新输入"};
inline const TFormText NameEmpty{"TMaterialFrame", "msg_NameEmpty", "物料名称不能为空,请输入"};
inline const TFormText NameTaken{"TMaterialFrame", "msg_NameTaken", "已存在该物料名称,请重新输入"};
inline const TFormText BigTypeEmpty{"TMaterialFrame", "msg_BigTypeEmpty", "物料大类不能为空！"};
inline const TFormText PriceInvalid{"TMaterialFrame", "msg_PriceInvalid", "单价只能是数字,请重新输入"};
inline const TFormText SupplierCaption{"TMaterialFrame", "msg_SupplierCaption", "货商选择"};
inline const TFormText PictureFilter{"TMaterialFrame", "msg_PictureFilter", "图片"};
// MoreDown and MoreUp differ only in their arrow, so they read as the two states of one toggle.
inline const TFormText MoreDown{"TMaterialFrame", "msg_MoreDown", "更多↓"};
inline const TFormText MoreUp{"TMaterialFrame", "msg_MoreUp", "更多↑"};
inline const TFormText PictureUnreadable{"TMaterialFrame", "msg_PictureUnreadable", "不能识别的文件格式"};

// The picking window's texts sit under TMaterialFrm, a form name different from the library
// frame's.
inline const TFormText NothingPicked{"TMaterialFrm", "msg_NothingPicked", "尚未选择任何记录"};
inline const TFormText PickCaption{"TMaterialFrm", "msg_PickCaption", "选择物料(注：双击表格选择)"};
} // namespace MaterialTexts
