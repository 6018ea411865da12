/*
 * Builds the gallery main window: a fixed-width navigation list on the left drives a stacked
 * widget on the right, and each page is produced by one private builder method called once from
 * the constructor. The pages fill shared widgets (tile control, grids, card view, check trees,
 * popup edits, notices and dialogs) with demo data from TGalleryData. FBlack is set before any
 * builder runs because the tile page colours its action bar icons from it, and FPopupGrid is kept
 * so openPopup can reach the tree page's grid editor later. The toolbar actions call applyTheme,
 * which reloads the style sheet file for the chosen theme.
 */
#include "TGalleryWindow.h"

#include "TGalleryData.h"
#include "lang/Texts.h"
#include "widgets/IUserDialogs.h"
#include "widgets/Notices.h"
#include "widgets/TCheckTree.h"
#include "widgets/TFindPanel.h"
#include "widgets/TGrid.h"
#include "widgets/TGridTableView.h"
#include "widgets/TPopupEdit.h"
#include "widgets/TPopupEditDelegate.h"
#include "widgets/TRowTableModel.h"
#include "widgets/TThemeColors.h"
#include "widgets/TTileControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

TGalleryWindow::TGalleryWindow(bool blackTheme) : FBlack(blackTheme)
{
    setWindowTitle(QStringLiteral("Pelmora 组件库"));
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FNavigation = new QListWidget(central);
    FNavigation->setObjectName(QStringLiteral("GalleryNavigation"));
    FNavigation->setFixedWidth(170);
    FNavigation->setStyleSheet(QStringLiteral("QListWidget { border: none; padding-top: 8px; }"
                                              "QListWidget::item { padding: 9px 14px; }"));
    FPages = new QStackedWidget(central);
    layout->addWidget(FNavigation);
    layout->addWidget(FPages, 1);
    setCentralWidget(central);

    // Each entry pairs a navigation caption with the builder of its page; the loop adds both in
    // the same order, so navigation row N and stack index N are always the same page, which the
    // currentRowChanged connection below relies on.
    const std::pair<const char*, QWidget* (TGalleryWindow::*)()> pages[] = {
        {"磁贴工作台", &TGalleryWindow::tilePage},         {"表格", &TGalleryWindow::gridPage},
        {"尺寸表 (分栏)", &TGalleryWindow::sizeChartPage}, {"卡片视图", &TGalleryWindow::cardPage},
        {"勾选树与下拉编辑", &TGalleryWindow::treePage},   {"通知与对话框", &TGalleryWindow::noticePage}};
    for (const auto& [caption, build] : pages) {
        FNavigation->addItem(QString::fromUtf8(caption));
        // Calls the member function pointer on this window; every builder returns a new parentless
        // widget that addWidget then takes over.
        FPages->addWidget((this->*build)());
    }
    // Row changes map straight to stack indices, so showPage only has to select a row to switch
    // pages.
    connect(FNavigation, &QListWidget::currentRowChanged, FPages, &QStackedWidget::setCurrentIndex);

    auto* bar = addToolBar(QStringLiteral("主题"));
    bar->setObjectName(QStringLiteral("GalleryBar"));
    bar->setMovable(false);
    bar->addAction(QStringLiteral("炫黑"), this, [this] { applyTheme(true); });
    bar->addAction(QStringLiteral("酷白"), this, [this] { applyTheme(false); });
    // Applies the starting theme only after all pages exist, so the style sheet reaches every page
    // widget.
    applyTheme(blackTheme);
    showPage(0);
}

void TGalleryWindow::showPage(int index)
{
    // Switching goes through the navigation list, so the list selection and the visible page stay
    // in step through the currentRowChanged connection.
    FNavigation->setCurrentRow(index);
}

void TGalleryWindow::applyTheme(bool black)
{
    FBlack = black;
    // GALLERY_SKIN_DIR is a build-time macro; the file name and the colour set both follow the
    // same flag.
    TTheme::applyFile(QStringLiteral(GALLERY_SKIN_DIR) + (black ? "/MetroBlack.qss" : "/MetroWhite.qss"), black,
                      TThemeColors::forTheme(black));
}

