/*
 * The sheet commands each build a TSheetPictureStore for one call from the context's data module,
 * run one query or write on it, and pass any failed Result through Reported and ShowFailure, so
 * refusals end as warning notices and other failures as modal error dialogs. Pictures reach an
 * image control through ShowOn (thumbnail, info text as tooltip) or through the resource
 * placeholder. Uploads pick a JPEG and build its thumbnail before anything is stored. Export
 * writes while the chosen folder is held through the folder-exclusion service, then may reveal the
 * file over D-Bus.
 */
#include "pictures/ui/PictureCommands.h"

#include "base/ResourceLibrary.h"
#include "core/users/TUserRights.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TModuleServices.h"
#include "pictures/IFolderExclusions.h"
#include "pictures/PictureError.h"
#include "pictures/PictureImaging.h"
#include "pictures/TPictureFiles.h"
#include "pictures/TPictureViewerSource.h"
#include "pictures/TSheetPictureStore.h"
#include "pictures/ui/PicturesTexts.h"
#include "pictures/ui/TPictureViewerFrm.h"
#include "widgets/IUserDialogs.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>
#include <QUuid>

namespace PictureCommands {

namespace {
// The store's second argument is whether the rights built from the user right, the tab right and
// the manager flag include SheetEdit; a new store is built for each command.
TSheetPictureStore Store(const TModuleContext& context)
{
    const TDMSystem& dm = context.DM();
    return TSheetPictureStore(
        dm.Context(), TRights{dm.UserRight(), dm.UserTabRight(), dm.IsManager()}.Has(TFunctionRight::SheetEdit));
}

// This relies on the numeric order of TPictureError: every code from EmptyPicture to NoSuchRow
// except WriteFailed becomes a non-modal warning; WriteFailed and every code outside that range
// (database errors, for example) open the modal error dialog. A new enum value placed inside the
// range turns into a refusal.
void ShowFailure(TModuleContext& context, QWidget* parent, int code, const QString& message)
{
    const bool refusal = code >= int(TPictureError::EmptyPicture) && code <= int(TPictureError::NoSuchRow) &&
                         code != int(TPictureError::WriteFailed);
    if (refusal)
        context.Notices().Warning(FailureText(code, message));
    else
        context.Dialogs().error(parent, FailureText(code, message));
}

// Reports a failure before returning, so callers only need to stop on false.
template <typename T> bool Reported(TModuleContext& context, QWidget* parent, const Result<T>& result)
{
    if (!result)
        ShowFailure(context, parent, result.code(), result.message());
    return result.ok();
}

// Bytes that do not decode give a null pixmap, which leaves the label empty but still visible; a
// null control is ignored.
void ShowOn(QLabel* control, const QByteArray& picture, const QString& hint)
{
    if (!control)
        return;
    QPixmap pixmap;
    pixmap.loadFromData(picture);
    control->setPixmap(pixmap);
    control->setToolTip(hint);
    control->setVisible(true);
}

void ShowPlaceholder(QLabel* control, TSheetPictureKind kind)
{
    if (!control)
        return;
    // The tooltip is cleared so the previous picture's "<key>;n" hint does not remain on the
    // placeholder.
    control->setPixmap(Placeholder(kind));
    control->setToolTip(QString());
}

// A JPEG the user picks and its thumbnail; nothing when the dialog was cancelled or the
// file is no picture (told to the user).
struct TChosenPicture
{
    QByteArray Picture;
    QByteArray Thumbnail;
};
// An empty path means the dialog was cancelled and nothing is shown. A file that cannot be opened
// reports its own error string, and a thumbnail failure goes through Reported, so an unreadable
// format ends as a refusal notice.
std::optional<TChosenPicture> ChooseJpeg(TModuleContext& context, QWidget* parent)
{
    const QString path = context.Dialogs().openFileName(parent, QString(), QString(),
                                                        Txt(TTextId::JpegPictures) + QStringLiteral(" (*.jpg *.jpeg)"));
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        context.Dialogs().error(parent, file.errorString());
        return std::nullopt;
    }
    TChosenPicture chosen{file.readAll(), {}};
    const Result<QByteArray> thumbnail = PictureImaging::MakeThumbnail(chosen.Picture);
    if (!Reported(context, parent, thumbnail))
        return std::nullopt;
    chosen.Thumbnail = thumbnail.value();
    return chosen;
}
} // namespace

