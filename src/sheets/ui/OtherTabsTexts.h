/*
 * Built-in texts for the pack, fusing, assembly and down-fill tabs and for the sheet pictures tab.
 * Each entry gives a form class name, a message key and the Chinese default. The column lists are
 * one string per kind, with one caption between each pair of semicolons: pack has 2, fusing 3,
 * assembly 6 and down-fill 1. Both namespaces define SaveDone and NoPictures with the same wording
 * but under different form names. The namespace chosen therefore decides which form's entry is
 * used.
 */
#pragma once

#include "lang/TFormText.h"

// Texts the other sub-table tabs ("包装要求", "粘朴事项", "后道", "充绒") show by themselves.
namespace OtherTabsTexts {
inline const TFormText PackCaption{"TTemplateInfoFrm_Other", "msg_PackCaption", "包装要求"};
inline const TFormText FusingCaption{"TTemplateInfoFrm_Other", "msg_FusingCaption", "粘朴事项"};
inline const TFormText AssemblyCaption{"TTemplateInfoFrm_Other", "msg_AssemblyCaption", "后道"};
inline const TFormText DownFillCaption{"TTemplateInfoFrm_Other", "msg_DownFillCaption", "充绒"};
// The grid menu item and the note's hint: the kind's caption followed by "异样标记".
inline const TFormText AnomalyCaption{"TTemplateInfoFrm_Other", "msg_AnomalyCaption", "%1异样标记"};

// Column captions of the kinds, separated by ";".
inline const TFormText PackColumns{"TTemplateInfoFrm_Other", "msg_PackColumns", "类型;描述"};
inline const TFormText FusingColumns{"TTemplateInfoFrm_Other", "msg_FusingColumns", "分类;名称;描述"};
inline const TFormText AssemblyColumns{"TTemplateInfoFrm_Other", "msg_AssemblyColumns",
                                       "包装;大烫;标牌挂法;尾查;专机;手工"};
inline const TFormText DownFillColumns{"TTemplateInfoFrm_Other", "msg_DownFillColumns", "部位"};

inline const TFormText DownFillPictureHint{"TTemplateInfoFrm_Other", "msg_DownFillPictureHint", "充绒图(双击查看)"};
// %1 receives the sheet's count of sizes. The limit of 15 is written into the text itself, not
// filled in.
inline const TFormText TooManySizes{"TTemplateInfoFrm_Other", "msg_TooManySizes",
                                    "该板单有%1个尺码,充绒表只显示前15个尺码;其余尺码的数值保持不变"};
inline const TFormText ChooseFusingCategory{"TTemplateInfoFrm_Other", "msg_ChooseFusingCategory",
                                            "请选择粘朴事项的分类"};
inline const TFormText SaveDone{"TTemplateInfoFrm_Other", "msg_SaveDone", "数据保存成功！"};
inline const TFormText NoPictures{"TTemplateInfoFrm_Other", "msg_NoPictures", "无可操作的图片"};
} // namespace OtherTabsTexts

// Texts the sheet pictures tab "样板图片" shows by itself.
namespace TemplatePicsTexts {
// The captions of the six picture kinds of the pictures tab.
inline const TFormText KindFace{"TTemplateInfoFrm_TemplatePics", "msg_KindFace", "正面"};
inline const TFormText KindBack{"TTemplateInfoFrm_TemplatePics", "msg_KindBack", "背面"};
inline const TFormText KindFoil{"TTemplateInfoFrm_TemplatePics", "msg_KindFoil", "陪衬品"};
inline const TFormText KindOther{"TTemplateInfoFrm_TemplatePics", "msg_KindOther", "其它"};
inline const TFormText KindMark{"TTemplateInfoFrm_TemplatePics", "msg_KindMark", "唛头"};
inline const TFormText KindProduct{"TTemplateInfoFrm_TemplatePics", "msg_KindProduct", "成品图"};
inline const TFormText NameEmpty{"TTemplateInfoFrm_TemplatePics", "msg_NameEmpty", "名称不能为空,请输入"};
inline const TFormText SaveDone{"TTemplateInfoFrm_TemplatePics", "msg_SaveDone", "数据保存成功！"};
inline const TFormText NoPictures{"TTemplateInfoFrm_TemplatePics", "msg_NoPictures", "无可操作的图片"};
} // namespace TemplatePicsTexts
