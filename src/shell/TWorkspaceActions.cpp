/*
 * Builds the workspace's action bar on the tile control from one table, then connects each item's
 * triggered signal to the main window. Items are looked up again by name through actionBarItem, so
 * the names in Actions, connectHandlers and UpdateVisibility must match. The constructor builds
 * and connects; ApplyTexts, LoadPictures, UpdateVisibility and ShowThemeItem work later on the
 * items already built. The tag stored as a property on each item carries the size or role index
 * that a handler reads back when the item is triggered.
 */
#include "shell/TWorkspaceActions.h"

#include "base/ResourceLibrary.h"
#include "lang/TLanguageFile.h"
#include "lang/Texts.h"
#include "shell/TMainFrm.h"
#include "widgets/Notices.h"
#include "widgets/TTileControl.h"

#include <QAction>
#include <QPainter>

namespace {
// One row of the action table; name is the key both for finding the item on the bar and for its
// caption in the language file.
struct ActionDef
{
    const char* name;
    const char* caption;
    // Read back by the handlers: size index 0 to 3 for size items, role index 0 to 6 for role
    // items; the handlers of the other items ignore it.
    int tag;
    const char* resource; // empty: the designed picture
    // Right items are added after all others and with no picture, so they end the bar while
    // keeping their table order among themselves.
    bool right;
};

// Action-bar items in bar order.
const ActionDef Actions[] = {
    {"tcabi_TileManage", "磁贴管理", 0, "TileMng", false},
    {"tcabi_LanguageFile", "生成语言文件", 0, "LangFile", false},
    {"tcabi_SaveLayout", "保存布局", 0, "SaveLayout", false},
    {"tcabi_Small", "小", 0, "", false},
    {"tcabi_Regular", "中", 1, "", false},
    {"tcabi_Large", "大", 2, "", false},
    {"tcabi_ExtraLarge", "超大", 3, "", false},
    {"tcabi_BlackTheme", "炫黑", 0, "", false},
    {"tcabi_WhiteTheme", "酷白", 1, "", false},
    {"tcabi_Default", "自定义", 0, "Default", false},
    {"tcabi_Designer", "设计师", 1, "Designer", false},
    {"tcabi_Plater", "纸样师", 2, "Plater", false},
    {"tcabi_Templater", "工艺师", 3, "Templater", false},
    {"tcabi_Buyer", "买手", 4, "Buyer", false},
    {"tcabi_Manager", "经理人", 5, "Manager", false},
    {"tcabi_Servicer", "服务商", 6, "Servicer", false},
    {"tcabi_CloseSel", "关闭所选", 0, "CloseSel", true},
    {"tcabi_Relog", "重新登录", 0, "Relogin", true},
};

// The action pictures are drawn light for the black theme; the white theme shows them dark.
QIcon themed(const QPixmap& picture, bool black)
{
    // Null pictures and black-theme pictures are used as drawn; every other picture keeps only its
    // alpha shape.
    if (black || picture.isNull())
        return QIcon(picture);
    QPixmap dark(picture.size());
    dark.fill(Qt::transparent);
    QPainter p(&dark);
    p.drawPixmap(0, 0, picture);
    // SourceIn keeps the fill only where the drawn picture has alpha, so the shape survives and
    // every visible pixel takes the one dark colour.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(dark.rect(), QColor(0x45, 0x5A, 0x64));
    return QIcon(dark);
}

// Designed pictures of the size and theme items.
QIcon designedIcon(const QString& name, bool black)
{
    QPixmap pm(28, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1.6));
    // Theme items get a filled circle whose fill shows that theme; they return before themed(), so
    // both themes show the same picture.
    if (name == QLatin1String("tcabi_BlackTheme") || name == QLatin1String("tcabi_WhiteTheme")) {
        p.setBrush(name == QLatin1String("tcabi_BlackTheme") ? QColor(0x22, 0x22, 0x22) : QColor(0xF5, 0xF5, 0xF5));
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1.6));
        p.drawEllipse(QRectF(4, 4, 20, 20));
        return QIcon(pm);
    }
    // The rectangle grows with the size: tcabi_Large gives cells 12, a rectangle 16 wide and 12
    // high with left edge 14 − 6 − 2 = 6 and top 14 − 6 = 8, centred in the 28-pixel square. Any
    // other name, tcabi_ExtraLarge included, takes 16.
    const int cells = name == QLatin1String("tcabi_Small")     ? 4
                      : name == QLatin1String("tcabi_Regular") ? 8
                      : name == QLatin1String("tcabi_Large")   ? 12
                                                               : 16;
    p.setBrush(QColor(0x42, 0xA5, 0xF5));
    p.drawRoundedRect(QRectF(14 - cells / 2.0 - 2, 14 - cells / 2.0, cells + 4, cells), 2, 2);
    // Painting ends here so the finished pixmap is handed to themed(), which paints it into a new
    // pixmap.
    p.end();
    return themed(pm, black);
}
} // namespace

