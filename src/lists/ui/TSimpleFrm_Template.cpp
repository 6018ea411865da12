/*
 * Shows sample-sheet records from the KmTemplete table in a grid and card list, and runs the
 * commands that change them. The constructor builds the grid columns from a static table and sets
 * state colours and value texts. It also builds the navigation condition menus, the grid context
 * menu and the lazy detail tabs, and only then calls Prepare(). Commands usually re-read the
 * current sheet through ReadCurrent(), write through Sheets(), and send the write status to
 * Report(). They then call RefreshAndReturn() so the grid stays on the same sheet. The picture
 * choice is kept in FPictureIndex and in the config, and ShowPicture(), the "显示" menu and
 * ViewCardPicture() all read it.
 */
#include "lists/ui/TSimpleFrm_Template.h"

#include "config/SysConfig.h"
#include "core/users/TUserRights.h"
#include "core/users/ui/TSysUserFrm.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "lists/IAssociatedFiles.h"
#include "lists/IReportPrinting.h"
#include "lists/ISheetCreator.h"
#include "lists/IStoredFileCommands.h"
#include "lists/ISheetEditor.h"
#include "lists/ISheetOperations.h"
#include "lists/ISheetPictures.h"
#include "lists/TListError.h"
#include "lists/TListFilterData.h"
#include "lists/TListModel.h"
#include "lists/TTemplateList.h"
#include "lists/TThumbnailSource.h"
#include "lists/ui/ListsTexts.h"
#include "lists/ui/TExceptionNoteFrm.h"
#include "lists/ui/TListFilterPage.h"
#include "lists/ui/TListNavigationPage.h"
#include "lists/ui/TNavigationLabel.h"
#include "modulekit/TModuleContext.h"
#include "shell/TModuleUnavailablePage.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TCardView.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QActionGroup>
#include <QGroupBox>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// State colours of the cells (yellow, green, orange, silver).
const QColor Yellow(234, 234, 0);
const QColor Green(0, 213, 53);
const QColor Orange(255, 128, 0);
const QColor Silver(192, 192, 192);

// One row of the column table. Kind sets the width (130 for dates, 100 otherwise) and whether
// decimals are cleared, and Visible sets the column's initial visibility.
struct TColumnDef
{
    const char* Name;
    const char* Caption;
    TColumnKind Kind;
    bool Visible;
};

// The table view, in order; every model column has one.
const TColumnDef ColumnDefs[] = {
    {"MID", "MID", TColumnKind::Text, false},
    {"cTempleteNo", "样板号", TColumnKind::Text, true},
    {"iTechnicsState", "工艺状态", TColumnKind::Text, true},
    {"iOrderState", "订单状态", TColumnKind::Text, true},
    {"iMatState", "备料状态", TColumnKind::Text, true},
    {"cType", "纸样状态", TColumnKind::Text, false},
    {"cCompStyleNo", "款号", TColumnKind::Text, true},
    {"iYear", "年度", TColumnKind::Number, true},
    {"cSeason", "季节", TColumnKind::Text, true},
    {"cBrand", "品牌", TColumnKind::Text, true},
    {"cLinkPhone", "联系电话", TColumnKind::Text, true},
    {"cAddress", "地址", TColumnKind::Text, true},
    {"cDealDeliveryDate", "约定交付时间", TColumnKind::Date, true},
    {"cActualDeliveryDate", "实际交付时间", TColumnKind::Date, true},
    {"cStyleType", "分类", TColumnKind::Text, true},
    {"cStyleSeries", "系列", TColumnKind::Text, true},
    {"cTempleteType", "进度版本", TColumnKind::Text, true},
    {"cStyleCName", "款式名称", TColumnKind::Text, false},
    {"cCustomerName", "客户名称", TColumnKind::Text, true},
    {"cCustStyleNo", "客户款号", TColumnKind::Text, true},
    {"cTempleteMan", "纸样师傅", TColumnKind::Text, true},
    {"cMaker", "制单人", TColumnKind::Text, true},
    {"tMakeDate", "制单日期", TColumnKind::Date, true},
    {"cAuditMan", "审核人", TColumnKind::Text, true},
    {"tAuditDate", "审核日期", TColumnKind::Date, true},
    {"tTempleteDate", "要求交板日期", TColumnKind::Date, false},
    {"cStatus", "样板状态", TColumnKind::Text, false},
    {"SerialNo", "版本", TColumnKind::Number, false},
    {"cModifyMan", "修改人", TColumnKind::Text, false},
    {"tModifyDate", "修改时间", TColumnKind::Date, false},
    {"tTechnicDate", "车板交板期", TColumnKind::Date, false},
    {"tPaperTempState", "纸样交板期", TColumnKind::Date, false},
    {"tPaperTempEnd", "纸样完成日期", TColumnKind::Date, false},
    {"tCheckDate", "样板完成日期", TColumnKind::Date, false},
    {"cTechnician", "车板师傅", TColumnKind::Text, false},
    {"fNum", "数量", TColumnKind::Number, false},
    {"cSize", "尺码", TColumnKind::Text, false},
    {"cMatState", "物料状态", TColumnKind::Text, false},
    {"cPaperFrom", "纸样来源", TColumnKind::Text, false},
    {"cTempleteFrom", "样板来源", TColumnKind::Text, false},
    {"cPTAuditMan", "排期审核人", TColumnKind::Text, false},
    {"tPTtAuditDate", "排期审核日期", TColumnKind::Date, false},
    {"cSizeFrom", "尺寸表来源", TColumnKind::Text, false},
    {"tProducePTemp", "大货车办日期", TColumnKind::Date, false},
    {"cDescription", "说明", TColumnKind::Text, false},
    {"tStartDate", "制板日期", TColumnKind::Date, false},
    {"cWorkUnit", "制样部门", TColumnKind::Text, false},
    {"cGrade", "级别", TColumnKind::Text, false},
    {"cTest", "检验", TColumnKind::Text, false},
    {"cBatchNo", "批号", TColumnKind::Text, false},
    {"cStandard", "执行标准", TColumnKind::Text, false},
    {"bFinished", "完成", TColumnKind::Check, false},
    {"cStyleEName", "款式名称(英)", TColumnKind::Text, false},
    {"cCustOrderNo", "客户订单号", TColumnKind::Text, false},
    {"cWashing", "加工厂", TColumnKind::Text, false},
    {"cCustMan", "客户跟单人", TColumnKind::Text, false},
    {"cClothName", "布样名称", TColumnKind::Text, false},
    {"cCompOrderNo", "公司订单号", TColumnKind::Text, false},
    {"cNoticeNo", "通知单号", TColumnKind::Text, false},
    {"cCustAddress", "客户地址", TColumnKind::Text, false},
    {"tMakeSureDate", "客户确定日期", TColumnKind::Date, false},
    {"cTempleteTypeNo", "板次", TColumnKind::Text, false},
    {"cTempPlaner", "排期人", TColumnKind::Text, false},
    {"tTempPlanDate", "排期日期", TColumnKind::Date, false},
    {"dShrink", "缩水率(%)", TColumnKind::Text, false},
    {"cWash", "洗水方法", TColumnKind::Text, false},
    {"TProductPicMID", "成品图", TColumnKind::Picture, false},
    {"cProductPicName", "成品图名称", TColumnKind::Text, false},
    {"SpecMID", "规格图", TColumnKind::Picture, false},
    {"SpecName", "规格图名称", TColumnKind::Text, false},
    {"SpecState", "规格图状态", TColumnKind::Text, true},
    {"WorkUpMID", "缝制样式图", TColumnKind::Picture, false},
    {"WorkUpName", "缝制样式图名称", TColumnKind::Text, false},
    {"WorkUpState", "样式图状态", TColumnKind::Text, true},
    {"LinkException", "异样", TColumnKind::Text, true},
    {"LinkFiles", "关联文件", TColumnKind::Text, true},
};

