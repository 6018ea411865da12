#pragma once

#include <QStringList>
#include <optional>

class QWidget;
class TModuleContext;

// The basic-size picker "基本尺码".
namespace TBasicSizeFrm {
// The sizes ticked on OK, in the picker's order (`preselected` ticked at the start), or
// nullopt when the user cancels.
std::optional<QStringList> PickSizes(TModuleContext& context, QWidget* parent, const QStringList& preselected);
} // namespace TBasicSizeFrm
