/*
 * Tests the grading arithmetic on one size-chart row, a map from column names to texts. PostRow
 * derives increments from sizes in the size view, or sizes from increments in the increment view,
 * always relative to the base size. GradeRow writes the sizes (or increments) stepping out from
 * the base value. CopyDown copies one column from a source row into every later row, then posts or
 * grades those rows. The helpers build rows from plain lists and read whole columns back so that
 * each case compares lists.
 */
#include "sheets/SizeGrading.h"

#include <gtest/gtest.h>

using namespace SizeChartColumns;
using SizeGrading::CopyDown;
using SizeGrading::GradeRow;
using SizeGrading::PostRow;

namespace {
// Sizes S, M, L with base M unless a test says otherwise.
TSizeChartLayout Layout(TSizeType view, bool inch = false, int sizes = 3, int base = 2)
{
    // The braces take the fields in a different order from the parameters. The base counts from 1,
    // so 2 is the middle size of three and 0 means the layout has no base size.
    return TSizeChartLayout{sizes, base, view, inch};
}

// List entry i lands in column number i + 1, because Size and Increment are numbered from 1.
// Columns past the ends of the lists are absent rather than empty.
TSizeChartRow Row(const QStringList& sizes, const QStringList& increments = {})
{
    TSizeChartRow row;
    for (int n = 1; n <= sizes.size(); ++n) {
        row.insert(Size(n), sizes.at(n - 1));
    }
    for (int n = 1; n <= increments.size(); ++n) {
        row.insert(Increment(n), increments.at(n - 1));
    }
    return row;
}

// Reads `count` numbered columns through a name function such as Size or Increment. An absent
// column comes back as an empty string, which lets a test check "nothing written" by joining the
// values.
QStringList Values(const TSizeChartRow& row, QString (*column)(int), int count = 3)
{
    QStringList values;
    for (int n = 1; n <= count; ++n) {
        values << row.value(column(n));
    }
    return values;
}
} // namespace

TEST(SheetGradingTest, base_index_is_the_first_size_named_like_the_base_size)
{
    const QStringList sizes{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("m")};
    // The match ignores case and the first match wins: "m" finds M at position 2, not the
    // lower-case entry at 4.
    EXPECT_EQ(BaseIndex(sizes, QStringLiteral("m")), 2);
    // No match yields 0, the same value as "no base size".
    EXPECT_EQ(BaseIndex(sizes, QStringLiteral("XL")), 0);
    // An empty base name yields 0 even though the list holds an empty entry.
    EXPECT_EQ(BaseIndex(sizes + QStringList{QString()}, QString()), 0);
}

TEST(SheetGradingTest, posting_derives_increments_in_the_size_view_and_sizes_in_the_increment_view)
{
    TSizeChartRow row = Row({"70", "72", "74"});
    PostRow(row, Layout(TSizeType::stSize));
    // Each increment is its size minus the base size 72: 70 - 72 = -2 and 74 - 72 = 2.
    EXPECT_EQ(Values(row, Increment), (QStringList{"-2", "0", "2"}));

    row = Row({"", "72", ""}, {"-2", "0", "3"});
    PostRow(row, Layout(TSizeType::stIncrument));
    // In the increment view the empty sizes are filled in as base plus increment: 72 - 2 = 70 and
    // 72 + 3 = 75.
    EXPECT_EQ(Values(row, Size), (QStringList{"70", "72", "75"}));

    // An empty size reads as 0; a near value is rounded, never written with its binary tail.
    row = Row({"", "72.1", "72"});
    PostRow(row, Layout(TSizeType::stSize));
    // 0 - 72.1 gives -72.1, and 72 - 72.1 is written as -0.1.
    EXPECT_EQ(Values(row, Increment), (QStringList{"-72.1", "0", "-0.1"}));

    row = Row({"70.5", "72", "74"});
    PostRow(row, Layout(TSizeType::stSize, true));
    // With the inch flag, 70.5 - 72 = -1.5 is written as a whole and a fraction: -1'1/2.
    EXPECT_EQ(Values(row, Increment), (QStringList{"-1'1/2", "0", "2"}));
}

