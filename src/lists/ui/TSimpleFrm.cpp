/*
 * Builds a record-list frame: a toolbar, a left pane with the navigation and filter pages, and a
 * grid with table and card views above five detail tabs. A query starts from a page signal in
 * BuildQuery, which asks TListQuery for a statement. SetCommandText reloads the model through
 * Refresh only when that statement changes. Refresh restores the current row and ends in
 * AfterScroll, which emits currentChanged. Nothing loads until SetMainDataSet provides a model.
 * View settings are written to the configuration only after UseSettingsOf has named the list they
 * belong to.
 */
#include "lists/ui/TSimpleFrm.h"

#include "base/AppPaths.h"
#include "base/ResourceLibrary.h"
#include "config/SysConfig.h"
#include "core/users/TUserRights.h"
#include "db/TDMSystem.h"
#include "lang/TLanguage.h"
#include "lang/Texts.h"
#include "lists/ISheetOperations.h"
#include "lists/ISheetPictures.h"
#include "lists/TFileVersions.h"
#include "lists/TListFilterData.h"
#include "lists/TListModel.h"
#include "lists/TListQuery.h"
#include "lists/TPresetDates.h"
#include "lists/TQueryDescription.h"
#include "lists/TThumbnailSource.h"
#include "lists/ui/ListsTexts.h"
#include "lists/ui/TListFilterPage.h"
#include "lists/ui/TListNavigationPage.h"
#include "lists/ui/TNavigationLabel.h"
#include "lists/ui/TSelDateFrm.h"
#include "lists/ui/TSetCardViewRowVisbilityFrm.h"
#include "lists/ui/TSortAndBackupFrm.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TCardView.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The program's own tutorial page.
const QString ProgramTutorial = QStringLiteral("https://help.pelmora.example/tutorials/");
// The style-picture box shows the 128-pixel thumbnail.
constexpr int StylePictureSize = 160;
} // namespace

// Dialogs run, and tutorial links open, through these stored callables, so RunDialog and the
// tutorial entries each have one route. By default they call exec and QDesktopServices::openUrl.
TSimpleFrm::TSimpleFrm(TModuleContext& context, TPresetDates& dates, QWidget* parent)
    : TModuleFrame(context, parent), FDates(dates), FThumbnails(std::make_shared<TThumbnailSource>(&context.DM())),
      FRunDialog([](QDialog& dialog) { return dialog.exec(); }),
      FOpenUrl([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    buildToolBar();
    buildLeftPane();
    auto* spl_Main = new QSplitter(Qt::Horizontal, this);
    spl_Main->setObjectName(QStringLiteral("spl_Main"));
    spl_Main->setChildrenCollapsible(false);
    spl_Main->addWidget(cxPageControl1);
    spl_Main->addWidget(buildMainArea());
    spl_Main->setStretchFactor(1, 1);
    spl_Main->setSizes({230, 900});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dxBarManager1Bar1);
    layout->addWidget(spl_Main, 1);
}

TSimpleFrm::~TSimpleFrm()
{
    // Pool threads may still be reading thumbnails; they must not reach the data module
    // once the list is gone.
    FThumbnails->Detach();
}

// Each action is owned by the frame and starts hidden unless visible is true. Adding it to a bar
// or menu is left to the caller.
QAction* TSimpleFrm::addAction(const QString& name, const QString& caption, bool visible)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setVisible(visible);
    return action;
}

