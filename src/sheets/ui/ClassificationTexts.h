/*
 * Fixed texts for the classification dialog (form TNormalDataFrm), each keyed by a msg_ key with a
 * Chinese default.
 */
#pragma once

#include "lang/TFormText.h"

// Texts of the classification dialog that code shows by itself.
namespace ClassificationTexts {
// The edit hint and the pick hint number the levels differently: second and third when editing,
// first and second when picking.
inline const TFormText StyleHintEdit{"TNormalDataFrm", "msg_StyleHintEdit",
                                     "注:第2层为分类,第3层为系列;不能在'系列'下新增数据"};
inline const TFormText StyleHintPick{"TNormalDataFrm", "msg_StyleHintPick", "注:第1层为分类,第2层为系列"};
inline const TFormText CannotAddHere{"TNormalDataFrm", "msg_CannotAddHere", "不能在该层下新增记录"};
inline const TFormText RootRefused{"TNormalDataFrm", "msg_RootRefused", "不允许操作根目录"};
inline const TFormText HasChildren{"TNormalDataFrm", "msg_HasChildren", "所选分类存在子分类,不能删除"};
// Ends with a comma, so it does not stand as a full sentence on its own.
inline const TFormText StyleDeleteWarning{"TNormalDataFrm", "msg_StyleDeleteWarning",
                                          "删除所选记录可能导致相应款式资料的分类、系列被清空,"};
inline const TFormText NameRequired{"TNormalDataFrm", "msg_NameRequired", "名称不能为空,请输入"};
inline const TFormText NameTaken{"TNormalDataFrm", "msg_NameTaken", "同一层中的节点名称不允许重复,请重新输入"};
inline const TFormText RenameQuestion{"TNormalDataFrm", "msg_RenameQuestion",
                                      "修改分类/系列名称,将会同步刷新板单信息、版型开发的分类/系列,是否继续操作?"};
} // namespace ClassificationTexts
