/*
 * Defines TStyleList, a minimal TSimpleFrm over KmBasicStyle, and uses it to show that a list
 * works when it supplies only its model, grid columns, source description and navigation
 * conditions. The constructor builds the model and grid, shows the first condition label, then
 * calls Prepare. Initialize runs the base setup before naming the table and the main data set. The
 * test seeds three styles and then drives the three-day preset, the condition label, the filter
 * page's year tree and BuildQuery, checking the style numbers each choice lists and the query
 * description.
 */
#include "ListFrameFixture.h"

#include "lists/TListQuery.h"
#include "lists/ui/TListFilterPage.h"
#include "lists/ui/TSimpleFrm.h"
#include "widgets/TCheckTree.h"
#include "widgets/TGrid.h"

#include <QTabWidget>

namespace {
// A list of styles: only its table, its columns and the clause of one condition label.
class TStyleList : public TSimpleFrm
{
public:
    TStyleList(TModuleContext& context, TPresetDates& dates) : TSimpleFrm(context, dates)
    {
        // The model's columns match the grid columns and the aliases in ListSource, so every
        // selected value has a place in the grid.
        FModel = new TListModel({"MID", "cCompStyleNo", "cStyleA"}, this);
        MainGrid->setColumns({{"MID", "MID"}, {"cCompStyleNo", "款号"}, {"cStyleA", "分类"}});
        // The label exists but starts hidden, so it is given its caption and shown before Prepare.
        TabSheet_Type->ConditionLabels[0]->setText(QStringLiteral("  已审核"));
        TabSheet_Type->ConditionLabels[0]->show();
        Prepare();
    }
    void Initialize() override
    {
        // The base Initialize runs first, and only then are the table name and main data set
        // assigned.
        TSimpleFrm::Initialize();
        SetTableName(QStringLiteral("KmBasicStyle"));
        SetMainDataSet(FModel);
    }

protected:
    TListSource ListSource() const override
    {
        TListSource source;
        source.Table = QStringLiteral("KmBasicStyle");
        source.Columns = {"a.MID", "a.cCompStyleNo", "a.cStyleA"};
        source.OrderBy = QStringLiteral("a.cCompStyleNo");
        source.CategoryColumn = QStringLiteral("cStyleA");
        source.SeriesColumn = QStringLiteral("cStyleB");
        // Styles keep no modification time.
        source.DateColumns = {QStringLiteral("tMakeDate"), QStringLiteral("tAuditDate")};
        // The making time stands in for a modification time in the filter page's date choice.
        source.ModifyDateColumn = QStringLiteral("tMakeDate");
        return source;
    }
    QList<SqlCondition> NavigationConditions() const override
    {
        // No condition is offered when the label is not selected. With it selected, only styles
        // whose cAuditMan is not empty match: in the test that is ST2, audited by "boss".
        if (!TabSheet_Type->ConditionLabels[0]->IsSelected())
            return {};
        return {TListQuery::TextIsEmpty(ListSource(), QStringLiteral("cAuditMan"), false)};
    }

private:
    TListModel* FModel;
};

using StyleListTest = ListFrameFixture;
} // namespace

TEST_F(StyleListTest, a_list_needs_only_its_table_columns_and_conditions)
{
    // Each tuple is a style number, the value passed to At for tMakeDate, whether the style is
    // audited, and its category. The style number is also used as its MID.
    for (const auto& [no, made, audited, category] :
         {std::tuple{"ST1", 0, false, "上衣"}, std::tuple{"ST2", 10, true, "裤装"},
          std::tuple{"ST3", 1, false, "裤装"}})
        Exec(QStringLiteral("INSERT INTO KmBasicStyle (MID, cCompStyleNo, cStyleA, cMaker, tMakeDate, cAuditMan) "
                            "VALUES (?, ?, ?, 'tester', ?, ?)"),
             {QString::fromUtf8(no), QString::fromUtf8(no), QString::fromUtf8(category), At(made),
              audited ? QVariant(QStringLiteral("boss")) : QVariant()});
    TStyleList list(Ctx->Context, *Dates);
    list.Initialize();
    const auto listed = [&] {
        EXPECT_TRUE(list.MainDataSet()->WaitUntilLoaded());
        QStringList numbers;
        for (int row = 0; row < list.MainDataSet()->rowCount(); ++row)
            numbers << list.MainDataSet()->Value(row, QStringLiteral("cCompStyleNo")).toString();
        return numbers;
    };
    // The three-day preset lists ST1 and ST3. ST2, made At(10), falls outside it.
    QTest::mouseClick(list.TabSheet_Type->PresetLabel(TDatePreset::ThreeDays), Qt::LeftButton);
    EXPECT_EQ(listed(), QStringList({"ST1", "ST3"}));
    // A second click on the selected preset deselects it, so the next click leaves only the
    // condition label selected.
    QTest::mouseClick(list.TabSheet_Type->PresetLabel(TDatePreset::ThreeDays), Qt::LeftButton);
    QTest::mouseClick(list.TabSheet_Type->ConditionLabels[0], Qt::LeftButton);
    EXPECT_EQ(listed(), QStringList({"ST2"}));
    EXPECT_EQ(list.QueryConditionDesc(), QStringLiteral("查询方式: 数据导航;查询条件: 类型: 已审核"));

    // The filter page's years come from the list's table.
    list.cxPageControl1->setCurrentWidget(list.TabSheet_Filter);
    TCheckTreeModel* dates = list.TabSheet_Filter->vtDate->checkModel();
    // The year tree is filled from the dates stored in KmBasicStyle, and all three seeded styles
    // fall in 2031.
    ASSERT_EQ(dates->rowCount(), 1);
    EXPECT_EQ(dates->item(0)->text(), QStringLiteral("2031"));
    dates->setData(dates->item(0)->index(), Qt::Checked, Qt::CheckStateRole);
    // Ticking a tree item does not rerun the list, so the filter query is built explicitly. With
    // the year ticked, all three styles are listed.
    list.BuildQuery(TQueryType::qtFilter);
    EXPECT_EQ(listed(), QStringList({"ST1", "ST2", "ST3"}));
}
