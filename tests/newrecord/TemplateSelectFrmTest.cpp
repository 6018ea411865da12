/*
 * Checks the template-selection dialog against rows seeded through the fixture. A blank search is
 * refused with one notice and returns focus to the search box. Search is exact unless the fuzzy
 * box is checked. State columns show words, while the selected record keeps the stored numbers and
 * the hidden columns.
 */
#include "NewRecordDialogFixture.h"

#include "newrecord/ui/TSheetListPane.h"
#include "newrecord/ui/TTemplateSelectFrm.h"
#include "widgets/TGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace NewSheetTestData;

class TemplateSelectFrmTest : public NewRecordDialogFixture
{
};

TEST_F(TemplateSelectFrmTest, a_search_needs_a_number_and_shows_states_as_words_with_every_column_behind)
{
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("AB-1"), QStringLiteral("S1"));
    // "XAB" contains "AB" without equalling it, as "AB-1" does, so both rows match only once fuzzy
    // search is on and an exact search for "AB" finds neither.
    AddSheet(Sql(), QStringLiteral("s2"), QStringLiteral("XAB"), QStringLiteral("S2"));
    Exec(Sql(), QStringLiteral("UPDATE KmTemplete SET iTechnicsState = 2, iOrderState = 1, iMatState = 1, "
                               "cRemark = 'r' WHERE MID = 's1'"));
    TTemplateSelectFrm dialog(Context());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Drains notices raised while opening so the comparison below sees only the one from the blank
    // search.
    TakeNotices();
    // Text of spaces only counts as empty: Search raises its notice and puts focus back in the box
    // instead of listing rows.
    dialog.SearchBox()->setText(QStringLiteral("  "));
    dialog.Search();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("请输入样板号")});
    EXPECT_EQ(dialog.focusWidget(), dialog.SearchBox());

    dialog.SearchBox()->setText(QStringLiteral("AB"));
    dialog.Search();
    EXPECT_EQ(dialog.SheetList()->RecordCount(), 0); // exact by default
    dialog.FuzzyBox()->setChecked(true);
    dialog.Search();
    ASSERT_EQ(dialog.SheetList()->RecordCount(), 2);
    TGrid* grid = dialog.SheetList()->Grid();
    QAbstractItemModel* rows = grid->sourceModel();
    // Reads the model behind the grid by column name, so each check sees the displayed text of a
    // cell whatever the column order.
    const auto shown = [&](int row, const char* column) {
        return rows->index(row, grid->columnIndex(QLatin1String(column))).data().toString();
    };
    EXPECT_EQ(shown(0, "iTechnicsState"), QStringLiteral("异样"));
    EXPECT_EQ(shown(0, "iOrderState"), QStringLiteral("已下单"));
    EXPECT_EQ(shown(0, "iMatState"), QStringLiteral("进行中"));
    // s2 got no state update, so its null technics state shows the same word as s1's material
    // state of 1.
    EXPECT_EQ(shown(1, "iTechnicsState"), QStringLiteral("进行中")); // null
    EXPECT_EQ(shown(1, "iOrderState"), QStringLiteral("未下单"));
    EXPECT_FALSE(grid->isColumnVisible(grid->columnIndex(QStringLiteral("cRemark"))));

    // Selected gives the whole record of the current row, here the first, with raw stored values,
    // including the hidden cRemark.
    const std::optional<QSqlRecord> chosen = dialog.Selected();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->value(QStringLiteral("cRemark")).toString(), QStringLiteral("r"));
    EXPECT_EQ(chosen->value(QStringLiteral("iTechnicsState")).toInt(), 2); // the stored value
}