// The picture column of each choice of "显示".
QString pictureColumn(int index)
{
    // Index 1 maps to the product picture and 3 to the work-up drawing. Every other index,
    // including 2, maps to SpecMID, which matches ShowPicture's fallback to 2.
    return index == 1   ? QStringLiteral("TProductPicMID")
           : index == 3 ? QStringLiteral("WorkUpMID")
                        : QStringLiteral("SpecMID");
}
} // namespace

// Columns, menus and the tab hook are all built before Prepare() runs on the last line, so Prepare
// sees the finished grid and menus.
TSimpleFrm_Template::TSimpleFrm_Template(TModuleContext& context, TPresetDates& dates, QWidget* parent)
    : TSimpleFrm(context, dates, parent), FModel(new TListModel(TTemplateList::Columns(), this))
{
    setObjectName(QStringLiteral("SimpleFrm_Template"));
    TabSheet_Filter->SetBrandsVisible(true);
    buildColumns();
    buildConditionMenus();
    buildGridMenu();
    buildDetailTabs();

    // These four toolbar actions are always shown for this list. The full-copy button on the next
    // line depends on the user's right.
    for (QAction* shown : {btn_State, btn_TemplateOrder, btn_CADException, btn_TemplateException})
        shown->setVisible(true);
    btn_FullCopy->setVisible(HasRight(TFunctionRight::SheetWholeCopy));
    connect(btn_CADException, &QAction::triggered, this, [this] { SetCADException(); });
    connect(btn_TemplateException, &QAction::triggered, this, &TSimpleFrm_Template::MarkTemplateException);
    connect(btn_TemplateOrder, &QAction::triggered, this, &TSimpleFrm_Template::ScheduleTemplate);
    connect(btn_FullCopy, &QAction::triggered, this, &TSimpleFrm_Template::FullCopy);
    Prepare();
}

// Finalize() drops the cached detail-tab forms before the base class finalizes.
TSimpleFrm_Template::~TSimpleFrm_Template()
{
    Finalize();
}

