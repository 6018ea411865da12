/*
 * Sets up how the workspace tiles look on a TTileControl. BuildTiles creates one item per designed
 * tile definition, and the other methods change those items by name. ApplyTexts sets captions,
 * LoadPictures sets pictures, ApplyTileManage applies the stored user overrides and ApplyRights
 * greys tiles the user may not open. StartAdvertisement runs a timer that cycles pictures on two
 * tiles. The later steps look items up with FTiles.item, so BuildTiles has to run first.
 */
#include "shell/TTileLook.h"

#include "base/AppPaths.h"
#include "base/ResourceLibrary.h"
#include "config/TileManageFile.h"
#include "lang/TLanguageFile.h"
#include "shell/TWorkspaceTiles.h"
#include "widgets/TTileControl.h"

#include <QFileInfo>
#include <QTimer>
#include <memory>

namespace {
const QString ProductTitle = QStringLiteral("Pelmora 服装箱包产品数据管理");

// A failed load leaves the pixmap null, and callers check for that before replacing a picture.
QPixmap pictureOf(const QByteArray& bytes)
{
    QPixmap p;
    p.loadFromData(bytes);
    return p;
}
} // namespace

TTileLook::TTileLook(TTileControl& tiles, QObject* parent) : QObject(parent), FTiles(tiles) {}

void TTileLook::BuildTiles()
{
    FTiles.setTitle(ProductTitle);
    FTiles.setGroupCount(3);
    for (const TTileDef& def : TWorkspaceTiles::All()) {
        TTileItem item;
        item.Name = def.Name;
        item.Caption = def.Caption;
        item.Group = def.Group;
        item.Size = def.Size;
        item.ColorFrom = def.Color;
        // QColor::darker(118) divides the brightness by 1.18, so a value of 200 becomes about 169,
        // which gives each tile a slight gradient.
        item.ColorTo = def.Color.darker(118);
        // Tag 99 marks a tile the user may restyle. ApplyTileManage skips every tile without it.
        item.Tag = def.UserSettable ? 99 : 0;
        if (def.Name == QLatin1String("tci_CADTask") || def.Name == QLatin1String("tci_DesignTask"))
            item.SecondText = QStringLiteral("0");
        if (def.Name == QLatin1String("tci_CurUser"))
            item.DetailCaption = QStringLiteral("当前用户");
        FTiles.addItem(item);
    }
}

void TTileLook::ApplyTexts()
{
    // Tile captions by component name from TMainFrm.ini (section ConTrol), always from
    // the built-in texts, so that a language chosen on the login panel applies at login.
    TLanguageFile file(QStringLiteral("TMainFrm"));
    const QString section = QStringLiteral("ConTrol");
    for (const TTileDef& def : TWorkspaceTiles::All()) {
        TTileItem* tile = FTiles.item(def.Name);
        // For this tile only the detail caption is translated, and its main caption is left as
        // designed.
        if (def.Name == QLatin1String("tci_CurUser")) {
            tile->DetailCaption = file.text(section, QStringLiteral("tci_CurUser_Detail"), QStringLiteral("当前用户"));
            continue;
        }
        // A tile designed without a caption keeps none, so translation never gives it one.
        if (def.Caption.isEmpty())
            continue;
        tile->Caption = file.text(section, def.Name, def.Caption);
        tile->DetailCaption = tile->Caption;
    }
    FTiles.setTitle(file.text(section, QStringLiteral("tc_Main"), ProductTitle));
    FTiles.itemsChanged();
}

void TTileLook::LoadPictures()
{
    TResourceLibrary library(TResourceLibrary::mainLibraryPath());
    for (const TTileDef& def : TWorkspaceTiles::All()) {
        QString resource;
        // A picture file placed in the install's tile-picture folder takes precedence. Without
        // one, a library resource named after the tile's bare name is used.
        if (TWorkspaceTiles::HasOwnPicture(def.Name)) {
            const QString own = AppPaths::path(InstallPath::TilePictures + QStringLiteral("/%1.png").arg(
                                                                              TWorkspaceTiles::BareName(def.Name)));
            if (QFileInfo(own).isFile()) {
                FTiles.item(def.Name)->Picture = QPixmap(own);
                continue;
            }
            resource = TWorkspaceTiles::BareName(def.Name);
        } else if (def.Name == QLatin1String("tci_WebSite")) {
            resource = QStringLiteral("SewvanaNet");
        }
        if (resource.isEmpty())
            continue;
        const QPixmap picture = pictureOf(library.read(resource));
        if (!picture.isNull())
            FTiles.item(def.Name)->Picture = picture;
    }
    FTiles.itemsChanged();
}

