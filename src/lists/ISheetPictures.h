#pragma once

class QLabel;
class QString;
class QWidget;
class TModuleContext;

// Pictures of a record list's rows: the viewer and the product-picture upload.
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
};
