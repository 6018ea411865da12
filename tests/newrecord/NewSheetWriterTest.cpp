/*
 * Runs TNewSheetWriter, TSheetPickQueries and TNewRecordLookups against the database SchemaFixture
 * prepares. The writer tests cover the order of the refusal checks and the b2 switch row in
 * FilePathExt with iType 7. They also cover creating a sheet from a style together with its size,
 * material, guide and template rows, leaving nothing behind when a later insert fails, and two
 * connections racing for one number. The remaining tests cover style size lists and stored sheet
 * sizes, the pick and finder queries, unclaimed style pictures and seeded progress versions.
 */
#include "NewSheetTestData.h"
#include "support/SchemaFixture.h"
#include "support/WaitFor.h"

#include "db/TransactionGuard.h"
#include "newrecord/TNewRecordLookups.h"
#include "newrecord/TNewSheetWriter.h"
#include "newrecord/TSheetPickQueries.h"

#include <QSqlRecord>
#include <QThread>
#include <atomic>

using namespace NewSheetTestData;

class NewSheetWriterTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        // The current user u1 equals ValidSheet's follower; the style test switches to u2 to tell
        // the two apart.
        Dm->SetUserCode(QStringLiteral("u1"));
    }
    // Each call builds a fresh writer from the context as it is at that moment.
    TNewSheetWriter Writer() const { return TNewSheetWriter(Dm->Context()); }
    // Scalar yields an invalid value on failure, which toInt turns into 0.
    int Count(const QString& sql, const QVariantList& values = {}) const { return Scalar(sql, values).toInt(); }
    // Collects the text of each row's first column; a failed select is reported and gives an empty
    // list.
    QStringList Column(const QString& sql, const QVariantList& values) const
    {
        const Result<QList<QSqlRecord>> rows = Sql().select(sql, values);
        EXPECT_TRUE(rows.ok()) << rows.message().toStdString();
        QStringList texts;
        for (const QSqlRecord& r : rows.ok() ? rows.value() : QList<QSqlRecord>())
            texts << r.value(0).toString();
        return texts;
    }
};

