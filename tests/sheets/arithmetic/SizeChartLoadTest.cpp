/*
 * Checks how BuildRows turns the measurement points of a size chart, plus their stored
 * measurements, into table rows, and how RemoveRows deletes rows by key. Each row maps column
 * names to text. A stored value finds its point by point number, name and measurement code. The
 * rows are then numbered 1 to n in input order and given keys from the generator passed in. Size
 * columns are named through Size(n) and follow the order of the size list.
 */
#include "sheets/SizeChartLoad.h"

#include <gtest/gtest.h>

using namespace SizeChartColumns;
using SizeChartLoad::BuildRows;
using SizeChartLoad::RemoveRows;

namespace {
// The size list for every chart below except the empty case: Size(1) to Size(3) hold S, M and L.
const QStringList Sizes{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")};

// A point row carrying number, name and measurement code, plus a description built from the name.
TSizeChartRow Point(const QString& serialNo, const QString& name, const QString& code = {})
{
    return TSizeChartRow{{QStringLiteral("iSerialNo"), serialNo},
                         {QStringLiteral("cPositionCN"), name},
                         {QStringLiteral("cSizeType"), code},
                         {QStringLiteral("cDesc"), name + QStringLiteral(" 平量")}};
}

// The three sizes of a point with stored number and name, measured from `first` up by 2.
QList<TStoredMeasure> Values(const QString& serialNo, const QString& name, int first)
{
    // For sizes i = 0, 1, 2, num is first, first + 2 and first + 4, and the wash values are "b" +
    // num and "a" + num. The record date's last digit is i + 1, and the increment is 2·(i − 1),
    // that is −2, 0, 2. With first = 70 the sizes read 70, 72, 74.
    QList<TStoredMeasure> values;
    for (qsizetype i = 0; i < Sizes.size(); ++i) {
        const QString num = QString::number(first + 2 * i);
        values.append({serialNo,
                       {},
                       name,
                       Sizes.at(i),
                       num,
                       QStringLiteral("b") + num,
                       QStringLiteral("a") + num,
                       QStringLiteral("2024-05-0") + QString::number(i + 1),
                       QString::number(2 * (i - 1))});
    }
    return values;
}

// A stored measurement without wash values, date or increment.
TStoredMeasure Measure(const QString& serialNo, const QString& code, const QString& name, const QString& size,
                       const QString& num)
{
    return TStoredMeasure{serialNo, code, name, size, num, {}, {}, {}, {}};
}

std::function<QString()> Keys()
{
    // Each call of the returned generator gives the next key: K1, K2 and so on. The counter lives
    // in the mutable lambda, so every Keys() call starts again at K1.
    return [n = 0]() mutable { return QStringLiteral("K") + QString::number(++n); };
}

QStringList Column(const QList<TSizeChartRow>& rows, const QString& column)
{
    QStringList texts;
    for (const TSizeChartRow& row : rows) {
        texts << row.value(column);
    }
    return texts;
}

QStringList Measures(const TSizeChartRow& row)
{
    // The first three size columns of a row, which are empty where no value was stored.
    return {row.value(Size(1)), row.value(Size(2)), row.value(Size(3))};
}
} // namespace

// Numbers with gaps and repeated numbers: every point keeps its own values and the rows are
// numbered 1…n in the order read.
TEST(SheetChartLoadTest, values_follow_the_stored_point_number_then_rows_are_renumbered)
{
    struct Case
    {
        const char* name;
        QStringList serialNos;
    };
    // "gaps" stores points under numbers 1, 3 and 7, and "duplicates" stores two different points
    // under 2. Either way the rows come out numbered 1, 2, 3.
    const QList<Case> cases{{"gaps", {"1", "3", "7"}}, {"duplicates", {"2", "2", "5"}}};
    const QStringList names{QStringLiteral("胸围"), QStringLiteral("衣长"), QStringLiteral("肩宽")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<TSizeChartRow> points;
        QList<TStoredMeasure> values;
        for (qsizetype i = 0; i < names.size(); ++i) {
            points << Point(c.serialNos.at(i), names.at(i));
            // Point i gets sizes starting at 50 + 10·i, that is 50, 60 and 70, so each row's
            // values show which point they came from.
            values << Values(c.serialNos.at(i), names.at(i), 50 + 10 * static_cast<int>(i));
        }

        const QList<TSizeChartRow> rows = BuildRows(points, values, Sizes, Keys());

        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(Column(rows, QStringLiteral("iSerialNo")), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(Column(rows, QStringLiteral("cPositionCN")), names);
        EXPECT_EQ(Column(rows, QStringLiteral("MID")), (QStringList{"K1", "K2", "K3"}));
        EXPECT_EQ(Measures(rows.at(0)), (QStringList{"50", "52", "54"}));
        EXPECT_EQ(Measures(rows.at(1)), (QStringList{"60", "62", "64"}));
        EXPECT_EQ(Measures(rows.at(2)), (QStringList{"70", "72", "74"}));
        EXPECT_EQ(rows.at(2).value(QStringLiteral("cDesc")), QStringLiteral("肩宽 平量"));
        // The third size of the third point is 74, so cB3 holds b74. cA1 and tRecDate2 likewise
        // come from sizes 1 and 2.
        EXPECT_EQ(rows.at(2).value(QStringLiteral("cB3")), QStringLiteral("b74"));
        EXPECT_EQ(rows.at(2).value(QStringLiteral("cA1")), QStringLiteral("a70"));
        EXPECT_EQ(rows.at(2).value(QStringLiteral("tRecDate2")), QStringLiteral("2024-05-02"));
        // Increment(1) holds the first size's increment, 2·(0 − 1) = −2, for every point.
        EXPECT_EQ(Column(rows, Increment(1)), (QStringList{"-2", "-2", "-2"}));
    }
}

TEST(SheetChartLoadTest, same_number_and_name_are_told_apart_by_the_measurement_code)
{
    const QList<TSizeChartRow> points{Point("4", "袖长", "A"), Point("4", "袖长", "B")};
    // The values come in B-then-A order but land by code: point A gets 58 and point B gets 61 in
    // the M column.
    const QList<TStoredMeasure> values{Measure("4", "B", "袖长", "M", "61"), Measure("4", "A", "袖长", "M", "58")};

    const QList<TSizeChartRow> rows = BuildRows(points, values, Sizes, Keys());

    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).value(Size(2)), QStringLiteral("58"));
    EXPECT_EQ(rows.at(1).value(Size(2)), QStringLiteral("61"));
}

