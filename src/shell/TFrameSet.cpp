#include "shell/TFrameSet.h"

#include "base/ResourceLibrary.h"
#include "config/SysConfig.h"
#include "lang/TMultiLang.h"
#include "lang/TextIds.h"
#include "core/sysparams/ui/TSysParamFrm.h"
#include "shell/TMainFrm.h"
#include "shell/TModuleRegistry.h"
#include "shell/TWorkspaceTiles.h"
#include "db/TDMSystem.h"
#include "widgets/Notices.h"
#include "widgets/TFormPreparer.h"

#include <QDialog>
#include <QGridLayout>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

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
        QToolButton* tile = tileButton(this, QStringLiteral("tci_%1").arg(QChar('A' + i)), pages.at(i),
                                       library.read(pictures.at(i)), 56);
        tile->setFixedSize(150, 84);
        connect(tile, &QToolButton::clicked, this, [this, i] { ShowPage(i); });
        FPageTiles << tile;
        header->addWidget(tile);
    }
    header->addStretch(1);

    pc_Main = new QStackedWidget(this);
    pc_Main->setObjectName(QStringLiteral("pc_Main"));
    pc_Main->addWidget(buildRolePage());
    QWidget* fileTypes = nullptr;
    if (const TModuleFactory factory = TModuleRegistry::Find(QStringLiteral("TFileTypeFrm")))
        fileTypes = factory(pc_Main, FMain.DM());
    pc_Main->addWidget(fileTypes ? fileTypes : new TModuleUnavailablePage(pages.at(1), pc_Main));
    FSysParam = new TSysParamFrm(FMain.DM().Data(), FMain.Config(), pc_Main);
    FSysParam->SetTaskIntervalReceiver([this](int minutes) { FMain.SetTaskCheckInterval(minutes); });
    // While language files are generated the page only shows its texts.
    if (!FMain.DM().WriteLanguage())
        FSysParam->Initialize();
    pc_Main->addWidget(FSysParam);
    pc_Main->addWidget(buildBasicDataPage());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addLayout(header);
    layout->addSpacing(12);
    layout->addWidget(pc_Main, 1);
    CreateFrameEvent(this);
    if (!FMain.Config().FirstLogin())
        colourRoleTiles(FMain.Config().UserRole());
    ShowPage(0);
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
        const QString word = TWorkspaceTiles::RoleWord(role);
        QToolButton* tile = tileButton(page, QStringLiteral("tci_") + word, captions.at(role),
                                       library.read(word + QStringLiteral("_I")), 96);
        tile->setProperty("tag", role);
        paintTile(tile, false);
        connect(tile, &QToolButton::clicked, this, [this, role] { ChooseRole(role); });
        FRoleTiles << tile;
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
    struct Item
    {
        int tag;
        const char* caption;
    };
    const Item items[] = {{1, "设定客户信息"},      {2, "设定品牌"},       {3, "设定季节"},
                          {4, "设定基本单位"},      {5, "设定分类及品类"}, {6, "设定基本尺码"},
                          {7, "设定基本颜色"},      {9, "设定尺寸模板"},   {10, "设定缝制工程模板"},
                          {13, "设定缝制工艺模板"}, {11, "设定设计进度"},  {12, "设定打版进度"}};
    auto* grid = new QGridLayout;
    grid->setSpacing(14);
    int index = 0;
    for (const Item& item : items) {
        QToolButton* tile =
            tileButton(page, QStringLiteral("tc_BasicDataItem%1").arg(item.tag), QString::fromUtf8(item.caption),
                       library.read(QStringLiteral("S%1").arg(item.tag)), 72);
        tile->setFixedSize(150, 112);
        tile->setProperty("tag", item.tag);
        paintTile(tile, false);
        connect(tile, &QToolButton::clicked, this, [this, tile] { openBasicData(tile); });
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
    const TModuleFactory factory = TModuleRegistry::Find(tile->objectName());
    QWidget* dialog = factory ? factory(this, FMain.DM()) : nullptr;
    if (auto* modal = qobject_cast<QDialog*>(dialog)) {
        modal->setWindowTitle(tile->text());
        modal->exec();
        modal->deleteLater();
        return;
    }
    delete dialog;
    ShowInfoNotice(tile->text() + QStringLiteral(": ") + QStringLiteral("该模块尚未提供"));
}

void TFrameSet::ShowPage(int page)
{
    if (page < 0 || page >= pc_Main->count())
        return;
    const bool changed = pc_Main->currentIndex() != page;
    pc_Main->setCurrentIndex(page);
    if (changed && isVisible()) {
        // The new page slides in from the left.
        QWidget* shown = pc_Main->currentWidget();
        auto* slide = new QPropertyAnimation(shown, "pos", shown);
        slide->setDuration(1500);
        slide->setStartValue(QPoint(-pc_Main->width(), 0));
        slide->setEndValue(QPoint(0, 0));
        slide->setEasingCurve(QEasingCurve::OutCubic);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
    for (int i = 0; i < FPageTiles.size(); ++i)
        paintTile(FPageTiles.at(i), i == page);
    if (page == 2)
        FSysParam->ApplyRole(UserRoleToInt(FMain.DM().UserRole()));
}

int TFrameSet::CurrentPage() const
{
    return pc_Main->currentIndex();
}

void TFrameSet::ChooseRole(int role)
{
    FMain.ApplyRole(role);
    ShowInfoNotice(MultiLang().text(TextIds::RoleLayout).replace(QLatin1String("%s"), FRoleTiles.at(role)->text()));
    colourRoleTiles(role);
}

void TFrameSet::colourRoleTiles(int chosen)
{
    for (int i = 0; i < FRoleTiles.size(); ++i)
        paintTile(FRoleTiles.at(i), i == chosen);
}
