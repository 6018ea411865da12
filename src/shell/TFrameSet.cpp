/*
 * Builds the settings frame: a row of four page tiles above a stacked widget holding the role
 * page, two pages supplied by registered modules, and the basic-data tile page. Page tiles call
 * ShowPage, which switches the stack, slides the new page in, recolours the page tiles and calls
 * the owning module's Shown hook. Role tiles go through ChooseRole to the main window's ApplyRole.
 * Basic-data tiles open the reference dialog registered under the tile's object name. Every module
 * lookup goes through the main window's host and context.
 */
#include "shell/TFrameSet.h"

#include "base/ResourceLibrary.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TModuleHost.h"
#include "modulekit/TPreparation.h"
#include "shell/ShellTexts.h"
#include "shell/TMainFrm.h"
#include "shell/TModuleUnavailablePage.h"
#include "shell/TWorkspaceTiles.h"
#include "widgets/Notices.h"

#include <QGridLayout>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sizes derive from `side`: with 56 the button is 96x96 and the icon 40x40, which leaves room for
// the caption under the icon, and callers may override the button size afterwards. A picture that
// fails to load leaves the tile without an icon.
QToolButton* tileButton(QWidget* parent, const QString& name, const QString& caption, const QByteArray& picture,
                        int side)
{
    auto* tile = new QToolButton(parent);
    tile->setObjectName(name);
    tile->setText(caption);
    tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tile->setFixedSize(side + 40, side + 40);
    tile->setIconSize(QSize(side - 16, side - 16));
    QPixmap pm;
    if (pm.loadFromData(picture))
        tile->setIcon(QIcon(pm));
    tile->setProperty("settingsTile", true);
    return tile;
}

void paintTile(QToolButton* tile, bool chosen)
{
    // The chosen tile is tinted red; the others keep a slate face that carries white pictures in both themes.
    tile->setStyleSheet(
        chosen ? QStringLiteral("QToolButton { background-color: #B23A3A; color: white; border: none;"
                                " border-radius: 4px; }")
               : QStringLiteral("QToolButton { background-color: #5C7480; color: white; border: none;"
                                " border-radius: 4px; } QToolButton:hover { background-color: #6E8894; }"));
}

// The grid of tiles centred across the page, a little above the middle.
void placeTiles(QWidget* page, QGridLayout* grid)
{
    auto* outer = new QVBoxLayout(page);
    outer->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addLayout(grid);
    row->addStretch(1);
    outer->addLayout(row);
    // Twice as much stretch below as above puts the grid one third of the way down the free space.
    outer->addStretch(2);
}
} // namespace

TFrameSet::TFrameSet(TMainFrm& main, QWidget* parent) : QFrame(parent), FMain(main)
{
    setObjectName(QStringLiteral("FrameSet"));
    TResourceLibrary library(TResourceLibrary::mainLibraryPath());
    auto* header = new QHBoxLayout;
    header->addStretch(1);
    const QStringList pages = {QStringLiteral("职业场景选择"), QStringLiteral("文件类型设置"),
                               QStringLiteral("系统环境设置"), QStringLiteral("产品基础数据")};
    const QStringList pictures = {QStringLiteral("Default_I"), QStringLiteral("S1"), QStringLiteral("Setup"),
                                  QStringLiteral("S5")};
    for (int i = 0; i < pages.size(); ++i) {
        // Object names run from tci_A to tci_D; the index captured by the click lambda is also the
        // stack index, so the order of `pages` must match the order in which the pages are added
        // below.
        QToolButton* tile = tileButton(this, QStringLiteral("tci_%1").arg(QChar('A' + i)), pages.at(i),
                                       library.read(pictures.at(i)), 56);
        // Overrides the 96x96 that side 56 gives, while keeping the 40x40 icon.
        tile->setFixedSize(150, 84);
        connect(tile, &QToolButton::clicked, this, [this, i] { ShowPage(i); });
        FPageTiles << tile;
        header->addWidget(tile);
    }
    header->addStretch(1);

    pc_Main = new QStackedWidget(this);
    pc_Main->setObjectName(QStringLiteral("pc_Main"));
    // Stack order must stay 0 role, 1 file types, 2 system parameters, 3 basic data: ShowPage,
    // Page and the page tiles use these indices, and SettingsPageKeys() is indexed with the same
    // numbers.
    pc_Main->addWidget(buildRolePage());
    pc_Main->addWidget(modulePage(TWorkspaceTiles::SettingsPageKeys().at(1), pages.at(1)));
    pc_Main->addWidget(modulePage(TWorkspaceTiles::SettingsPageKeys().at(2), pages.at(2)));
    pc_Main->addWidget(buildBasicDataPage());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addLayout(header);
    layout->addSpacing(12);
    layout->addWidget(pc_Main, 1);
    CreateFrameEvent(this);
    // While the first login is pending no role tile is tinted; afterwards the stored role's tile
    // is.
    if (!FMain.Config().Read(CoreKeys::FirstLogin))
        colourRoleTiles(FMain.Config().Read(CoreKeys::UserRole));
    // Page 0 is already current and the frame is not visible yet, so no slide runs; the call only
    // paints the page tiles and reaches any Shown hook.
    ShowPage(0);
}

QWidget* TFrameSet::modulePage(const QString& key, const QString& caption)
{
    const TSettingsPageEntry* entry = FMain.Host().SettingsPage(key);
    // A placeholder page is used both when no module registered the key and when its Create
    // returns null, so every slot of the stack gets exactly one widget.
    QWidget* page = entry ? entry->Create(FMain.Context(), pc_Main) : nullptr;
    return page ? page : new TModuleUnavailablePage(caption, pc_Main);
}

