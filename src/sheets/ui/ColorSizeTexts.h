/*
 * Fixed texts for the colour/size tab (form TTemplateInfoFrm_ColorAndSize). The msg_ keys hold
 * messages, and the pop_ keys hold the headings of the basic-colour popup.
 */
#pragma once

#include "lang/TFormText.h"

// Texts the colour/size tab shows by itself.
namespace ColorSizeTexts {
inline const TFormText Incomplete{"TTemplateInfoFrm_ColorAndSize", "msg_Incomplete", "颜色或尺码为空,无法保存!"};
inline const TFormText SaveDone{"TTemplateInfoFrm_ColorAndSize", "msg_SaveDone", "数据保存成功！"};
// The text itself is spread over two adjacent literals that the compiler joins into one.
inline const TFormText SizesChanged{"TTemplateInfoFrm_ColorAndSize", "msg_SizesChanged",
                                    "板单的尺码已在其他位置(如尺寸表)被修改,为避免丢失尺码,本次未保存。"
                                    "请取消后重新编辑颜色尺码。"};
// The limit of 20 lives only in this text; nothing here enforces it.
inline const TFormText TooManySizes{"TTemplateInfoFrm_ColorAndSize", "msg_TooManySizes",
                                    "颜色尺码最多可设置20个尺码,所选尺码未添加。"};
inline const TFormText SheetLocked{"TTemplateInfoFrm_ColorAndSize", "msg_SheetLocked",
                                   "对应的板单信息已锁定审核,无法继续操作"};
inline const TFormText ColorPopupNote{"TTemplateInfoFrm_ColorAndSize", "msg_ColorPopupNote", "基本颜色 (双击选择)"};
// Each pop_ key carries the name of the column it heads: iSerialNo, cColorNo, cColor, cColorEN and
// iColType.
inline const TFormText ColorSerialNo{"TTemplateInfoFrm_ColorAndSize", "pop_iSerialNo", "序号"};
inline const TFormText ColorNo{"TTemplateInfoFrm_ColorAndSize", "pop_cColorNo", "色号"};
inline const TFormText ColorName{"TTemplateInfoFrm_ColorAndSize", "pop_cColor", "名称(中)"};
inline const TFormText ColorNameEn{"TTemplateInfoFrm_ColorAndSize", "pop_cColorEN", "名称(英)"};
inline const TFormText ColorChart{"TTemplateInfoFrm_ColorAndSize", "pop_iColType", "色谱"};
} // namespace ColorSizeTexts
