/*
 * Tests of the sewing operation repository that change the database itself. One test installs a
 * trigger that refuses an insert and checks that the clipboard copy and the append to a sheet each
 * roll back as a whole. The other loads the demo set twice through SchemaInstaller, then checks
 * the counts per category, the rows of one demo sheet and the admin's clipboard. Every test in the
 * suite shares the one schema built in SetUpTestSuite, so a test must undo its own trigger.
 */
#include "SewingFixture.h"

#include "db/schema/SchemaInstaller.h"

#include <QSqlError>
#include <QSqlQuery>

// These add a trigger or the demo set, so they get a schema of their own.
namespace {
class SewingSchemaTest : public SewingFixture
{
protected:
    // Runs once before the first test of the suite, so the trigger test and the demo test work on
    // the same database in turn.
    static void SetUpTestSuite() { Schema = std::make_unique<TestSchema>(QStringLiteral("sewing"), TestSchema::Fresh); }

    // Runs a statement as administrator on the main database.
    void Admin(const QString& sql) const
    {
        // ASSERT_TRUE inside a void helper only returns from the helper, so the calling test
        // carries on after a failed statement, with the failure already recorded.
        QSqlQuery q(Schema->dataConnection());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
};
} // namespace

TEST_F(SewingSchemaTest, a_refused_write_leaves_the_clipboard_and_the_sheet_as_they_were)
{
    AddRow(QStringLiteral("{A}"), Sheet1, "01", "合肩缝");
    AddRow(QStringLiteral("{BOOM}"), Sheet1, "02", "boom");
    const SewingProjectRepository tester(As("tester"));
    // The clipboard starts with the one row {A}; this is the state the refused copy below must
    // restore.
    ASSERT_TRUE(tester.CopyToClipboard({QStringLiteral("{A}")}).ok());
    // Refuses only rows named 'boom', so {A} would copy fine on its own and the failure comes
    // part-way through the batch.
    Admin(QStringLiteral("CREATE TRIGGER tr_refuse_boom BEFORE INSERT ON SewingProject FOR EACH ROW "
                         "IF NEW.cName = 'boom' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF"));

    // The clipboard was emptied before the refused insert: the rollback brings it back.
    EXPECT_FALSE(tester.CopyToClipboard({QStringLiteral("{A}"), QStringLiteral("{BOOM}")}).ok());
    // The clipboard still holds just the row copied before the trigger existed, so the emptying
    // step was undone too.
    EXPECT_EQ(RowsOf(Clipboard), QStringList({"01 合肩缝 tester"}));

    // Picks from the library are appended all or none.
    const QList<TSubTableRow> picked{{{"cName", QStringLiteral("合肩缝")}, {"cType", QStringLiteral("前片")}},
                                     {{"cName", QStringLiteral("boom")}, {"cType", QStringLiteral("前片")}}};
    EXPECT_FALSE(tester.AppendToSheet(Sheet2, picked).ok());
    // The first pick would have been inserted on its own, so an empty Sheet2 shows that it was
    // rolled back as well.
    EXPECT_TRUE(RowsOf(Sheet2).isEmpty());
    Admin(QStringLiteral("DROP TRIGGER tr_refuse_boom"));
}

TEST_F(SewingSchemaTest, the_demo_set_loads_twice_with_operations_in_every_category_and_on_sheet_T24001)
{
    // Serial number 3 puts this category third in the ORDER BY iSerialNo below, matching its place
    // in the expected list.
    AddNode(QStringLiteral("{SEW-CAT-C}"), "组合", 3); // the fixture keeps only two of the seeded categories
    SchemaInstaller installer(Schema->adminConnectionName(), Schema->names());
    // The expected counts below hold after two loads, so a repeated LoadDemo must not add a second
    // set of rows.
    for (int load = 1; load <= 2; ++load) {
        const Status demo = installer.LoadDemo();
        ASSERT_TRUE(demo.ok()) << demo.message().toStdString();
    }
    // Each category under Root becomes "name=operations/priced operations": SUM(s.dPrice > 0)
    // counts rows with a positive price, and with the LEFT JOIN and IFNULL an empty category would
    // read "name=0/0". For example, "前片=3/3" means three operations, all priced.
    const auto perCategory =
        Sql().select(QStringLiteral("SELECT CONCAT(c.cTypeName, '=', COUNT(s.MID), '/', IFNULL(SUM(s.dPrice > 0), 0)) "
                                    "FROM KmNormalType c LEFT JOIN SewingProject s ON s.LID = c.MID WHERE c.PreMID = ? "
                                    "GROUP BY c.MID, c.cTypeName, c.iSerialNo ORDER BY c.iSerialNo"),
                     {Root});
    ASSERT_TRUE(perCategory.ok()) << perCategory.message().toStdString();
    QStringList counts;
    for (const QSqlRecord& r : perCategory.value())
        counts << r.value(0).toString();
    EXPECT_EQ(counts, QStringList({"前片=3/3", "后片=2/2", "组合=3/3", "领袖=2/2"}));

    const Result<QList<TSubTableRow>> sheet =
        SewingProjectRepository(As("admin")).RowsOf(QStringLiteral("{DE000071-0000-4000-8000-000000000000}"));
    ASSERT_TRUE(sheet.ok()) << sheet.message().toStdString();
    QStringList serials;
    for (const TSubTableRow& row : sheet.value())
        serials << row.value(QStringLiteral("cSerialNo")).toString();
    // The sheet's rows come back in serial-number order with no gaps, even after two loads.
    EXPECT_EQ(serials, QStringList({"01", "02", "03", "04", "05", "06", "07"}));
    // The demo puts two rows on the admin's clipboard, and the second load leaves it at two.
    EXPECT_EQ(RowsOf(Clipboard, QStringLiteral("admin")).size(), 2);
}
