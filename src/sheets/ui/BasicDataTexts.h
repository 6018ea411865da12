/*
 * Fixed texts for the unit, colour and customer dialogs. Each is keyed by its form name and a msg_
 * key and carries a Chinese default.
 */
#pragma once

#include "lang/TFormText.h"

// Texts of the unit, colour and customer dialogs that code shows by itself.
namespace BasicDataTexts {
// The key msg_NameRequired recurs under other forms; a key only needs to be unique within its form
// name.
inline const TFormText UnitNameRequired{"TBasicUnitFrm", "msg_NameRequired", "名称不能为空,请输入"};
inline const TFormText UnitNameTaken{"TBasicUnitFrm", "msg_NameTaken", "已存在该单位名称,请重新输入"};

inline const TFormText ColorNoRequired{"TBasicColorFrm", "msg_ColorNoRequired", "色号不能为空, 请输入"};
inline const TFormText ColorNoTaken{"TBasicColorFrm", "msg_ColorNoTaken", "已存在相同的色号, 请重新输入"};
// Shares its key with the unit form's text but sits under TBasicColorFrm.
inline const TFormText ColorNameRequired{"TBasicColorFrm", "msg_NameRequired", "名称不能为空,请输入"};

// The customer number, short name and full name each have their own required-text, and the number
// and full name each have a taken-text.
inline const TFormText CustNoRequired{"TCustomersFrm", "msg_CustNoRequired", "客户编号不能为空,请输入"};
inline const TFormText CustNoTaken{"TCustomersFrm", "msg_CustNoTaken", "已存在该编号,请重新输入"};
inline const TFormText ShortNameRequired{"TCustomersFrm", "msg_ShortNameRequired", "客户简称不能为空,请输入"};
inline const TFormText CustNameRequired{"TCustomersFrm", "msg_NameRequired", "客户名称不能为空,请输入"};
inline const TFormText CustNameTaken{"TCustomersFrm", "msg_NameTaken", "已存在该客户名称,请重新输入"};
inline const TFormText SaveContactFirst{"TCustomersFrm", "msg_SaveContactFirst", "请先保存企业信息"};
inline const TFormText SaveCustomerFirst{"TCustomersFrm", "msg_SaveCustomerFirst", "请先保存客户信息"};
} // namespace BasicDataTexts