void TSimpleFrm::buildToolBar()
{
    dxBarManager1Bar1 = new QToolBar(this);
    dxBarManager1Bar1->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    dxBarManager1Bar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    dxBarManager1Bar1->setMovable(false);
    btn_New = addAction(QStringLiteral("btn_New"), QStringLiteral("新增"), true);
    btn_Edit = addAction(QStringLiteral("btn_Edit"), QStringLiteral("编辑"), true);
    btn_Del = addAction(QStringLiteral("btn_Del"), QStringLiteral("删除"), true);
    btn_Refresh = addAction(QStringLiteral("btn_Refresh"), QStringLiteral("刷新"), true);
    btn_Sort = addAction(QStringLiteral("btn_Sort"), QStringLiteral("进度版本"), false);
    btn_State = addAction(QStringLiteral("btn_State"), QStringLiteral("样品凭证"), false);
    btn_Issue = addAction(QStringLiteral("btn_Issue"), QStringLiteral("发布"), false);
    btn_Audit = addAction(QStringLiteral("btn_Audit"), QStringLiteral("锁定审核"), true);
    btn_TemplateOrder = addAction(QStringLiteral("btn_TemplateOrder"), QStringLiteral("样板排期"), false);
    btn_Tools = addAction(QStringLiteral("btn_Tools"), QStringLiteral("工具组"), true);
    btn_Print = addAction(QStringLiteral("btn_Print"), QStringLiteral("打印"), true);
    btn_Tutorials = addAction(QStringLiteral("btn_Tutorials"), QStringLiteral("教程"), true);
    btn_SearchSameStyleTemplate =
        addAction(QStringLiteral("btn_SearchSameStyleTemplate"), QStringLiteral("系列款检索"), false);
    btn_CommentPic = addAction(QStringLiteral("btn_CommentPic"), QStringLiteral("预览图批注"), false);
    btn_SelTask = addAction(QStringLiteral("btn_SelTask"), QStringLiteral("自取制版工作"), false);
    btn_StyleTask = addAction(QStringLiteral("btn_StyleTask"), QStringLiteral("款式工作任务"), false);
    btn_AuditAll = addAction(QStringLiteral("btn_AuditAll"), QStringLiteral("整体审核"), false);
    btn_AuditStylePic = addAction(QStringLiteral("btn_AuditStylePic"), QStringLiteral("款图审核"), false);
    btn_CommentStylePic = addAction(QStringLiteral("btn_CommentStylePic"), QStringLiteral("款图批注"), false);
    dxBarLargeButton1 = addAction(QStringLiteral("dxBarLargeButton1"), QStringLiteral("截图"), false);
    dxBarBtn_ShowFilter = addAction(QStringLiteral("dxBarBtn_ShowFilter"), QStringLiteral("显示全局过滤框"), false);

    BarPop_State = new QMenu(this);
    BarPop_State->setObjectName(QStringLiteral("BarPop_State"));
    btn_CADException = addAction(QStringLiteral("btn_CADException"), QStringLiteral("CAD文件异样"), false);
    btn_ClothException = addAction(QStringLiteral("btn_ClothException"), QStringLiteral("车板异样"), false);
    btn_GradingException = addAction(QStringLiteral("btn_GradingException"), QStringLiteral("放码异样"), false);
    btn_TemplateException = addAction(QStringLiteral("btn_TemplateException"), QStringLiteral("板单(工艺)异样"), false);
    BarPop_State->addActions({btn_CADException, btn_ClothException, btn_GradingException, btn_TemplateException});
    btn_State->setMenu(BarPop_State);

    BarPop_Tools = new QMenu(this);
    BarPop_Tools->setObjectName(QStringLiteral("BarPop_Tools"));
    btn_FullCopy = addAction(QStringLiteral("btn_FullCopy"), QStringLiteral("整体检索拷贝"), false);
    dxBarBtn_SeColVis = addAction(QStringLiteral("dxBarBtn_SeColVis"), QStringLiteral("设置显示列"), true);
    dxBarBtn_ReName = addAction(QStringLiteral("dxBarBtn_ReName"), QStringLiteral("文件重命名"), false);
    BarPop_Tools->addActions({btn_FullCopy, dxBarBtn_SeColVis, dxBarBtn_ReName});
    btn_Tools->setMenu(BarPop_Tools);

    BarPop_Tutorials = new QMenu(this);
    BarPop_Tutorials->setObjectName(QStringLiteral("BarPop_Tutorials"));
    btn_Tutorials->setMenu(BarPop_Tutorials);

    // Only these actions reach the toolbar. The ones built for the state and tools menus appear
    // only inside those menus.
    for (QAction* a : {btn_New,           btn_Edit,
                       btn_Del,           btn_Refresh,
                       btn_Sort,          btn_State,
                       btn_Issue,         btn_Audit,
                       btn_TemplateOrder, btn_Tools,
                       btn_Print,         btn_SearchSameStyleTemplate,
                       btn_CommentPic,    btn_SelTask,
                       btn_StyleTask,     btn_AuditAll,
                       btn_AuditStylePic, btn_CommentStylePic,
                       dxBarLargeButton1, dxBarBtn_ShowFilter,
                       btn_Tutorials}) {
        dxBarManager1Bar1->addAction(a);
        // An action with a menu gets an instant-popup button, so one click opens the menu rather
        // than needing the arrow.
        if (a->menu())
            if (auto* button = qobject_cast<QToolButton*>(dxBarManager1Bar1->widgetForAction(a)))
                button->setPopupMode(QToolButton::InstantPopup);
    }

    connect(btn_New, &QAction::triggered, this, [this] { NewRecord(); });
    connect(btn_Edit, &QAction::triggered, this, [this] { EditRecord(); });
    connect(btn_Del, &QAction::triggered, this, [this] { DeleteRecord(); });
    connect(btn_Refresh, &QAction::triggered, this, [this] { Refresh(); });
    connect(btn_Print, &QAction::triggered, this, [this] { Print(); });
    // One button serves both audit directions. SetAuditCaption sets FAuditShowsUnAudit and the
    // matching caption together, so the two cannot drift apart.
    connect(btn_Audit, &QAction::triggered, this, [this] { FAuditShowsUnAudit ? UnAudit() : Audit(); });
    connect(dxBarBtn_SeColVis, &QAction::triggered, this, &TSimpleFrm::chooseCardRows);
}