TEST_F(NewSheetWriterTest, checks_run_in_order_and_b2_decides_whether_a_style_may_have_another_sheet)
{
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"));
    AddSheet(Sql(), QStringLiteral("s2"), QVariant(), QStringLiteral("S2")); // a sheet without a number
    using R = std::optional<TNewSheetRefusal>;
    struct Case
    {
        const char* name;
        QVariant b2; // null: the switch row has no value; "missing": no switch row
        std::function<void(TNewSheet&)> change;
        R expected;
    };
    // Cases that break two rules show which check wins: blank number, taken number, style, year
    // and season are checked in that order. Only a b2 of 0 refuses a style another sheet already
    // has, even when that sheet has a null number. A null b2 and a missing switch row both let it
    // through.
    const Case cases[] = {
        {"blank number", 0, [](TNewSheet& s) { s.SheetNo = QStringLiteral("  "); }, TNewSheetRefusal::NoSheetNo},
        {"number taken, before an empty style", 1,
         [](TNewSheet& s) {
             // "t1" is refused against the stored "T1", so the number comparison ignores case.
             s.SheetNo = QStringLiteral("t1");
             s.StyleNo.clear();
         },
         TNewSheetRefusal::SheetNoTaken},
        {"number taken with a new style", 1, [](TNewSheet& s) { s.SheetNo = QStringLiteral("T1"); },
         TNewSheetRefusal::SheetNoTaken},
        {"no style, before no year", 0,
         [](TNewSheet& s) {
             s.StyleNo.clear();
             s.Year = 0;
         },
         TNewSheetRefusal::NoStyleNo},
        {"no year, before no season", 0,
         [](TNewSheet& s) {
             s.Year = 0;
             s.Season.clear();
         },
         TNewSheetRefusal::NoYear},
        {"no season", 1, [](TNewSheet& s) { s.Season.clear(); }, TNewSheetRefusal::NoSeason},
        {"b2 off, style of another sheet", 0, [](TNewSheet& s) { s.StyleNo = QStringLiteral("S1"); },
         TNewSheetRefusal::StyleNoTaken},
        {"b2 off, style of a sheet without number", 0, [](TNewSheet& s) { s.StyleNo = QStringLiteral("S2"); },
         TNewSheetRefusal::StyleNoTaken},
        {"b2 off, new style", 0, [](TNewSheet&) {}, R()},
        {"b2 on, style of another sheet", 1, [](TNewSheet& s) { s.StyleNo = QStringLiteral("S1"); }, R()},
        {"b2 without value", QVariant(), [](TNewSheet& s) { s.StyleNo = QStringLiteral("S1"); }, R()},
        {"no switch row", QStringLiteral("missing"), [](TNewSheet& s) { s.StyleNo = QStringLiteral("S1"); }, R()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no switch row, so the previous case's b2 cannot carry over.
        Exec(QStringLiteral("DELETE FROM FilePathExt WHERE iType = 7"));
        // Any value other than the "missing" marker is inserted; a null QVariant goes in as SQL
        // NULL.
        if (c.b2 != QVariant(QStringLiteral("missing")))
            Exec(QStringLiteral("INSERT INTO FilePathExt (MID, iType, b2) VALUES (UUID(), 7, ?)"), {c.b2});
        TNewSheet sheet = ValidSheet(QStringLiteral("{K}"), QStringLiteral("T9"), QStringLiteral("S9"));
        c.change(sheet);
        // The plain and the locking form of Check must give the same answer.
        for (bool locking : {false, true}) {
            TransactionGuard transaction(Sql()); // a locking read needs a transaction
            const Status s = Writer().Check(sheet, locking);
            // RefusalOf maps a status code to its refusal and gives none for a success or for an
            // error that is no refusal.
            EXPECT_EQ(RefusalOf(s.code()), c.expected) << s.message().toStdString();
            // An empty refusal could still be a database error, so acceptance also requires ok.
            if (!c.expected) {
                EXPECT_TRUE(s.ok()) << s.message().toStdString();
            }
        }
    }
}

TEST_F(NewSheetWriterTest, a_sheet_from_a_style_gets_the_styles_contents_and_the_dialogs_sizes_at_once)
{
    // The apostrophe in the style number shows that it reaches SQL as a bound value and not
    // spliced into the text.
    AddStyle(Sql(), QStringLiteral("style-1"), QStringLiteral("S'1"), {QStringLiteral("S"), QStringLiteral("M")});
    struct Case
    {
        const char* name;
        QString sizes;
        QStringList expected;
    };
    // An empty or identical size list leaves the style's S, M; a different list is stored in the
    // dialog's own order.
    const Case cases[] = {
        {"same sizes as the style", QStringLiteral("S|M"), {QStringLiteral("S"), QStringLiteral("M")}},
        {"no sizes chosen", QString(), {QStringLiteral("S"), QStringLiteral("M")}},
        {"other sizes", QStringLiteral("XL|S|XS"), {QStringLiteral("XL"), QStringLiteral("S"), QStringLiteral("XS")}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own key and number, {SHEET-1} with N-1 and so on, so earlier cases
        // leave no taken number behind.
        const QString key = QStringLiteral("{SHEET-%1}").arg(++n);
        TNewSheet sheet = ValidSheet(key, QStringLiteral("N-%1").arg(n), QStringLiteral("S'1"));
        sheet.Sizes = c.sizes;
        // Two template MIDs give two CADTemplateSelect rows, each made by the current user.
        sheet.TemplateMids = {QStringLiteral("tpl-1"), QStringLiteral("tpl-2")};
        Dm->SetUserCode(QStringLiteral("u2"));
        // Create returns the key of the new sheet, here the key the caller supplied.
        const Result<QString> created = Writer().Create(sheet, TSheetOrigin::Style);
        ASSERT_TRUE(created.ok()) << created.message().toStdString();
        EXPECT_EQ(created.value(), key);
        const QSqlRecord row =
            Sql().select(QStringLiteral("SELECT * FROM KmTemplete WHERE MID = ?"), {key}).value().first();
        EXPECT_EQ(row.value("cTempleteNo").toString(), sheet.SheetNo);
        EXPECT_EQ(row.value("cBrand").toString(), QStringLiteral("A (B)"));
        EXPECT_EQ(row.value("cMaker").toString(), QStringLiteral("u1")); // the follower
        EXPECT_EQ(row.value("iYear").toInt(), 2024);
        EXPECT_EQ(row.value("cStandardSize").toString(), QStringLiteral("M")); // from the style
        EXPECT_EQ(Column(QStringLiteral("SELECT cSize FROM KmStyleSize WHERE LID = ? ORDER BY iSerialNo"), {key}),
                  c.expected);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmNeedMaterial WHERE LID = ?"), {key}), 1);
        // The style's detail drawing description becomes the sheet's only WorkupGuide line.
        EXPECT_EQ(Column(QStringLiteral("SELECT cContent FROM WorkupGuide WHERE LID = ?"), {key}),
                  QStringList{QStringLiteral("袖口细节")});
        // cMaker here is the current user u2, unlike the sheet row's follower u1.
        EXPECT_EQ(
            Column(QStringLiteral("SELECT cMaker FROM CADTemplateSelect WHERE LID = ? ORDER BY TemplateMID"), {key}),
            (QStringList{QStringLiteral("u2"), QStringLiteral("u2")}));
    }
}

TEST_F(NewSheetWriterTest, a_failure_after_the_insert_leaves_no_sheet)
{
    AddStyle(Sql(), QStringLiteral("style-1"), QStringLiteral("S1"), {QStringLiteral("S")});
    TNewSheet sheet = ValidSheet(QStringLiteral("{SHEET}"), QStringLiteral("N1"), QStringLiteral("S1"));
    // The sheet's size list fits its column, one size name does not fit the size table.
    sheet.Sizes = QStringLiteral("S|") + QString(25, QLatin1Char('X'));
    // The sheet row is written before the sizes, so the overlong second size fails after that
    // insert.
    const Result<QString> created = Writer().Create(sheet, TSheetOrigin::Style);
    ASSERT_FALSE(created.ok());
    // The error comes from the database, not from one of the refusals.
    EXPECT_FALSE(RefusalOf(created.code()));
    // Nothing written before the failure may remain, neither child rows nor the sheet row.
    for (const char* table : {"KmStyleSize", "KmNeedMaterial", "WorkupGuide"})
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID = ?").arg(QLatin1String(table)), {sheet.Key}),
                  0)
            << table;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmTemplete WHERE MID = ?"), {sheet.Key}), 0);
}

// The first creator has its sheet written but not committed when the second starts; the
// second waits (for the lock row) and then finds the number taken.
TEST_F(NewSheetWriterTest, two_creators_of_one_number_make_one_sheet)
{
    // The two sheets below use different styles, so with b2 at 0 only the shared number N1 can
    // refuse the second.
    Exec(QStringLiteral("UPDATE FilePathExt SET b2 = 0 WHERE iType = 7"));
    // The thread writes these and the polling loop reads them, hence atomic; 0 means the
    // connection id is not known yet.
    std::atomic<qint64> secondConnection = 0;
    std::atomic<bool> secondDone = false;
    // Starts as a failure, so a thread that never reaches Create leaves the final check failing.
    Result<QString> second = Result<QString>::failure(0, QStringLiteral("not run"));
    QThread* thread = QThread::create([&] {
        // The thread needs its own context, as a Qt SQL connection is used only from the thread
        // that made it.
        const Result<TDbContext> context = Dm->ContextForCurrentThread();
        if (!context) {
            second = Result<QString>::failure(context.code(), context.message());
            return;
        }
        // The connection id lets the main thread find this thread's statement in PROCESSLIST.
        secondConnection = context->Data.scalar(QStringLiteral("SELECT CONNECTION_ID()")).value().toLongLong();
        second = TNewSheetWriter(context.value())
                     .Create(ValidSheet(QStringLiteral("{B}"), QStringLiteral("N1"), QStringLiteral("S-B")),
                             TSheetOrigin::Dialog);
        secondDone = true;
    });
    {
        // The first Create runs inside this open transaction, so its N1 row stays uncommitted
        // until commit.
        TransactionGuard first(Sql());
        const Result<QString> created = Writer().Create(
            ValidSheet(QStringLiteral("{A}"), QStringLiteral("N1"), QStringLiteral("S-A")), TSheetOrigin::Dialog);
        ASSERT_TRUE(created.ok()) << created.message().toStdString();
        // The thread starts only after N1 is written, so its Create meets the first transaction
        // still open.
        thread->start();
        // Done (it must not have made a sheet then) or blocked in a statement.
        ASSERT_TRUE(waitFor([&] {
            // INFO IS NOT NULL means the connection is running a statement; the CONNECTION_ID
            // query is excluded so the thread's own id lookup is not taken for the wait.
            return secondDone ||
                   (secondConnection != 0 &&
                    Count(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ? "
                                         "AND INFO IS NOT NULL AND INFO NOT LIKE 'SELECT CONNECTION_ID%'"),
                          {qint64(secondConnection)}) == 1);
        }));
        // Committing lets the waiting Create go on and find N1 taken.
        ASSERT_TRUE(first.commit().ok());
    }
    // wait joins the thread before it is deleted and before second is read.
    thread->wait();
    delete thread;
    EXPECT_EQ(RefusalOf(second.code()), TNewSheetRefusal::SheetNoTaken) << second.message().toStdString();
    // Exactly one N1 sheet exists, the first creator's.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmTemplete WHERE cTempleteNo = 'N1'")), 1);
}

