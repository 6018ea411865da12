/*
 * Checks the SQL text and bound values that TListQuery's condition builders and TListStatement
 * produce, without running any query. A statement has three forms: the full sql, keysSql and
 * rowsSql for n keys. In every form, each '?' must be matched by exactly one bound value. A
 * condition that must match nothing is written as "1 = 0". The tests also cover how date bounds
 * are computed, equality of statements, and the captions TQueryDescription builds for the
 * navigation and filter modes.
 */
#include "lists/TListQuery.h"
#include "lists/TListStatement.h"
#include "lists/TQueryDescription.h"
#include "lists/TTemplateList.h"

#include <gtest/gtest.h>

namespace {
TListSource source()
{
    // Uses a schema-qualified picture table so the tests can check that the name reaches the
    // statement text.
    return TTemplateList::Source(QStringLiteral("PIC.KmPicture"));
}
} // namespace

// User text (brands, seasons, categories) only ever reaches the values, never the text.
TEST(ListQuery, every_choice_is_a_bound_value)
{
    // The string is written as a quoted SQL fragment, so finding its tail in the text would show
    // that a value was spliced in.
    const QString hostile = QStringLiteral("x' OR '1'='1");
    TFilterChoice choice;
    choice.Brands = {hostile, QString()};
    choice.Types = {{0, hostile, {}}, {1, QStringLiteral("s"), hostile}};
    choice.ByModifyDate = false;
    choice.SaleDates = {{0, QVariant(QMetaType::fromType<QString>()), {}}, {1, hostile, 2024}};
    const SqlCondition where = TListQuery::Filter(source(), choice, true, hostile);
    ASSERT_TRUE(where.status().ok());
    EXPECT_FALSE(where.sql().contains(QStringLiteral("OR '1'")));
    // Five: one brand, the text and the second text of the two types, one sale date, and the last
    // argument. The empty brand and the null QVariant add no hostile copy.
    EXPECT_EQ(where.values().count(hostile), 5);
    const TListStatement statement(source(), where);
    EXPECT_EQ(statement.sql().count(QLatin1Char('?')), statement.values().size());
    EXPECT_EQ(statement.keysSql().count(QLatin1Char('?')), statement.keysValues().size());
    // rowsSql(3) must hold exactly as many placeholders as rowsValues binds for three keys.
    EXPECT_EQ(statement.rowsSql(3).count(QLatin1Char('?')), statement.rowsValues({"a", "b", "c"}).size());
    // The keys query reads only the base table, so its row count equals the number of matching
    // records.
    EXPECT_FALSE(statement.keysSql().contains(QStringLiteral("JOIN"))) << "a join never adds a row";
    EXPECT_TRUE(statement.sql().contains(QStringLiteral("PIC.KmPicture")));
}

TEST(ListQuery, navigation_needs_a_preset_or_a_restricting_condition)
{
    const TListSource s = source();
    struct Case
    {
        const char* what;
        TNavigationChoice choice;
        bool own;
        // Checked through the "1 = 0" text in the condition.
        bool nothing; // matches no record
        int values;   // bound values of the condition
    };
    TNavigationChoice none;
    TNavigationChoice allTicked;
    // TechnicsState with all three states ticked restricts nothing, so on its own it counts as no
    // choice.
    allTicked.Conditions = {TTemplateList::TechnicsState(s, {0, 1, 2})};
    TNavigationChoice week;
    week.Preset = TDatePreset::Week;
    week.From = QDate(2031, 3, 4);
    week.To = QDate(2031, 3, 10);
    TNavigationChoice state;
    state.Conditions = {TTemplateList::OrderState(s, {1}), TTemplateList::MatState(s, {2, 1})};
    // An own-records preset binds 7 values and everybody's binds 6, so own records add one value.
    // OrderState {1} plus MatState {2, 1} bind 3.
    const QList<Case> cases = {
        {"nothing selected", none, true, true, 0},
        {"a label whose ticks restrict nothing", allTicked, true, true, 0},
        {"a preset, own records", week, true, false, 7},
        {"a preset, everybody's", week, false, false, 6},
        {"two labels widen each other", state, false, false, 3},
    };
    for (const Case& c : cases) {
        const SqlCondition where = TListQuery::Navigation(s, c.choice, c.own, QStringLiteral("tester"));
        ASSERT_TRUE(where.status().ok()) << c.what;
        EXPECT_EQ(where.sql().contains(QStringLiteral("1 = 0")), c.nothing) << c.what;
        EXPECT_EQ(where.values().size(), c.values) << c.what;
    }
    // An empty user text is passed here because the test only looks at how the two labels combine.
    const SqlCondition both = TListQuery::Navigation(s, state, false, {});
    EXPECT_TRUE(both.sql().contains(QStringLiteral(" OR "))) << both.sql().toStdString();
}

