/*
 * Shows and maintains one sheet's down-filling picture as a label. Load keeps the sheet key, asks
 * DownFillPictureStore for the current picture, shows its thumbnail and remembers the picture key
 * in FPictureMID. The popup's add and delete actions first pass the optional change check, then
 * write through the store and call Load again, so the label and FPictureMID follow what is stored.
 * A left double-click hands the keys of all the sheet's pictures to the viewer function. Store
 * failures are shown as error notices; a failed add or delete leaves the panel as it was.
 */
#include "sheets/ui/TDownFillPicturePanel.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "pictures/TPictureViewerSource.h"
#include "sheets/DownFillPictureStore.h"
#include "sheets/ui/OtherTabsTexts.h"
#include "widgets/IUserDialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>

// The viewer starts as the module's default picture viewer, and SetPictureViewer can replace it.
// The popup is the only context menu, opened at the clicked point mapped to screen coordinates.
TDownFillPicturePanel::TDownFillPicturePanel(TModuleContext& context, QWidget* parent)
    : QLabel(parent), FContext(context), FViewer(DefaultPictureViewer(context))
{
    setObjectName(QStringLiteral("img_DownFill"));
    setAlignment(Qt::AlignCenter);
    setMinimumWidth(140);
    setFrameShape(QFrame::StyledPanel);
    setToolTip(FormText(OtherTabsTexts::DownFillPictureHint));
    pm_Picture = new QMenu(this);
    pm_Picture->setObjectName(QStringLiteral("pm_DownFillPicture"));
    N_AddPicture = pm_Picture->addAction(QStringLiteral("添加(&N)"));
    N_AddPicture->setObjectName(QStringLiteral("N_AddPicture"));
    N_DeletePicture = pm_Picture->addAction(QStringLiteral("删除(&D)"));
    N_DeletePicture->setObjectName(QStringLiteral("N_DeletePicture"));
    connect(N_AddPicture, &QAction::triggered, this, &TDownFillPicturePanel::AddPicture);
    connect(N_DeletePicture, &QAction::triggered, this, &TDownFillPicturePanel::DeletePicture);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pm_Picture->popup(mapToGlobal(pos)); });
}

// After this, PictureMID is empty and ViewPictures returns at once, because both check the cleared
// keys.
void TDownFillPicturePanel::Close()
{
    FSheetMid.clear();
    FPictureMID.clear();
    clear();
}

void TDownFillPicturePanel::Load(const QString& sheetMid)
{
    const QString key = sheetMid; // may be FSheetMid itself, which closing clears
    Close();
    FSheetMid = key;
    // An empty key leaves the panel closed and makes no store query.
    if (key.isEmpty())
        return;
    // The result holds either a failure message or an optional picture. An empty optional means
    // the sheet has no picture, which is not an error.
    const Result<std::optional<TStoredPicture>> picture = DownFillPictureStore(FContext.DM().Context()).Current(key);
    if (!picture) {
        FContext.Notices().Error(picture.message());
        return;
    }
    if (!picture.value())
        return;
    FPictureMID = picture.value()->MID;
    QPixmap thumbnail;
    // If the bytes are not a readable image, loadFromData leaves the pixmap null and the label
    // shows nothing.
    thumbnail.loadFromData(picture.value()->Thumbnail);
    setPixmap(thumbnail);
}

void TDownFillPicturePanel::AddPicture()
{
    if (!mayChange())
        return;
    // Only a picture already shown is worth asking about. Only Yes goes on; an empty panel skips
    // the question.
    if (!FPictureMID.isEmpty() &&
        UserDialogs().question(this, QStringLiteral("\r\n") + Txt(TTextId::OverwritePictureQuestion),
                               QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    const std::optional<TChosenPicture> chosen = ChoosePictureFile(FContext, this, N_AddPicture->text());
    if (!chosen)
        return; // the picture shown stays
    // The file is stored under its bare file name, without the folder, with the picture and
    // thumbnail that ChoosePictureFile prepared.
    const Result<QString> stored =
        DownFillPictureStore(FContext.DM().Context())
            .Replace(FSheetMid, QFileInfo(chosen->Path).fileName(), chosen->Picture.Picture, chosen->Picture.Thumbnail);
    if (!stored) {
        FContext.Notices().Error(stored.message());
        return;
    }
    // Reloading reads the stored picture back, so FPictureMID holds the new key and the thumbnail
    // is the stored one.
    Load(FSheetMid);
    FContext.Notices().Info(Txt(TTextId::Done));
}

void TDownFillPicturePanel::DeletePicture()
{
    if (!mayChange())
        return;
    if (FPictureMID.isEmpty()) {
        FContext.Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (UserDialogs().question(this, Txt(TTextId::DeletePictureQuestion), QMessageBox::Yes | QMessageBox::Cancel) !=
        QMessageBox::Yes)
        return;
    // Deletion goes by the shown picture's key, not by the sheet key.
    const Status deleted = DownFillPictureStore(FContext.DM().Context()).Delete(FPictureMID);
    if (!deleted) {
        FContext.Notices().Error(deleted.message());
        return;
    }
    Load(FSheetMid);
    FContext.Notices().Info(Txt(TTextId::Deleted));
}

void TDownFillPicturePanel::ViewPictures()
{
    if (FSheetMid.isEmpty())
        return;
    // The viewer gets the keys of every picture of the sheet, not only the one shown here.
    const Result<QStringList> pictures = DownFillPictureStore(FContext.DM().Context()).SheetPictures(FSheetMid);
    if (!pictures) {
        FContext.Notices().Error(pictures.message());
        return;
    }
    if (pictures->isEmpty()) {
        FContext.Notices().Warning(FormText(OtherTabsTexts::NoPictures));
        return;
    }
    FViewer(this, PictureDatabaseRequest(pictures.value()));
}

void TDownFillPicturePanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        ViewPictures();
    // The base handler still runs for every button, the left one included.
    QLabel::mouseDoubleClickEvent(event);
}