void TSimpleFrm::buildLeftPane()
{
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    TabSheet_Type = new TListNavigationPage(cxPageControl1);
    TabSheet_Type->setObjectName(QStringLiteral("TabSheet_Type"));
    TabSheet_Filter = new TListFilterPage(cxPageControl1);
    TabSheet_Filter->setObjectName(QStringLiteral("TabSheet_Filter"));
    cxPageControl1->addTab(TabSheet_Type, QStringLiteral("导航"));
    cxPageControl1->addTab(TabSheet_Filter, QStringLiteral("数据过滤"));
    cxPageControl1->setMinimumWidth(190);

    connect(TabSheet_Type, &TListNavigationPage::presetToggled, this, [this] { BuildQuery(TQueryType::qtNavigate); });
    connect(TabSheet_Type, &TListNavigationPage::conditionToggled, this,
            [this] { BuildQuery(TQueryType::qtNavigate); });
    connect(TabSheet_Type, &TListNavigationPage::customRangeRequested, this, &TSimpleFrm::askCustomRange);
    connect(TabSheet_Filter, &TListFilterPage::searchClicked, this, [this] { BuildQuery(TQueryType::qtFilter); });
    connect(TabSheet_Filter, &TListFilterPage::dateKindChosen, this, [this](bool byModifyDate) {
        // The date-kind choice is saved only for the template list, and only once settings have
        // been bound.
        if (FHasSettings && FSettingsList == clTemplate)
            Context().Config().Write(ListKeys::DateFilterTemplate, byModifyDate);
    });
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this] {
        // The filter page is filled lazily, the first time its tab is shown after construction or
        // after a refresh has cleared FFilterFilled.
        if (cxPageControl1->currentWidget() == TabSheet_Filter && !FFilterFilled)
            fillFilterPage();
    });
}

QWidget* TSimpleFrm::buildMainArea()
{
    auto* spl_Grid = new QSplitter(Qt::Vertical, this);
    spl_Grid->setObjectName(QStringLiteral("spl_Grid"));
    spl_Grid->setChildrenCollapsible(false);

    auto* pnl_Grid = new QWidget(spl_Grid);
    chbx_ShowOwnData = new QCheckBox(QStringLiteral("只显示自己所属的数据"), pnl_Grid);
    chbx_ShowOwnData->setObjectName(QStringLiteral("chbx_ShowOwnData"));
    chbx_ShowOwnData->setChecked(true);
    chbx_ViewAsTable = new QCheckBox(QStringLiteral("显示列表"), pnl_Grid);
    chbx_ViewAsTable->setObjectName(QStringLiteral("chbx_ViewAsTable"));
    lbl_TotalNum = new QLabel(pnl_Grid);
    lbl_TotalNum->setObjectName(QStringLiteral("lbl_TotalNum"));
    lbl_TotalNum->hide();
    MainGrid = new TGrid(pnl_Grid);
    MainGrid->setObjectName(QStringLiteral("MainGrid"));
    MainGrid->setViewName(QStringLiteral("MainGridDBTableView1"));
    MainGrid->cardView()->setObjectName(QStringLiteral("MainGridDBCardView1"));
    MainGrid->setFindPanelVisible(true);
    pm_Grid = new QMenu(this);
    pm_Grid->setObjectName(QStringLiteral("pm_Grid"));
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(MainGrid->tableView()),
                                    static_cast<QAbstractItemView*>(MainGrid->cardView())}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& pos) {
            // An empty grid menu shows nothing, so lists that add no items get no popup.
            if (!pm_Grid->isEmpty())
                pm_Grid->popup(view->viewport()->mapToGlobal(pos));
        });
    }
    auto* top = new QHBoxLayout;
    top->addWidget(chbx_ShowOwnData);
    top->addWidget(chbx_ViewAsTable);
    top->addStretch();
    top->addWidget(lbl_TotalNum);
    gb_StylePic = new QGroupBox(QStringLiteral("款式图"), pnl_Grid);
    gb_StylePic->setObjectName(QStringLiteral("gb_StylePic"));
    img_StylePic = new QLabel(gb_StylePic);
    img_StylePic->setObjectName(QStringLiteral("img_StylePic"));
    img_StylePic->setFixedSize(StylePictureSize, StylePictureSize);
    img_StylePic->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(gb_StylePic))->addWidget(img_StylePic, 0, Qt::AlignTop);
    gb_StylePic->hide();
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(MainGrid, 1);
    gridRow->addWidget(gb_StylePic, 0, Qt::AlignTop);
    auto* gridLayout = new QVBoxLayout(pnl_Grid);
    gridLayout->setContentsMargins(4, 4, 4, 0);
    gridLayout->addLayout(top);
    gridLayout->addLayout(gridRow, 1);

    cxPageControl4 = new QTabWidget(spl_Grid);
    cxPageControl4->setObjectName(QStringLiteral("cxPageControl4"));
    const QStringList names = {"TabSheet_A", "TabSheet_B", "TabSheet_C", "TabSheet_D", "TabSheet_E"};
    const QStringList captions = {"尺寸表", "板单面辅料", "缝制工艺", "附件管理", "参考图"};
    // The five detail tabs are created through pointers to their fields, each with an empty layout
    // that has zero margins.
    QWidget** tabs[] = {&TabSheet_A, &TabSheet_B, &TabSheet_C, &TabSheet_D, &TabSheet_E};
    for (int i = 0; i < 5; ++i) {
        *tabs[i] = new QWidget(cxPageControl4);
        (*tabs[i])->setObjectName(names.at(i));
        new QVBoxLayout(*tabs[i]);
        (*tabs[i])->layout()->setContentsMargins(0, 0, 0, 0);
        cxPageControl4->addTab(*tabs[i], captions.at(i));
    }
    spl_Grid->addWidget(pnl_Grid);
    spl_Grid->addWidget(cxPageControl4);
    spl_Grid->setStretchFactor(0, 3);
    spl_Grid->setStretchFactor(1, 1);
    spl_Grid->setSizes({520, 200});

    connect(chbx_ShowOwnData, &QCheckBox::clicked, this, [this](bool checked) {
        if (FHasSettings)
            Context().Config().Write(ListKeys::ShowOwnData(FSettingsList), checked);
        // The box's state is saved when settings are bound, and then the list is queried again in
        // the mode of the tab currently in view.
        BuildQuery(cxPageControl1->currentWidget() == TabSheet_Filter ? TQueryType::qtFilter : TQueryType::qtNavigate);
    });
    connect(chbx_ViewAsTable, &QCheckBox::clicked, this, [this](bool checked) { SetGridViewAsTable(checked); });
    return spl_Grid;
}

