#pragma once

#include "pictures/TPictureViewerSource.h"
#include "sheets/RowPicture.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
class TModuleContext;

// A picture file the user chose, read at once: its path, bytes and thumbnail.
struct TChosenPicture
{
    QString Path;
    TRowPicture Picture;
};

// Asks for a JPEG ("JPEG图片") and reads it; nothing when the user cancels, or when the file
// cannot be read or holds no picture (the user is told).
std::optional<TChosenPicture> ChoosePictureFile(TModuleContext& context, QWidget* parent, const QString& caption);

// How a tab opens the picture viewer: PictureCommands::ShowPictures unless replaced (tests).
using TPictureViewer = std::function<void(QWidget* parent, const TPictureViewerRequest& request)>;
TPictureViewer DefaultPictureViewer(TModuleContext& context);
// The viewer's request for pictures of the picture database's KmPicture, in this order.
TPictureViewerRequest PictureDatabaseRequest(const QStringList& pictureMids);

// Whether the tab's owner may be changed: a process sheet locked by its audit may not (the
// user is told why). A pattern template (`sheet` false) has no lock.
bool MayChangeSheet(TModuleContext& context, const QString& ownerMid, bool sheet);