TEST_F(NewSheetWriterTest, style_sizes_are_read_by_a_listed_column_and_stored_only_when_they_differ)
{
    AddStyle(Sql(), QStringLiteral("style-1"), QStringLiteral("S'1"), {QStringLiteral("M"), QStringLiteral("L")});
    AddStyle(Sql(), QStringLiteral("style-2"), QStringLiteral("S'1"), {QStringLiteral("XXL")}); // a duplicate
    // By number the lookup returns style-1's sizes joined with '|', although style-2 shares the
    // number.
    EXPECT_EQ(Writer().GetStyleSizeList(TStyleColumn::CompStyleNo, QStringLiteral("S'1")).value(),
              QStringLiteral("M|L"));
    EXPECT_EQ(Writer().GetStyleSizeList(TStyleColumn::MID, QStringLiteral("style-2")).value(), QStringLiteral("XXL"));
    // No matching style gives an empty string, still as a success.
    EXPECT_EQ(Writer().GetStyleSizeList(TStyleColumn::CompStyleNo, QStringLiteral("nothing")).value(), QString());

    // A size row already under the sheet, used to see whether a store rewrites the sheet's sizes.
    Exec(QStringLiteral("INSERT INTO KmStyleSize (MID, LID, cSize, iSerialNo) VALUES ('kept', 'sheet', 'M', 1)"));
    // Sizes equal to the style's, or none chosen, store nothing, so the kept row survives both
    // calls.
    ASSERT_TRUE(Writer().StoreSheetSizes(QStringLiteral("M|L"), QStringLiteral("M|L"), QStringLiteral("sheet")).ok());
    ASSERT_TRUE(Writer().StoreSheetSizes(QStringLiteral("M|L"), QString(), QStringLiteral("sheet")).ok());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmStyleSize WHERE MID = 'kept'")), 1);
    // A different list replaces the sheet's rows, kept included, with serials from 1 in the new
    // order: S|M gives 1S and 2M.
    ASSERT_TRUE(Writer().StoreSheetSizes(QStringLiteral("M|L"), QStringLiteral("S|M"), QStringLiteral("sheet")).ok());
    EXPECT_EQ(
        Column(QStringLiteral("SELECT CONCAT(iSerialNo, cSize) FROM KmStyleSize WHERE LID = ? ORDER BY iSerialNo"),
               {QStringLiteral("sheet")}),
        (QStringList{QStringLiteral("1S"), QStringLiteral("2M")}));
}

