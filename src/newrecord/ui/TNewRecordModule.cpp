#include "newrecord/ui/TNewRecordModule.h"

#include "lists/ISheetCreator.h"
#include "modulekit/TModuleRegistrar.h"
#include "newrecord/ui/ChooseOrCreateSheet.h"
#include "newrecord/ui/TPublicFrm.h"
#include "newrecord/ui/TTemplateSelectFrm.h"

namespace {
// The lists' "新增" through the dialog. A failed creation has been shown by the
// dialog itself, so it comes back like a cancel.
class TSheetCreator : public ISheetCreator
{
public:
    Result<TSheetChoice> ChooseOrCreateSheet(TModuleContext& context, QWidget* parent,
                                             bool withDrawingKinds) override
    {
        return ::ChooseOrCreateSheet(context, parent, withDrawingKinds).value_or(TSheetChoice{});
    }
};
} // namespace

void TNewRecordModule::Register(TModuleRegistrar& registrar)
{
    registrar.AddService<ISheetCreator>(std::make_shared<TSheetCreator>());
}

void TNewRecordModule::GenerateLanguageFiles(TModuleContext& context)
{
    TPublicFrm publicFrm(context);
    TTemplateSelectFrm templateSelect(context);
}