TEST(SheetGradingTest, posting_with_an_empty_base_keeps_typed_increments_in_the_increment_view)
{
    TSizeChartRow row = Row({"70", "", "74"}, {"-2", "1", "3"});
    PostRow(row, Layout(TSizeType::stIncrument));
    // The base size is empty, so nothing is derived: the typed increments and the partial sizes
    // stay as they were.
    EXPECT_EQ(Values(row, Increment), (QStringList{"-2", "1", "3"}));
    EXPECT_EQ(Values(row, Size), (QStringList{"70", "", "74"}));

    PostRow(row, Layout(TSizeType::stSize));
    // Posting the same row in the size view while the base is still empty sets every increment to
    // "0".
    EXPECT_EQ(Values(row, Increment), (QStringList{"0", "0", "0"}));

    // Without a base size nothing is derived.
    row = Row({"70", "72", "74"});
    // Base index 0: no increment column is written at all.
    PostRow(row, Layout(TSizeType::stSize, false, 3, 0));
    EXPECT_TRUE(Values(row, Increment).join(QString()).isEmpty());
}

TEST(SheetGradingTest, grading_writes_the_sizes_from_the_base_value_in_decimals_and_inches)
{
    for (const bool inch : {false, true}) {
        TSizeChartRow row = Row({"", "72", ""});
        // For decimals and for inches alike, step 2 from base 72 gives 70, 72, 74. The step itself
        // is kept in the Grading column.
        EXPECT_EQ(GradeRow(row, Layout(TSizeType::stSize, inch), QStringLiteral("2")), TGradingOutcome::Graded);
        EXPECT_EQ(Values(row, Size), (QStringList{"70", "72", "74"})) << inch;
        EXPECT_EQ(row.value(Grading()), QStringLiteral("2"));
    }
    TSizeChartRow row = Row({"", "30", ""});
    GradeRow(row, Layout(TSizeType::stSize, true), QStringLiteral("1/2"));
    // An inch step of 1/2 from 30 gives 29'1/2 and 30'1/2.
    EXPECT_EQ(Values(row, Size), (QStringList{"29'1/2", "30", "30'1/2"}));

    row = Row({}, {"", "0", ""});
    // In the increment view the grading fills increments, not sizes: the step times the distance
    // from the base, with the base at 0.
    GradeRow(row, Layout(TSizeType::stIncrument), QStringLiteral("1.5"));
    EXPECT_EQ(Values(row, Increment), (QStringList{"-1.5", "0", "1.5"}));
}

TEST(SheetGradingTest, grading_fills_only_the_first_twenty_sizes)
{
    // 25 sizes with the base first, so the base value 50 sits in Size(1).
    TSizeChartLayout layout = Layout(TSizeType::stSize, false, 25, 1);
    TSizeChartRow row = Row({"50"});
    ASSERT_EQ(GradeRow(row, layout, QStringLiteral("1")), TGradingOutcome::Graded);
    // Size(20) is 50 + 19 × 1 = 69, and Size(21) through Size(25) are never inserted.
    EXPECT_EQ(row.value(Size(20)), QStringLiteral("69"));
    EXPECT_FALSE(row.contains(Size(21)));
}

TEST(SheetGradingTest, unreadable_grading_input_changes_nothing)
{
    for (const bool inch : {false, true}) {
        // The empty step and the negative step are refused along with the malformed texts. The
        // row, including its old Grading text, must stay identical.
        for (const char* step : {".", "1..2", "1'1/", "1'2", "", "-2"}) {
            TSizeChartRow row = Row({"70", "72", "74"});
            row.insert(Grading(), QStringLiteral("old"));
            const TSizeChartRow before = row;
            EXPECT_EQ(GradeRow(row, Layout(TSizeType::stSize, inch), QString::fromUtf8(step)),
                      TGradingOutcome::Unchanged)
                << step;
            EXPECT_EQ(row, before) << step;
        }
        // A base value that is empty, negative or has trailing letters leaves the row unchanged.
        for (const char* base : {"", "-72", "72abc"}) {
            TSizeChartRow row = Row({"70", base, "74"});
            const TSizeChartRow before = row;
            EXPECT_EQ(GradeRow(row, Layout(TSizeType::stSize, inch), QStringLiteral("2")), TGradingOutcome::Unchanged);
            EXPECT_EQ(row, before) << base;
        }
    }
    TSizeChartRow row = Row({"70", "72", "74"});
    // A missing base size is reported as NoBaseSize, which is distinct from Unchanged.
    EXPECT_EQ(GradeRow(row, Layout(TSizeType::stSize, false, 3, 0), QStringLiteral("2")), TGradingOutcome::NoBaseSize);
    EXPECT_EQ(row, Row({"70", "72", "74"}));
}

