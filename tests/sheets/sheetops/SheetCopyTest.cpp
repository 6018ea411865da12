/*
 * Tests of SheetCopy, the whole copy of a process sheet, and of SheetContentCopier, against a
 * schema in which the user is "u1" and a source sheet "src" with style "S1" is seeded. Each test
 * passes Copy or Check a TSheetCopyNumbers made of the new sheet number, the new style number and
 * a flag that lets a style number already in use be shared, then reads the tables back in SQL. The
 * tests cover what a copy carries and what it resets, when the style is copied or only linked, the
 * order of the refusals, two copies racing for one number, and a rollback when one insert fails.
 * Totals is compared before and after to show that nothing was added.
 */
#include "SheetOpsTestData.h"
#include "support/SchemaFixture.h"
#include "support/WaitFor.h"

#include "db/SheetContentCopier.h"
#include "db/TransactionGuard.h"
#include "sheets/SheetCopy.h"

#include <QSqlRecord>
#include <QThread>
#include <atomic>

using namespace SheetOpsTestData;

class SheetCopyTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        Dm->SetUserCode(QStringLiteral("u1"));
        // Pictures live in their own schema, so the source sheet's pictures are seeded there under
        // the name the schema gives.
        AddSourceSheet(Sql(), Schema->names().Picture);
    }
    // Builds a new SheetCopy on the fixture's current context for each call, so no state carries
    // over between calls.
    SheetCopy Copier() const { return SheetCopy(Dm->Context()); }
    int Count(const QString& sql, const QVariantList& values = {}) const { return SheetOpsTestData::Count(Sql(), sql, values); }
    QString Text(const QString& sql, const QVariantList& values = {}) const
    {
        return Scalar(sql, values).toString();
    }
    // What exists of the copies: sheets, styles, files, pictures, log-free tables.
    QString Totals() const
    {
        // Packs seven counts into one string separated by '/', the last one read from the picture
        // schema. Equal strings before and after a call mean that no table gained or lost a row.
        return Text(QStringLiteral(
            "SELECT CONCAT((SELECT COUNT(*) FROM KmTemplete), '/', (SELECT COUNT(*) FROM KmBasicStyle), '/', "
            "(SELECT COUNT(*) FROM NAD_File), '/', (SELECT COUNT(*) FROM SewingProject), '/', "
            "(SELECT COUNT(*) FROM kmSize), '/', (SELECT COUNT(*) FROM DesignBOM), '/', "
            "(SELECT COUNT(*) FROM `%1`.KmPicture))")
                        .arg(Schema->names().Picture));
    }
};

TEST_F(SheetCopyTest, the_copy_takes_header_sub_tables_sewing_files_and_pictures_with_their_resets)
{
    // The sheet number is given as " T2 ", and the header below reads "T2", so the number is
    // trimmed before it is stored.
    const Result<QString> copied = Copier().Copy(QStringLiteral("src"), {QStringLiteral(" T2 "), QStringLiteral("S1"), true});
    ASSERT_TRUE(copied.ok()) << copied.message().toStdString();
    const QString n = copied.value();
    // The header keeps brand and pattern maker, takes the new numbers, sets the maker to the
    // current user "u1" and the make date to today, and clears audit, technics state and order
    // state to NULL, shown here as '-'.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', cTempleteNo, cCompStyleNo, cMaker, IFNULL(cAuditMan, '-'), "
                                  "IFNULL(iTechnicsState, '-'), IFNULL(iOrderState, '-'), cBrand, cTempleteMan, "
                                  "DATE(tMakeDate) = CURDATE()) FROM KmTemplete WHERE MID = ?"),
                   {n}),
              QStringLiteral("T2|S1|u1|-|-|-|Brand|pm|1"));
    // Each sub-table listed by CopiedSubTables gets exactly one row under the new sheet.
    for (const QString& table : CopiedSubTables())
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID = ?").arg(table), {n}), 1)
            << table.toStdString();
    // Sewing rows keep kind, name, number and price.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', cSerialNo, cType, cName, iNo, dPrice, cDesc, cMaker, "
                                  "IFNULL(cModifyMan, '-')) FROM SewingProject WHERE LID = ?"),
                   {n}),
              QStringLiteral("01|车缝|合肩缝|3|1.5000|d|u1|-"));
    // Files: renamed after the sheet, reset, category from the registry (its NULL iType is 0).
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', cFileName, cFileType_, cTempletNo, cStyleNo, "
                                  "cSort, SerialNo, iFileVersion, IFNULL(iPlateState, '-'), IFNULL(cAuditMan, '-'), "
                                  "IFNULL(cGradingMan, '-'), cMaker) ORDER BY cFileName) FROM NAD_File WHERE LID = ?"),
                   {n}),
              QStringLiteral("pat_T2|Pattern|T2|S1|基本版|0|0|-|-|-|u1,spec_T2|old|T2|S1|基本版|0|0|-|-|-|u1"));
    // The source holds more pictures than this one row.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM `%1`.KmPicture WHERE LID = ?").arg(Schema->names().Picture),
                    {n}),
              1)
        << "only the plate pictures";
    // The source is untouched.
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(cFileName ORDER BY cFileName) FROM NAD_File WHERE LID = 'src'")),
              QStringLiteral("pat,spec"));
}

