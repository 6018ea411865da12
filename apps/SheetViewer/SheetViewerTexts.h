/*
 * Declares the viewer's translatable captions and messages, each keyed by a form name and an item
 * name with a built-in default text. NotFound takes the sheet key and NoConnection the connection
 * problem as %1.
 */
#pragma once

#include "lang/TFormText.h"

// Texts of the sheet viewer.
namespace SheetViewerTexts {
inline const TFormText SheetNo{"TSheetViewerFrm", "lbl_cTempleteNo", "板单号"};
inline const TFormText StyleNo{"TSheetViewerFrm", "lbl_cCompStyleNo", "款号"};
inline const TFormText StyleName{"TSheetViewerFrm", "lbl_cStyleCName", "款式名称"};
inline const TFormText SheetType{"TSheetViewerFrm", "lbl_cTempleteType", "进度版本"};
inline const TFormText Maker{"TSheetViewerFrm", "lbl_cMaker", "制单人"};
inline const TFormText MakeDate{"TSheetViewerFrm", "lbl_tMakeDate", "制单日期"};
inline const TFormText Sizes{"TSheetViewerFrm", "lbl_Sizes", "尺码"};
inline const TFormText NotFound{"TSheetViewerFrm", "msg_NotFound", "未找到板单(%1)"};
inline const TFormText NoConnection{"TSheetViewerFrm", "msg_NoConnection", "无法连接数据库: %1"};
} // namespace SheetViewerTexts
