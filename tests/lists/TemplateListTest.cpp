/*
 * Drives TSimpleFrm_Template's navigation tab and filter page over the seeded sheets. The tests
 * cover which sheets each choice lists, the values and ticks of the filter trees, whether a
 * statement is rerun, failing statements, the custom date range, and view settings saved across
 * list instances. The cases in each test run in order on one open list, so each starts from the
 * state the previous one left. ShowFilterPage switches the page control to the filter tab,
 * TickBrands sets the brand ticks, and Search runs the filter.
 */
#include "ListFrameFixture.h"

#include "config/SysConfig.h"
#include "lists/ui/TListFilterPage.h"
#include "lists/ui/TSelDateFrm.h"
#include "lists/ui/TSetCardViewRowVisbilityFrm.h"
#include "widgets/TCardView.h"
#include "widgets/TCheckTree.h"
#include "widgets/TGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>

namespace {
class TemplateListTest : public ListFrameFixture
{
protected:
    void SetUp() override
    {
        ListFrameFixture::SetUp();
        InsertSheets();
    }
    void ShowFilterPage() { Frame->cxPageControl1->setCurrentWidget(Frame->TabSheet_Filter); }
    // Ticks exactly the brands named, matching on ValueRole, and unticks all others. An empty list
    // unticks every brand.
    void TickBrands(const QStringList& brands)
    {
        TCheckTreeModel* list = Frame->TabSheet_Filter->ChclLstBx_Brand->checkModel();
        for (int i = 0; i < list->rowCount(); ++i) {
            const bool tick = brands.contains(list->item(i)->data(TCheckTreeModel::ValueRole).toString());
            list->setData(list->index(i, 0), tick ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        }
    }
    void Search() { QTest::mouseClick(Frame->TabSheet_Filter->lbl_Search, Qt::LeftButton); }
};
} // namespace

TEST_F(TemplateListTest, each_choice_lists_its_sheets)
{
    TSimpleFrm_Template& list = OpenList();
    // Opening the list runs no statement, so it starts empty with no command text.
    EXPECT_EQ(list.MainDataSet()->rowCount(), 0) << "nothing is listed before a choice";
    EXPECT_TRUE(list.CommandText().isEmpty());
    TNavigationLabel* technics = list.TabSheet_Type->ConditionLabels[0];
    // The empty brand stands for sheets whose brand is null or empty.
    const QStringList allBrands = {"", "A (B)", "Pelmora"};

    struct Case
    {
        const char* choice;
        std::function<void()> act;
        QStringList listed;
    };
    const QList<Case> cases = {
        {"最近三天: made, modified or only audited in the last three server days",
         [&] { Click(Preset(TDatePreset::ThreeDays)); },
         {"T01", "T02", "T03", "T04"}},
        {"最近一周", [&] { Click(Preset(TDatePreset::Week)); }, {"T01", "T02", "T03", "T04", "T07"}},
        {"最近一周 twice", [&] { Click(Preset(TDatePreset::Week)); }, {}},
        {"工艺状态 fully ticked, no preset",
         [&] {
             // Ticking every state restricts nothing, and with no preset nothing is listed.
             for (QAction* item : list.pm_TechnicsState->actions())
                 item->setChecked(true);
             Click(technics);
         },
         {}},
        {"工艺状态 异样 only, no preset",
         [&] {
             // Unticking the first two states leaves a restricting condition, which lists only T03
             // with no further click.
             list.pm_TechnicsState->actions().at(0)->setChecked(false);
             list.pm_TechnicsState->actions().at(1)->setChecked(false);
         },
         {"T03"}},
        {"filter page, everybody's, every brand",
         [&] {
             // Clicking the label again deselects it before the filter page is used.
             Click(technics);
             list.chbx_ShowOwnData->setChecked(false);
             ShowFilterPage();
             TickBrands(allBrands);
             Search();
         },
         {"T01", "T02", "T03", "T04", "T05", "T06", "T07"}},
        {"品牌空: null and empty brands",
         [&] {
             TickBrands({""});
             Search();
         },
         {"T02", "T03"}},
        {"A (B) filters as itself",
         [&] {
             TickBrands({"A (B)"});
             Search();
         },
         {"T01"}},
        {"own data, filter page",
         [&] {
             TickBrands({});
             // Clicking the check box brings back own records only, which drops T05 since it
             // belongs to another user.
             QTest::mouseClick(list.chbx_ShowOwnData, Qt::LeftButton);
         },
         {"T01", "T02", "T03", "T04", "T06", "T07"}},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(Listed(), c.listed) << c.choice;
    }
    // The last search leaves the list in filter mode, and no case showed an error.
    EXPECT_EQ(list.QueryType(), TQueryType::qtFilter);
    EXPECT_TRUE(TakeShown().isEmpty());
}

TEST_F(TemplateListTest, the_filter_trees_offer_stored_values_and_keep_their_ticks)
{
    TSimpleFrm_Template& list = OpenList();
    list.chbx_ShowOwnData->setChecked(false);
    ShowFilterPage();
    TCheckTreeModel* seasons = list.TabSheet_Filter->vtSaleDate->checkModel();
    QStringList years;
    for (int r = 0; r < seasons->rowCount(); ++r)
        years << seasons->item(r)->text();
    // Years are offered newest first, then the entry for sheets without a year.
    EXPECT_EQ(years, QStringList({"2031", "2030", "2029", "年度空"}));
    list.TabSheet_Filter->rb_SaleDate->click();
    // Choosing filtering by sale date stores false under DateFilterTemplate.
    EXPECT_FALSE(Ctx->Config.Read(ListKeys::DateFilterTemplate));
    // 年度空 stands for the sheets without a year.
    seasons->setData(seasons->item(3)->index(), Qt::Checked, Qt::CheckStateRole);
    Search();
    EXPECT_EQ(Listed(), QStringList{"T03"});
    // After the re-run the page is filled again when shown; the tick stays.
    list.cxPageControl1->setCurrentIndex(0);
    ShowFilterPage();
    // Switching away and back refills the tree while keeping the tick made before the search.
    EXPECT_EQ(seasons->item(3)->checkState(), Qt::Checked);
    // The categories come from the classification tree below "款式".
    EXPECT_GT(list.TabSheet_Filter->vtType->checkModel()->rowCount(), 0);
}

TEST_F(TemplateListTest, a_statement_runs_once_refresh_always_and_the_row_stays_current)
{
    TSimpleFrm_Template& list = OpenList();
    QSignalSpy runs(&list, &TSimpleFrm::refreshed);
    Click(Preset(TDatePreset::Week));
    ASSERT_EQ(runs.size(), 1);
    list.BuildQuery(TQueryType::qtNavigate);
    // BuildQuery with an equal statement emits no refreshed, while Refresh always reruns it and
    // keeps T03 current.
    EXPECT_EQ(runs.size(), 1) << "the same statement is not run again";
    ASSERT_TRUE(list.LocateKey(Mid("T03")));
    list.Refresh();
    EXPECT_EQ(runs.size(), 2);
    EXPECT_EQ(list.CurrentKey(), Mid("T03"));
    EXPECT_EQ(list.QueryConditionDesc(), QStringLiteral("查询方式: 数据导航;查询条件: 时间: 最近一周"));
    QSqlQuery(Schema->dataConnection()).exec(QStringLiteral("DELETE FROM KmTemplete WHERE cTempleteNo = 'T03'"));
    // With the current sheet deleted, Refresh moves to another row, and the total drops from five
    // to four.
    list.Refresh();
    EXPECT_FALSE(list.CurrentKey().isEmpty());
    EXPECT_NE(list.CurrentKey(), Mid("T03"));
    EXPECT_EQ(list.lbl_TotalNum->text(), QStringLiteral("共计: 4"));
}

TEST_F(TemplateListTest, a_failing_statement_closes_the_busy_window_shows_the_error_and_refresh_repeats_it)
{
    TSimpleFrm_Template& list = OpenList();
    // Naming a missing picture database makes the statement fail. The busy window is closed,
    // exactly one error is shown and the list is empty.
    Ctx->Dm.SetPictureDBName(QStringLiteral("pt_no_such_pictures"));
    Click(Preset(TDatePreset::Week));
    EXPECT_EQ(Ctx->Dialogs.WaitDepth, 0);
    EXPECT_EQ(TakeShown().size(), 1);
    EXPECT_EQ(list.MainDataSet()->rowCount(), 0);
    // Refresh reruns the failed statement and shows its error again.
    list.Refresh();
    EXPECT_EQ(TakeShown().size(), 1) << "刷新 repeats the failed statement";
    Ctx->Dm.SetPictureDBName(Schema->names().Picture);
    // After the name is restored, the today preset lists T01 and the list still accepts commands.
    Click(Preset(TDatePreset::Today));
    EXPECT_EQ(Listed(), QStringList{"T01"});
    EXPECT_TRUE(TakeShown().isEmpty());
    // The list still answers its commands.
    list.MarkState(TSheetStateColumn::OrderState, 0);
    EXPECT_EQ(TakeNotices(), QStringList{"操作完成"});
}

TEST_F(TemplateListTest, a_changed_custom_range_keeps_its_preset_and_lists_again)
{
    TSimpleFrm_Template& list = OpenList();
    // The custom range runs from yesterday to today on the server and lists T01 and T03.
    list.SetCustomStartDate(ServerDay.addDays(-1));
    list.SetCustomEndDate(ServerDay);
    Click(Preset(TDatePreset::Custom));
    EXPECT_EQ(Listed(), QStringList({"T01", "T03"}));
    AnswerDialog = [](QDialog& dialog) {
        auto& range = dynamic_cast<TSelDateFrm&>(dialog);
        range.de_Start->setDate(ServerDay.addDays(-2));
        return int(QDialog::Accepted);
    };
    // A new start date from the range dialog keeps Custom selected, relists, stores the start date
    // and puts both dates in the description.
    emit list.TabSheet_Type->customRangeRequested();
    EXPECT_EQ(list.TabSheet_Type->SelectedPreset(), TDatePreset::Custom);
    EXPECT_EQ(Listed(), QStringList({"T01", "T02", "T03", "T04"}));
    EXPECT_EQ(Ctx->Config.Read(ListKeys::StartDate(clTemplate)), ServerDay.addDays(-2));
    EXPECT_TRUE(list.QueryConditionDesc().contains(QStringLiteral("2031/03/08-2031/03/10")));
}

TEST_F(TemplateListTest, view_settings_survive_recreation)
{
    TSimpleFrm_Template& first = OpenList();
    EXPECT_TRUE(first.GridViewAsTable()) << "the table view by default";
    // 5095 is the card rows' visibility mask before any change.
    EXPECT_EQ(first.CardViewRowVisibility(), 5095);
    QTest::mouseClick(first.chbx_ViewAsTable, Qt::LeftButton);
    QTest::mouseClick(first.chbx_ShowOwnData, Qt::LeftButton);
    // Tick rows 0 and 31 in the dialog: bit 31 also shows every row of tag 32 and more.
    AnswerDialog = [](QDialog& dialog) {
        auto& rows = dynamic_cast<TSetCardViewRowVisbilityFrm&>(dialog);
        for (int i = 0; i < rows.lst_Rows->count(); ++i)
            rows.lst_Rows->item(i)->setCheckState(i == 0 || i == 31 ? Qt::Checked : Qt::Unchecked);
        return int(QDialog::Accepted);
    };
    // Ticking rows 0 and 31 saves bits 0 and 31, which a second list reads back as 0x80000001
    // along with the other settings.
    first.dxBarBtn_SeColVis->trigger();
    first.ShowPicture(1);

    TSimpleFrm_Template& second = OpenList();
    EXPECT_FALSE(second.GridViewAsTable());
    EXPECT_FALSE(second.chbx_ShowOwnData->isChecked());
    EXPECT_EQ(second.CardViewRowVisibility(), qint32(0x80000001u));
    EXPECT_EQ(second.PictureIndex(), 1);
    TCardView* cards = second.MainGrid->cardView();
    ASSERT_GT(cards->rows().size(), 40);
    // Row 40's tag is shown because bit 31 is set, while row 1's tag stays hidden.
    EXPECT_TRUE(TCardView::rowVisible(second.CardViewRowVisibility(), cards->rows().at(40).Tag));
    EXPECT_FALSE(TCardView::rowVisible(second.CardViewRowVisibility(), cards->rows().at(1).Tag));

    // Ticking a row of tag 32 or more alone sets nothing.
    AnswerDialog = [](QDialog& dialog) {
        auto& rows = dynamic_cast<TSetCardViewRowVisbilityFrm&>(dialog);
        for (int i = 0; i < rows.lst_Rows->count(); ++i)
            rows.lst_Rows->item(i)->setCheckState(i == 35 ? Qt::Checked : Qt::Unchecked);
        return int(QDialog::Accepted);
    };
    second.dxBarBtn_SeColVis->trigger();
    // Ticking only row 35 saves a mask of 0.
    EXPECT_EQ(Ctx->Config.Read(ListKeys::ColVis(clTemplate)), 0);
}
