// Placeholders until the library and picker dialogs are built.
#include "sheets/ui/TBasicSizeFrm.h"
#include "sheets/ui/TSizeTemplateFrm.h"

std::optional<QList<TSizeTemplatePoint>> TSizeTemplateFrm::SelectPoints(TModuleContext&, QWidget*, const QString&)
{
    return std::nullopt;
}

std::optional<QStringList> TBasicSizeFrm::PickSizes(TModuleContext&, QWidget*, const QStringList&)
{
    return std::nullopt;
}
