/*
 * Unit tests of TColorSizeMatrix, which holds colour rows against size columns, and of
 * ColorSizeRepository's header size text. They cover adding and resetting sizes with the limit on
 * columns, row numbering, picking colours and when a matrix may be stored. Matrix() builds a
 * matrix whose rows are numbered by NextSerialNo and named C1, C2, …. Numbered() makes long size
 * lists to reach the column limit.
 */
#include "sheets/ColorSizeMatrix.h"
#include "sheets/BasicColorRepository.h"
#include "sheets/ColorSizeRepository.h"

#include <gtest/gtest.h>

namespace {
// A matrix in `sizes` with one colour per quantity list.
TColorSizeMatrix Matrix(const QStringList& sizes, const QList<QList<int>>& quantities)
{
    TColorSizeMatrix matrix(sizes);
    for (const QList<int>& row : quantities) {
        TColorSizeRow colour;
        // NextSerialNo follows the highest number so far, so the rows get 1, 2, 3.
        colour.SerialNo = matrix.NextSerialNo();
        colour.Color = QStringLiteral("C%1").arg(colour.SerialNo);
        colour.Quantities = row;
        matrix.AppendRow(colour);
    }
    return matrix;
}

// Returns prefix1 … prefixN; for example, Numbered("A", 3) gives A1, A2, A3.
QStringList Numbered(const QString& prefix, int count)
{
    QStringList sizes;
    for (int n = 1; n <= count; ++n)
        sizes << prefix + QString::number(n);
    return sizes;
}
} // namespace

TEST(ColorSizeMatrixTest, adding_sizes_appends_only_new_ones_after_every_column_in_use)
{
    struct Case
    {
        QStringList Sizes;
        QStringList Picked;
        TSizeChange Change;
        QStringList After;
    };
    // The second case drops the duplicate S and the blank name. Nineteen sizes in use plus two new
    // ones make 21, past the limit. A list already past the limit refuses even one more size.
    const QList<Case> cases = {
        {{"S", "M"}, {"M", "XL"}, TSizeChange::Changed, {"S", "M", "XL"}},
        {{}, {"S", "M", "S", " "}, TSizeChange::Changed, {"S", "M"}},
        {{"S", "M"}, {"S", "M"}, TSizeChange::Unchanged, {"S", "M"}},
        {Numbered("A", 19), {"X", "Y"}, TSizeChange::TooMany, Numbered("A", 19)},
        // A sheet with more sizes than the tab sets up: none of its columns is given away.
        {Numbered("A", 25), {"X"}, TSizeChange::TooMany, Numbered("A", 25)},
    };
    for (const Case& c : cases) {
        // One row holding 7 in every existing column; the loop below checks that added columns
        // start at 0.
        QList<QList<int>> quantities{QList<int>(c.Sizes.size(), 7)};
        TColorSizeMatrix matrix = Matrix(c.Sizes, quantities);
        EXPECT_EQ(matrix.AddSizes(c.Picked), c.Change) << c.Picked.join(',').toStdString();
        EXPECT_EQ(matrix.Sizes(), c.After) << c.Picked.join(',').toStdString();
        ASSERT_EQ(matrix.Row(0).Quantities.size(), c.After.size());
        for (int i = 0; i < c.After.size(); ++i)
            EXPECT_EQ(matrix.Row(0).Quantities.at(i), i < c.Sizes.size() ? 7 : 0);
    }
}

