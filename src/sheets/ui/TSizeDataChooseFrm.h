#pragma once

#include <optional>

class QWidget;

// Which size chart an operation acts on: before wash (false) or after wash (true).
namespace TSizeDataChooseFrm {
// Asks "请选择尺寸表分类" with "洗水前" and "洗水后"; nullopt when the user cancels.
std::optional<bool> ChooseAfterWash(QWidget* parent);
} // namespace TSizeDataChooseFrm