TWorkspaceActions::TWorkspaceActions(TMainFrm& main, TTileControl& tiles, bool blackTheme)
    : QObject(&main), FMain(main), FTiles(tiles)
{
    // build must run first: connectHandlers looks every item up by name and connects to the
    // QAction it gets back.
    build(blackTheme);
    connectHandlers();
}

void TWorkspaceActions::build(bool blackTheme)
{
    // Two passes over the table: left items first with their designed pictures, then the right
    // items, so bar order is table order with right items last.
    for (const ActionDef& a : Actions) {
        if (a.right)
            continue;
        QAction* action = FTiles.addActionBarItem(QString::fromLatin1(a.name), QString::fromUtf8(a.caption),
                                                  designedIcon(QString::fromLatin1(a.name), blackTheme));
        action->setProperty("tag", a.tag);
    }
    for (const ActionDef& a : Actions)
        if (a.right)
            FTiles.addActionBarItem(QString::fromLatin1(a.name), QString::fromUtf8(a.caption), QIcon(), true)
                ->setProperty("tag", a.tag);
}

void TWorkspaceActions::connectHandlers()
{
    // Each connection takes FMain as its context, so it is dropped when the main window is
    // destroyed.
    auto on = [this](const char* name, auto handler) {
        connect(FTiles.actionBarItem(QString::fromLatin1(name)), &QAction::triggered, &FMain, handler);
    };
    TMainFrm* main = &FMain;
    on("tcabi_Relog", [main] { main->Relogin(); });
    on("tcabi_TileManage", [main] { main->ShowTileManager(); });
    on("tcabi_LanguageFile", [main] { main->EndForLanguageFiles(); });
    on("tcabi_CloseSel", [main] { main->CloseSelected(); });
    on("tcabi_SaveLayout", [main] { main->SaveLayout(); });
    // The tag is read when the item is triggered, so SetCheckedSize gets the index build stored:
    // tcabi_Large sends 2.
    for (const char* size : {"tcabi_Small", "tcabi_Regular", "tcabi_Large", "tcabi_ExtraLarge"})
        on(size, [this, size] {
            FMain.SetCheckedSize(FTiles.actionBarItem(QString::fromLatin1(size))->property("tag").toInt());
        });
    on("tcabi_BlackTheme", [main] { main->SwitchTheme(true); });
    on("tcabi_WhiteTheme", [main] { main->SwitchTheme(false); });
    for (const char* role : {"tcabi_Default", "tcabi_Designer", "tcabi_Plater", "tcabi_Templater", "tcabi_Buyer",
                             "tcabi_Manager", "tcabi_Servicer"})
        on(role, [this, role] {
            QAction* item = FTiles.actionBarItem(QString::fromLatin1(role));
            // A notice shows only when ApplyRole reports success; the item's current caption,
            // possibly translated by ApplyTexts, replaces %s in the RoleLayout text.
            if (FMain.ApplyRole(item->property("tag").toInt()))
                ShowInfoNotice(Txt(TTextId::RoleLayout).replace(QLatin1String("%s"), item->text()));
        });
}

void TWorkspaceActions::ApplyTexts()
{
    // Every item, right ones included, takes its caption from section ConTrol under its own name,
    // with the table caption passed as the fallback.
    TLanguageFile file(QStringLiteral("TMainFrm"));
    for (const ActionDef& a : Actions)
        FTiles.actionBarItem(QString::fromLatin1(a.name))
            ->setText(file.text(QStringLiteral("ConTrol"), QString::fromLatin1(a.name), QString::fromUtf8(a.caption)));
}

void TWorkspaceActions::LoadPictures(bool blackTheme)
{
    TResourceLibrary library(TResourceLibrary::mainLibraryPath());
    for (const ActionDef& a : Actions) {
        // Items with an empty resource keep the designed picture from build.
        if (!*a.resource)
            continue;
        QPixmap picture;
        // A resource that cannot be read or decoded leaves the item's current icon unchanged.
        if (picture.loadFromData(library.read(QString::fromLatin1(a.resource))))
            FTiles.actionBarItem(QString::fromLatin1(a.name))->setIcon(themed(picture, blackTheme));
    }
}

void TWorkspaceActions::UpdateVisibility()
{
    // With no tile checked, the close item and all four size items hide; one checked tile shows
    // them all.
    const bool any = !FTiles.checkedItems().isEmpty();
    for (const char* name : {"tcabi_CloseSel", "tcabi_Small", "tcabi_Regular", "tcabi_Large", "tcabi_ExtraLarge"})
        FTiles.actionBarItem(QString::fromLatin1(name))->setVisible(any);
}

void TWorkspaceActions::ShowThemeItem(bool black)
{
    // Exactly one of the two theme items shows: the one that switches to the other theme.
    FTiles.actionBarItem(QStringLiteral("tcabi_BlackTheme"))->setVisible(!black);
    FTiles.actionBarItem(QStringLiteral("tcabi_WhiteTheme"))->setVisible(black);
}