QWidget* TGalleryWindow::tilePage()
{
    // Kept in FTiles and also returned, so the page stack takes ownership while the window keeps a
    // pointer.
    FTiles = new TTileControl;
    FTiles->setTitle(QStringLiteral("Pelmora 产品数据管理"));
    // One row of the static tile table: group picks the column group, glyph is the kind passed to
    // TGalleryData::glyph, and second is the small secondary text, empty for most tiles.
    struct Tile
    {
        const char* name;
        const char* caption;
        int group;
        TTileSize size;
        int glyph;
        const char* second;
    };
    const Tile tiles[] = {
        {"tci_CurUser", "当前用户: u01", 0, tsRegular, 0, ""},
        {"tci_About", "Pelmora", 0, tsSmall, 6, ""},
        {"tci_QQ", "在线支持", 0, tsSmall, 0, ""},
        {"tci_WebSite", "网站", 0, tsSmall, 6, ""},
        {"tci_Tutorial", "教程", 0, tsSmall, 1, ""},
        {"tci_Setup", "系统设置", 0, tsRegular, 4, ""},
        {"tci_Sample", "我的创样", 1, tsLarge, 7, ""},
        {"tci_CADTask", "板单通知", 1, tsRegular, 1, "3"},
        {"tci_DesignTask", "设计通知", 1, tsRegular, 1, "0"},
        {"tci_Summary", "统计汇总", 1, tsRegular, 3, ""},
        {"tci_WebEngine", "网站引擎", 1, tsRegular, 6, ""},
        {"tci_Design", "我的设计", 2, tsRegular, 5, ""},
        {"tci_Template", "我的工艺", 2, tsRegular, 1, ""},
        {"tci_CAD", "我的纸样", 2, tsLarge, 5, ""},
        {"tci_Material", "我的面辅料", 2, tsRegular, 7, ""},
        {"tci_Price", "我的报价", 2, tsRegular, 3, ""},
        {"tci_CAD4Grids", "版型四宫格", 2, tsRegular, 2, ""},
        {"tci_Reporter", "报表中心", 2, tsRegular, 3, ""},
    };
    // Running position in the table, used only to pick a colour, so each tile gets its own
    // tileColor(index) whatever its group.
    int index = 0;
    for (const Tile& t : tiles) {
        TTileItem item;
        item.Name = t.name;
        item.Caption = QString::fromUtf8(t.caption);
        item.Group = t.group;
        item.Size = t.size;
        item.SecondText = QString::fromUtf8(t.second);
        item.ColorFrom = TGalleryData::tileColor(index);
        // The gradient ends in the same colour darkened by QColor::darker(125), which divides its
        // brightness by 1.25, e.g. a value of 200 becomes 160.
        item.ColorTo = TGalleryData::tileColor(index).darker(125);
        // Small tiles get a 40-pixel glyph, regular and large ones 64 pixels.
        item.Picture = TGalleryData::glyph(t.glyph, t.size == tsSmall ? 40 : 64);
        FTiles->addItem(item);
        ++index;
    }
    // These two calls address tiles by the Name strings from the table above, so they only work
    // after the loop has added them.
    FTiles->setItemChecked("tci_Price", true);
    auto* detail = new QLabel(QStringLiteral("我的工艺: 模块框架显示在这里"));
    detail->setAlignment(Qt::AlignCenter);
    FTiles->setDetail("tci_Template", detail);
    // Each pair is an action bar caption and the glyph kind for its icon.
    const std::pair<const char*, int> actions[] = {{"重新登录", 0}, {"磁贴管理", 2}, {"保存布局", 1}, {"炫黑", 4}};
    // The caption serves as both arguments; the icon colour is white on the black theme and a dark
    // grey otherwise, fixed at build time from FBlack; the last argument is true only for the
    // caption 炫黑, compared by content through std::string rather than by pointer.
    for (const auto& [caption, glyph] : actions)
        FTiles->addActionBarItem(
            QString::fromUtf8(caption), QString::fromUtf8(caption),
            QIcon(TGalleryData::glyph(glyph, 28, FBlack ? QColor(Qt::white) : QColor(0x37, 0x47, 0x4F))),
            caption == std::string("炫黑"));
    return FTiles;
}