TEST(ListQuery, date_ranges_include_both_days_in_either_order)
{
    // The later day comes first here. The values start at the 8th and end at the 11th, so both
    // given days are covered by a half-open range.
    const SqlCondition range = TListQuery::DateRange(source(), QDate(2031, 3, 10), QDate(2031, 3, 8));
    ASSERT_EQ(range.values().size(), 6);
    EXPECT_EQ(range.values().at(0).toDate(), QDate(2031, 3, 8));
    EXPECT_EQ(range.values().at(1).toDate(), QDate(2031, 3, 11)) << "half-open: the last day counts whole";
    // The December 2030 entry ends at January 1, 2031, so the upper bound rolls into the next
    // year.
    const SqlCondition december = TListQuery::ModifyDates(source(), {{1, 12, 2030}});
    ASSERT_EQ(december.values().size(), 2);
    EXPECT_EQ(december.values().at(1).toDate(), QDate(2031, 1, 1));
}

TEST(ListQuery, a_bad_column_fails_the_statement_and_lists_nothing)
{
    TListSource bad = source();
    // A column name that is not a plain identifier must make the whole statement fail instead of
    // entering the text.
    bad.BrandColumn = QStringLiteral("cBrand; DROP TABLE x");
    TFilterChoice choice;
    choice.Brands = {QStringLiteral("A")};
    const TListStatement statement(bad, TListQuery::Filter(bad, choice, false, {}));
    EXPECT_FALSE(statement.status().ok());
    EXPECT_FALSE(statement.sql().contains(QStringLiteral("DROP")));
    // A failed statement still yields a keys query, but one that lists nothing.
    EXPECT_TRUE(statement.keysSql().contains(QStringLiteral("1 = 0")));
}

TEST(ListQuery, equal_statements_compare_equal_by_text_and_values)
{
    TFilterChoice a;
    a.Brands = {QStringLiteral("A")};
    TFilterChoice b = a;
    b.Brands = {QStringLiteral("B")};
    const TListSource s = source();
    // Two statements built from the same choice compare equal, and a different brand value makes
    // them unequal.
    EXPECT_EQ(TListStatement(s, TListQuery::Filter(s, a, false, {})),
              TListStatement(s, TListQuery::Filter(s, a, false, {})));
    EXPECT_NE(TListStatement(s, TListQuery::Filter(s, a, false, {})),
              TListStatement(s, TListQuery::Filter(s, b, false, {})));
}

TEST(QueryDescription, navigation_names_the_preset_and_the_labels)
{
    // No preset and no labels give an empty description. Labels are joined with '+' after the "类型"
    // part.
    EXPECT_EQ(TQueryDescription::Navigation({}, {}), QString());
    EXPECT_EQ(TQueryDescription::Navigation(QStringLiteral("最近一周"),
                                            {QStringLiteral("工艺状态"), QStringLiteral("订单状态")}),
              QStringLiteral("查询方式: 数据导航;查询条件: 时间: 最近一周 类型: 工艺状态+订单状态"));
    EXPECT_EQ(TQueryDescription::Filter(), QStringLiteral("查询方式: 数据过滤"));
}
