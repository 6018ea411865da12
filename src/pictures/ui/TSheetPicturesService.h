#pragma once

#include "lists/ISheetPictures.h"

// The record lists' pictures: the viewer on one picture and the product-picture upload.
class TSheetPicturesService : public ISheetPictures
{
public:
    void ViewPicture(TModuleContext& context, QWidget* parent, const QString& mid, bool stored) override;
    void ShowStylePicture(TModuleContext& context, QLabel* control, const QString& sheetMid,
                          const QString& styleNo) override;
    bool AddProductPicture(TModuleContext& context, QWidget* parent, const QString& sheetMid) override;
};