void TSimpleFrm::Initialize()
{
    // In language-generation mode the frame is only built, so none of the defaults below are
    // applied.
    if (TLanguage::instance().generationMode())
        return;
    const QDate today = QDate::currentDate();
    // The custom range starts at thirty days before today and ends today.
    FCustomStartDate = today.addDays(-30);
    FCustomEndDate = today;
    FStaticQueryConditon = SqlCondition();
    FQueryConditionDesc.clear();
    FCommand = TListStatement();
    FCardViewRowVisibility = 0;
    FGridViewAsTable = false;
    cxPageControl1->setCurrentWidget(TabSheet_Type);
    // Each tutorial entry has the form extension=caption;address.
    FTutorialsLst = {QStringLiteral(".cdr=CorelDraw;https://help.pelmora.example/tutorials/coreldraw"),
                     QStringLiteral(".ai=AI;https://help.pelmora.example/tutorials/illustrator"),
                     QStringLiteral(".psd=PhotoShop;https://help.pelmora.example/tutorials/photoshop")};
    GenerateIcon();
    LoadNavigationIcons();
    TabSheet_Filter->SetByModifyDate(true);
    TabSheet_Type->SetTextColor(Context().Preparation().Colors.TextColor);
    TabSheet_Type->lbl_CustomDate->setToolTip(FCustomStartDate.toString(QStringLiteral("yyyy/MM/dd")) +
                                              QStringLiteral(" ~ ") +
                                              FCustomEndDate.toString(QStringLiteral("yyyy/MM/dd")));
}

void TSimpleFrm::Finalize()
{
    FTutorialsLst.clear();
    FThumbnails->Detach();
    if (FMainDataSet)
        FMainDataSet->Close();
}

void TSimpleFrm::UseSettingsOf(TConfigList list)
{
    const TSysConfig& config = Context().Config();
    SetCardViewRowVisibility(config.Read(ListKeys::ColVis(list)));
    SetGridViewAsTable(config.Read(ListKeys::ViewAsTable(list)));
    SetCustomStartDate(config.Read(ListKeys::StartDate(list)));
    SetCustomEndDate(config.Read(ListKeys::EndDate(list)));
    chbx_ShowOwnData->setChecked(config.Read(ListKeys::ShowOwnData(list)));
    if (list == clTemplate)
        TabSheet_Filter->SetByModifyDate(config.Read(ListKeys::DateFilterTemplate));
    // The setters above write to the configuration only while FHasSettings is set. Turning it on
    // last keeps the values just read from being written straight back.
    FSettingsList = list;
    FHasSettings = true;
}

