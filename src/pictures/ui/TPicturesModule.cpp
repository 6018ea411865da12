/*
 * Registers the sheet-pictures service and, for language files, builds a viewer with its tool bar
 * so that all of the viewer's texts are created.
 */
#include "pictures/ui/TPicturesModule.h"

#include "modulekit/TModuleRegistrar.h"
#include "pictures/ui/TPictureViewerFrm.h"
#include "pictures/ui/TSheetPicturesService.h"

#include <memory>

void TPicturesModule::Register(TModuleRegistrar& registrar)
{
    registrar.AddService<ISheetPictures>(std::make_shared<TSheetPicturesService>());
}

void TPicturesModule::GenerateLanguageFiles(TModuleContext& context)
{
    TPictureViewerFrm viewer(context, TPictureViewerRequest(), true);
}