TEST_F(SheetCopyTest, the_style_is_copied_only_when_no_style_has_the_new_number)
{
    // A second style, numbered S2, exists before any copy, so the third case can find that number
    // taken by another style.
    Exec(QStringLiteral("INSERT INTO KmBasicStyle (MID, cCompStyleNo) VALUES ('style2', 'S2')"));
    struct Case
    {
        const char* sheetNo;
        const char* styleNo;
        int stylesWithNumber; // after the copy
        int styleFiles;       // files of the style with that number
    };
    // The cases run in order on one database, so their results add up: after all three there are
    // style1, style2 and one new S9 style, which the count of 3 below checks.
    const Case cases[] = {
        {"T2", "S1", 1, 1}, // the same number: linked to style1
        {"T3", "S9", 1, 1}, // a new number: one copy of style1 with its BOM, materials and files
        {"T4", "S2", 1, 0}, // another style's number: linked to that style, no second S2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.styleNo);
        const Result<QString> copied =
            Copier().Copy(QStringLiteral("src"), {QLatin1String(c.sheetNo), QLatin1String(c.styleNo), true});
        ASSERT_TRUE(copied.ok()) << copied.message().toStdString();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmBasicStyle WHERE cCompStyleNo = ?"),
                        {QLatin1String(c.styleNo)}),
                  c.stylesWithNumber);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM NAD_File f JOIN KmBasicStyle s ON s.MID = f.LID "
                                       "WHERE s.cCompStyleNo = ?"),
                        {QLatin1String(c.styleNo)}),
                  c.styleFiles);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmBasicStyle")), 3);
    // The new S9 style keeps its brand, has its audit cleared and u1 as maker, carries one BOM row
    // and one material row, and keeps its file "design" in 基本版 at version 3, while the sheet files
    // above are reset to version 0.
    EXPECT_EQ(Text(QStringLiteral(
                  "SELECT CONCAT_WS('|', s.cBrand, IFNULL(s.cAuditMan, '-'), s.cMaker, "
                  "(SELECT COUNT(*) FROM DesignBOM WHERE LID = s.MID), (SELECT COUNT(*) FROM KmNeedMaterial WHERE "
                  "LID = s.MID), f.cFileName, f.cSort, IFNULL(f.cAuditMan, '-'), f.iFileVersion) "
                  "FROM KmBasicStyle s JOIN NAD_File f ON f.LID = s.MID WHERE s.cCompStyleNo = 'S9'")),
              QStringLiteral("Brand|-|u1|1|1|design|基本版|-|3"));
}

