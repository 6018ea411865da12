/*
 * Binds three basic-data tile keys to the dialogs that maintain customers, units and colours.
 * GenerateBasicDataLanguage constructs each of these forms once and discards it.
 */
#include "sheets/ui/SheetsRegistration.h"

#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/ReferenceDialogParts.h"
#include "sheets/ui/TBasicColorFrm.h"
#include "sheets/ui/TBasicUnitFrm.h"
#include "sheets/ui/TCustomersFrm.h"

namespace {
const QString CustomersItem = QStringLiteral("tc_BasicDataItem1");
const QString BasicUnitsItem = QStringLiteral("tc_BasicDataItem4");
const QString BasicColorsItem = QStringLiteral("tc_BasicDataItem7");
} // namespace

void RegisterBasicData(TModuleRegistrar& registrar)
{
    // Only the customer dialog receives the tile's own text as its caption; the unit and colour
    // dialogs get none.
    registrar.AddReferenceDialog(CustomersItem, [](TModuleContext& context, QWidget* parent) {
        TCustomersFrm::Maintain(context, parent, BasicDataTileText(parent, CustomersItem));
    });
    registrar.AddReferenceDialog(
        BasicUnitsItem, [](TModuleContext& context, QWidget* parent) { TBasicUnitFrm::Maintain(context, parent); });
    registrar.AddReferenceDialog(
        BasicColorsItem, [](TModuleContext& context, QWidget* parent) { TBasicColorFrm::Maintain(context, parent); });
}

void GenerateBasicDataLanguage(TModuleContext& context)
{
    // The second argument is passed only here, where the form is built just to be discarded.
    TBasicColorFrm colors(context, true);
    TBasicUnitFrm units(context);
    TCustomersFrm customers(context);
}
