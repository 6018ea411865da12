/*
 * Shows a size chart's specification pictures as thumbnails in an icon list, for the chart key
 * given to Load, and lets the user add, delete and open them. Load reads the pictures through
 * SizeChartRepository and stores each picture's MID in its item. AddPicture and DeletePicture
 * change the stored pictures and then reload from the same key. The context menu that holds add
 * and delete is available only after SetEditable(true), and both actions also return early without
 * a key or when MayChange() refuses. Double-clicking passes the picture's MID to the picture
 * service, if one is registered.
 */
#include "sheets/ui/TSizeChartPictures.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "lists/ISheetPictures.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "pictures/PictureImaging.h"
#include "sheets/SizeChartRepository.h"
#include "sheets/ui/SizeChartTexts.h"
#include "widgets/IUserDialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPixmap>

namespace {
// Item data role that holds the picture's MID.
constexpr int MidRole = Qt::UserRole;
}

TSizeChartPictures::TSizeChartPictures(TModuleContext& context, QWidget* parent)
    : QListWidget(parent), FContext(context)
{
    setObjectName(QStringLiteral("lv_SpecPictures"));
    setViewMode(QListView::IconMode);
    setIconSize(QSize(PictureImaging::ThumbnailSize, PictureImaging::ThumbnailSize));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    pm_Picture = new QMenu(this);
    pm_Picture->setObjectName(QStringLiteral("pm_Picture"));
    N_AddPicture = pm_Picture->addAction(QStringLiteral("添加(&N)"));
    N_AddPicture->setObjectName(QStringLiteral("N_AddPicture"));
    N_DeletePicture = pm_Picture->addAction(QStringLiteral("删除(&D)"));
    N_DeletePicture->setObjectName(QStringLiteral("N_DeletePicture"));
    connect(N_AddPicture, &QAction::triggered, this, &TSizeChartPictures::AddPicture);
    connect(N_DeletePicture, &QAction::triggered, this, &TSizeChartPictures::DeletePicture);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pm_Picture->popup(viewport()->mapToGlobal(pos)); });
    connect(this, &QListWidget::itemDoubleClicked, this, &TSizeChartPictures::ViewCurrent);
    // Starts read-only: there is no context menu until the form enables editing.
    SetEditable(false);
}

void TSizeChartPictures::SetEditable(bool editable)
{
    // Turning off the custom context menu is what hides add and delete; the actions themselves
    // stay enabled.
    setContextMenuPolicy(editable ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void TSizeChartPictures::Close()
{
    // With the key cleared, add and delete do nothing until the next Load.
    FKey.clear();
    clear();
}

void TSizeChartPictures::Load(const QString& key)
{
    // Old items are removed first, so an empty key or a failed read leaves an empty list.
    clear();
    FKey = key;
    if (key.isEmpty())
        return;
    const Result<QList<TSpecPicture>> pictures = SizeChartRepository(FContext.DM().Data()).SpecPictures(key);
    if (!pictures) {
        FContext.Notices().Error(pictures.message());
        return;
    }
    for (const TSpecPicture& picture : pictures.value()) {
        QPixmap thumbnail;
        // A thumbnail that fails to decode leaves a null pixmap, so that item shows no icon.
        thumbnail.loadFromData(picture.Thumbnail);
        auto* item = new QListWidgetItem(QIcon(thumbnail), QString(), this);
        item->setData(MidRole, picture.MID);
    }
}

void TSizeChartPictures::AddPicture()
{
    if (FKey.isEmpty() || !MayChange())
        return;
    // Adding replaces the stored picture, so the user is asked first whenever the list has any
    // item.
    if (count() > 0 && UserDialogs().question(this, QStringLiteral("\r\n") + Txt(TTextId::OverwritePictureQuestion),
                                              QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    const QString path = UserDialogs().openFileName(this, N_AddPicture->text(), QDir::homePath(),
                                                    Txt(TTextId::JpegPictures) + QStringLiteral(" (*.jpg *.jpeg)"));
    if (path.isEmpty())
        return; // the existing picture stays
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FContext.Notices().Error(file.errorString());
        return;
    }
    const QByteArray image = file.readAll();
    // A picture no reader understands is still stored; it has no thumbnail then.
    const Result<QByteArray> thumbnail = PictureImaging::MakeThumbnail(image);
    const Status stored = SizeChartRepository(FContext.DM().Data())
                              .ReplaceSpecPicture(FKey, image, thumbnail ? thumbnail.value() : QByteArray());
    if (!stored) {
        FContext.Notices().Error(stored.message());
        return;
    }
    // The list is reloaded to show what was stored, instead of adding the item locally.
    Load(FKey);
}

void TSizeChartPictures::DeletePicture()
{
    if (FKey.isEmpty() || !MayChange())
        return;
    QListWidgetItem* item = currentItem();
    if (!item) {
        FContext.Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (UserDialogs().question(this, Txt(TTextId::DeleteQuestion), QMessageBox::Yes | QMessageBox::Cancel) !=
        QMessageBox::Yes)
        return;
    // Deletes the picture of the current item, found by the MID kept in its data.
    const Status deleted = SizeChartRepository(FContext.DM().Data()).DeleteSpecPicture(item->data(MidRole).toString());
    if (!deleted) {
        FContext.Notices().Error(deleted.message());
        return;
    }
    FContext.Notices().Info(Txt(TTextId::Deleted));
    Load(FKey);
}

void TSizeChartPictures::ViewCurrent()
{
    QListWidgetItem* item = currentItem();
    if (!item)
        return;
    // The picture service is looked up on each view; when it is not registered, the user gets a
    // warning and nothing opens.
    ISheetPictures* pictures = FContext.Services().Find<ISheetPictures>();
    if (!pictures) {
        FContext.Notices().Warning(FormText(SizeChartTexts::ModuleMissing));
        return;
    }
    pictures->ViewPicture(FContext, this, item->data(MidRole).toString(), true);
}
