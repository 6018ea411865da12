/*
 * Tests the row filtering behind the grids. TLikePattern's LIKE-style matching is tested on its
 * own first. TGridFilterModel is then tested over a four-row sample model. There, the filter row's
 * conditions read numbers, dates and check states according to the kind set for each column, find
 * words search chosen columns literally, and text sorting ignores case. Each result is read back
 * as the first-column texts of the visible rows.
 */
#include "QtPrinters.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TLikePattern.h"

#include <QDateTime>
#include <QStandardItemModel>
#include <gtest/gtest.h>

TEST(LikePattern, matches_like_the_filter_row)
{
    struct Case
    {
        const char* pattern;
        const char* text;
        bool match;
    };
    // With one argument, a pattern is anchored at the start only and ignores case. So "a_c"
    // matches "aXc-1" because the tail is free, and "%b%d" needs a b followed later by a d, which
    // "adcb" lacks.
    const Case cases[] = {
        {"abc", "ABCdef", true},                           // begins with, case ignored
        {"abc", "xabc", false},                            // not anywhere without the leading %
        {"%abc", "xxAbCyy", true},                         // anywhere
        {"%abc", "ab", false},     {"a_c", "aXc-1", true}, // one character
        {"a_c", "ac", false},      {"%b%d", "abcd1", true},   {"%b%d", "adcb", false},
        {"款式", "款式A01", true}, {"%式a", "款式A01", true}, {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TLikePattern(QString::fromUtf8(c.pattern)).matches(QString::fromUtf8(c.text)), c.match)
            << c.pattern << " / " << c.text;
    // Passing false drops the implied trailing %, so text after the pattern only matches when the
    // pattern ends in %.
    EXPECT_TRUE(TLikePattern("ab%", false).matches(QStringLiteral("abz")));
    EXPECT_FALSE(TLikePattern("%ab", false).matches(QStringLiteral("abz"))) << "explicit end anchor";
}

namespace {
// Columns: 0 text, 1 number, 2 date-time, 3 check.
std::unique_ptr<QStandardItemModel> sampleModel()
{
    auto model = std::make_unique<QStandardItemModel>(0, 4);
    // The rows cover the cases used below: two texts that differ only in case, times at 23:59 and
    // at midnight on either side of a date change, a null date, and a text that contains %.
    const struct
    {
        const char* text;
        double number;
        QDateTime when;
        bool flag;
    } rows[] = {
        {"Coat-A1", 10, QDateTime(QDate(2026, 3, 1), QTime(8, 5)), true},
        {"coat-b2", 20.5, QDateTime(QDate(2026, 3, 1), QTime(23, 59)), false},
        {"Shirt-A3", 30, QDateTime(QDate(2026, 3, 2), QTime(0, 0)), true},
        {"Bag 100%", 40, QDateTime(), false},
    };
    for (const auto& r : rows) {
        QList<QStandardItem*> items;
        items << new QStandardItem(QString::fromUtf8(r.text));
        auto* number = new QStandardItem;
        number->setData(r.number, Qt::DisplayRole);
        auto* when = new QStandardItem;
        when->setData(r.when, Qt::DisplayRole);
        auto* flag = new QStandardItem;
        // The check column has no display text; its state lives only in CheckStateRole.
        flag->setData(r.flag ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        items << number << when << flag;
        model->appendRow(items);
    }
    return model;
}

// Lists column 0 of every row the proxy shows, in proxy order.
QStringList shownTexts(const TGridFilterModel& filter)
{
    QStringList texts;
    for (int r = 0; r < filter.rowCount(); ++r)
        texts << filter.index(r, 0).data().toString();
    return texts;
}
} // namespace

TEST(GridFilterModel, filter_row_conditions_by_column_kind)
{
    auto model = sampleModel();
    TGridFilterModel filter;
    filter.setSourceModel(model.get());
    // Column 0 gets no kind, and the cases show it filtered as text.
    filter.setColumnKind(1, TColumnKind::Number);
    filter.setColumnKind(2, TColumnKind::Date);
    filter.setColumnKind(3, TColumnKind::Check);

    struct Case
    {
        int column;
        const char* text;
        QStringList expected;
    };
    // "%-a" finds Coat-A1 and Shirt-A3 regardless of case, and "20.5" is an exact number. The date
    // 2026-03-01 matches both 08:05 and 23:59. "<2026-03-02" drops the midnight row and the row
    // with the null date.
    const Case cases[] = {
        {0, "coat", {"Coat-A1", "coat-b2"}},
        {0, "%a", {"Coat-A1", "coat-b2", "Shirt-A3", "Bag 100%"}},
        {0, "%-a", {"Coat-A1", "Shirt-A3"}},
        {1, "20.5", {"coat-b2"}},
        {1, ">=30", {"Shirt-A3", "Bag 100%"}},
        {1, "<>10", {"coat-b2", "Shirt-A3", "Bag 100%"}},
        {1, "abc", {}},                            // unreadable number matches nothing
        {2, "2026-03-01", {"Coat-A1", "coat-b2"}}, // the time of day is ignored
        {2, "<2026-03-02", {"Coat-A1", "coat-b2"}},
        {3, "1", {"Coat-A1", "Shirt-A3"}},
        {3, "否", {"coat-b2", "Bag 100%"}},
    };
    for (const Case& c : cases) {
        // Filters are cleared between cases so conditions do not pile up.
        filter.clearColumnFilters();
        filter.setColumnFilter(c.column, QString::fromUtf8(c.text));
        EXPECT_EQ(shownTexts(filter), c.expected) << c.column << " " << c.text;
    }
    filter.clearColumnFilters();
    filter.setColumnFilter(0, "%a");
    filter.setColumnFilter(1, ">15");
    // Coat-A1 passes "%a" but fails ">15", since its number is 10, so it is dropped.
    EXPECT_EQ(shownTexts(filter), QStringList({"coat-b2", "Shirt-A3", "Bag 100%"})) << "all conditions must hold";
}

TEST(GridFilterModel, find_words_must_each_occur_in_a_searched_column)
{
    auto model = sampleModel();
    TGridFilterModel filter;
    filter.setSourceModel(model.get());
    filter.setFindColumns({0, 1});
    filter.setFindText("COAT");
    EXPECT_EQ(shownTexts(filter), QStringList({"Coat-A1", "coat-b2"}));
    // "coat 20" keeps only coat-b2. "coat" is found in its column 0 and "20" in its number 20.5 in
    // column 1, so each word may be found in a different searched column.
    filter.setFindText("coat 20");
    EXPECT_EQ(shownTexts(filter), QStringList({"coat-b2"}));
    filter.setFindText("100%");
    EXPECT_EQ(shownTexts(filter), QStringList({"Bag 100%"})) << "find text is literal, not a pattern";
    filter.setFindColumns({1});
    filter.setFindText("coat");
    EXPECT_TRUE(shownTexts(filter).isEmpty()) << "hidden columns are not searched";
    filter.setFindColumns({2});
    filter.setFindText("2026-03-02");
    EXPECT_EQ(shownTexts(filter), QStringList({"Shirt-A3"})) << "dates are searched as shown";
    // Giving row 4 a date makes it match with no new find text, so edits to the source are
    // filtered again.
    model->item(3, 2)->setData(QDateTime(QDate(2026, 3, 2), QTime(9, 0)), Qt::DisplayRole);
    EXPECT_EQ(shownTexts(filter), QStringList({"Shirt-A3", "Bag 100%"})) << "an edited cell is searched anew";
}

TEST(GridFilterModel, text_sort_ignores_case)
{
    auto model = sampleModel();
    TGridFilterModel filter;
    filter.setSourceModel(model.get());
    // "coat-b2" lands between "Coat-A1" and "Shirt-A3". A case-sensitive order would put it last.
    filter.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(shownTexts(filter), QStringList({"Bag 100%", "Coat-A1", "coat-b2", "Shirt-A3"}));
    filter.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(shownTexts(filter).first(), "Shirt-A3");
}