// Each column definition becomes a grid column. After that, state columns get colour maps keyed by
// display text, and the model gets value-to-text maps that produce those same texts.
void TSimpleFrm_Template::buildColumns()
{
    QList<TGridColumn> columns;
    for (const TColumnDef& def : ColumnDefs) {
        TGridColumn c(QLatin1String(def.Name), QString::fromUtf8(def.Caption), def.Kind,
                      def.Kind == TColumnKind::Date ? 130 : 100);
        c.Visible = def.Visible;
        // Number columns other than fNum show no decimals. fNum keeps the grid's default.
        if (def.Kind == TColumnKind::Number && qstrcmp(def.Name, "fNum") != 0)
            c.Decimals = 0; // years and versions are whole numbers
        columns << c;
    }
    // Finds the column by name and moves the given text-to-colour map into it.
    const auto colour = [&](const char* name, QHash<QString, QColor> colours) {
        for (TGridColumn& c : columns)
            if (c.Name == QLatin1String(name))
                c.StateColors = std::move(colours);
    };
    const QString inProcess = FormText(ListsTexts::TechnicsInProcess);
    const QString finished = FormText(ListsTexts::TechnicsFinished);
    const QString exception = FormText(ListsTexts::TechnicsException);
    const QString orderNone = FormText(ListsTexts::OrderNone);
    const QString orderPlaced = FormText(ListsTexts::OrderPlaced);
    const QString matNotStarted = FormText(ListsTexts::MatNotStarted);
    const QString matInProcess = FormText(ListsTexts::MatInProcess);
    const QString matFinished = FormText(ListsTexts::MatFinished);
    // Colours are keyed by display text, not by stored code, so they work only together with the
    // SetValueTexts calls below. For example, a stored iTechnicsState of "2" is shown as the
    // exception text and painted orange.
    colour("iTechnicsState", {{inProcess, Yellow}, {finished, Green}, {exception, Orange}});
    colour("iOrderState", {{orderPlaced, Green}, {orderNone, Silver}});
    colour("iMatState", {{matNotStarted, Silver}, {matInProcess, Yellow}, {matFinished, Green}});
    // An empty value is mapped like "0". A sheet with no technics state therefore shows as in
    // process and is painted yellow.
    FModel->SetValueTexts(QStringLiteral("iTechnicsState"),
                          {{QString(), inProcess}, {"0", inProcess}, {"1", finished}, {"2", exception}});
    FModel->SetValueTexts(QStringLiteral("iOrderState"),
                          {{QString(), orderNone}, {"0", orderNone}, {"1", orderPlaced}});
    FModel->SetValueTexts(QStringLiteral("iMatState"),
                          {{QString(), matNotStarted}, {"0", matNotStarted}, {"1", matInProcess}, {"2", matFinished}});
    FModel->SetValueTexts(QStringLiteral("cType"), {{"0", FormText(ListsTexts::PaperNotStarted)},
                                                    {"1", FormText(ListsTexts::PaperInProcess)},
                                                    {"2", FormText(ListsTexts::PaperIssued)},
                                                    {"3", FormText(ListsTexts::PaperAudited)},
                                                    {"4", FormText(ListsTexts::PaperPrinted)}});
    // The drawing states are stored as words, not numbers, and the same map serves both the
    // SpecState and WorkUpState columns.
    const QHash<QString, QString> drawing = {{"UnStart", FormText(ListsTexts::DrawingUnStart)},
                                             {"Audit", FormText(ListsTexts::DrawingAudit)},
                                             {"Issue", FormText(ListsTexts::DrawingIssue)},
                                             {"InProcess", FormText(ListsTexts::DrawingInProcess)}};
    FModel->SetValueTexts(QStringLiteral("SpecState"), drawing);
    FModel->SetValueTexts(QStringLiteral("WorkUpState"), drawing);
    // These two columns map only the empty value, so each row shows a fixed caption. The click
    // handler below turns a click on that caption into an action.
    FModel->SetValueTexts(QStringLiteral("LinkException"), {{QString(), FormText(ListsTexts::LinkException)}});
    FModel->SetValueTexts(QStringLiteral("LinkFiles"), {{QString(), FormText(ListsTexts::LinkFiles)}});
    MainGrid->setColumns(columns);

    // The clicked index belongs to the filter proxy, so it is mapped to the source model before
    // its column name is looked up. Without the mapping, the column number might not match the
    // model's column list.
    connect(MainGrid->tableView(), &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        const int column = MainGrid->filterModel()->mapToSource(index).column();
        const QString name = FModel->Columns().value(column);
        if (name == QLatin1String("LinkException"))
            ShowExceptionRecords(CurrentKey(), 1);
        else if (name == QLatin1String("LinkFiles")) {
            // The associated-files service is looked up on every click. If it is absent, the user
            // gets the module-missing notice instead.
            IAssociatedFiles* files = Context().Services().Find<IAssociatedFiles>();
            if (!files)
                ModuleMissing();
            else
                files->ShowAssociatedFiles(Context(), this, CurrentKey());
        }
    });
    // Double-clicking a card opens the full picture for whichever picture kind is selected.
    connect(MainGrid->cardView(), &QAbstractItemView::doubleClicked, this, &TSimpleFrm_Template::ViewCardPicture);
}

// Builds the checkable value menu for navigation label number `label`. captions and values are
// paired by position, so values must be at least as long as captions. Each item stores its value
// in data(), which ticked() reads back later.
QMenu* TSimpleFrm_Template::conditionMenu(int label, const QString& name, const QStringList& captions,
                                          const QList<int>& values)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    for (int i = 0; i < captions.size(); ++i) {
        QAction* item = menu->addAction(captions.at(i));
        item->setObjectName(name + QStringLiteral("_%1").arg(i));
        item->setCheckable(true);
        item->setData(values.at(i));
        // A ticked item counts at once when its label is selected.
        connect(item, &QAction::toggled, this, [this, label] {
            if (TabSheet_Type->ConditionLabels[label]->IsSelected())
                BuildQuery(TQueryType::qtNavigate);
        });
    }
    TNavigationLabel* target = TabSheet_Type->ConditionLabels[label];
    // The menu opens at the point the label reports, so right-clicking the label shows its
    // choices.
    connect(target, &TNavigationLabel::menuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
    return menu;
}

