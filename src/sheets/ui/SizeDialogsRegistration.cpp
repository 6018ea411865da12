#include "sheets/ui/SheetsRegistration.h"

#include "core/sysparams/ISizeChooser.h"
#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/TBasicSizeFrm.h"
#include "sheets/ui/TSizeTemplateFrm.h"
#include "shell/TWorkspaceTiles.h"

#include <QAbstractButton>

namespace {
const QString BasicSizesItem = QStringLiteral("tc_BasicDataItem6");
const QString SizeTemplatesItem = QStringLiteral("tc_BasicDataItem9");

// The text of a basic-data tile as the page shows it (its language file may translate it).
QString TileText(QWidget* page, const QString& key)
{
    if (auto* tile = page ? page->findChild<QAbstractButton*>(key) : nullptr)
        return tile->text();
    for (const TBasicDataItem& item : TWorkspaceTiles::BasicDataItems())
        if (item.Key() == key)
            return item.Caption;
    return {};
}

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
        TSizeTemplateFrm::Maintain(context, parent, TileText(parent, SizeTemplatesItem));
    });
    registrar.AddService<ISizeChooser>(std::make_shared<TBasicSizeChooser>());
}

void GenerateSizeDialogsLanguage(TModuleContext& context)
{
    TSizeTemplateFrm templates(context, TSizeTemplateEditType::stetSelect);
    TBasicSizeFrm sizes(context, true);
}
