#pragma once

#include "core/users/TUserRights.h"
#include "widgets/TTileItem.h"

#include <QList>
#include <QString>

// What a tile of the workspace does when clicked.
enum class TTileKind
{
    Module,      // opens a module frame as its detail page
    WebPage,     // opens a page of the maker's site
    Program,     // starts another program
    ServiceChat, // messenger chat with the service contact
};

// The built-in definition of one workspace tile.
struct TTileDef
{
    QString Name;
    int Group;
    TTileSize Size;
    bool UserSettable; // tag 99: takes user captions, colours and sizes
    QString Caption;
    TTileKind Kind;
    QColor Color;
};

// An entry of the settings frame's basic-data page; a module registers the
// reference dialog it opens under Key().
struct TBasicDataItem
{
    int Tag;
    QString Caption;
    QString Key() const { return QStringLiteral("tc_BasicDataItem%1").arg(Tag); }
};

// The tiles of the workspace in their designed order, and the module right
// each one needs.
namespace TWorkspaceTiles {
const QList<TTileDef>& All();
const TTileDef* Find(const QString& name);
// Whether the session may open the tile (module rights; managers for user management).
bool Allowed(const QString& name, const TRights& rights);
// Tiles whose picture comes from Resource/TilePictures/ or the resource of the same name.
bool HasOwnPicture(const QString& name);
// "tci_CAD" → "CAD"
QString BareName(const QString& name);
// The settings frame's pages in page order, by the key a module registers for each;
// empty where the frame builds the page itself (role choice, basic data).
const QStringList& SettingsPageKeys();
// The basic-data page's entries in page order.
const QList<TBasicDataItem>& BasicDataItems();
// Resource word of a role (0 … 6): "Default" … "Servicer".
QString RoleWord(int role);
} // namespace TWorkspaceTiles
