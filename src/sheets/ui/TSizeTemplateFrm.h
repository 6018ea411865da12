#pragma once

#include "sheets/SizeTemplatePoint.h"

#include <QList>
#include <optional>

class QWidget;
class TModuleContext;

// The size-template library "尺寸模板".
namespace TSizeTemplateFrm {
// Picking: the library in selection mode captioned `caption`; the points ticked there, in
// the library's order, or nullopt when the user cancels.
std::optional<QList<TSizeTemplatePoint>> SelectPoints(TModuleContext& context, QWidget* parent,
                                                      const QString& caption);
} // namespace TSizeTemplateFrm