// ---- query ---------------------------------------------------------------------------

QString TSimpleFrm::presetText() const
{
    const TDatePreset preset = TabSheet_Type->SelectedPreset();
    if (preset == TDatePreset::None)
        return {};
    // The custom preset is described by its range: start and end in year/month/day form, joined by
    // a hyphen. Other presets use their label text with the leading spaces trimmed.
    if (preset == TDatePreset::Custom)
        return FCustomStartDate.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('-') +
               FCustomEndDate.toString(QStringLiteral("yyyy/MM/dd"));
    return TabSheet_Type->PresetLabel(preset)->text().trimmed();
}

QStringList TSimpleFrm::selectedConditionCaptions() const
{
    QStringList captions;
    for (int i : TabSheet_Type->SelectedConditions())
        captions << TabSheet_Type->ConditionLabels[i]->text().trimmed();
    return captions;
}

void TSimpleFrm::BuildQuery(TQueryType type)
{
    // The description is updated even when no statement can be built below.
    FQueryType = type;
    if (type == TQueryType::qtNavigate)
        SetQueryConditionDesc(TQueryDescription::Navigation(presetText(), selectedConditionCaptions()));
    else if (type == TQueryType::qtFilter)
        SetQueryConditionDesc(TQueryDescription::Filter());
    const TListSource source = ListSource();
    // With no table, or for qtNone, the current statement and model are left as they are.
    if (source.Table.isEmpty() || type == TQueryType::qtNone)
        return;
    const bool own = chbx_ShowOwnData->isChecked();
    const QString user = Context().DM().UserCode();
    if (type == TQueryType::qtFilter) {
        SetCommandText(TListStatement(source, TListQuery::Filter(source, TabSheet_Filter->Choice(), own, user)));
        return;
    }
    TNavigationChoice choice;
    choice.Preset = TabSheet_Type->SelectedPreset();
    // Custom uses the stored range. Other presets ask the shared dates for their range, and a
    // failure shows the error and runs nothing. With no preset, From and To stay unset.
    if (choice.Preset == TDatePreset::Custom) {
        choice.From = FCustomStartDate;
        choice.To = FCustomEndDate;
    } else if (choice.Preset != TDatePreset::None) {
        const Result<QPair<QDate, QDate>> range = FDates.Range(choice.Preset);
        if (!range) {
            ShowError(range.message());
            return;
        }
        choice.From = range.value().first;
        choice.To = range.value().second;
    }
    choice.Conditions = NavigationConditions();
    SetCommandText(TListStatement(source, TListQuery::Navigation(source, choice, own, user)));
}

void TSimpleFrm::SetCommandText(const TListStatement& statement)
{
    // An equal, non-empty statement does not reload. An empty one always refreshes, which closes
    // the model.
    if (statement == FCommand && !statement.isEmpty())
        return;
    FCommand = statement;
    Refresh();
}

void TSimpleFrm::Refresh()
{
    if (!FMainDataSet)
        return;
    Status opened;
    {
        TWaitGuard wait;
        // Clearing FFilterFilled makes the filter page refill from the new data the next time its
        // tab is brought up.
        FFilterFilled = false;
        // The current key is taken before reloading so the same record can be found again. When it
        // is gone, or hidden by the grid filter, the first shown row becomes current.
        const QString current = CurrentKey();
        // Detaching scroll handling stops each row change during the reload from calling
        // AfterScroll. AfterScroll runs once below, after the wait guard has ended.
        FScrollAttached = false;
        if (FCommand.isEmpty())
            FMainDataSet->Close();
        else
            opened = FMainDataSet->Open(Context().DM(), FCommand);
        // The grid's thumbnails are cleared on every reload, whether the model was opened or
        // closed.
        MainGrid->thumbnails()->clear();
        if (!LocateKey(current))
            goFirst();
        FScrollAttached = true;
    }
    AfterScroll();
    if (!opened)
        ShowError(opened.message());
    // refreshed carries an empty string on success and the error message otherwise.
    emit refreshed(opened ? QString() : opened.message());
}

void TSimpleFrm::SetQueryConditionDesc(const QString& text)
{
    FQueryConditionDesc = text;
}

void TSimpleFrm::SetTableName(const QString& name)
{
    FTableName = name;
}

void TSimpleFrm::SetStaticQueryCondition(const SqlCondition& condition)
{
    FStaticQueryConditon = condition;
}

void TSimpleFrm::SetCurrentFunction(int value)
{
    FCurrentFunction = value;
}

void TSimpleFrm::SetUseSort(bool value)
{
    FUseSort = value;
    UseSortChanged();
}