TEST_F(NewSheetWriterTest, pick_lists_skip_sheets_with_files_and_an_ownerless_file_empties_none)
{
    for (const char* no : {"A", "B", "C"})
        AddSheet(Sql(), QStringLiteral("s") + QLatin1String(no), QLatin1String(no), QStringLiteral("S"));
    // The arguments go to LID, cType, cFileType_ and cFileType; a null owner makes a file with no
    // sheet.
    const auto addFile = [&](const QVariant& owner, const char* type, const char* category, const char* kind) {
        Exec(
            QStringLiteral("INSERT INTO NAD_File (MID, LID, cType, cFileType_, cFileType) VALUES (UUID(), ?, ?, ?, ?)"),
            {owner, QLatin1String(type), QLatin1String(category), QLatin1String(kind)});
    };
    // A gets a pattern file and a Spec drawing, B a WorkUp drawing and C nothing; the two
    // null-owner files must not empty any list.
    addFile(QStringLiteral("sA"), "Outer", "Pattern", "");
    addFile(QVariant(), "Outer", "Grading", "");
    addFile(QStringLiteral("sA"), "Draw", "", "Spec");
    addFile(QStringLiteral("sB"), "Draw", "", "WorkUp");
    addFile(QVariant(), "Draw", "", "Spec");
    const TSheetPickQueries queries(Dm->Context());
    const auto numbers = [](const Result<QList<QSqlRecord>>& rows) {
        QStringList texts;
        for (const QSqlRecord& r : rows.value())
            texts << r.value(QStringLiteral("cTempleteNo")).toString();
        return texts;
    };
    // Pattern files drop A only.
    EXPECT_EQ(numbers(queries.SheetsWithoutPatternFiles()), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    // Traced from the results, the first flag drops sheets with a Spec drawing and the second
    // drops those with a WorkUp drawing. A sheet with either ticked kind is dropped, and with no
    // flag set the list is empty.
    EXPECT_EQ(numbers(queries.SheetsWithoutDrawings(true, false)),
              (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(numbers(queries.SheetsWithoutDrawings(false, true)),
              (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(numbers(queries.SheetsWithoutDrawings(true, true)), QStringList{QStringLiteral("C")});
    EXPECT_EQ(numbers(queries.SheetsWithoutDrawings(false, false)), QStringList());
}

TEST_F(NewSheetWriterTest, the_sheet_finder_matches_whole_numbers_or_parts_with_wildcards_as_text)
{
    // "A%1" holds a literal percent sign.
    for (const char* no : {"AB-1", "A%1", "XAB"})
        AddSheet(Sql(), QStringLiteral("s") + QLatin1String(no), QLatin1String(no), QStringLiteral("S"));
    const TSheetPickQueries queries(Dm->Context());
    const auto found = [&](const QString& text, bool fuzzy) {
        const Result<QList<QSqlRecord>> rows = queries.FindSheets(text, fuzzy);
        QStringList texts;
        for (const QSqlRecord& r : rows.value())
            texts << r.value(QStringLiteral("cTempleteNo")).toString();
        return texts;
    };
    // Fuzzy search matches a part anywhere, so AB finds AB-1 and XAB; without fuzzy only the whole
    // number matches, case ignored.
    EXPECT_EQ(found(QStringLiteral("AB"), true), (QStringList{QStringLiteral("AB-1"), QStringLiteral("XAB")}));
    EXPECT_EQ(found(QStringLiteral("AB"), false), QStringList());
    // A fuzzy "A%" finds only A%1, so the percent sign is matched as text and not as a wildcard
    // that would also take AB-1.
    EXPECT_EQ(found(QStringLiteral("A%"), true), QStringList{QStringLiteral("A%1")});
    EXPECT_EQ(found(QStringLiteral("ab-1"), false), QStringList{QStringLiteral("AB-1")});
}

TEST_F(NewSheetWriterTest, a_style_picture_stays_only_when_a_sheet_has_its_key)
{
    // The picture table name comes from the context, so the SQL here is built with it.
    const QString pictures = Dm->Context().PictureTable(QStringLiteral("KmPicture"));
    for (const char* key : {"{NEW}", "{TAKEN}"})
        Exec(QStringLiteral("INSERT INTO %1 (MID, LID, cFileType) VALUES (UUID(), ?, 'Plate')").arg(pictures),
             {QLatin1String(key)});
    // Only {TAKEN} gets a sheet with its key.
    AddSheet(Sql(), QStringLiteral("{TAKEN}"), QStringLiteral("T1"), QStringLiteral("S"));
    const TNewRecordLookups lookups(Dm->Context());
    // Each call removes the picture under its key unless a sheet has that key: {NEW} loses its
    // picture and {TAKEN} keeps it.
    ASSERT_TRUE(lookups.RemoveUnclaimedStylePicture(QStringLiteral("{NEW}")).ok());
    ASSERT_TRUE(lookups.RemoveUnclaimedStylePicture(QStringLiteral("{TAKEN}")).ok());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID = '{NEW}'").arg(pictures)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID = '{TAKEN}'").arg(pictures)), 1);
}

TEST_F(NewSheetWriterTest, progress_versions_get_the_basic_version_once_also_without_their_root)
{
    const TNewRecordLookups lookups(Dm->Context());
    // Both the root and the basic version are removed first, so ProgressVersions has to work
    // without them.
    Exec(QStringLiteral("DELETE FROM KmNormalType WHERE cTypeName IN ('样板分类', '基本版')"));
    // Two rounds show that the second call does not add the basic version again; one row remains
    // afterwards.
    for (int round = 0; round < 2; ++round) {
        const Result<QStringList> versions =
            lookups.ProgressVersions(QStringLiteral("样板分类"), QStringLiteral("基本版"));
        ASSERT_TRUE(versions.ok()) << versions.message().toStdString();
        EXPECT_EQ(versions.value(), QStringList{QStringLiteral("基本版")});
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmNormalType WHERE cTypeName = '基本版'")), 1);
    // The season classification lists its four entries in this order.
    EXPECT_EQ(lookups.ClassificationNames(QStringLiteral("季节")).value(),
              (QStringList{QStringLiteral("春"), QStringLiteral("夏"), QStringLiteral("秋"), QStringLiteral("冬")}));
}
