/*
 * Checks SizeChartSave::HasDistinctPointNames, which requires every row to have a non-blank point
 * name and no two names to be equal once the surrounding spaces are trimmed. Rows makes one row
 * per name, with only cPositionCN set.
 */
#include "sheets/SizeChartSave.h"

#include <gtest/gtest.h>

namespace {
QList<TSizeChartRow> Rows(const QStringList& names)
{
    QList<TSizeChartRow> rows;
    for (const QString& name : names)
        rows.append({{QStringLiteral("cPositionCN"), name}});
    return rows;
}
} // namespace

TEST(SizeChartSaveTest, point_names_must_be_present_and_distinct_after_trimming)
{
    const struct
    {
        QStringList Names;
        bool Distinct;
    } cases[] = {
        {{}, true},
        {{QStringLiteral("胸围"), QStringLiteral("衣长")}, true},
        {{QStringLiteral("胸围"), QStringLiteral(" 胸围 ")}, false},
        {{QStringLiteral("胸围"), QStringLiteral("  ")}, false},
        {{QStringLiteral("胸围"), QString()}, false},
        // Case counts: the names are the user's texts.
        {{QStringLiteral("Chest"), QStringLiteral("chest")}, true},
    };
    // An empty chart counts as distinct, since there is no name to be missing or repeated.
    for (const auto& c : cases)
        EXPECT_EQ(SizeChartSave::HasDistinctPointNames(Rows(c.Names)), c.Distinct) << c.Names.join('|').toStdString();
    // A row without the column at all has no name.
    EXPECT_FALSE(SizeChartSave::HasDistinctPointNames({TSizeChartRow{}}));
}