QWidget* TFrameSet::Page(int page) const
{
    return pc_Main->widget(page);
}

QWidget* TFrameSet::buildRolePage()
{
    auto* page = new QWidget(pc_Main);
    page->setObjectName(QStringLiteral("ts_Role"));
    TResourceLibrary library(TResourceLibrary::mainLibraryPath());
    const QStringList captions = {QStringLiteral("自定义"), QStringLiteral("设计师"), QStringLiteral("纸样师"),
                                  QStringLiteral("工艺师"), QStringLiteral("买手"),   QStringLiteral("经理人"),
                                  QStringLiteral("服务商")};
    auto* grid = new QGridLayout;
    grid->setSpacing(16);
    for (int role = 0; role < captions.size(); ++role) {
        // RoleWord names both the tile (tci_<word>) and its picture (<word>_I).
        const QString word = TWorkspaceTiles::RoleWord(role);
        QToolButton* tile = tileButton(page, QStringLiteral("tci_") + word, captions.at(role),
                                       library.read(word + QStringLiteral("_I")), 96);
        tile->setProperty("tag", role);
        paintTile(tile, false);
        connect(tile, &QToolButton::clicked, this, [this, role] { ChooseRole(role); });
        FRoleTiles << tile;
        // Four tiles per row: role 5 lands at row 1, column 1.
        grid->addWidget(tile, role / 4, role % 4);
    }
    placeTiles(page, grid);
    return page;
}

QWidget* TFrameSet::buildBasicDataPage()
{
    auto* page = new QWidget(pc_Main);
    page->setObjectName(QStringLiteral("ts_BasicData"));
    TResourceLibrary library(TResourceLibrary::mainLibraryPath());
    auto* grid = new QGridLayout;
    grid->setSpacing(14);
    int index = 0;
    for (const TBasicDataItem& item : TWorkspaceTiles::BasicDataItems()) {
        // The picture is looked up as S<Tag>, for example tag 3 reads S3; the tile's object name
        // is item.Key().
        QToolButton* tile =
            tileButton(page, item.Key(), item.Caption, library.read(QStringLiteral("S%1").arg(item.Tag)), 72);
        tile->setFixedSize(150, 112);
        tile->setProperty("tag", item.Tag);
        paintTile(tile, false);
        // The tile itself is captured because openBasicData finds the dialog by its object name.
        connect(tile, &QToolButton::clicked, this, [this, tile] { openBasicData(tile); });
        // Six tiles per row: item 7 goes to row 1, column 1.
        grid->addWidget(tile, index / 6, index % 6);
        ++index;
    }
    placeTiles(page, grid);
    return page;
}

void TFrameSet::openBasicData(QToolButton* tile)
{
    // The reference-data dialogs belong to the editor modules; until one is
    // registered under the tile's name the user is told it is not available yet.
    if (const TReferenceDialogEntry* entry = FMain.Host().ReferenceDialog(tile->objectName())) {
        entry->Open(FMain.Context(), this);
        return;
    }
    ShowInfoNotice(tile->text() + QStringLiteral(": ") + FormText(ShellTexts::ModuleMissing));
}

void TFrameSet::ShowPage(int page)
{
    // Out-of-range indices, including -1, are ignored.
    if (page < 0 || page >= pc_Main->count())
        return;
    // Only a real change while the frame is on screen animates; showing the current page again, or
    // switching while hidden, just repaints.
    const bool changed = pc_Main->currentIndex() != page;
    pc_Main->setCurrentIndex(page);
    if (changed && isVisible()) {
        // The new page slides in from the left.
        QWidget* shown = pc_Main->currentWidget();
        // The animation is parented to the page and deletes itself once it stops.
        auto* slide = new QPropertyAnimation(shown, "pos", shown);
        slide->setDuration(1500);
        // Starting at minus the stack's width puts the page just off the left edge, and over 1500
        // ms it eases into place.
        slide->setStartValue(QPoint(-pc_Main->width(), 0));
        slide->setEndValue(QPoint(0, 0));
        slide->setEasingCurve(QEasingCurve::OutCubic);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
    for (int i = 0; i < FPageTiles.size(); ++i)
        paintTile(FPageTiles.at(i), i == page);
    QWidget* shown = pc_Main->currentWidget();
    // value(page) gives an empty key for an index past the key list; the Shown hook is skipped for
    // placeholder pages, which no module built.
    const TSettingsPageEntry* entry = FMain.Host().SettingsPage(TWorkspaceTiles::SettingsPageKeys().value(page));
    if (entry && entry->Shown && !qobject_cast<TModuleUnavailablePage*>(shown))
        entry->Shown(FMain.Context(), shown);
}

int TFrameSet::CurrentPage() const
{
    return pc_Main->currentIndex();
}

void TFrameSet::ChooseRole(int role)
{
    // A failed ApplyRole has already shown its save failure, so neither the notice nor the
    // colouring changes.
    if (!FMain.ApplyRole(role))
        return;
    // The RoleLayout text carries a literal %s, which is filled with the role tile's caption.
    ShowInfoNotice(Txt(TTextId::RoleLayout).replace(QLatin1String("%s"), FRoleTiles.at(role)->text()));
    colourRoleTiles(role);
}

void TFrameSet::colourRoleTiles(int chosen)
{
    for (int i = 0; i < FRoleTiles.size(); ++i)
        paintTile(FRoleTiles.at(i), i == chosen);
}
