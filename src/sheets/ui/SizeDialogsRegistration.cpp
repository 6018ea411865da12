/*
 * Registers the basic-size and size-template upkeep dialogs under their basic-data tile items. It
 * also registers an ISizeChooser service whose choice is delegated to TBasicSizeFrm::PickSizes,
 * with a cancelled pick giving no value.
 */
#include "sheets/ui/SheetsRegistration.h"

#include "core/sysparams/ISizeChooser.h"
#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/ReferenceDialogParts.h"
#include "sheets/ui/TBasicSizeFrm.h"
#include "sheets/ui/TSizeTemplateFrm.h"

namespace {
// These are the tile item names the dialogs are registered under. The template dialog also
// receives the tile's text for the same item.
const QString BasicSizesItem = QStringLiteral("tc_BasicDataItem6");
const QString SizeTemplatesItem = QStringLiteral("tc_BasicDataItem9");

class TBasicSizeChooser : public ISizeChooser
{
public:
    std::optional<QStringList> ChooseSizes(TModuleContext& context, QWidget* parent,
                                           const QStringList& current) override
    {
        return TBasicSizeFrm::PickSizes(context, parent, current);
    }
};
} // namespace

void RegisterSizeDialogs(TModuleRegistrar& registrar)
{
    registrar.AddReferenceDialog(
        BasicSizesItem, [](TModuleContext& context, QWidget* parent) { TBasicSizeFrm::Maintain(context, parent); });
    registrar.AddReferenceDialog(SizeTemplatesItem, [](TModuleContext& context, QWidget* parent) {
        TSizeTemplateFrm::Maintain(context, parent, BasicDataTileText(parent, SizeTemplatesItem));
    });
    registrar.AddService<ISizeChooser>(std::make_shared<TBasicSizeChooser>());
}

void GenerateSizeDialogsLanguage(TModuleContext& context)
{
    // For the language pass, the template dialog is built in select mode and the size dialog with
    // its flag set, then both are dropped.
    TSizeTemplateFrm templates(context, TSizeTemplateEditType::stetSelect);
    TBasicSizeFrm sizes(context, true);
}
