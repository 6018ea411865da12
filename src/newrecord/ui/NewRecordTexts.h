#pragma once

#include "lang/TFormText.h"

// Texts the new-record dialogs show from code (their controls' texts come through the
// preparation hook). A key equal to a control's name is that control's text.
namespace NewRecordTexts {
inline const TFormText MoreCollapsed{"TPublicFrm", "btn_More", "更多↓"};
inline const TFormText MoreExpanded{"TPublicFrm", "btn_MoreUp", "更多↑"};
inline const TFormText SameStyleNoHint{"TPublicFrm", "hint_SameStyleNo", "生成相同款号"};
inline const TFormText TemplateTypeHint{"TPublicFrm", "hint_TemplateType", "指定进度版本"};
inline const TFormText SeriesNote{"TPublicFrm", "lbl_SeriesNote", "注：双击第二层选择"};
inline const TFormText NoYear{"TPublicFrm", "msg_NoYear", "请确定年度"};
inline const TFormText NoSeason{"TPublicFrm", "msg_NoSeason", "请选择季节"};
inline const TFormText ModuleMissing{"TPublicFrm", "msg_ModuleMissing", "该模块尚未提供"};
inline const TFormText UnboundSheets{"TPublicFrm", "msg_UnboundSheets", "只显示未被纸样文件关联的板单"};
inline const TFormText WithoutDrawings{"TPublicFrm", "msg_WithoutDrawings", "查询尚未添加规格图及缝制样式图的板单信息"};
inline const TFormText WithoutWorkUp{"TPublicFrm", "msg_WithoutWorkUp", "只查询未添加缝制样式图的板单信息"};
inline const TFormText WithoutSpec{"TPublicFrm", "msg_WithoutSpec", "只查询未添加规格图的板单信息"};
} // namespace NewRecordTexts
