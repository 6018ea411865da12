#include "newrecord/ui/TNewRecordModule.h"

#include "newrecord/ui/TPublicFrm.h"
#include "newrecord/ui/TTemplateSelectFrm.h"

void TNewRecordModule::GenerateLanguageFiles(TModuleContext& context)
{
    TPublicFrm publicFrm(context);
    TTemplateSelectFrm templateSelect(context);
}
