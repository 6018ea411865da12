#pragma once

#include "base/Result.h"

#include <QPixmap>
#include <QString>
#include <functional>

class QLabel;
class QWidget;
class TModuleContext;
struct TPictureViewerRequest;

// The picture commands the forms call: the sheets' style and product pictures on an image
// control, their upload and deletion, the picture download and the viewer. Questions and
// file dialogs go through the context's dialogs, notices through its notices.
namespace PictureCommands {

enum class TSheetPictureKind
{
    Style = 0,
    Product = 1
};

// The built-in placeholder of a kind, from the resource library.
QPixmap Placeholder(TSheetPictureKind kind);

// Shows the sheet's style picture (by sheet key and style number) or product picture (by
// sheet number) on `control`, its info text as the hint; the placeholder when it has none.
void ShowSheetPicture(TModuleContext& context, QLabel* control, const QString& sheetMid, const QString& number,
                      TSheetPictureKind kind);

// Asks for a JPEG and makes it the sheet's hand-uploaded style picture; the new key, or
// empty when nothing was stored.
QString UploadSheetStylePicture(TModuleContext& context, QWidget* parent, const QString& sheetMid, QLabel* control);
void DeleteSheetStylePicture(TModuleContext& context, QWidget* parent, const QString& sheetMid, QLabel* control);

// The product-picture upload of a sheet given by key or number: the sheet's owner, or a
// user with the right to edit others' sheets, replaces its product picture after
// confirming the overwrite. The new key, or empty when nothing was stored.
QString UploadProductPicture(TModuleContext& context, QWidget* parent, const QString& keyOrNumber, QLabel* control);
void DeleteProductPicture(TModuleContext& context, QWidget* parent, const QString& sheetNo, QLabel* control);

// Shows a written file selected in the desktop's file manager.
using TRevealFile = std::function<void(const QString& path)>;
// org.freedesktop.FileManager1.ShowItems on the session bus; the folder through the
// desktop when no file manager answers.
void RevealInFileManager(const QString& path);

// Asks for a folder ("目录选择") and exports the picture into it while the folder is held
// off capture; then offers to show the file.
void SavePictureToFolder(TModuleContext& context, QWidget* parent, const QString& pictureMid,
                         const TRevealFile& reveal = RevealInFileManager);

// The picture viewer, modal, on the request's pictures.
void ShowPictures(TModuleContext& context, QWidget* parent, const TPictureViewerRequest& request, bool toolbar);

// The text a refusal or failure of the picture library is shown with.
QString FailureText(int code, const QString& message);

} // namespace PictureCommands