void TSimpleFrm_Template::buildConditionMenus()
{
    // Labels 0 to 3 must stay in this order: NavigationConditions switches on the same indices,
    // and LoadNavigationIcons loads icons in the same order.
    const QStringList captions = {"  工艺状态", "  订单状态", "  备料状态", "  排期状态"};
    for (int i = 0; i < 4; ++i) {
        TabSheet_Type->ConditionLabels[i]->setText(captions.at(i));
        TabSheet_Type->ConditionLabels[i]->show();
        TabSheet_Type->ConditionIcons[i]->show();
    }
    // Menu order and stored value differ in some menus. For example, the order-state menu lists
    // 已下单 first with value 1, and the material menu counts down from 2 to 0.
    pm_TechnicsState = conditionMenu(0, QStringLiteral("pm_TechnicsState"), {"未完成", "已完成", "异样"}, {0, 1, 2});
    pm_OrderState = conditionMenu(1, QStringLiteral("pm_OrderState"), {"已下单", "未下单"}, {1, 0});
    pm_MatState = conditionMenu(2, QStringLiteral("pm_MatState"), {"已完成", "进行中", "未开始"}, {2, 1, 0});
    pm_ScheduleState = conditionMenu(3, QStringLiteral("pm_ScheduleState"), {"已排期", "未排期"}, {1, 0});
    cxPageControl1->setTabText(0, QStringLiteral("板单导航"));
}

// Each submenu item calls MarkState with its column and value. stateCaption later finds these
// submenus by object name to turn a value back into its caption, so the N_* names must not change.
void TSimpleFrm_Template::buildGridMenu()
{
    const auto submenu = [this](const QString& name, const QString& title, TSheetStateColumn column,
                                const QStringList& captions, const QList<int>& values) {
        QMenu* menu = pm_Grid->addMenu(title);
        menu->setObjectName(name);
        for (int i = 0; i < captions.size(); ++i) {
            QAction* item = menu->addAction(captions.at(i));
            item->setObjectName(name + QStringLiteral("_%1").arg(i));
            item->setData(values.at(i));
            connect(item, &QAction::triggered, this,
                    [this, column, value = values.at(i)] { MarkState(column, value); });
        }
    };
    submenu(QStringLiteral("N_OrderState"), QStringLiteral("订单状态标记"), TSheetStateColumn::OrderState,
            {"已下订单", "未下订单"}, {1, 0});
    submenu(QStringLiteral("N_MatState"), QStringLiteral("备料状态标记"), TSheetStateColumn::MatState,
            {"已完成", "进行中", "未开始"}, {2, 1, 0});
    // The technics submenu offers only values 1 and 0. State 2 is set through
    // MarkTemplateException instead.
    submenu(QStringLiteral("N_TechnicsState"), QStringLiteral("板单(工艺)状态标记"), TSheetStateColumn::TechnicsState,
            {"已完成", "进行中"}, {1, 0});
    QMenu* show = pm_Grid->addMenu(QStringLiteral("显示"));
    show->setObjectName(QStringLiteral("N_Show"));
    // The action group makes the three picture choices exclusive. Tags 1 to 3 are the same indices
    // that ShowPicture and pictureColumn use.
    auto* group = new QActionGroup(show);
    const QStringList pictures = {"成品图", "规格图", "缝制样式图"};
    for (int tag = 1; tag <= 3; ++tag) {
        QAction* item = show->addAction(pictures.at(tag - 1));
        item->setObjectName(QStringLiteral("N_Show_%1").arg(tag));
        item->setCheckable(true);
        item->setData(tag);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, tag] { ShowPicture(tag); });
    }
    N_AddProductPic = pm_Grid->addAction(QStringLiteral("添加成品图"));
    N_AddProductPic->setObjectName(QStringLiteral("N_AddProductPic"));
    connect(N_AddProductPic, &QAction::triggered, this, &TSimpleFrm_Template::AddProductPicture);
    N_ChangeOwner = pm_Grid->addAction(QStringLiteral("更改所属人"));
    N_ChangeOwner->setObjectName(QStringLiteral("N_ChangeOwner"));
    connect(N_ChangeOwner, &QAction::triggered, this, &TSimpleFrm_Template::ChangeOwner);
    // The check marks are synced just before the menu opens because FPictureIndex can also change
    // in Initialize from the stored config, not only from this menu.
    connect(pm_Grid, &QMenu::aboutToShow, this, [this] {
        // Change owner is offered only when a row is current and the user has the right.
        // ChangeOwner still checks the right again itself.
        N_ChangeOwner->setVisible(HasCurrentRow() && HasRight(TFunctionRight::SheetChangeOwner));
        // Looks up the "显示" submenu by its object name, N_Show, which is set above.
        for (QAction* item : pm_Grid->findChild<QMenu*>(QStringLiteral("N_Show"))->actions())
            item->setChecked(item->data().toInt() == FPictureIndex);
    });
}

// Detail tab contents are built only when a tab is first shown, not up front.
void TSimpleFrm_Template::buildDetailTabs()
{
    connect(cxPageControl4, &QTabWidget::currentChanged, this, &TSimpleFrm_Template::showDetailTab);
}

