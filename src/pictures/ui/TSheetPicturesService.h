#pragma once

#include "lists/ISheetPictures.h"

// The process sheets' pictures: the viewer on one picture, the style picture and the
// product-picture upload.
class TSheetPicturesService : public ISheetPictures
{
public:
    void ViewPicture(TModuleContext& context, QWidget* parent, const QString& mid, bool stored) override;
    void ShowStylePicture(TModuleContext& context, QLabel* control, const QString& sheetMid,
                          const QString& styleNo) override;
    bool AddProductPicture(TModuleContext& context, QWidget* parent, const QString& sheetMid) override;
    Status AddStylePicture(TModuleContext& context, const QString& sheetMid, const QString& jpegPath) override;
    bool DeleteStylePicture(TModuleContext& context, QWidget* parent, const QString& sheetMid) override;
};
