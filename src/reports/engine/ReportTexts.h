/*
 * Holds the report engine's user messages as TFormText constants. Each one gives a language-file
 * section, a key and a default text. The placeholders %1, %2 and %3 in the default texts are
 * filled in by whoever reports the message. Declaring them inline const keeps a single object
 * across every source file that includes this header.
 */
#pragma once

#include "lang/TFormText.h"

// Messages of the report engine (language file TReportEngine.ini).
namespace ReportTexts {
inline const TFormText ExprUnexpected{"TReportEngine", "msg_ExprUnexpected", "意外的 \"%1\""};
// Wraps another message: %1 is the expression and %2 the message about it.
inline const TFormText ExprError{"TReportEngine", "msg_ExprError", "表达式 [%1]: %2"};
inline const TFormText ExprQuoteOpen{"TReportEngine", "msg_ExprQuoteOpen", "引号中的文本没有结束"};
inline const TFormText ExprEndsEarly{"TReportEngine", "msg_ExprEndsEarly", "表达式提前结束"};
inline const TFormText ExprTooDeep{"TReportEngine", "msg_ExprTooDeep", "括号嵌套过深"};
inline const TFormText ExprBracketOpen{"TReportEngine", "msg_ExprBracketOpen", "括号没有闭合"};
inline const TFormText ExprNotNumber{"TReportEngine", "msg_ExprNotNumber", "\"%1\" 不是数字"};
inline const TFormText ExprColumnExpected{"TReportEngine", "msg_ExprColumnExpected", "\"%1.\" 后面必须是列名"};
inline const TFormText ExprUnknownName{"TReportEngine", "msg_ExprUnknownName", "未知的名称 \"%1\""};
// %1 is the name of the function whose argument list is not closed.
inline const TFormText ExprCloseExpected{"TReportEngine", "msg_ExprCloseExpected", "%1 的参数后缺少 \")\""};
inline const TFormText ExprUnknownFunction{"TReportEngine", "msg_ExprUnknownFunction", "未知的函数 %1"};
inline const TFormText ExprArgumentCount{"TReportEngine", "msg_ExprArgumentCount", "%1 的参数个数不对"};
inline const TFormText ExprFlags{"TReportEngine", "msg_ExprFlags", "%1 的标志必须是数字"};
inline const TFormText TemplateNotFound{"TReportEngine", "msg_TemplateNotFound", "找不到报表模板: %1"};
inline const TFormText TemplateUnreadable{"TReportEngine", "msg_TemplateUnreadable", "无法读取报表模板 %1: %2"};
// The CannotWriteBecause form carries a reason in %2; CannotWrite names only the target.
inline const TFormText CannotWriteBecause{"TReportEngine", "msg_CannotWriteBecause", "无法写入 %1: %2"};
inline const TFormText CannotWrite{"TReportEngine", "msg_CannotWrite", "无法写入 %1。"};
inline const TFormText NoPages{"TReportEngine", "msg_NoPages", "报表没有页面。"};
inline const TFormText ExportType{"TReportEngine", "msg_ExportType",
                                  "无法导出到 \"%1\": 请使用 .pdf、.jpg 或 .xlsx 文件。"};
// %1 and %2 both describe the band that lacks a data band.
inline const TFormText BandWithoutData{"TReportEngine", "msg_BandWithoutData", "区段 %1 (%2) 没有所属的数据区段。"};
inline const TFormText DatasetNotRegistered{"TReportEngine", "msg_DatasetNotRegistered", "%1: 数据集 \"%2\" 未注册。"};
inline const TFormText FieldMissing{"TReportEngine", "msg_FieldMissing", "%1: 数据集 \"%2\" 没有字段 \"%3\"。"};
inline const TFormText NeedsDataBand{"TReportEngine", "msg_NeedsDataBand",
                                     "%1: %2 需要数据区段, \"%3\" 不是数据区段。"};
// The default text places %3 before %2, so each argument is found by its number, not by its
// position in the text.
inline const TFormText InvalidValue{"TReportEngine", "msg_InvalidValue", "%1: %3 的值 \"%2\" 无效"};
inline const TFormText UnknownProperty{"TReportEngine", "msg_UnknownProperty", "%1 \"%2\": 未知的属性 %3"};
// Here %2, the band, appears before %1, the object type.
inline const TFormText UnknownObjectType{"TReportEngine", "msg_UnknownObjectType", "区段 %2 上有未知的对象类型 %1"};
inline const TFormText PictureUnreadable{"TReportEngine", "msg_PictureUnreadable", "图片 \"%1\": 无法读取内嵌的图片"};
inline const TFormText UnexpectedOnPage{"TReportEngine", "msg_UnexpectedOnPage", "页面中有意外的元素 %1"};
inline const TFormText UnexpectedInReport{"TReportEngine", "msg_UnexpectedInReport", "报表中有意外的元素 %1"};
// %1 carries the XML parser's error.
inline const TFormText NotATemplate{"TReportEngine", "msg_NotATemplate", "这不是报表模板 (XML 错误: %1)。"};
// %1 is the root element found and %2 the root element expected.
inline const TFormText ForeignTemplate{
    "TReportEngine", "msg_ForeignTemplate",
    "这不是 Pelmora 报表模板: 根元素是 <%1>, 应为 <%2>。其他报表程序的模板需要重新设计。"};
inline const TFormText NoFormatVersion{"TReportEngine", "msg_NoFormatVersion", "模板没有有效的格式版本。"};
// %1 is the template's format version and %2 the highest version this program reads.
inline const TFormText NewerFormat{"TReportEngine", "msg_NewerFormat",
                                   "模板由较新的程序制作 (格式版本 %1); 本程序最多读取版本 %2。"};
inline const TFormText NoUpgrade{"TReportEngine", "msg_NoUpgrade", "没有从模板格式版本 %1 的升级。"};
} // namespace ReportTexts
