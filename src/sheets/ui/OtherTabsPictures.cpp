/*
 * Helpers that the picture tabs share: choosing a JPEG and reading it into bytes plus a thumbnail,
 * the viewer callback, a request aimed at KmPicture, and the check whether a sheet may change.
 * Each helper tells the user about its own failures through the context's notices. It then returns
 * nothing or false, so callers only need to test the result.
 */
#include "sheets/ui/OtherTabsPictures.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "pictures/PictureImaging.h"
#include "pictures/TPictureViewerSource.h"
#include "pictures/ui/PictureCommands.h"
#include "sheets/SizeChartRepository.h"
#include "sheets/ui/SizeChartTexts.h"
#include "widgets/IUserDialogs.h"

#include <QDir>
#include <QFile>

std::optional<TChosenPicture> ChoosePictureFile(TModuleContext& context, QWidget* parent, const QString& caption)
{
    // The dialog starts in the home folder and filters on .jpg and .jpeg. An empty path means the
    // user cancelled, and that is not reported.
    const QString path = UserDialogs().openFileName(parent, caption, QDir::homePath(),
                                                    Txt(TTextId::JpegPictures) + QStringLiteral(" (*.jpg *.jpeg)"));
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        context.Notices().Error(path + QStringLiteral(": ") + file.errorString());
        return std::nullopt;
    }
    TChosenPicture chosen;
    chosen.Path = path;
    chosen.Picture.Picture = file.readAll();
    // Held from here until it is stored, so a file moved meanwhile is never lost at save.
    if (!PictureImaging::Load(chosen.Picture.Picture)) {
        context.Notices().Warning(Txt(TTextId::UnknownFileFormat));
        return std::nullopt;
    }
    // A failed thumbnail does not stop the choice: the picture is still returned, with its
    // thumbnail left empty.
    if (const Result<QByteArray> thumbnail = PictureImaging::MakeThumbnail(chosen.Picture.Picture); thumbnail)
        chosen.Picture.Thumbnail = thumbnail.value();
    return chosen;
}

TPictureViewer DefaultPictureViewer(TModuleContext& context)
{
    // The context is captured by reference, so the returned viewer must not outlive it.
    return [&context](QWidget* parent, const TPictureViewerRequest& request) {
        PictureCommands::ShowPictures(context, parent, request, false);
    };
}

TPictureViewerRequest PictureDatabaseRequest(const QStringList& pictureMids)
{
    TPictureViewerRequest request;
    request.Table = QStringLiteral("KmPicture");
    request.PicField = QStringLiteral("iPicture");
    request.MinPicField = QStringLiteral("iMinPicture");
    request.NameField = QStringLiteral("cPictureName");
    request.PictureDatabase = true;
    request.Mids = pictureMids;
    return request;
}

bool MayChangeSheet(TModuleContext& context, const QString& ownerMid, bool sheet)
{
    if (ownerMid.isEmpty()) {
        context.Notices().Warning(Txt(TTextId::NoRecord));
        return false;
    }
    if (!sheet)
        return true;
    // A failed lock query also blocks the change, so an unknown state is never treated as
    // unlocked.
    const Result<bool> locked = SizeChartRepository(context.DM().Data()).IsSheetLocked(ownerMid);
    if (!locked) {
        context.Notices().Error(locked.message());
        return false;
    }
    if (locked.value()) {
        context.Notices().Warning(FormText(SizeChartTexts::SheetLocked));
        return false;
    }
    return true;
}
