#pragma once

#include "base/Result.h"

class QLabel;
class QString;
class QWidget;
class TModuleContext;

// Pictures of process sheets: the viewer, the style picture and the product-picture upload.
class ISheetPictures
{
public:
    static constexpr const char* ServiceKey = "SheetPictures";
    virtual ~ISheetPictures() = default;

    // The picture viewer on a picture of KmPicture (`stored` false) or NAD_File (true).
    virtual void ViewPicture(TModuleContext& context, QWidget* parent, const QString& mid, bool stored) = 0;
    // Shows the sheet's style picture (by key and style number) on `control`, the
    // placeholder when it has none.
    virtual void ShowStylePicture(TModuleContext& context, QLabel* control, const QString& sheetMid,
                                  const QString& styleNo) = 0;
    // Stores a new product picture for a sheet; true when one was stored.
    virtual bool AddProductPicture(TModuleContext& context, QWidget* parent, const QString& sheetMid) = 0;
    // Stores the JPEG file `jpegPath` as the sheet's hand-uploaded style picture, replacing
    // an earlier one.
    [[nodiscard]] virtual Status AddStylePicture(TModuleContext& context, const QString& sheetMid,
                                                 const QString& jpegPath) = 0;
    // Deletes the sheet's hand-uploaded style picture and tells the user whether there was
    // one; true when one was deleted.
    virtual bool DeleteStylePicture(TModuleContext& context, QWidget* parent, const QString& sheetMid) = 0;
};