void TSimpleFrm::SetMainDataSet(TListModel* model)
{
    FMainDataSet = model;
    MainGrid->setModel(model);
    // Both views follow one current row.
    MainGrid->cardView()->setSelectionModel(MainGrid->tableView()->selectionModel());
    // Row changes reach AfterScroll only while FScrollAttached is set, and Refresh clears it for
    // the duration of a reload.
    connect(MainGrid->tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (FScrollAttached)
            AfterScroll();
    });
    connect(model, &TListModel::loadingFinished, this, [this](const QString& error) {
        if (!error.isEmpty())
            ShowError(error);
    });
}

// ---- current row ---------------------------------------------------------------------

QString TSimpleFrm::CurrentKey() const
{
    if (!FMainDataSet)
        return {};
    const QModelIndex current = MainGrid->tableView()->currentIndex();
    if (!current.isValid())
        return {};
    // The view shows filtered rows, so its index is mapped back to the model row before the key is
    // read; CurrentValue does the same.
    return FMainDataSet->KeyAt(MainGrid->filterModel()->mapToSource(current).row());
}

QVariant TSimpleFrm::CurrentValue(const QString& column) const
{
    if (!FMainDataSet)
        return {};
    const QModelIndex current = MainGrid->tableView()->currentIndex();
    if (!current.isValid())
        return {};
    return FMainDataSet->Value(MainGrid->filterModel()->mapToSource(current).row(), column);
}

bool TSimpleFrm::LocateKey(const QString& key)
{
    if (!FMainDataSet || key.isEmpty())
        return false;
    const int row = FMainDataSet->RowOfKey(key);
    if (row < 0)
        return false;
    const QModelIndex shown = MainGrid->filterModel()->mapFromSource(FMainDataSet->index(row, 0));
    // A key can exist in the model yet be hidden by the grid filter, and that case also returns
    // false.
    if (!shown.isValid())
        return false;
    MainGrid->tableView()->setCurrentIndex(shown);
    MainGrid->tableView()->scrollTo(shown);
    return true;
}

void TSimpleFrm::goFirst()
{
    const QModelIndex first = MainGrid->filterModel()->index(0, 0);
    if (first.isValid())
        MainGrid->tableView()->setCurrentIndex(first);
}

void TSimpleFrm::AfterScroll()
{
    const int total = FMainDataSet ? FMainDataSet->rowCount() : 0;
    // The total counts every model row, not just the rows the filter shows. %d in the text takes
    // the number, and the label hides when the total is zero.
    lbl_TotalNum->setText(Txt(TTextId::CountTotal).replace(QLatin1String("%d"), QString::number(total)));
    lbl_TotalNum->setVisible(total > 0);
    emit currentChanged(CurrentKey());
}

// ---- view settings -------------------------------------------------------------------

void TSimpleFrm::SetCustomStartDate(const QDate& date)
{
    FCustomStartDate = date;
    // The tooltip always shows both ends of the range, so changing either date redraws the whole
    // text.
    TabSheet_Type->lbl_CustomDate->setToolTip(FCustomStartDate.toString(QStringLiteral("yyyy/MM/dd")) +
                                              QStringLiteral(" ~ ") +
                                              FCustomEndDate.toString(QStringLiteral("yyyy/MM/dd")));
    if (FHasSettings)
        Context().Config().Write(ListKeys::StartDate(FSettingsList), date);
}

void TSimpleFrm::SetCustomEndDate(const QDate& date)
{
    FCustomEndDate = date;
    TabSheet_Type->lbl_CustomDate->setToolTip(FCustomStartDate.toString(QStringLiteral("yyyy/MM/dd")) +
                                              QStringLiteral(" ~ ") +
                                              FCustomEndDate.toString(QStringLiteral("yyyy/MM/dd")));
    if (FHasSettings)
        Context().Config().Write(ListKeys::EndDate(FSettingsList), date);
}

