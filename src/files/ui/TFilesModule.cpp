#include "files/ui/TFilesModule.h"

#include "modulekit/TModuleRegistrar.h"

void TFilesModule::Register(TModuleRegistrar& registrar)
{
    (void)registrar;
}
