#pragma once

#include <QString>
#include <QStringList>

// The human-readable description of a list's query, in the interface language.
namespace TQueryDescription {

// "查询方式: 数据导航;查询条件: 时间: <preset> 类型: <a>+<b>", each part present when
// chosen; empty when neither a preset nor a condition is chosen.
QString Navigation(const QString& presetText, const QStringList& conditionCaptions);
// "查询方式: 数据过滤".
QString Filter();

} // namespace TQueryDescription