QWidget* TGalleryWindow::gridPage()
{
    auto* grid = new TGrid;
    grid->setObjectName(QStringLiteral("MainGrid"));
    grid->setViewName(QStringLiteral("MainGridDBTableView1"));
    // The model is parented to the grid, so it is deleted with it; 2000 rows give the grid enough
    // data to scroll and filter.
    grid->setModel(TGalleryData::styleList(2000, grid));
    // Built apart from the column list because StateColors needs setting: each listed state text
    // gets a translucent tint (alpha 110 of 255).
    TGridColumn state(QStringLiteral("cState"), QStringLiteral("状态"), TColumnKind::Text, 90);
    state.StateColors = {{QStringLiteral("已审核"), QColor(0x43, 0xA0, 0x47, 110)},
                         {QStringLiteral("已退回"), QColor(0xE5, 0x39, 0x35, 110)},
                         {QStringLiteral("待确认"), QColor(0xFB, 0xC0, 0x2D, 110)}};
    // The column order follows the StyleColumn enum of the model, and the band numbers 0, 1 and 2
    // group the columns under the headers set in setBands below.
    grid->setColumns({TGridColumn("cStyleNo", QStringLiteral("款号"), TColumnKind::Text, 110).inBand(0),
                      TGridColumn("cStyleName", QStringLiteral("款式名称"), TColumnKind::Text, 150).inBand(0),
                      TGridColumn("cStyleType", QStringLiteral("品类"), TColumnKind::Text, 70).inBand(0),
                      TGridColumn("cSeason", QStringLiteral("季节"), TColumnKind::Text, 60).inBand(0),
                      TGridColumn("dAmount", QStringLiteral("金额"), TColumnKind::Number, 110)
                          .inBand(1)
                          .withSummary(TSummaryKind::Sum),
                      TGridColumn("tOrderDate", QStringLiteral("下单日期"), TColumnKind::Date, 140).inBand(1),
                      state.inBand(2), TGridColumn("bAudit", QStringLiteral("审核"), TColumnKind::Check, 60).inBand(2),
                      TGridColumn("iPicture", QStringLiteral("款图"), TColumnKind::Picture, 70).inBand(2)});
    grid->setBands({{0, QStringLiteral("基本信息")}, {1, QStringLiteral("商务")}, {2, QStringLiteral("状态")}});
    grid->setThumbnailLoader(&TGalleryData::swatch);
    grid->tableView()->verticalHeader()->setDefaultSectionSize(34);
    grid->setFilterRowVisible(true);
    grid->setFindPanelVisible(true);
    // Starts with a filter already entered for column 1, so the page opens on a filtered list.
    grid->setFilterText(1, QStringLiteral("大衣"));
    return grid;
}

