// Placeholder until the customer dialog is built.
#include "sheets/ui/ReferenceDialogs.h"

std::optional<TCustomerPick> ChooseCustomerDialog(TModuleContext&, QWidget*, const QString&)
{
    return std::nullopt;
}