// Builds each tab's form once per index and caches it in FTabForms. On every call it then hands
// the current key to the form's ShowSheet, if the form has one.
void TSimpleFrm_Template::showDetailTab()
{
    const int index = cxPageControl4->currentIndex();
    // currentIndex() is -1 when the tab widget has no pages.
    if (index < 0)
        return;
    if (!FTabForms.contains(index)) {
        ISheetTabs* tabs = Context().Services().Find<ISheetTabs>();
        QWidget* page = cxPageControl4->widget(index);
        TSheetTabForm form = tabs ? tabs->CreateTab(Context(), page, TSheetTab(index)) : TSheetTabForm();
        // When the service is absent or returns no widget, a placeholder page takes the tab's
        // place. The placeholder is cached like a real form, so the tab does not retry.
        if (!form.Widget)
            form.Widget = new TModuleUnavailablePage(cxPageControl4->tabText(index), page);
        // Each tab page must already have a layout to receive the form.
        page->layout()->addWidget(form.Widget);
        FTabForms.insert(index, form);
    }
    const TSheetTabForm& form = FTabForms[index];
    if (form.ShowSheet)
        form.ShowSheet(CurrentKey());
}

// The base class initializes first, and then the table and model are bound. ShowPicture then
// restores the stored picture choice, and the first detail tab is filled.
void TSimpleFrm_Template::Initialize()
{
    TSimpleFrm::Initialize();
    SetTableName(QStringLiteral("KmTemplete"));
    SetMainDataSet(FModel);
    SetCurrentFunction(5);
    UseSettingsOf(clTemplate);
    // A stored value outside 1 to 3, or a missing one, ends up as 2 through the clamp in
    // ShowPicture.
    ShowPicture(Context().Config().Read(ListKeys::ShowTemplatePicIndex));
    showDetailTab();
}

void TSimpleFrm_Template::Finalize()
{
    // With the cache cleared, a later showDetailTab would build the tab forms anew.
    FTabForms.clear();
    TSimpleFrm::Finalize();
}

void TSimpleFrm_Template::LoadNavigationIcons()
{
    TSimpleFrm::LoadNavigationIcons();
    // The icon names follow the label order 0 to 3 set in buildConditionMenus.
    const QStringList names = {"TemplateFinish", "OrderState", "MatState", "TemplateOrderState"};
    for (int i = 0; i < names.size(); ++i)
        LoadNavigationIcon(TabSheet_Type->ConditionIcons[i], names.at(i));
}

TListSource TSimpleFrm_Template::ListSource() const
{
    // The list source includes the KmPicture picture table. NavigationConditions passes this
    // source to every condition it builds.
    return TTemplateList::Source(Context().DM().PictureTable(QStringLiteral("KmPicture")));
}

// Returns the data values of the checked items in menu order, or an empty list when nothing is
// ticked.
QList<int> TSimpleFrm_Template::ticked(const QMenu* menu) const
{
    QList<int> values;
    for (const QAction* item : menu->actions())
        if (item->isChecked())
            values << item->data().toInt();
    return values;
}

QList<SqlCondition> TSimpleFrm_Template::NavigationConditions() const
{
    const TListSource source = ListSource();
    QList<SqlCondition> clauses;
    // Adds one clause for each selected label, using the values ticked in that label's menu.
    for (int i : TabSheet_Type->SelectedConditions()) {
        switch (i) {
        case 0:
            clauses << TTemplateList::TechnicsState(source, ticked(pm_TechnicsState));
            break;
        case 1:
            clauses << TTemplateList::OrderState(source, ticked(pm_OrderState));
            break;
        case 2:
            clauses << TTemplateList::MatState(source, ticked(pm_MatState));
            break;
        case 3: {
            const QList<int> values = ticked(pm_ScheduleState);
            // Unlike the other states, the schedule condition takes two flags. If both 已排期 (1) and
            // 未排期 (0) are ticked, the call gets (true, true). If only 未排期 is ticked, it gets
            // (false, true).
            clauses << TTemplateList::ScheduleState(source, values.contains(1), values.contains(0));
            break;
        }
        // Indices outside 0 to 3 add no clause.
        default:
            break;
        }
    }
    return clauses;
}

void TSimpleFrm_Template::LoadFilterLists()
{
    const SqlExecutor& sql = Context().DM().Data();
    const Result<QList<TFilterNode>> seasons = TListFilterData::SaleSeasons(sql, QStringLiteral("KmTemplete"));
    const Result<QStringList> brands =
        TListFilterData::Brands(sql, QStringLiteral("KmTemplete"), QStringLiteral("cBrand"));
    // Both lists are read before either is filled. If either read fails, its message is shown, the
    // seasons error taking precedence, and neither list is filled.
    if (!seasons || !brands) {
        ShowError(!seasons ? seasons.message() : brands.message());
        return;
    }
    TabSheet_Filter->FillSaleDates(seasons.value());
    TabSheet_Filter->FillBrands(brands.value());
}

// Runs on every row change. It refreshes the style picture, the audit caption, the schedule button
// text and the visible detail tab from the new row.
void TSimpleFrm_Template::AfterScroll()
{
    TSimpleFrm::AfterScroll();
    const bool row = HasCurrentRow();
    if (ISheetPictures* pictures = Context().Services().Find<ISheetPictures>()) {
        gb_StylePic->show();
        // With no current row, the picture service gets an empty key and an empty style number.
        pictures->ShowStylePicture(Context(), img_StylePic, row ? CurrentKey() : QString(),
                                   row ? CurrentValue(QStringLiteral("cCompStyleNo")).toString() : QString());
    }
    // An audit name made only of spaces counts as not audited.
    SetAuditCaption(row && !CurrentValue(QStringLiteral("cAuditMan")).toString().trimmed().isEmpty());
    // A non-blank cPTAuditMan counts as scheduled. ScheduleTemplate uses the same test to choose
    // between scheduling and unscheduling, so the button text always names the action it will run.
    const bool scheduled = row && !CurrentValue(QStringLiteral("cPTAuditMan")).toString().trimmed().isEmpty();
    btn_TemplateOrder->setText(Txt(scheduled ? TTextId::UnscheduleSheet : TTextId::ScheduleSheet));
    btn_TemplateOrder->setToolTip(btn_TemplateOrder->text());
    // A hidden tab panel is not refreshed here. It catches up on the next tab switch or the next
    // row change while it is visible.
    if (cxPageControl4->isVisible())
        showDetailTab();
}