QWidget* TGalleryWindow::sizeChartPage()
{
    const int sizes = 8;
    const int measures = 40; // 320 size columns made at run time
    auto* grid = new TGrid;
    grid->setObjectName(QStringLiteral("SizeGrid"));
    grid->setViewName(QStringLiteral("SizeGridBandedTableView1"));
    grid->setModel(TGalleryData::sizeChart(sizes, measures, grid));
    const char* sizeNames[] = {"XS", "S", "M", "L", "XL", "2XL", "3XL", "4XL"};
    // The part column sits in band 100, a number kept clear of the size bands, which use the size
    // index 0 to 7.
    QList<TGridColumn> columns = {TGridColumn("cPart", QStringLiteral("部位"), TColumnKind::Text, 80).inBand(100)};
    QList<TGridBand> bands = {{100, QStringLiteral("尺寸")}};
    for (int s = 0; s < sizes; ++s) {
        bands.append({s, QString::fromLatin1(sizeNames[s])});
        for (int m = 0; m < measures; ++m) {
            // Model column 0 is the part name and the size columns follow size by size, so size s,
            // measurement m is column 1 + s * measures + m; e.g. s = 2, m = 5 with 40 measures
            // gives column 86, and the grid column is named c2_5 with that column's header text.
            TGridColumn c(QStringLiteral("c%1_%2").arg(s).arg(m),
                          grid->sourceModel()->headerData(1 + s * measures + m, Qt::Horizontal).toString(),
                          TColumnKind::Number, 64);
            c.Decimals = 1;
            columns.append(c.inBand(s));
        }
    }
    grid->setColumns(columns);
    grid->setBands(bands);
    return grid;
}

QWidget* TGalleryWindow::cardPage()
{
    auto* grid = new TGrid;
    grid->setObjectName(QStringLiteral("CardGrid"));
    // A smaller model of 300 rows for the card layout, owned by the grid.
    grid->setModel(TGalleryData::styleList(300, grid));
    // The nine columns follow the StyleColumn order, so the enum values used by the card view
    // below name the same model columns.
    grid->setColumns({TGridColumn("cStyleNo", QStringLiteral("款号")),
                      TGridColumn("cStyleName", QStringLiteral("款式名称")),
                      TGridColumn("cStyleType", QStringLiteral("品类")), TGridColumn("cSeason", QStringLiteral("季节")),
                      TGridColumn("dAmount", QStringLiteral("金额"), TColumnKind::Number),
                      TGridColumn("tOrderDate", QStringLiteral("下单日期"), TColumnKind::Date),
                      TGridColumn("cState", QStringLiteral("状态")),
                      TGridColumn("bAudit", QStringLiteral("审核"), TColumnKind::Check),
                      TGridColumn("iPicture", QStringLiteral("款图"), TColumnKind::Picture)});
    grid->setThumbnailLoader(&TGalleryData::swatch);
    // The picture column is given by enum value, which must match the position of iPicture in the
    // column list above.
    grid->cardView()->setPictureColumn(TGalleryData::Picture);
    grid->cardView()->setRows({{TGalleryData::StyleNo, 0, false},
                               {TGalleryData::StyleName, 1, true},
                               {TGalleryData::Category, 2, true},
                               {TGalleryData::Season, 3, true},
                               {TGalleryData::Amount, 4, true},
                               {TGalleryData::State, 5, true}});
    // The mask sets bits 0, 1, 3 and 5.
    grid->cardView()->setRowVisibility(0b101011);
    // Shows the cards instead of the table view.
    grid->setViewAsTable(false);
    grid->setFindPanelVisible(true);
    return grid;
}

