/*
 * Messages for the scheduling dialog TTemplateOrderFrm and the anomaly dialog
 * TTemplateExceptionFrm. Each pairs a form class name and a key with its Chinese default. Column
 * headings use col_ keys named after their fields, and kind captions use type_ keys named after
 * the anomaly kinds.
 */
#pragma once

#include "lang/TFormText.h"

// Texts of the process-sheet operations (whole copy, scheduling, anomaly notes) that code
// shows by itself.
namespace SheetOperationTexts {
// Scheduling (样板排期).
inline const TFormText PatternStarted{"TTemplateOrderFrm", "msg_PatternStarted", "纸样已经开始,无法继续操作"};
// A yes-or-no question, asked when follow-up work has already been announced for the sheet.
inline const TFormText Reschedule{"TTemplateOrderFrm", "msg_Reschedule",
                                  "当前板单已作后续打版工作通告,是否重新排期?"};
// The %s lines receive the pattern maker, the planner and the planning time.
inline const TFormText PatternMakerLine{"TTemplateOrderFrm", "msg_PatternMakerLine", "纸样师傅: %s"};
inline const TFormText Unschedule{"TTemplateOrderFrm", "msg_Unschedule", "确定取消样板排期?"};
inline const TFormText PlannerLine{"TTemplateOrderFrm", "msg_PlannerLine", "排期人: %s"};
inline const TFormText PlanTimeLine{"TTemplateOrderFrm", "msg_PlanTimeLine", "排期时间: %s"};
// There is one message for each delivery date left unchosen.
inline const TFormText NoPaperDate{"TTemplateOrderFrm", "msg_NoPaperDate", "请选择纸样交板期"};
inline const TFormText NoSampleDate{"TTemplateOrderFrm", "msg_NoSampleDate", "请选择样板交板期"};
inline const TFormText NoRequiredDate{"TTemplateOrderFrm", "msg_NoRequiredDate", "请选择车版交板期"};
// The messages for dates given in the wrong order, one for each pair of delivery dates compared.
inline const TFormText RequiredBeforePaper{"TTemplateOrderFrm", "msg_RequiredBeforePaper",
                                           "纸样交板期不能晚于要求交板期"};
inline const TFormText SampleBeforePaper{"TTemplateOrderFrm", "msg_SampleBeforePaper", "纸样交板期不能晚于车版交板期"};
inline const TFormText RequiredBeforeSample{"TTemplateOrderFrm", "msg_RequiredBeforeSample",
                                            "车版交板期不能晚于要求交板期"};
inline const TFormText NoPatternMaker{"TTemplateOrderFrm", "msg_NoPatternMaker", "请选择纸样师傅"};
inline const TFormText InvalidDate{"TTemplateOrderFrm", "msg_InvalidDate", "日期无效,请重新输入"};
inline const TFormText ChoosePatternMaker{"TTemplateOrderFrm", "msg_ChoosePatternMaker", "后续工作项通知人选择"};

// Anomaly notes (异样).
inline const TFormText NoRecords{"TTemplateExceptionFrm", "msg_NoRecords", "无可查看的异样记录"};
inline const TFormText NoteRequired{"TTemplateExceptionFrm", "msg_NoteRequired", "描述信息不能为空,请输入"};
// Headings of the anomaly list, each key named after the field its column shows.
inline const TFormText ColSerialNo{"TTemplateExceptionFrm", "col_iSerialNo", "编号"};
inline const TFormText ColOperator{"TTemplateExceptionFrm", "col_cOperator", "车板师傅"};
inline const TFormText ColDesc{"TTemplateExceptionFrm", "col_cDesc", "内容"};
inline const TFormText ColType{"TTemplateExceptionFrm", "col_cOperateType", "分类"};
inline const TFormText ColMaker{"TTemplateExceptionFrm", "col_cMaker", "记录人"};
inline const TFormText ColMakeDate{"TTemplateExceptionFrm", "col_tMakeDate", "记录时间"};
// The captions of the anomaly kinds, in the kinds' order (etCAD … etTemplate).
inline const TFormText TypeCAD{"TTemplateExceptionFrm", "type_etCAD", "版型异样"};
inline const TFormText TypeGrading{"TTemplateExceptionFrm", "type_etGrading", "放码异样"};
inline const TFormText TypeMat{"TTemplateExceptionFrm", "type_etMat", "面辅料异样"};
inline const TFormText TypeCloth{"TTemplateExceptionFrm", "type_etCloth", "车版异样"};
inline const TFormText TypeSize{"TTemplateExceptionFrm", "type_etSize", "成衣尺寸异样"};
inline const TFormText TypeProcess{"TTemplateExceptionFrm", "type_etProcess", "工艺异样"};
// There are seven captions. Because the list follows the kinds' order, a new kind's caption goes
// in at its matching place.
inline const TFormText TypeTemplate{"TTemplateExceptionFrm", "type_etTemplate", "板单异样"};
} // namespace SheetOperationTexts