void TSimpleFrm::askCustomRange()
{
    TSelDateFrm dialog(Context(), FCustomStartDate, FCustomEndDate, this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // Both dates are stored even when unchanged. The list is queried again only when one of them
    // changed.
    const bool changed = dialog.StartDate() != FCustomStartDate || dialog.EndDate() != FCustomEndDate;
    SetCustomStartDate(dialog.StartDate());
    SetCustomEndDate(dialog.EndDate());
    // A changed range of the selected "时间段" lists again; the preset stays selected.
    if (changed && TabSheet_Type->SelectedPreset() == TDatePreset::Custom)
        BuildQuery(TQueryType::qtNavigate);
}

void TSimpleFrm::SetGridViewAsTable(bool value)
{
    FGridViewAsTable = value;
    // setChecked does not emit clicked, so updating the box here does not call back into this
    // method.
    chbx_ViewAsTable->setChecked(value);
    MainGrid->setViewAsTable(value);
    // The find panel is shown again after every switch of view.
    MainGrid->setFindPanelVisible(true);
    if (FHasSettings)
        Context().Config().Write(ListKeys::ViewAsTable(FSettingsList), value);
}

void TSimpleFrm::SetCardViewRowVisibility(qint32 mask)
{
    FCardViewRowVisibility = mask;
    MainGrid->cardView()->setRowVisibility(mask);
    if (FHasSettings)
        Context().Config().Write(ListKeys::ColVis(FSettingsList), int(mask));
}

void TSimpleFrm::SetCardRows(const QStringList& columns, const QString& pictureColumn)
{
    QList<TCardRow> rows;
    // Tags follow the order of columns and every row is customisable, so tag n is item n of the
    // row-visibility dialog and bit n of the mask.
    for (int tag = 0; tag < columns.size(); ++tag)
        rows.push_back({MainGrid->columnIndex(columns.at(tag)), tag, true});
    MainGrid->cardView()->setRows(rows);
    MainGrid->cardView()->setPictureColumn(MainGrid->columnIndex(pictureColumn));
}

void TSimpleFrm::chooseCardRows()
{
    QStringList captions;
    // Only customisable rows are offered, in the card view's order, so with SetCardRows the
    // dialog's item index matches the tag.
    for (const TCardRow& row : MainGrid->cardView()->rows())
        if (row.Customizable)
            captions << MainGrid->columnCaption(row.Column);
    TSetCardViewRowVisbilityFrm dialog(Context(), captions, FCardViewRowVisibility, this);
    if (RunDialog(dialog) == QDialog::Accepted)
        SetCardViewRowVisibility(dialog.Mask());
}

// ---- filter page ---------------------------------------------------------------------

void TSimpleFrm::fillFilterPage()
{
    // The flag is set before the queries run, so a failed query is not retried until the next
    // refresh clears the flag.
    FFilterFilled = true;
    const SqlExecutor& sql = Context().DM().Data();
    // Months are read only when a table name is set; otherwise the date tree keeps its old nodes.
    if (!FTableName.isEmpty()) {
        const Result<QList<TFilterNode>> months =
            TListFilterData::ModifyMonths(sql, FTableName, ListSource().ModifyDateColumn, FStaticQueryConditon);
        if (!months) {
            ShowError(months.message());
            return;
        }
        TabSheet_Filter->FillDates(months.value());
    }
    const Result<QList<TFilterNode>> types = TListFilterData::StyleTypes(sql);
    if (!types) {
        ShowError(types.message());
        return;
    }
    TabSheet_Filter->FillTypes(types.value());
    LoadFilterLists();
}

// ---- commands ------------------------------------------------------------------------

void TSimpleFrm::Audit()
{
    (void)BeforeAudit();
}

void TSimpleFrm::UnAudit()
{
    (void)BeforeUnAudit();
}

bool TSimpleFrm::BeforeAudit()
{
    // Each of these checks only requires a current row and warns when there is none.
    return RequireCurrentRow();
}

bool TSimpleFrm::BeforeUnAudit()
{
    return RequireCurrentRow();
}

void TSimpleFrm::Issue()
{
    (void)BeforeIssue(true);
}

void TSimpleFrm::UnIssue()
{
    (void)BeforeIssue(false);
}

bool TSimpleFrm::BeforeIssue(bool issue)
{
    (void)issue;
    return RequireCurrentRow();
}

void TSimpleFrm::SetAuditCaption(bool audited)
{
    FAuditShowsUnAudit = audited;
    const QString caption = Txt(audited ? TTextId::UnAudit : TTextId::Audit);
    btn_Audit->setText(caption);
    btn_Audit->setToolTip(caption);
}

bool TSimpleFrm::HasRight(TFunctionRight right) const
{
    const TDMSystem& dm = Context().DM();
    // Rights combine the user's function rights, the user's tab rights and the manager flag.
    return TRights{dm.UserRight(), dm.UserTabRight(), dm.IsManager()}.Has(right);
}

void TSimpleFrm::SetFileSort(bool isDesign)
{
    if (!RequireCurrentRow())
        return;
    const TFileVersions files(Context().DM().Context());
    // The stored file of the current record is read. A read error, a vanished record or an audited
    // record each stop here with a message.
    const Result<std::optional<TStoredFile>> file = files.Read(CurrentKey());
    if (!file) {
        ShowError(file.message());
        return;
    }
    if (!file.value()) {
        Warn(Txt(TTextId::RecordVanished));
        return;
    }
    if (file.value()->IsAudited()) {
        Warn(Txt(TTextId::RecordAudited));
        return;
    }
    // The maker is compared without regard to case. Someone else's record needs the design-audit
    // right when isDesign is set, and the pattern-edit right otherwise.
    if (file.value()->Maker.toUpper() != Context().DM().UserCode().toUpper() &&
        !HasRight(isDesign ? TFunctionRight::DesignAudit : TFunctionRight::PatternEdit)) {
        Warn(Txt(TTextId::OthersRecord).replace(QLatin1String("%s"), QString()));
        return;
    }
    // Without sorting, a record whose mid and serial number already have a backup is refused.
    if (!FUseSort) {
        const Result<bool> backedUp = files.HasBackup(file.value()->Mid, file.value()->SerialNo);
        if (!backedUp) {
            ShowError(backedUp.message());
            return;
        }
        if (backedUp.value()) {
            Warn(Txt(TTextId::HasBackupAlready));
            return;
        }
    }
    TSortAndBackupFrm dialog(Context(), *file.value(), isDesign, FUseSort, this);
    // Only an accepted dialog reloads the list.
    if (RunDialog(dialog) == QDialog::Accepted)
        Refresh();
}

bool TSimpleFrm::RequireCurrentRow() const
{
    if (HasCurrentRow())
        return true;
    Warn(Txt(TTextId::NoRecord));
    return false;
}

void TSimpleFrm::ShowExceptionRecords(const QString& key, int mode)
{
    // Sheet operations come from an optional service. When none is registered, the user is told
    // the module is missing.
    ISheetOperations* operations = Context().Services().Find<ISheetOperations>();
    if (!operations) {
        ModuleMissing();
        return;
    }
    operations->ShowExceptionRecords(Context(), this, key, mode);
}

void TSimpleFrm::ViewPictureByInfo(const QString& info)
{
    // info has the form name;flag. For example, "a;1" views a with the flag set, while "a" or
    // "a;0" views it with the flag clear. An empty name does nothing.
    const QStringList parts = info.split(QLatin1Char(';'));
    if (parts.value(0).isEmpty())
        return;
    ISheetPictures* pictures = Context().Services().Find<ISheetPictures>();
    if (!pictures) {
        ModuleMissing();
        return;
    }
    pictures->ViewPicture(Context(), this, parts.value(0), parts.value(1) == QLatin1String("1"));
}

void TSimpleFrm::Warn(const QString& text) const
{
    Context().Notices().Warning(text);
}

void TSimpleFrm::Inform(const QString& text) const
{
    Context().Notices().Info(text);
}

void TSimpleFrm::ShowError(const QString& text)
{
    Context().Dialogs().error(this, text);
}

void TSimpleFrm::ModuleMissing() const
{
    Warn(FormText(ListsTexts::ModuleMissing));
}

int TSimpleFrm::RunDialog(QDialog& dialog) const
{
    return FRunDialog(dialog);
}

// ---- icons and tutorials ---------------------------------------------------------------

void TSimpleFrm::LoadNavigationIcon(QLabel* image, const QString& name) const
{
    // The icon is read from the program's navigation-picture folder. A missing file is first
    // extracted from the main resource library, and if the picture still cannot be loaded, the
    // label keeps what it had.
    const QString file = AppPaths::ensureDir(QStringLiteral("Resource/NavigatePictures")) + QLatin1Char('/') + name +
                         QStringLiteral(".png");
    if (!QFileInfo::exists(file))
        (void)TResourceLibrary(TResourceLibrary::mainLibraryPath()).saveTo(name, file);
    const QPixmap picture(file);
    if (!picture.isNull())
        image->setPixmap(picture);
}

void TSimpleFrm::LoadNavigationIcons()
{
    LoadNavigationIcon(TabSheet_Type->img_Today, QStringLiteral("img_Today"));
    LoadNavigationIcon(TabSheet_Type->img_ThreeDays, QStringLiteral("img_ThreeDays"));
    LoadNavigationIcon(TabSheet_Type->img_Week, QStringLiteral("img_Week"));
    // The custom-range icon is stored under its own resource name, not under the label's object
    // name.
    LoadNavigationIcon(TabSheet_Type->img_Date, QStringLiteral("img_CustomDate"));
}

void TSimpleFrm::GenerateIcon()
{
    // The menu is rebuilt from scratch with the program's own tutorial first, so constFirst is
    // that entry and it receives the application icon.
    BarPop_Tutorials->clear();
    AddTutorialButton(FormText(ListsTexts::TutorialPelmora), ProgramTutorial);
    BarPop_Tutorials->actions().constFirst()->setIcon(QApplication::windowIcon());
}

void TSimpleFrm::AddTutorialButton(const QString& caption, const QString& address)
{
    QAction* button = BarPop_Tutorials->addAction(caption);
    // The tooltip shows the address the entry opens.
    button->setToolTip(address);
    connect(button, &QAction::triggered, this, [this, address] {
        const QUrl url(address);
        // Only web pages: a tutorial line must never start a program or open a file.
        if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
            FOpenUrl(url);
    });
}
