/*
 * Tests SheetDeletion against a live schema: its Check and Delete calls take a sheet MID and
 * return a Status whose code maps to an optional TSheetDeletionRefusal. The first test shows that
 * a delete removes the KmTemplete header and that sheet's rows in every table listed by SubTables,
 * keeps its NAD_File drawing rows and writes one DeleteTemplate log row. The second test shows
 * that each refusal is reported the same way by Check and Delete and that a refused delete changes
 * nothing.
 */
#include "HeaderTestData.h"
#include "support/SchemaFixture.h"

#include "sheets/SheetDeletion.h"

using namespace HeaderTestData;

class SheetDeletionTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        Dm->SetUserCode(QStringLiteral("u1"));
    }
    // Builds a fresh SheetDeletion on each call; deletesOthers is passed straight through and lets
    // the caller delete sheets the user does not own.
    SheetDeletion Deletion(bool deletesOthers = false) const { return SheetDeletion(Dm->Context(), deletesOthers); }
    // The table name is pasted into the SQL while the LID is bound, so only table names from this
    // file may be passed.
    int Rows(const QString& table, const QString& lid) const
    {
        return Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID = ?").arg(table), {lid});
    }
};

TEST_F(SheetDeletionTest, deleting_takes_the_header_and_every_sub_table_row_of_that_sheet_only)
{
    // s1 gets an owner of U1 while the user is u1; s2 gets no owner argument.
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"), QStringLiteral("U1"));
    AddSheet(Sql(), QStringLiteral("s2"), QStringLiteral("T2"), QStringLiteral("S2"));
    // Gives s1 and s2 one row each in every sub table, so a delete that ignored LID would also
    // empty s2's rows.
    for (const QString& table : SheetDeletion::SubTables())
        for (const char* lid : {"s1", "s2"})
            Exec(QStringLiteral("INSERT INTO %1 (MID, LID) VALUES (UUID(), ?)").arg(table), {QLatin1String(lid)});
    // Drawings are no stored files that stop a deletion; they stay.
    AddFile(Sql(), QStringLiteral("spec"), QStringLiteral("s1"), QStringLiteral("Draw"), QStringLiteral("Spec"),
            QString(), QStringLiteral("S1"));

    // The owner differs only in case.
    ASSERT_TRUE(Deletion().Check(QStringLiteral("s1")).ok());
    // Check passing first and Delete then succeeding shows that both apply the same rules.
    ASSERT_TRUE(Deletion().Delete(QStringLiteral("s1")).ok());
    EXPECT_EQ(Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM KmTemplete WHERE MID = 's1'")), 0);
    for (const QString& table : SheetDeletion::SubTables()) {
        EXPECT_EQ(Rows(table, QStringLiteral("s1")), 0) << table.toStdString();
        EXPECT_EQ(Rows(table, QStringLiteral("s2")), 1) << table.toStdString();
    }
    // The Draw/Spec file row is still there, so drawings do not count as the stored files that
    // block a delete.
    EXPECT_EQ(Rows(QStringLiteral("NAD_File"), QStringLiteral("s1")), 1);
    EXPECT_EQ(Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM OperationLogFile WHERE LID = 's1' AND cOperateType = "
                                          "'DeleteTemplate' AND cMaker = 'u1'")),
              1);
}

// Each case is set up so that only the refusal it expects can apply first. locked is audited and
// uses deletesOthers true, so ownership cannot refuse it. others needs the right to delete other
// users' sheets. files belongs to the user but has a Plate/Pattern file.
TEST_F(SheetDeletionTest, refusals_in_order_write_nothing)
{
    AddSheet(Sql(), QStringLiteral("locked"), QStringLiteral("T1"), QStringLiteral("S1"), QStringLiteral("other"),
             QStringLiteral("boss"));
    AddSheet(Sql(), QStringLiteral("others"), QStringLiteral("T2"), QStringLiteral("S2"), QStringLiteral("other"));
    AddSheet(Sql(), QStringLiteral("files"), QStringLiteral("T3"), QStringLiteral("S3"));
    AddFile(Sql(), QStringLiteral("f"), QStringLiteral("files"), QStringLiteral("Plate"), QString(),
            QStringLiteral("Pattern"), QString());
    // A kmSize row under files shows that a refused delete leaves its sub-table rows in place.
    Exec(QStringLiteral("INSERT INTO kmSize (MID, LID) VALUES (UUID(), 'files')"));
    using R = std::optional<TSheetDeletionRefusal>;
    struct Case
    {
        const char* mid;
        bool deletesOthers;
        R expected;
    };
    const Case cases[] = {
        {"gone", true, TSheetDeletionRefusal::Vanished},
        {"locked", true, TSheetDeletionRefusal::Locked},
        {"others", false, TSheetDeletionRefusal::OthersSheet},
        {"files", false, TSheetDeletionRefusal::HasFiles},
    };
    for (const Case& c : cases) {
        const QString mid = QLatin1String(c.mid);
        // Check and Delete must return the same code for every case, including a MID that does not
        // exist at all.
        EXPECT_EQ(SheetDeletionRefusalOf(Deletion(c.deletesOthers).Check(mid).code()), c.expected) << c.mid;
        EXPECT_EQ(SheetDeletionRefusalOf(Deletion(c.deletesOthers).Delete(mid).code()), c.expected) << c.mid;
    }
    // All three sheets, the kmSize row and an empty log show that none of the eight refused calls
    // wrote anything.
    EXPECT_EQ(Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM KmTemplete")), 3);
    EXPECT_EQ(Rows(QStringLiteral("kmSize"), QStringLiteral("files")), 1);
    EXPECT_EQ(Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM OperationLogFile")), 0);
    // With the right, another user's sheet goes.
    EXPECT_TRUE(Deletion(true).Delete(QStringLiteral("others")).ok());
}
