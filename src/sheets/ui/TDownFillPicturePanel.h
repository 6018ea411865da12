#pragma once

#include "sheets/ui/OtherTabsPictures.h"

#include <QLabel>
#include <functional>

class QAction;
class QMenu;
class TModuleContext;

// The down-filling picture of a sheet beside the down-filling table (hint "充绒图(双击查看)"):
// its thumbnail, a popup that replaces ("添加(&N)") or deletes ("删除(&D)") it, and a double
// click that opens the picture viewer on all the sheet's pictures.
class TDownFillPicturePanel : public QLabel
{
    Q_OBJECT
public:
    TDownFillPicturePanel(TModuleContext& context, QWidget* parent = nullptr);

    // Asked before every change; false refuses it (the check tells the user why).
    void SetChangeCheck(std::function<bool()> check) { FChangeCheck = std::move(check); }
    void SetPictureViewer(TPictureViewer viewer) { FViewer = std::move(viewer); }

    void Load(const QString& sheetMid);
    void Close();
    // The key of the picture shown; empty without one.
    QString PictureMID() const { return FPictureMID; }

    void AddPicture();
    void DeletePicture();
    void ViewPictures();

    QMenu* PopupMenu() const { return pm_Picture; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool mayChange() const { return !FChangeCheck || FChangeCheck(); }

    TModuleContext& FContext;
    QString FSheetMid;
    QString FPictureMID;
    std::function<bool()> FChangeCheck;
    TPictureViewer FViewer;
    QMenu* pm_Picture = nullptr;
    QAction* N_AddPicture = nullptr;
    QAction* N_DeletePicture = nullptr;
};