void TSimpleFrm_Template::ShowPicture(int index)
{
    // Any index outside 1 to 3 becomes 2, and the result is written back to the config. A bad
    // stored value is therefore replaced on the next Initialize.
    FPictureIndex = index >= 1 && index <= 3 ? index : 2;
    Context().Config().Write(ListKeys::ShowTemplatePicIndex, FPictureIndex);
    // Product pictures (index 1) are read from the picture table, and both drawing kinds (2 and 3)
    // from the file table.
    const TThumbnailTable table = FPictureIndex == 1 ? TThumbnailTable::Picture : TThumbnailTable::File;
    MainGrid->setThumbnailLoader(
        [source = Thumbnails(), table](const QString& key) { return source->Read(table, key); });
    // The cache is cleared because the cached thumbnails belong to the previous picture column.
    MainGrid->thumbnails()->clear();
    SetCardRows(TTemplateList::CardColumns(), pictureColumn(FPictureIndex));
    MainGrid->cardView()->setRowVisibility(CardViewRowVisibility());
}

// ---- commands --------------------------------------------------------------------------

TTemplateSheets TSimpleFrm_Template::Sheets() const
{
    // Every command builds its own sheet accessor on the data module's context.
    return TTemplateSheets(Context().DM().Context());
}

// Reloads the list and then puts the cursor back on the given sheet. The cursor thus follows the
// record that was just written or created.
void TSimpleFrm_Template::RefreshAndReturn(const QString& key)
{
    Refresh();
    LocateKey(key);
}

// Re-reads the current sheet from the database, so each check works on fresh state rather than on
// the grid row. It returns nothing when there is no row, when the read fails, when the sheet is
// gone (after a warning and a refresh), or when refuseAudited is set and the sheet is audited. In
// every case the user has already been told, so callers just return.
std::optional<TSheetState> TSimpleFrm_Template::ReadCurrent(bool refuseAudited)
{
    if (!RequireCurrentRow())
        return std::nullopt;
    const Result<std::optional<TSheetState>> sheet = Sheets().Read(CurrentKey());
    if (!sheet) {
        ShowError(sheet.message());
        return std::nullopt;
    }
    if (!sheet.value()) {
        Warn(Txt(TTextId::RecordVanished));
        Refresh();
        return std::nullopt;
    }
    if (refuseAudited && sheet.value()->IsAudited()) {
        Warn(Txt(TTextId::RecordAudited));
        return std::nullopt;
    }
    return sheet.value();
}

// Returns true on success. Each known failure gets its own warning, and any other failure shows
// the raw message. A failed write always returns false.
bool TSimpleFrm_Template::Report(const Status& written)
{
    if (written)
        return true;
    if (written.is(TListError::Vanished)) {
        Warn(Txt(TTextId::RecordVanished));
        // A vanished sheet also refreshes the list so its row disappears.
        Refresh();
    } else if (written.is(TListError::Audited)) {
        Warn(Txt(TTextId::RecordAudited));
    } else if (written.is(TListError::NotAudited)) {
        Warn(Txt(TTextId::NotAudited));
    } else if (written.is(TListError::NotFinished)) {
        Warn(FormText(ListsTexts::TechnicsNotFinished));
    } else if (written.is(TListError::NoPatternFile)) {
        Warn(FormText(ListsTexts::NoPatternFile));
    } else if (written.is(TListError::FileAudited)) {
        Warn(FormText(ListsTexts::PatternFileAudited));
    } else {
        ShowError(written.message());
    }
    return false;
}

void TSimpleFrm_Template::NewRecord()
{
    // A new process sheet starts with its drawings: the files module asks for the sheet
    // (chosen or created) and the drawing kinds, then opens the drawing program.
    if (IStoredFileCommands* files = Context().Services().Find<IStoredFileCommands>()) {
        // When the file service is present, the list is refreshed without moving to any sheet.
        files->NewStoredFile(Context(), this, QStringLiteral(".vsd"), QString(), false);
        Refresh();
        return;
    }
    ISheetCreator* creator = Context().Services().Find<ISheetCreator>();
    if (!creator) {
        ModuleMissing();
        return;
    }
    const Result<TSheetChoice> choice = creator->ChooseOrCreateSheet(Context(), this, false);
    if (!choice) {
        ShowError(choice.message());
        return;
    }
    // An empty key means nothing was chosen or created, so the list is left as it is.
    if (!choice.value().SheetKey.isEmpty())
        RefreshAndReturn(choice.value().SheetKey);
}

void TSimpleFrm_Template::EditRecord()
{
    // The read passes false so that an audited sheet gets the record-locked message below rather
    // than the generic audited warning.
    const std::optional<TSheetState> sheet = ReadCurrent(false);
    if (!sheet)
        return;
    if (sheet->IsAudited()) {
        Warn(Txt(TTextId::RecordLocked).replace(QLatin1String("%s"), QString()));
        return;
    }
    // The maker is compared with the user code ignoring case. Users other than the maker need the
    // sheet-edit right.
    if (sheet->Maker.compare(Context().DM().UserCode(), Qt::CaseInsensitive) != 0 &&
        !HasRight(TFunctionRight::SheetEdit)) {
        Warn(Txt(TTextId::OthersRecord).replace(QLatin1String("%s"), Txt(TTextId::SheetInfo)));
        return;
    }
    ISheetEditor* editor = Context().Services().Find<ISheetEditor>();
    if (!editor) {
        ModuleMissing();
        return;
    }
    if (editor->EditSheet(Context(), this, sheet->Mid))
        RefreshAndReturn(sheet->Mid);
}

