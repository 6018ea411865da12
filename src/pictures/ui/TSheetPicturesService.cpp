#include "pictures/ui/TSheetPicturesService.h"

#include "pictures/TPictureViewerSource.h"
#include "pictures/ui/PictureCommands.h"

void TSheetPicturesService::ViewPicture(TModuleContext& context, QWidget* parent, const QString& mid, bool stored)
{
    TPictureViewerRequest request;
    if (stored) {
        request = {QStringLiteral("NAD_File"),
                   QStringLiteral("iImage"),
                   QStringLiteral("iMinPicture"),
                   QStringLiteral("cFileName"),
                   false,
                   {mid},
                   QString()};
    } else {
        request = {QStringLiteral("KmPicture"),
                   QStringLiteral("iPicture"),
                   QStringLiteral("iMinPicture"),
                   QStringLiteral("cPictureName"),
                   true,
                   {mid},
                   QString()};
    }
    PictureCommands::ShowPictures(context, parent, request, false);
}

void TSheetPicturesService::ShowStylePicture(TModuleContext& context, QLabel* control, const QString& sheetMid,
                                             const QString& styleNo)
{
    PictureCommands::ShowSheetPicture(context, control, sheetMid, styleNo, PictureCommands::TSheetPictureKind::Style);
}

bool TSheetPicturesService::AddProductPicture(TModuleContext& context, QWidget* parent, const QString& sheetMid)
{
    return !PictureCommands::UploadProductPicture(context, parent, sheetMid, nullptr).isEmpty();
}
