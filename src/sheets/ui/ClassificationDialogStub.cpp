// Placeholder until the classification dialog is built.
#include "sheets/ui/ReferenceDialogs.h"

std::optional<TClassificationPick> ChooseClassificationDialog(TModuleContext&, QWidget*, const QString&, const QString&,
                                                              bool)
{
    return std::nullopt;
}
