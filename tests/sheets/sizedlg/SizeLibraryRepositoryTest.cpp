/*
 * Repository tests for the measurement-point library and the basic size library, run directly on
 * the SQL executor after both tables are emptied. They check that point writes never change the
 * bSelected flag another program owns and that the default branch code is filled in. Updating a
 * removed point must fail, and LastUnit must follow the highest serial number. A basic size batch
 * must either apply all of its inserts, updates and removals or apply none of them.
 */
#include "support/SchemaFixture.h"

#include "db/DbConstants.h"
#include "sheets/BasicSizeRepository.h"
#include "sheets/SizeTemplateRepository.h"

namespace {
const QString Category = QStringLiteral("{CAT-TOPS}");

class SizeLibraryRepositoryTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        Exec(QStringLiteral("DELETE FROM KmSizeTemplete"));
        Exec(QStringLiteral("DELETE FROM KmBasicSize"));
    }

    // Builds a fully filled point in Category; its number is "A0" followed by the serial, so
    // serial 2 gives "A02".
    TSizeTemplatePoint Point(const QString& mid, int serial, const QString& name, const QString& unit) const
    {
        TSizeTemplatePoint p;
        p.MID = mid;
        p.LID = Category;
        p.SerialNo = serial;
        p.Type = QStringLiteral("上衣");
        p.Number = QStringLiteral("A0%1").arg(serial);
        p.PositionCN = name;
        p.PositionEN = name + QStringLiteral("-en");
        p.Tolerance = QStringLiteral("1");
        p.Desc = QStringLiteral("flat");
        p.KSize = QStringLiteral("70");
        p.Unit = unit;
        return p;
    }

    QVariant Selected(const QString& table, const QString& mid) const
    {
        return Scalar(QStringLiteral("SELECT bSelected FROM %1 WHERE MID = ?").arg(table), {mid});
    }
};
} // namespace

// bSelected is set by hand after the inserts, and the later Update and Remove calls must leave it
// at 1.
TEST_F(SizeLibraryRepositoryTest, points_are_written_without_touching_the_shared_selection_flags)
{
    const SizeTemplateRepository library(Sql());
    ASSERT_TRUE(library.Insert(Point("{P1}", 1, "胸围", "厘米")).ok());
    ASSERT_TRUE(library.Insert(Point("{P2}", 2, "衣长", "英寸")).ok());
    // Another program's picking flag on P1 survives every write of ours.
    Exec(QStringLiteral("UPDATE KmSizeTemplete SET bSelected = 1 WHERE MID = '{P1}'"));

    TSizeTemplatePoint changed = Point("{P1}", 1, "胸围 (改)", "厘米");
    ASSERT_TRUE(library.Update(changed).ok());
    ASSERT_TRUE(library.Remove(QStringLiteral("{P2}")).ok());

    const auto points = library.InCategory(Category);
    ASSERT_TRUE(points.ok());
    ASSERT_EQ(points->size(), 1);
    EXPECT_EQ(points->at(0).PositionCN, QStringLiteral("胸围 (改)"));
    EXPECT_EQ(Selected("KmSizeTemplete", "{P1}").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT cBranchCode FROM KmSizeTemplete WHERE MID = '{P1}'").toString(),
              DbConstants::DefaultBranchCode);
}

// P1 is inserted first but has serial 2 against P2's serial 1, so LastUnit gives P1's unit, 英寸. A
// category with no points gives an empty string. Updating the removed P1 fails and does not bring
// the row back, so the count stays at 1.
TEST_F(SizeLibraryRepositoryTest, an_update_of_a_removed_point_fails_and_the_last_unit_is_the_highest_numbers)
{
    const SizeTemplateRepository library(Sql());
    ASSERT_TRUE(library.Insert(Point("{P1}", 2, "胸围", "英寸")).ok());
    ASSERT_TRUE(library.Insert(Point("{P2}", 1, "衣长", "厘米")).ok());
    EXPECT_EQ(library.LastUnit(Category).value(), QStringLiteral("英寸"));
    EXPECT_EQ(library.LastUnit(QStringLiteral("{EMPTY}")).value(), QString());

    ASSERT_TRUE(library.Remove(QStringLiteral("{P1}")).ok());
    EXPECT_FALSE(library.Update(Point("{P1}", 2, "胸围", "英寸")).ok());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmSizeTemplete").toInt(), 1);
}

TEST_F(SizeLibraryRepositoryTest, a_basic_size_batch_is_written_all_or_nothing)
{
    const BasicSizeRepository sizes(Sql());
    Exec(QStringLiteral("INSERT INTO KmBasicSize (MID, cSize, iSerialNo, bSelected, cBranchCode) VALUES "
                        "('{S}', 'S', 1, 1, ?), ('{M}', 'M', 2, 0, ?)"),
         {DbConstants::DefaultBranchCode, DbConstants::DefaultBranchCode});

    // " L " comes back listed as "L", after S in serial order. S keeps the bSelected value of 1
    // that was written directly.
    TBasicSizeBatch batch;
    batch.Inserted << TBasicSize{"{L}", 3, " L ", "字母", "large"};
    batch.Updated << TBasicSize{"{S}", 1, "S", "字母", "small"};
    batch.Removed << QStringLiteral("{M}");
    ASSERT_TRUE(sizes.Apply(batch).ok());
    const auto listed = sizes.All();
    ASSERT_TRUE(listed.ok());
    QStringList names;
    for (const TBasicSize& s : listed.value())
        names << s.Size;
    EXPECT_EQ(names, QStringList({"S", "L"}));
    EXPECT_EQ(Selected("KmBasicSize", "{S}").toInt(), 1); // untouched
    EXPECT_EQ(Scalar("SELECT cBranchCode FROM KmBasicSize WHERE MID = '{L}'").toString(),
              DbConstants::DefaultBranchCode);

    // One refused part keeps every other part out.
    struct Case
    {
        const char* what;
        TBasicSizeBatch batch;
    };
    // Each batch pairs a valid XL insert with one refused part: a size that is blank after
    // trimming, or an update of {M}, which the batch above removed. Because the count stays at 2,
    // XL never lands either.
    const QList<Case> refused = {
        {"an empty size", {{TBasicSize{"{XL}", 4, "XL", "", ""}, TBasicSize{"{E}", 5, "  ", "", ""}}, {}, {}}},
        {"an updated size someone removed",
         {{TBasicSize{"{XL}", 4, "XL", "", ""}}, {TBasicSize{"{M}", 2, "M", "", ""}}, {}}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(sizes.Apply(c.batch).ok());
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmBasicSize").toInt(), 2);
    }
}