TEST_F(SheetCopyTest, checks_run_in_order_and_b2_lets_a_style_have_more_sheets)
{
    using R = std::optional<TSheetCopyRefusal>;
    struct Case
    {
        const char* sheetNo;
        const char* styleNo;
        bool shared;
        R expected;
    };
    // The checks run in this order: a blank sheet number fails before a valid style is looked at,
    // the source's own number T1 is taken, a blank style number fails next, and S1 is refused only
    // when sharing is off. S9 passes either way.
    const Case cases[] = {
        {" ", "S9", true, TSheetCopyRefusal::NoSheetNo},  {"T1", "S9", true, TSheetCopyRefusal::SheetNoTaken},
        {"T2", " ", true, TSheetCopyRefusal::NoStyleNo},  {"T2", "S1", false, TSheetCopyRefusal::StyleNoTaken},
        {"T2", "S1", true, std::nullopt},                 {"T2", "S9", false, std::nullopt},
    };
    const QString before = Totals();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheetNo) + "/" + c.styleNo);
        const TSheetCopyNumbers numbers{QLatin1String(c.sheetNo), QLatin1String(c.styleNo), c.shared};
        // SheetCopyRefusalOf maps a status code to a refusal and gives nullopt for an accepted
        // check.
        EXPECT_EQ(SheetCopyRefusalOf(Copier().Check(numbers).code()), c.expected);
        // Only refused numbers are also passed to Copy, which must refuse them the same way.
        // Accepted numbers are never copied, which keeps Totals unchanged.
        if (c.expected) {
            EXPECT_EQ(SheetCopyRefusalOf(Copier().Copy(QStringLiteral("src"), numbers).code()), c.expected);
        }
    }
    EXPECT_EQ(Totals(), before);
    // An unknown source MID is reported as Vanished both when reading its style number and when
    // copying it.
    EXPECT_EQ(SheetCopyRefusalOf(Copier().SourceStyleNo(QStringLiteral("gone")).code()), TSheetCopyRefusal::Vanished);
    EXPECT_EQ(SheetCopyRefusalOf(Copier().Copy(QStringLiteral("gone"), {"T2", "S9", true}).code()),
              TSheetCopyRefusal::Vanished);
    EXPECT_EQ(Copier().SourceStyleNo(QStringLiteral("src")).value(), QStringLiteral("S1"));
}

// The first copy has written everything but not committed when the second starts; the
// second waits for the lock row and then finds the number taken.
TEST_F(SheetCopyTest, two_copies_to_the_same_numbers_at_once_make_one_sheet)
{
    // The second thread publishes its connection id so that the main thread can watch that
    // connection in PROCESSLIST.
    std::atomic<qint64> secondConnection = 0;
    std::atomic<bool> secondDone = false;
    // Starts out as a failure, so a thread that never reaches Copy leaves a failing result rather
    // than an empty success.
    Result<QString> second = Result<QString>::failure(0, QStringLiteral("not run"));
    QThread* thread = QThread::create([&] {
        // A QSqlDatabase connection may only be used in the thread that opened it, so the thread
        // asks for a context of its own.
        const Result<TDbContext> context = Dm->ContextForCurrentThread();
        if (!context) {
            second = Result<QString>::failure(context.code(), context.message());
            return;
        }
        secondConnection = context->Data.scalar(QStringLiteral("SELECT CONNECTION_ID()")).value().toLongLong();
        second = SheetCopy(context.value()).Copy(QStringLiteral("src"), {"T2", "S9", false});
        secondDone = true;
    });
    {
        // The first copy runs inside an open transaction, so its rows and its lock stay held until
        // commit() below.
        TransactionGuard first(Sql());
        const Result<QString> copied = Copier().Copy(QStringLiteral("src"), {"T2", "S9", false});
        ASSERT_TRUE(copied.ok()) << copied.message().toStdString();
        thread->start();
        // Waits until the second thread is done or its connection is running a statement other
        // than the CONNECTION_ID query, which means it is blocked behind the first transaction.
        // Only then does the first copy commit.
        ASSERT_TRUE(waitFor([&] {
            return secondDone ||
                   (secondConnection != 0 &&
                    Count(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ? "
                                         "AND INFO IS NOT NULL AND INFO NOT LIKE 'SELECT CONNECTION_ID%'"),
                          {qint64(secondConnection)}) == 1);
        }));
        ASSERT_TRUE(first.commit().ok());
    }
    // The result variables belong to this test, so the thread must have finished before they are
    // read or before the test returns.
    thread->wait();
    delete thread;
    // Once the lock is released, the second copy sees T2 as taken and stops, so only one T2 sheet
    // and one S9 style exist.
    EXPECT_EQ(SheetCopyRefusalOf(second.code()), TSheetCopyRefusal::SheetNoTaken) << second.message().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmTemplete WHERE cTempleteNo = 'T2'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmBasicStyle WHERE cCompStyleNo = 'S9'")), 1);
}

