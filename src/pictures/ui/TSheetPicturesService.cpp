/*
 * Offers the process sheets' picture actions: viewing one picture, showing the style picture,
 * uploading a product or style picture and deleting the style picture. Viewing, showing and
 * product upload are handed to PictureCommands. Style upload and delete work on a
 * TSheetPictureStore that is built afresh for each call, so the edit right it gets always reflects
 * the user's current rights. Store failures reach the user as text from
 * PictureCommands::FailureText, either inside the returned Status or as an error dialog.
 */
#include "pictures/ui/TSheetPicturesService.h"

#include "core/users/TUserRights.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "pictures/PictureError.h"
#include "pictures/PictureImaging.h"
#include "pictures/TPictureViewerSource.h"
#include "pictures/TSheetPictureStore.h"
#include "pictures/ui/PictureCommands.h"
#include "widgets/IUserDialogs.h"

#include <QFile>

namespace {
// The store's flag is whether the user's rights, manager status included, grant SheetEdit; it is
// computed on every call and never cached.
TSheetPictureStore Store(const TModuleContext& context)
{
    const TDMSystem& dm = context.DM();
    return TSheetPictureStore(
        dm.Context(), TRights{dm.UserRight(), dm.UserTabRight(), dm.IsManager()}.Has(TFunctionRight::SheetEdit));
}

// A failure with the text the user is shown.
Status Readable(const Status& status)
{
    // A success passes through unchanged. A failure keeps its code but its message is replaced by
    // the text meant for the user.
    return status ? status
                  : Status::failure(status.code(), PictureCommands::FailureText(status.code(), status.message()));
}
} // namespace

void TSheetPicturesService::ViewPicture(TModuleContext& context, QWidget* parent, const QString& mid, bool stored)
{
    TPictureViewerRequest request;
    // A stored picture is looked up under the NAD_File names, any other under the KmPicture names.
    // Both requests share iMinPicture and pass `mid` as their single key.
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
    // Success is judged only by whether the upload returned a non-empty value.
    return !PictureCommands::UploadProductPicture(context, parent, sheetMid, nullptr).isEmpty();
}

Status TSheetPicturesService::AddStylePicture(TModuleContext& context, const QString& sheetMid, const QString& jpegPath)
{
    QFile file(jpegPath);
    // An unreadable file is reported as WriteFailed, carrying the file's own error text.
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(TPictureError::WriteFailed, file.errorString());
    const QByteArray picture = file.readAll();
    const Result<QByteArray> thumbnail = PictureImaging::MakeThumbnail(picture);
    // The thumbnail is made before anything is uploaded, so bytes that yield no thumbnail never
    // reach the store.
    if (!thumbnail)
        return Readable(Status::from(thumbnail));
    return Readable(Status::from(Store(context).UploadStylePicture(sheetMid, picture, thumbnail.value())));
}

bool TSheetPicturesService::DeleteStylePicture(TModuleContext& context, QWidget* parent, const QString& sheetMid)
{
    const Result<int> deleted = Store(context).DeleteStylePicture(sheetMid);
    // There are three outcomes: an error dialog for a failure, a warning when no row was deleted,
    // and an info notice otherwise. Only the last returns true.
    if (!deleted) {
        context.Dialogs().error(parent, PictureCommands::FailureText(deleted.code(), deleted.message()));
        return false;
    }
    if (deleted.value() == 0) {
        context.Notices().Warning(Txt(TTextId::NoStylePictureUploaded));
        return false;
    }
    context.Notices().Info(Txt(TTextId::StylePictureDeleted));
    return true;
}