QWidget* TGalleryWindow::treePage()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);

    auto* treeBox = new QGroupBox(QStringLiteral("数据过滤"), page);
    auto* treeLayout = new QVBoxLayout(treeBox);
    auto* dates = new TCheckTree(treeBox);
    for (int year : {2024, 2025, 2026}) {
        QStandardItem* top = dates->checkModel()->addTopNode(QString::number(year));
        // The third year in the list gets months 01 to 03 one by one; the other years get every
        // third month, 01, 04, 07 and 10; months are zero-padded to two digits.
        for (int month = 1; month <= (year == 2026 ? 3 : 12); month += year == 2026 ? 1 : 3)
            dates->checkModel()->addChild(top, QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    }
    // Pre-checks the whole second year node and the second child of the third year through the
    // check state role; refill follows so the tree shows these states.
    dates->checkModel()->setData(dates->checkModel()->item(1)->index(), Qt::Checked, Qt::CheckStateRole);
    dates->checkModel()->setData(dates->checkModel()->item(2)->child(1)->index(), Qt::Checked, Qt::CheckStateRole);
    dates->refill();
    auto* types = new TCheckTree(treeBox);
    // Each row is a top category followed by its three children, so the inner loop starts at index
    // 1.
    const char* categories[][4] = {
        {"外套", "大衣", "夹克", "风衣"}, {"上衣", "衬衫", "T恤", "针织"}, {"箱包", "托特包", "斜挎包", "双肩包"}};
    for (const auto& c : categories) {
        QStandardItem* top = types->checkModel()->addTopNode(QString::fromUtf8(c[0]));
        for (int i = 1; i < 4; ++i)
            types->checkModel()->addChild(top, QString::fromUtf8(c[i]));
    }
    types->refill();
    treeLayout->addWidget(new QLabel(QStringLiteral("属性日期"), treeBox));
    treeLayout->addWidget(dates, 1);
    treeLayout->addWidget(new QLabel(QStringLiteral("分类/系列"), treeBox));
    treeLayout->addWidget(types, 1);
    treeBox->setFixedWidth(260);

    auto* editBox = new QGroupBox(QStringLiteral("下拉编辑"), page);
    auto* form = new QFormLayout(editBox);
    form->setVerticalSpacing(12);
    auto* treeEdit = new TPopupEdit(editBox);
    // The popup tree shares the model of the type tree on the left instead of a copy.
    treeEdit->setPopupTree(types->checkModel());
    treeEdit->setText(QStringLiteral("大衣"));
    FPopupGrid = new TPopupEdit(editBox);
    auto* customers =
        new TRowTableModel({QStringLiteral("编码"), QStringLiteral("客户名称"), QStringLiteral("城市")}, editBox);
    customers->setRows({{"C001", QStringLiteral("华锦服饰"), QStringLiteral("杭州")},
                        {"C002", QStringLiteral("青禾制衣"), QStringLiteral("广州")},
                        {"C003", QStringLiteral("北辰皮具"), QStringLiteral("温州")},
                        {"C004", QStringLiteral("云裳时装"), QStringLiteral("上海")}});
    FPopupGrid->setPopupGrid(customers, 1);
    treeEdit->setMaximumWidth(420);
    FPopupGrid->setMaximumWidth(420);
    form->addRow(QStringLiteral("分类 (下拉树)"), treeEdit);
    form->addRow(QStringLiteral("客户 (下拉表格)"), FPopupGrid);
    auto* combo = new QComboBox(editBox);
    combo->addItems({QStringLiteral("基本版"), QStringLiteral("头版"), QStringLiteral("二版")});
    combo->setMaximumWidth(420);
    form->addRow(QStringLiteral("进度版本"), combo);
    form->addRow(QString(), new QCheckBox(QStringLiteral("只显示自己所属的数据"), editBox));

    auto* cellGrid = new TGrid(editBox);
    auto* rows = new TRowTableModel({QStringLiteral("面料"), QStringLiteral("客户"), QStringLiteral("用量")}, cellGrid);
    // Only this model is editable, so only the cell grid accepts in-place edits.
    rows->setEditable(true);
    rows->setRows({{QStringLiteral("精纺羊毛"), QStringLiteral("华锦服饰"), 1.35},
                   {QStringLiteral("真丝双绉"), QStringLiteral("云裳时装"), 2.1}});
    cellGrid->setModel(rows);
    cellGrid->setColumns({TGridColumn("cMaterial", QStringLiteral("面料"), TColumnKind::Text, 140),
                          TGridColumn("cCustomer", QStringLiteral("客户"), TColumnKind::Text, 140),
                          TGridColumn("dQty", QStringLiteral("用量"), TColumnKind::Number, 90)});
    // Column 1 (the customer column) edits through a popup editor; the lambda sets each new editor
    // up on the shared customers model, which it captures as a pointer.
    cellGrid->tableView()->setItemDelegateForColumn(
        1, new TPopupEditDelegate([customers](TPopupEdit* e) { e->setPopupGrid(customers, 1); }, cellGrid));
    form->addRow(QStringLiteral("单元格编辑"), cellGrid);
    layout->addWidget(treeBox);
    layout->addWidget(editBox, 1);
    return page;
}