void TSimpleFrm_Template::DeleteRecord()
{
    // The operations service runs the delete, and the list is refreshed only when it reports
    // success.
    if (!RequireCurrentRow())
        return;
    ISheetOperations* operations = Context().Services().Find<ISheetOperations>();
    if (!operations) {
        ModuleMissing();
        return;
    }
    if (operations->DeleteProcessSheet(Context(), this, CurrentKey()))
        Refresh();
}

void TSimpleFrm_Template::Audit()
{
    if (!BeforeAudit())
        return;
    // Passing true rejects a sheet that is already audited before the right is checked.
    const std::optional<TSheetState> sheet = ReadCurrent(true);
    if (!sheet)
        return;
    if (!HasRight(TFunctionRight::SheetAudit)) {
        Warn(Txt(TTextId::NoRight));
        return;
    }
    if (Report(Sheets().Audit(sheet->Mid)))
        RefreshAndReturn(sheet->Mid);
}

void TSimpleFrm_Template::UnAudit()
{
    if (!BeforeUnAudit())
        return;
    // The read passes false because an audited sheet is exactly what un-auditing needs. The check
    // below then rejects a sheet that is not audited.
    const std::optional<TSheetState> sheet = ReadCurrent(false);
    if (!sheet)
        return;
    if (!sheet->IsAudited()) {
        Warn(Txt(TTextId::NotAudited));
        return;
    }
    if (!HasRight(TFunctionRight::SheetAudit)) {
        Warn(Txt(TTextId::NoRight));
        return;
    }
    if (Report(Sheets().UnAudit(sheet->Mid)))
        RefreshAndReturn(sheet->Mid);
}

// Looks up the caption for a value in the grid submenu of that column. When no item carries the
// value, it falls back to the number. For example, technics state 2 has no item in
// N_TechnicsState, so the caption is "2".
QString TSimpleFrm_Template::stateCaption(TSheetStateColumn column, int value) const
{
    const QString name = column == TSheetStateColumn::OrderState ? QStringLiteral("N_OrderState")
                         : column == TSheetStateColumn::MatState ? QStringLiteral("N_MatState")
                                                                 : QStringLiteral("N_TechnicsState");
    if (const QMenu* menu = pm_Grid->findChild<QMenu*>(name))
        for (const QAction* item : menu->actions())
            if (item->data().toInt() == value)
                return item->text();
    return QString::number(value);
}

void TSimpleFrm_Template::MarkState(TSheetStateColumn column, int value)
{
    // Passing true refuses the change on an audited sheet.
    const std::optional<TSheetState> sheet = ReadCurrent(true);
    if (!sheet)
        return;
    // Any column other than order or material state is read as the technics state.
    const int now = column == TSheetStateColumn::OrderState ? sheet->OrderState
                    : column == TSheetStateColumn::MatState ? sheet->MatState
                                                            : sheet->TechnicsState;
    const auto already = [&] {
        const QString text = column == TSheetStateColumn::OrderState ? FormText(ListsTexts::OrderStateAlready)
                             : column == TSheetStateColumn::MatState ? Txt(TTextId::MatStateAlready)
                                                                     : Txt(TTextId::TechnicsStateAlready);
        Warn(QString(text).replace(QLatin1String("%s"), stateCaption(column, value)));
    };
    // If the fresh value already equals the target, nothing is written and the user is told.
    if (now == value) {
        already();
        return;
    }
    const Status written = Sheets().SetState(sheet->Mid, column, value);
    // A SameState status is answered with the same message, and the list is refreshed to show the
    // current value.
    if (written.is(TListError::SameState)) {
        already(); // someone set it meanwhile
        RefreshAndReturn(sheet->Mid);
        return;
    }
    if (!Report(written))
        return;
    // The list is refreshed before the done message, so the grid already shows the new state when
    // the message appears.
    RefreshAndReturn(sheet->Mid);
    Inform(Txt(TTextId::Done));
}

void TSimpleFrm_Template::MarkTemplateException()
{
    const std::optional<TSheetState> sheet = ReadCurrent(true);
    if (!sheet)
        return;
    // An exception can be marked only from technics state 1, which the grid menu captions as
    // finished.
    if (sheet->TechnicsState != 1) {
        Warn(FormText(ListsTexts::TechnicsNotFinished));
        return;
    }
    // The server time is passed to the note dialog. If it cannot be read, the dialog is not
    // opened.
    const Result<QString> serverTime = Context().DM().GetServerNow();
    if (!serverTime) {
        ShowError(serverTime.message());
        return;
    }
    // The note first: the state and its note are written together or not at all.
    TExceptionNoteFrm note(Context(), btn_TemplateException->text(), serverTime.value(), this);
    if (RunDialog(note) != QDialog::Accepted)
        return;
    // The note and the state are written in one call, so a cancelled dialog leaves the sheet
    // untouched.
    if (!Report(Sheets().MarkException(sheet->Mid, note.Note())))
        return;
    Inform(Txt(TTextId::Done));
    RefreshAndReturn(sheet->Mid);
}

