/*
 * Checks that TCsvDataset::parse skips a leading byte order mark and handles CRLF and LF line
 * ends, commas and doubled quotes inside quotes, and a line break inside a quoted cell. It also
 * checks that an unclosed quote or empty input fails, and that a failed load names the file in its
 * message.
 */
#include "reports/engine/TCsvDataset.h"
#include "reports/engine/TMemoryDataset.h"

#include <gtest/gtest.h>

TEST(TCsvDatasetTest, reads_quoted_values_line_breaks_and_a_byte_order_mark)
{
    const QByteArray csv = "\xEF\xBB\xBF"
                           "name,remark\r\n"
                           "\"Smith, J\",\"said \"\"hi\"\"\"\r\n"
                           "大衣,\"two\nlines\"\n"
                           "short\n";
    auto dataset = TCsvDataset::parse(csv);
    ASSERT_TRUE(dataset.ok()) << dataset.message().toStdString();
    const auto& ds = *dataset.value();
    EXPECT_EQ(ds.columns(), QStringList({QStringLiteral("name"), QStringLiteral("remark")}));
    ASSERT_EQ(ds.rowCount(), 3);
    EXPECT_EQ(ds.value(0, 0).toString(), QStringLiteral("Smith, J"));
    EXPECT_EQ(ds.value(0, 1).toString(), QStringLiteral("said \"hi\""));
    EXPECT_EQ(ds.value(1, 1).toString(), QStringLiteral("two\nlines"));
    // The last record has only one cell, so its remark reads as a null value rather than empty
    // text.
    EXPECT_TRUE(ds.value(2, 1).isNull());
    // Column lookup ignores case: the header is "remark" and "REMARK" still finds index 1.
    EXPECT_EQ(ds.columnIndex(QStringLiteral("REMARK")), 1);

    EXPECT_FALSE(TCsvDataset::parse("a,b\n\"open,1\n").ok());
    EXPECT_FALSE(TCsvDataset::parse("").ok());
    const auto missing = TCsvDataset::load(QStringLiteral("/nonexistent/x.csv"));
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.message().contains(QStringLiteral("/nonexistent/x.csv")));
}