// Unknown codes and WriteFailed fall out of the switch, which has no default, and return the
// caller's message unchanged. For OthersSheet, the "%s" in the record text is filled with the
// pattern-development text.
QString FailureText(int code, const QString& message)
{
    switch (TPictureError(code)) {
    case TPictureError::EmptyPicture:
        return Txt(TTextId::StoredFileEmpty);
    case TPictureError::UnknownFormat:
        return Txt(TTextId::UnknownFileFormat);
    case TPictureError::EncodeFailed:
        return Txt(TTextId::ScreenshotSaveFailed);
    case TPictureError::NotExported:
        return FormText(PicturesTexts::NotExported);
    case TPictureError::UnsafeName:
        return FormText(PicturesTexts::UnsafeName);
    case TPictureError::SheetVanished:
    case TPictureError::NoSuchRow:
        return Txt(TTextId::RecordVanished);
    case TPictureError::OthersSheet:
        return Txt(TTextId::OthersRecord).replace(QLatin1String("%s"), Txt(TTextId::PatternDevelopment));
    case TPictureError::NotAllowed:
        return FormText(PicturesTexts::NotAllowed);
    case TPictureError::WriteFailed:
        break;
    }
    return message;
}

QPixmap Placeholder(TSheetPictureKind kind)
{
    QPixmap pixmap;
    // A missing resource gives a null pixmap, so the control shows nothing.
    pixmap.loadFromData(TResourceLibrary::readFrom(
        TResourceLibrary::mainLibraryPath(),
        kind == TSheetPictureKind::Style ? QStringLiteral("EmptyStylePic") : QStringLiteral("EmptyProductPic")));
    return pixmap;
}

// Style pictures are looked up by sheet key and style number, product pictures by number alone, so
// `sheetMid` is unused for products. A failed query, a missing picture and an empty thumbnail all
// end on the placeholder; failures are not reported here.
void ShowSheetPicture(TModuleContext& context, QLabel* control, const QString& sheetMid, const QString& number,
                      TSheetPictureKind kind)
{
    const TSheetPictureStore store = Store(context);
    const Result<std::optional<TSheetPicture>> picture =
        kind == TSheetPictureKind::Style ? store.StylePicture(sheetMid, number) : store.ProductPictureOfNumber(number);
    if (picture && picture.value() && !picture.value()->Thumbnail.isEmpty())
        ShowOn(control, picture.value()->Thumbnail, picture.value()->Info);
    else
        ShowPlaceholder(control, kind);
}

QString UploadSheetStylePicture(TModuleContext& context, QWidget* parent, const QString& sheetMid, QLabel* control)
{
    const std::optional<TChosenPicture> chosen = ChooseJpeg(context, parent);
    if (!chosen)
        return QString();
    const Result<QString> key = Store(context).UploadStylePicture(sheetMid, chosen->Picture, chosen->Thumbnail);
    if (!Reported(context, parent, key))
        return QString();
    // The control shows the chosen thumbnail directly instead of reading it back; ";0" marks a
    // KmPicture row in the info-text convention.
    ShowOn(control, chosen->Thumbnail, key.value() + QStringLiteral(";0"));
    return key.value();
}

void DeleteSheetStylePicture(TModuleContext& context, QWidget* parent, const QString& sheetMid, QLabel* control)
{
    const Result<int> deleted = Store(context).DeleteStylePicture(sheetMid);
    if (!Reported(context, parent, deleted))
        return;
    // Nothing deleted means no picture had been uploaded by hand. The control is then left as it
    // is, and the user gets a warning rather than an error.
    if (deleted.value() == 0) {
        context.Notices().Warning(Txt(TTextId::NoStylePictureUploaded));
        return;
    }
    context.Notices().Info(Txt(TTextId::StylePictureDeleted));
    ShowPlaceholder(control, TSheetPictureKind::Style);
}