void TTileLook::ApplyTileManage()
{
    const TTileManageFile tiles = TTileManageFile::forInstallation();
    if (!tiles.Exists())
        return;
    for (const TTileItem& item : FTiles.items()) {
        // Only tiles that BuildTiles tagged 99 are overridden from the stored file.
        if (item.Tag != 99)
            continue;
        TTileItem* tile = FTiles.item(item.Name);
        if (const QString caption = tiles.Caption(item.Name); !caption.isEmpty()) {
            tile->Caption = caption;
            tile->DetailCaption = caption;
        }
        // A stored colour sets both gradient ends, so the tile is drawn in one flat colour. It is
        // skipped when it equals the current start colour.
        if (const std::optional<int> color = tiles.Color(item.Name)) {
            // Stored as 0x00BBGGRR.
            const QColor c(*color & 0xFF, (*color >> 8) & 0xFF, (*color >> 16) & 0xFF);
            if (c != tile->ColorFrom) {
                tile->ColorFrom = c;
                tile->ColorTo = c;
            }
        }
        // Sizes outside 0..3 are clamped before the cast: a stored 5 becomes 3 and -1 becomes 0.
        const int size = std::clamp(tiles.Size(item.Name), 0, 3);
        if (size != tile->Size)
            tile->Size = TTileSize(size);
    }
}

void TTileLook::ApplyRights(const TRights& rights)
{
    // Tiles the module rights do not open stay in place (their click explains why) but are drawn grey.
    for (const TTileItem& item : FTiles.items()) {
        // The user-management tile is never greyed, whatever the rights.
        if (TWorkspaceTiles::Allowed(item.Name, rights) || item.Name == QLatin1String("tci_UserManagement"))
            continue;
        TTileItem* tile = FTiles.item(item.Name);
        tile->ColorFrom = QColor(0x75, 0x75, 0x75);
        tile->ColorTo = QColor(0x5F, 0x5F, 0x5F);
    }
}

void TTileLook::StartAdvertisement()
{
    const QString advertise = TResourceLibrary::advertiseLibraryPath();
    // The check on FAdvertTimer keeps repeated calls from starting a second timer. When there are
    // no ad frames, no timer is created, so a later call tries again.
    if (!QFileInfo(advertise).isFile() || FAdvertTimer)
        return;
    TResourceLibrary library(advertise);
    QList<QPixmap> adFrames, sampleFrames;
    // Images img_1 to img_5 feed the advertisement tile and img_6 to img_10 feed the sample tile.
    // Missing or unreadable images are skipped.
    for (int i = 1; i <= 10; ++i) {
        const QPixmap frame = pictureOf(library.read(QStringLiteral("img_%1").arg(i)));
        if (!frame.isNull())
            (i <= 5 ? adFrames : sampleFrames) << frame;
    }
    if (adFrames.isEmpty())
        return;
    FAdvertTimer = new QTimer(this);
    FAdvertTimer->setInterval(2000);
    // The counter sits in a shared_ptr so the copy of the lambda held by the connection keeps
    // counting from where the direct first call left off.
    auto step = std::make_shared<int>(0);
    auto show = [this, adFrames, sampleFrames, step] {
        // Each list wraps with its own length. With 3 ad frames and 2 sample frames, step 4 shows
        // ad frame 1 and sample frame 0.
        FTiles.item(QStringLiteral("tci_Advertisement"))->Picture = adFrames.at(*step % adFrames.size());
        TTileItem* sample = FTiles.item(QStringLiteral("tci_Sample"));
        if (sample->Visible && !sampleFrames.isEmpty())
            sample->Picture = sampleFrames.at(*step % sampleFrames.size());
        ++*step;
        FTiles.itemsChanged();
    };
    // The first frame is shown at once rather than after the first 2000 ms interval.
    show();
    connect(FAdvertTimer, &QTimer::timeout, this, show);
    FAdvertTimer->start();
}