TEST(SheetChartLoadTest, values_of_sizes_no_longer_listed_are_dropped)
{
    const QList<TSizeChartRow> points{Point("1", "胸围")};
    // XL is not in the size list and is dropped. "m" does not match "M", so size matching is
    // case-sensitive and the M column stays empty. Only L fills Size(3).
    const QList<TStoredMeasure> values{Measure("1", {}, "胸围", "XL", "80"), Measure("1", {}, "胸围", "m", "71"),
                                       Measure("1", {}, "胸围", "L", "74")};

    const QList<TSizeChartRow> rows = BuildRows(points, values, Sizes, Keys());

    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(Measures(rows.at(0)), (QStringList{"", "", "74"}));
    // No fourth size column is made for the dropped XL value.
    EXPECT_FALSE(rows.at(0).contains(Size(4)));
}

TEST(SheetChartLoadTest, an_empty_chart_gives_no_rows)
{
    EXPECT_TRUE(BuildRows({}, {}, Sizes, Keys()).isEmpty());
    // Values without any points give no rows, here with an empty size list as well.
    EXPECT_TRUE(BuildRows({}, Values("1", "胸围", 50), {}, Keys()).isEmpty());
}

TEST(SheetChartLoadTest, removing_rows_renumbers_the_rest)
{
    // Four points without stored values get keys K1 to K4 in order, and RemoveRows uses those keys
    // to pick rows.
    QList<TSizeChartRow> rows =
        BuildRows({Point("1", "a"), Point("2", "b"), Point("3", "c"), Point("4", "d")}, {}, Sizes, Keys());

    RemoveRows(rows, {QStringLiteral("K2")});
    EXPECT_EQ(Column(rows, QStringLiteral("cPositionCN")), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(Column(rows, QStringLiteral("iSerialNo")), (QStringList{"1", "2", "3"}));

    // Removing several keys at once works the same way and leaves c as row 1.
    RemoveRows(rows, {QStringLiteral("K1"), QStringLiteral("K4")});
    EXPECT_EQ(Column(rows, QStringLiteral("cPositionCN")), (QStringList{"c"}));
    EXPECT_EQ(Column(rows, QStringLiteral("iSerialNo")), (QStringList{"1"}));
}