// The sheet lookup, the right check and the overwrite question come before the file dialog, so a
// user is not asked for a file that cannot be stored. The store repeats its checks at write time,
// and those are what decide.
QString UploadProductPicture(TModuleContext& context, QWidget* parent, const QString& keyOrNumber, QLabel* control)
{
    const TSheetPictureStore store = Store(context);
    const Result<std::optional<TPictureSheet>> sheet = store.FindSheet(keyOrNumber);
    if (!Reported(context, parent, sheet))
        return QString();
    if (!sheet.value()) {
        context.Notices().Warning(Txt(TTextId::RecordVanished));
        return QString();
    }
    if (!store.MayChange(*sheet.value())) {
        // OthersSheet lies in the refusal range, so the result is a warning notice; the empty
        // message is never used because FailureText has its own text for this code.
        ShowFailure(context, parent, int(TPictureError::OthersSheet), QString());
        return QString();
    }
    const Result<bool> exists = store.HasProductPicture(sheet.value()->Mid);
    if (!Reported(context, parent, exists))
        return QString();
    // The question is asked only when a product picture exists; Cancel or closing the box stores
    // nothing.
    if (exists.value() && context.Dialogs().question(parent, Txt(TTextId::OverwritePictureQuestion),
                                                     QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return QString();
    const std::optional<TChosenPicture> chosen = ChooseJpeg(context, parent);
    if (!chosen)
        return QString();
    const Result<QString> key = store.UploadProductPicture(sheet.value()->Mid, chosen->Picture, chosen->Thumbnail);
    if (!Reported(context, parent, key))
        return QString();
    ShowOn(control, chosen->Thumbnail, key.value() + QStringLiteral(";0"));
    context.Notices().Info(Txt(TTextId::Done));
    return key.value();
}

void DeleteProductPicture(TModuleContext& context, QWidget* parent, const QString& sheetNo, QLabel* control)
{
    // Unlike the style deletion, a success that deleted zero rows still shows the placeholder and
    // gives no notice.
    if (Reported(context, parent, Store(context).DeleteProductPicture(sheetNo)))
        ShowPlaceholder(control, TSheetPictureKind::Product);
}

void RevealInFileManager(const QString& path)
{
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus the folder is opened through the desktop instead of selecting the
    // file.
    if (!bus.isConnected()) {
        QDesktopServices::openUrl(folder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URIs and a startup id, left empty here.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Answered later: the interface never waits for a file manager that is slow to start.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    // A D-Bus error or the 5000 ms timeout falls back to opening the folder; the watcher deletes
    // itself either way.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher, folder] {
        if (watcher->isError())
            QDesktopServices::openUrl(folder);
        watcher->deleteLater();
    });
}

void SavePictureToFolder(TModuleContext& context, QWidget* parent, const QString& pictureMid, const TRevealFile& reveal)
{
    const QString folder = context.Dialogs().existingDirectory(parent, Txt(TTextId::ChooseFolder), QString());
    if (folder.isEmpty())
        return;
    // This starts as a failure result and is always overwritten inside the guarded block.
    Result<QString> written = Result<QString>::failure(0, QString());
    {
        // The guard lives only within this block, so the folder is held while the export writes
        // and released before any dialog appears; the UUID gives each hold a distinct name.
        const TFolderExclusionGuard held(context.Services().Find<IFolderExclusions>(), QDir(folder).absolutePath(),
                                         QStringLiteral("SavePictureToFolder:") + QUuid::createUuid().toString());
        written = TPictureFiles(context.DM().Context()).ExportPicture(folder, pictureMid);
    }
    if (!Reported(context, parent, written))
        return;
    const QString question =
        FormText(PicturesTexts::DownloadDone) + QStringLiteral("\n\n") +
        Txt(TTextId::DownloadFolder).replace(QLatin1String("%s"), QDir::toNativeSeparators(folder)) +
        QLatin1Char('\n') + written.value();
    // The exported value is a file name inside `folder`, joined to it before revealing; an empty
    // `reveal` skips that step even after Yes.
    if (context.Dialogs().question(parent, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes && reveal)
        reveal(QDir(folder).filePath(written.value()));
}

void ShowPictures(TModuleContext& context, QWidget* parent, const TPictureViewerRequest& request, bool toolbar)
{
    TPictureViewerFrm viewer(context, request, toolbar, parent);
    // A failed Load has already told the user, so the dialog is not opened.
    if (!viewer.Load())
        return;
    viewer.exec();
}

} // namespace PictureCommands