QWidget* TGalleryWindow::noticePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    auto* notices = new QGroupBox(QStringLiteral("弹出通知"), page);
    auto* row = new QHBoxLayout(notices);
    // Captures by reference are used only while this function runs; each button connects its own
    // std::function, with the window as context so the connection ends with the window.
    auto add = [&](const char* caption, std::function<void()> run) {
        auto* button = new QPushButton(QString::fromUtf8(caption), notices);
        connect(button, &QPushButton::clicked, this, run);
        row->addWidget(button);
    };
    add("提示", [] { ShowInfoNotice(Txt(TTextId::Done)); });
    add("提醒", [] { ShowWarningNotice(Txt(TTextId::NoRight)); });
    add("错误", [] { ShowErrorNotice(QStringLiteral("要操作的记录已被删除或不存在,无法继续操作")); });
    add("系统消息", [] { ShowNotice(QStringLiteral("主题已更换, 重新登录后生效"), mkSystem); });
    row->addStretch(1);
    auto* positions = new QComboBox(notices);
    positions->addItems({QStringLiteral("左侧"), QStringLiteral("右侧"), QStringLiteral("顶部居中"),
                         QStringLiteral("右上"), QStringLiteral("右下")});
    // The combo index and TShowPos are converted into each other by plain casts, so the item order
    // must follow the TShowPos values.
    positions->setCurrentIndex(int(NoticePosition()));
    // Changing the position keeps the current display time and only moves where later notices
    // appear.
    connect(positions, &QComboBox::currentIndexChanged, this,
            [](int i) { SetNoticeDefaults(TShowPos(i), NoticeDisplaySeconds()); });
    row->addWidget(new QLabel(QStringLiteral("位置"), notices));
    row->addWidget(positions);

    auto* dialogs = new QGroupBox(QStringLiteral("对话框与等待窗口"), page);
    auto* dialogRow = new QHBoxLayout(dialogs);
    auto* question = new QPushButton(QStringLiteral("确认退出"), dialogs);
    connect(question, &QPushButton::clicked, this, [this] {
        UserDialogs().question(this, Txt(TTextId::QuitQuestion), QMessageBox::Yes | QMessageBox::Cancel);
    });
    auto* wait = new QPushButton(QStringLiteral("等待窗口 (2秒)"), dialogs);
    // The wait window closes itself after 2000 ms through a single-shot timer with no context
    // object.
    connect(wait, &QPushButton::clicked, this, [] {
        UserDialogs().showWaitWindow();
        QTimer::singleShot(2000, [] { UserDialogs().closeWaitWindow(); });
    });
    dialogRow->addWidget(question);
    dialogRow->addWidget(wait);
    dialogRow->addStretch(1);
    layout->addWidget(notices);
    layout->addWidget(dialogs);
    layout->addStretch(1);
    return page;
}

void TGalleryWindow::showDemoNotices()
{
    // Each notice is shown right after its own defaults are set, so the three appear in three
    // places for 30 seconds each; the defaults are left at the last position afterwards.
    SetNoticeDefaults(spMiddleTop, 30);
    ShowInfoNotice(Txt(TTextId::Done));
    SetNoticeDefaults(spRightBottom, 30);
    ShowWarningNotice(QStringLiteral("当前文件已选"));
    SetNoticeDefaults(spRightTop, 30);
    ShowErrorNotice(QStringLiteral("您不具备该操作的权限, 请联系管理员开通相应的模块权限后再试。"));
}

void TGalleryWindow::openPopup()
{
    // FPopupGrid is set only in treePage, so the check guards calls made before the tree page is
    // built.
    if (FPopupGrid)
        FPopupGrid->showPopup();
}