TEST(SheetGradingTest, copy_down_goes_by_column_name_and_clears_the_grading_step)
{
    QList<TSizeChartRow> rows{Row({"1", "2", "3"}), Row({"10", "20", "30"}), Row({"40", "50", "60"})};
    for (TSizeChartRow& row : rows) {
        row.insert(Grading(), QStringLiteral("5"));
        row.insert(QStringLiteral("cTolerance"), QStringLiteral("0.5"));
    }
    rows[1].insert(QStringLiteral("cTolerance"), QStringLiteral("1"));
    // Row 1 is the source. Row 0, above it, keeps both its value and its step.
    EXPECT_EQ(CopyDown(rows, 1, QStringLiteral("cTolerance"), Layout(TSizeType::stSize)), TCopyDownOutcome::Copied);
    EXPECT_EQ(rows[0].value(QStringLiteral("cTolerance")), QStringLiteral("0.5"));
    EXPECT_EQ(rows[0].value(Grading()), QStringLiteral("5"));
    // The source row and every later row lose their grading step once a column is copied.
    for (qsizetype r = 1; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].value(QStringLiteral("cTolerance")), QStringLiteral("1"));
        EXPECT_EQ(rows[r].value(Grading()), QString());
    }

    // A size column is copied and each row posted, so its increments follow.
    EXPECT_EQ(CopyDown(rows, 1, Size(3), Layout(TSizeType::stSize)), TCopyDownOutcome::Copied);
    EXPECT_EQ(rows[2].value(Size(3)), QStringLiteral("30"));
    EXPECT_EQ(Values(rows[2], Increment), (QStringList{"-10", "0", "-20"}));

    const QList<TSizeChartRow> before = rows;
    // The listed columns are refused whatever their content.
    for (const char* column : {"iSerialNo", "cType", "cPositionCN", "cUnit", "cSizeType", "cB1", "51", "07", "cAdd0"}) {
        EXPECT_EQ(CopyDown(rows, 0, QString::fromUtf8(column), Layout(TSizeType::stSize)),
                  TCopyDownOutcome::NotCopyable)
            << column;
    }
    // A source row index equal to the row count is past the end and is refused.
    EXPECT_EQ(CopyDown(rows, 3, QStringLiteral("cDesc"), Layout(TSizeType::stSize)), TCopyDownOutcome::NotCopyable);
    // None of the refused calls touched any row.
    EXPECT_EQ(rows, before);
}

TEST(SheetGradingTest, copying_the_grading_step_down_grades_every_row_from_its_own_base)
{
    QList<TSizeChartRow> rows{Row({"", "72", ""}), Row({"", "40", ""}), Row({"1", "", "3"})};
    rows[0].insert(Grading(), QStringLiteral("2.5"));
    const TSizeChartLayout inch = Layout(TSizeType::stSize, true);
    // The inch layout makes every row's sizes and step come out in inch notation.
    EXPECT_EQ(CopyDown(rows, 0, Grading(), inch), TCopyDownOutcome::Copied);
    // 72 ± 2.5 is written as 69'1/2 and 74'1/2.
    EXPECT_EQ(Values(rows[0], Size), (QStringList{"69'1/2", "72", "74'1/2"}));
    EXPECT_EQ(Values(rows[1], Size), (QStringList{"37'1/2", "40", "42'1/2"}));
    // The copied step 2.5 is stored in the target row as the inch text 2'1/2.
    EXPECT_EQ(rows[1].value(Grading()), QStringLiteral("2'1/2"));
    EXPECT_EQ(Values(rows[1], Increment), (QStringList{"-2'1/2", "0", "2'1/2"}));
    // A row without a base value keeps its sizes and its step.
    EXPECT_EQ(Values(rows[2], Size), (QStringList{"1", "", "3"}));
    EXPECT_FALSE(rows[2].contains(Grading()));

    const QList<TSizeChartRow> before = rows;
    // Without a base size, CopyDown refuses before touching any row.
    EXPECT_EQ(CopyDown(rows, 0, Grading(), Layout(TSizeType::stSize, true, 3, 0)), TCopyDownOutcome::NoBaseSize);
    EXPECT_EQ(rows, before);
    rows[0].insert(Grading(), QStringLiteral("."));
    const QList<TSizeChartRow> unreadable = rows;
    // The unreadable step "." stops the whole copy, so no row changes.
    EXPECT_EQ(CopyDown(rows, 0, Grading(), Layout(TSizeType::stSize)), TCopyDownOutcome::Unchanged);
    EXPECT_EQ(rows, unreadable);
}
