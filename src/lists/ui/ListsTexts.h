/*
 * Defines the fixed messages and state-column captions of the record lists as inline constants in
 * one namespace. Each TFormText pairs a form name, a key and its default text. The first two
 * belong to TSimpleFrm and the rest to TSimpleFrm_Template. Keys beginning with msg_ are messages
 * shown to the user, and keys beginning with val_ are the captions shown in state columns. Because
 * they are inline variables, each constant is a single object shared by every file that includes
 * this header.
 */
#pragma once

#include "lang/TFormText.h"

// Texts the record lists show by themselves.
namespace ListsTexts {
// Shown through TSimpleFrm::ModuleMissing whenever an optional service the list needs is not
// registered.
inline const TFormText ModuleMissing{"TSimpleFrm", "msg_ModuleMissing", "该模块尚未提供"};
inline const TFormText TutorialPelmora{"TSimpleFrm", "msg_TutorialPelmora", "Pelmora"};

// The %s in the text is left for the caller to replace with the caption of the state.
inline const TFormText OrderStateAlready{"TSimpleFrm_Template", "msg_OrderStateAlready", "订单状态已标记为%s"};
inline const TFormText TechnicsNotFinished{"TSimpleFrm_Template", "msg_TechnicsNotFinished",
                                           "板单(工艺)状态尚未标记为完成状态,无法继续操作"};
inline const TFormText NoPatternFile{"TSimpleFrm_Template", "msg_NoPatternFile", "当前板单无关联的可操作的打版文件"};
inline const TFormText PatternFileAudited{"TSimpleFrm_Template", "msg_PatternFileAudited",
                                          "当前板单对应的版型文件已锁定审核,无法继续操作"};
inline const TFormText NoProductPicture{"TSimpleFrm_Template", "msg_NoProductPicture", "尚未添加成品图,无法继续操作"};
inline const TFormText NoSpecDrawing{"TSimpleFrm_Template", "msg_NoSpecDrawing", "尚无对应的规格图,无法继续操作"};
inline const TFormText NoWorkUpDrawing{"TSimpleFrm_Template", "msg_NoWorkUpDrawing",
                                       "尚无对应的缝制样式图,无法继续操作"};

// What the state columns of the process-sheet list show for their values.
inline const TFormText TechnicsInProcess{"TSimpleFrm_Template", "val_TechnicsInProcess", "进行中"};
inline const TFormText TechnicsFinished{"TSimpleFrm_Template", "val_TechnicsFinished", "已完成"};
inline const TFormText TechnicsException{"TSimpleFrm_Template", "val_TechnicsException", "异样"};
inline const TFormText OrderNone{"TSimpleFrm_Template", "val_OrderNone", "未下单"};
inline const TFormText OrderPlaced{"TSimpleFrm_Template", "val_OrderPlaced", "已下单"};
inline const TFormText MatNotStarted{"TSimpleFrm_Template", "val_MatNotStarted", "未开始"};
// Several states share one caption, such as the in-process ones, yet each has its own key, so any
// one of them can be reworded without touching the others.
inline const TFormText MatInProcess{"TSimpleFrm_Template", "val_MatInProcess", "进行中"};
inline const TFormText MatFinished{"TSimpleFrm_Template", "val_MatFinished", "已完成"};
inline const TFormText PaperNotStarted{"TSimpleFrm_Template", "val_PaperNotStarted", "未开始"};
inline const TFormText PaperInProcess{"TSimpleFrm_Template", "val_PaperInProcess", "进行中"};
inline const TFormText PaperIssued{"TSimpleFrm_Template", "val_PaperIssued", "已发布"};
inline const TFormText PaperAudited{"TSimpleFrm_Template", "val_PaperAudited", "已审核"};
inline const TFormText PaperPrinted{"TSimpleFrm_Template", "val_PaperPrinted", "已打印"};
inline const TFormText DrawingUnStart{"TSimpleFrm_Template", "val_DrawingUnStart", "未开始"};
inline const TFormText DrawingAudit{"TSimpleFrm_Template", "val_DrawingAudit", "已锁定审核"};
inline const TFormText DrawingIssue{"TSimpleFrm_Template", "val_DrawingIssue", "已确认版本"};
inline const TFormText DrawingInProcess{"TSimpleFrm_Template", "val_DrawingInProcess", "进行中"};
inline const TFormText LinkException{"TSimpleFrm_Template", "val_LinkException", "异样记录"};
inline const TFormText LinkFiles{"TSimpleFrm_Template", "val_LinkFiles", "关联文件"};
} // namespace ListsTexts