TEST_F(SheetCopyTest, a_failing_cutting_table_copy_leaves_nothing_of_the_copy)
{
    const QString before = Totals();
    const QString trigger = QStringLiteral("`%1`.sheetops_refuse_cutting").arg(Schema->names().Data);
    // The trigger is created through the server connection in the data schema and refuses every
    // insert into the cutting table, which is one of the steps inside the copy.
    Schema->server().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON `%2`.TemplateCuttingTable FOR EACH ROW "
                                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'cutting refused'")
                              .arg(trigger, Schema->names().Data));
    const Result<QString> copied = Copier().Copy(QStringLiteral("src"), {"T2", "S9", true});
    // Dropped before any assertion, so a failing EXPECT cannot leave the trigger behind for later
    // tests.
    Schema->server().exec(QStringLiteral("DROP TRIGGER %1").arg(trigger));
    EXPECT_FALSE(copied.ok());
    // A database failure is not one of the refusal codes, so SheetCopyRefusalOf finds nothing to
    // map it to.
    EXPECT_FALSE(SheetCopyRefusalOf(copied.code()).has_value());
    EXPECT_EQ(Totals(), before);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmTemplete WHERE cTempleteNo = 'T2'")), 0);
}

TEST_F(SheetCopyTest, filling_from_a_style_nobody_has_copies_nothing)
{
    // Rows without a parent: an empty style key would take them all.
    for (const char* table : {"KmNeedMaterial", "KmStyleSize", "kmSize", "KmMeasure"})
        Exec(QStringLiteral("INSERT INTO %1 (MID, LID) VALUES (UUID(), '')").arg(QLatin1String(table)));
    // An orphan file with an empty LID, added next to the orphan sub-table rows above.
    Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cType, cFileType) VALUES ('orphan', '', 'Draw', "
                               "'Details')"));
    AddSheet(Sql(), QStringLiteral("new"), QStringLiteral("T9"), QStringLiteral("unknown"));
    const SheetContentCopier copier(Dm->Context());
    // FillTemplateFromStyle is called with an empty style key, and the loop below shows that none
    // of the orphan rows end up under 'new'.
    ASSERT_TRUE(copier.FillTemplateFromStyle(QString(), QStringLiteral("new"), QStringLiteral("unknown")).ok());
    for (const char* table : {"KmNeedMaterial", "KmStyleSize", "kmSize", "KmMeasure", "WorkupGuide"})
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID = 'new'").arg(QLatin1String(table))), 0)
            << table;

    // The chosen sub-tables of a sheet: sewing rows keep their kind, name, number and price.
    ASSERT_TRUE(copier.CopySubTablesFromTemplates(QStringLiteral("new"), {QStringLiteral("src=缝制工程;裁床")}).ok());
    // The entry "src=缝制工程;裁床" picks the sheet src and two of its sections. The sewing row arrives
    // with its kind, name, number and price and with u1 as maker, and the cutting table brings one
    // row.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', cType, cName, iNo, dPrice, cMaker) FROM SewingProject "
                                  "WHERE LID = 'new'")),
              QStringLiteral("车缝|合肩缝|3|1.5000|u1"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TemplateCuttingTable WHERE LID = 'new'")), 1);
}