TEST(ColorSizeMatrixTest, resetting_sizes_keeps_each_kept_size_with_its_quantities)
{
    TColorSizeMatrix matrix = Matrix({"S", "M", "L"}, {{10, 20, 30}, {1, 2, 3}});
    // Quantities follow their sizes: L's 30 moves first, the new XL gets 0 and S's 10 goes last.
    // The total is 30+10+3+1 = 44.
    EXPECT_EQ(matrix.ResetSizes({"L", "XL", "S"}), TSizeChange::Changed);
    EXPECT_EQ(matrix.Sizes(), (QStringList{"L", "XL", "S"}));
    EXPECT_EQ(matrix.Row(0).Quantities, (QList<int>{30, 0, 10}));
    EXPECT_EQ(matrix.Row(1).Quantities, (QList<int>{3, 0, 1}));
    EXPECT_EQ(matrix.Total(), 44);

    // Both an empty list and 21 sizes are refused, and the sizes stay as they were.
    EXPECT_EQ(matrix.ResetSizes({}), TSizeChange::Unchanged);
    EXPECT_EQ(matrix.ResetSizes(Numbered("B", 21)), TSizeChange::TooMany);
    EXPECT_EQ(matrix.Sizes(), (QStringList{"L", "XL", "S"}));
}

TEST(ColorSizeMatrixTest, new_rows_follow_the_highest_number_and_colours_keep_their_display_value)
{
    TColorSizeMatrix matrix = Matrix({"S"}, {{1}, {2}, {3}});
    matrix.RemoveRow(1);
    // Removing serial 2 leaves 1 and 3, so the next row gets 4, one past the highest.
    EXPECT_EQ(matrix.Row(matrix.AppendEmptyRow()).SerialNo, 4); // not 3 again
    TBasicColor navy;
    navy.ColorNo = QStringLiteral("04");
    navy.Color = QStringLiteral("藏青");
    navy.ColorEN = QStringLiteral("Navy");
    navy.ColType = 0x800000;
    matrix.AppendColors({navy});
    const TColorSizeRow& added = matrix.Row(matrix.RowCount() - 1);
    EXPECT_EQ(added.SerialNo, 5);
    EXPECT_EQ(added.ColorEn, QStringLiteral("Navy"));
    EXPECT_EQ(added.ColType, 0x800000);
    EXPECT_FALSE(added.Cup.has_value());
    EXPECT_EQ(added.Quantities, QList<int>{0});
    // The rows Matrix() builds carry no colour number, so only 04 is listed.
    EXPECT_EQ(matrix.ColorNos(), QStringList{QStringLiteral("04")});

    // Picking a colour for a row leaves its English name.
    matrix.SetColor(0, navy);
    EXPECT_EQ(matrix.Row(0).ColorEn, QString());
    EXPECT_EQ(matrix.Row(0).Color, QStringLiteral("藏青"));
}

TEST(ColorSizeMatrixTest, a_matrix_is_stored_only_with_colours_sizes_and_named_rows)
{
    // The flag lets a matrix without colours through only after the last colour was deleted; a row
    // without a colour name is still refused.
    EXPECT_TRUE(TColorSizeMatrix({"S"}).IsIncomplete(false));
    EXPECT_FALSE(TColorSizeMatrix({"S"}).IsIncomplete(true)); // the last colour was deleted
    EXPECT_TRUE(Matrix({}, {{}}).IsIncomplete(false));
    EXPECT_FALSE(Matrix({"S"}, {{1}}).IsIncomplete(false));
    TColorSizeMatrix unnamed = Matrix({"S"}, {{1}});
    unnamed.AppendEmptyRow();
    EXPECT_TRUE(unnamed.IsIncomplete(true));
    EXPECT_EQ(unnamed.FirstRowWithoutColor(), 1);
}

TEST(ColorSizeMatrixTest, the_header_size_text_holds_whole_sizes_only)
{
    EXPECT_EQ(ColorSizeRepository::HeaderSizeText({"S", "M", "L"}), QStringLiteral("S|M|L"));
    // SZ1 to SZ12 joined with bars come to exactly 50 characters, and adding |SZ13 would pass
    // that, so the text stops at the last whole size.
    const QString text = ColorSizeRepository::HeaderSizeText(Numbered("SZ", 20));
    EXPECT_LE(text.size(), 50);
    EXPECT_TRUE(text.endsWith(QStringLiteral("|SZ12"))) << text.toStdString();
}