// Works on the sheet's pattern file rather than on the sheet row. The file must exist and must not
// be audited, and the exception is written against the file's Mid while the grid returns to the
// sheet key.
void TSimpleFrm_Template::SetCADException()
{
    if (!RequireCurrentRow())
        return;
    const QString key = CurrentKey();
    const Result<std::optional<TSheetPatternFile>> file = Sheets().PatternFile(key);
    if (!file) {
        ShowError(file.message());
        return;
    }
    if (!file.value()) {
        Warn(FormText(ListsTexts::NoPatternFile));
        return;
    }
    if (file.value()->Audited) {
        Warn(FormText(ListsTexts::PatternFileAudited));
        return;
    }
    ISheetOperations* operations = Context().Services().Find<ISheetOperations>();
    if (!operations) {
        ModuleMissing();
        return;
    }
    const std::optional<QString> note =
        operations->AskAnomalyNote(Context(), this, TExceptionKind::etCAD, btn_CADException->text());
    // No note means the user cancelled, so nothing is written.
    if (!note)
        return;
    if (!Report(Sheets().MarkPatternException(file.value()->Mid, *note)))
        return;
    Inform(Txt(TTextId::Done));
    RefreshAndReturn(key);
}

void TSimpleFrm_Template::ScheduleTemplate()
{
    if (!RequireCurrentRow())
        return;
    if (!HasRight(TFunctionRight::SheetSampleSchedule)) {
        Warn(Txt(TTextId::NoRight));
        return;
    }
    ISheetOperations* operations = Context().Services().Find<ISheetOperations>();
    if (!operations) {
        ModuleMissing();
        return;
    }
    const QString key = CurrentKey();
    // The action toggles: a blank cPTAuditMan schedules the sheet and a filled one unschedules it.
    // The value comes from the grid row, not from a fresh read.
    const bool schedule = CurrentValue(QStringLiteral("cPTAuditMan")).toString().trimmed().isEmpty();
    if (operations->ScheduleTemplate(Context(), this, key, schedule))
        RefreshAndReturn(key);
}

void TSimpleFrm_Template::FullCopy()
{
    if (!RequireCurrentRow())
        return;
    ISheetOperations* operations = Context().Services().Find<ISheetOperations>();
    if (!operations) {
        ModuleMissing();
        return;
    }
    // The service returns the key of the new copy. An empty key means nothing was copied, and the
    // list stays as it is.
    const QString copy = operations->FullCopyTemplate(Context(), this, CurrentKey());
    if (!copy.isEmpty())
        RefreshAndReturn(copy);
}

void TSimpleFrm_Template::Print()
{
    if (!RequireCurrentRow())
        return;
    IReportPrinting* printing = Context().Services().Find<IReportPrinting>();
    if (!printing) {
        ModuleMissing();
        return;
    }
    // Prints the current sheet with the report name "Template".
    printing->Print(Context(), this, QStringLiteral("Template"), CurrentKey());
}

void TSimpleFrm_Template::ChangeOwner()
{
    // The right is checked before any read, so users without it get no database round trip.
    if (!HasRight(TFunctionRight::SheetChangeOwner)) {
        Warn(Txt(TTextId::NoRight));
        return;
    }
    // Passing true means the owner of an audited sheet cannot be changed.
    const std::optional<TSheetState> sheet = ReadCurrent(true);
    if (!sheet)
        return;
    if (Context().Dialogs().question(this, QStringLiteral("\n") + Txt(TTextId::ChangeOwnerQuestion),
                                     QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    TSysUserFrm picker(Context().DM(), QStringLiteral("Template"), this);
    picker.setWindowTitle(Txt(TTextId::ChooseSheetOwner));
    // A cancelled picker, or one that returns an empty user code, ends the command without
    // writing.
    if (RunDialog(picker) != QDialog::Accepted || picker.SelectedUserCode().isEmpty())
        return;
    if (!Report(Sheets().ChangeOwner(sheet->Mid, picker.SelectedUserCode())))
        return;
    RefreshAndReturn(sheet->Mid);
    Inform(Txt(TTextId::Done));
}

void TSimpleFrm_Template::AddProductPicture()
{
    if (!RequireCurrentRow())
        return;
    ISheetPictures* pictures = Context().Services().Find<ISheetPictures>();
    if (!pictures) {
        ModuleMissing();
        return;
    }
    const QString key = CurrentKey();
    // The list is refreshed only when the picture service reports that a picture was added.
    if (pictures->AddProductPicture(Context(), this, key))
        RefreshAndReturn(key);
}

void TSimpleFrm_Template::ViewCardPicture()
{
    if (!RequireCurrentRow())
        return;
    // The picture key is read from the column chosen by FPictureIndex, the same column the card
    // view shows.
    const QString mid = CurrentValue(pictureColumn(FPictureIndex)).toString();
    if (mid.isEmpty()) {
        Warn(FormText(FPictureIndex == 1   ? ListsTexts::NoProductPicture
                      : FPictureIndex == 3 ? ListsTexts::NoWorkUpDrawing
                                           : ListsTexts::NoSpecDrawing));
        return;
    }
    // The suffix splits the picture kinds the same way as the thumbnail table in ShowPicture: ";0"
    // for the product picture (index 1) and ";1" for either drawing.
    ViewPictureByInfo(mid + (FPictureIndex == 1 ? QStringLiteral(";0") : QStringLiteral(";1")));
}
