/*
 * Tests SheetHeaderRepository against a live schema. It covers the column list against the real
 * KmTemplete table, the ordered save checks, what a save writes to the header, NAD_File,
 * KmBasicStyle and OperationLogFile, the rollback of a failed save, lock states and the drop-down
 * and pattern-file lookups. Save is given a TSheetHeaderSave and the texts it uses for file names
 * and log descriptions. Refusals arrive as Status codes that SheetHeaderRefusalOf maps to a
 * TSheetHeaderRefusal, or to nothing for other failures.
 */
#include "HeaderTestData.h"
#include "support/SchemaFixture.h"

#include "sheets/SheetHeaderColumns.h"
#include "sheets/SheetHeaderRepository.h"

#include <QSqlRecord>

using namespace HeaderTestData;

class SheetHeaderRepositoryTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        Dm->SetUserCode(QStringLiteral("u1"));
    }
    // Each call builds a new repository over the current context, so no state carries over between
    // calls.
    SheetHeaderRepository Repository() const { return SheetHeaderRepository(Dm->Context()); }
    // The first text prefixes the names of Spec files and the second the names of WorkUp files, as
    // checked in the save test. The third is the log description, and its two %s placeholders take
    // the old and then the new style number.
    static TSheetHeaderSaveTexts Texts()
    {
        return {QStringLiteral("规格图"), QStringLiteral("缝制样式图"), QStringLiteral("原款号:%s,新款号:%s")};
    }
    // Only the sheet number and the style number go into Values. The other columns are added by a
    // test where it needs them.
    static TSheetHeaderSave SaveOf(const QString& mid, const QString& sheetNo, const QString& styleNo,
                                   const QString& oldStyleNo, bool shared)
    {
        TSheetHeaderSave save;
        save.MID = mid;
        save.Values.insert(QStringLiteral("cTempleteNo"), sheetNo);
        save.Values.insert(QStringLiteral("cCompStyleNo"), styleNo);
        save.OldStyleNo = oldStyleNo;
        save.SharedStyleAllowed = shared;
        return save;
    }
    QString Text(const QString& sql, const QVariantList& values = {}) const { return Scalar(sql, values).toString(); }
    int LogRows() const { return Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM OperationLogFile")); }
};

// Reads the server's own description of KmTemplete. Every column that SheetHeaderColumns lists
// must exist there. A Text column must be varchar with exactly its declared Width, so a value the
// editor accepts always fits the column. IFNULL turns the missing length of a non-text column into
// 0.
TEST_F(SheetHeaderRepositoryTest, columns_follow_the_table_so_the_server_never_refuses_a_value)
{
    const Result<QList<QSqlRecord>> rows =
        Sql().select(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, IFNULL(CHARACTER_MAXIMUM_LENGTH, 0) "
                                    "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                    "AND TABLE_NAME = 'KmTemplete'"));
    ASSERT_TRUE(rows.ok()) << rows.message().toStdString();
    QHash<QString, QPair<QString, int>> table;
    for (const QSqlRecord& r : rows.value())
        table.insert(r.value(0).toString(), {r.value(1).toString(), r.value(2).toInt()});
    for (const TSheetHeaderColumn& column : SheetHeaderColumns()) {
        ASSERT_TRUE(table.contains(column.Name)) << column.Name.toStdString();
        const auto [type, width] = table.value(column.Name);
        switch (column.Kind) {
        case TSheetHeaderKind::Text:
            EXPECT_EQ(type, QStringLiteral("varchar")) << column.Name.toStdString();
            EXPECT_EQ(width, column.Width) << column.Name.toStdString();
            break;
        case TSheetHeaderKind::Integer:
            EXPECT_EQ(type, QStringLiteral("int")) << column.Name.toStdString();
            break;
        case TSheetHeaderKind::Date:
            EXPECT_EQ(type, QStringLiteral("datetime")) << column.Name.toStdString();
            break;
        }
    }
}

// s1 is saved while s2 holds T2/S2. The order of the cases fixes the order of the checks: a blank
// number comes first, a taken number comes before a blank style, and the style check comes last.
// Values are trimmed first, so " T2 " collides with T2. s1's own T1 and S1 never count as taken.
TEST_F(SheetHeaderRepositoryTest, save_checks_run_in_order_and_exclude_the_sheet_itself)
{
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"));
    AddSheet(Sql(), QStringLiteral("s2"), QStringLiteral("T2"), QStringLiteral("S2"));
    using R = std::optional<TSheetHeaderRefusal>;
    struct Case
    {
        const char* name;
        const char* sheetNo;
        const char* styleNo;
        bool shared;
        R expected;
    };
    // The last two cases expect no refusal. Shared styles let S2 be used on a second sheet, and s1
    // keeping its own values is allowed.
    const Case cases[] = {
        {"blank number", "  ", "", false, TSheetHeaderRefusal::NoSheetNo},
        {"another's number in spaces, before a blank style", " T2 ", "", false, TSheetHeaderRefusal::SheetNoTaken},
        {"own number, blank style", "T1", " ", false, TSheetHeaderRefusal::NoStyleNo},
        {"another's style, one sheet per style", "T1", " S2 ", false, TSheetHeaderRefusal::StyleNoTaken},
        {"another's style, shared styles", "T1", "S2", true, R()},
        {"own number and style", " T1 ", " S1 ", false, R()},
    };
    for (const Case& c : cases) {
        const TSheetHeaderSave save = SaveOf(QStringLiteral("s1"), QLatin1String(c.sheetNo), QLatin1String(c.styleNo),
                                             QStringLiteral("S1"), c.shared);
        const Status checked = Repository().Check(save);
        EXPECT_EQ(SheetHeaderRefusalOf(checked.code()), c.expected) << c.name;
        // Only refused cases go on to Save, so the two allowed cases never write. The header then
        // still reads T1S1 and the log stays empty.
        if (c.expected) {
            // The save repeats the checks itself and writes nothing.
            const Status saved = Repository().Save(save, Texts());
            EXPECT_EQ(SheetHeaderRefusalOf(saved.code()), c.expected) << c.name;
        }
    }
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(cTempleteNo, cCompStyleNo) FROM KmTemplete WHERE MID = 's1'")),
              QStringLiteral("T1S1"));
    EXPECT_EQ(LogRows(), 0);
}

// Saves s1 with a new number and shared style numbers allowed. The test then checks the type
// conversions, the user stamps and the renaming of that sheet's files.
TEST_F(SheetHeaderRepositoryTest, save_stores_the_header_and_names_the_sheets_files_after_it)
{
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"), QString());
    AddFile(Sql(), QStringLiteral("spec"), QStringLiteral("s1"), QStringLiteral("Draw"), QStringLiteral("Spec"),
            QString(), QStringLiteral("S1"));
    AddFile(Sql(), QStringLiteral("work"), QStringLiteral("s1"), QStringLiteral("Draw"), QStringLiteral("WorkUp"),
            QString(), QStringLiteral("S1"));
    // This file belongs to s9, so its name keep must survive the save of s1.
    AddFile(Sql(), QStringLiteral("other"), QStringLiteral("s9"), QStringLiteral("Draw"), QStringLiteral("Spec"),
            QString(), QStringLiteral("S1"), QStringLiteral("keep"));
    TSheetHeaderSave save =
        SaveOf(QStringLiteral("s1"), QStringLiteral(" T1a "), QStringLiteral(" S1 "), QStringLiteral("S1"), true);
    // The text "12" has to reach the int column iMarker and comes back as the number 12.
    save.Values.insert(QStringLiteral("iMarker"), QStringLiteral("12"));
    save.Values.insert(QStringLiteral("iYear"), 2024);
    save.Values.insert(QStringLiteral("tStartDate"), QDate(2024, 3, 5));
    save.Values.insert(QStringLiteral("cCustomerCode"), QStringLiteral("cust"));
    // An empty string is stored as NULL, not as an empty text.
    save.Values.insert(QStringLiteral("cStyleCName"), QString());
    ASSERT_TRUE(Repository().Save(save, Texts()).ok());

    const Result<std::optional<TSheetHeader>> row = Repository().Read(QStringLiteral("s1"));
    ASSERT_TRUE(row.ok() && row.value().has_value());
    const TSheetHeader& header = *row.value();
    EXPECT_EQ(header.Text(QStringLiteral("cTempleteNo")), QStringLiteral("T1a"));
    EXPECT_EQ(header.Text(QStringLiteral("cCompStyleNo")), QStringLiteral("S1"));
    EXPECT_EQ(header.Values.value(QStringLiteral("iMarker")).toInt(), 12);
    EXPECT_EQ(header.Values.value(QStringLiteral("tStartDate")).toDateTime().date(), QDate(2024, 3, 5));
    EXPECT_EQ(header.Text(QStringLiteral("cCustomerCode")), QStringLiteral("cust"));
    EXPECT_TRUE(header.Values.value(QStringLiteral("cStyleCName")).isNull());
    // An empty owner becomes the user; the modifier is the user.
    EXPECT_EQ(header.Text(QStringLiteral("cMaker")), QStringLiteral("u1"));
    EXPECT_EQ(header.Text(QStringLiteral("cModifyMan")), QStringLiteral("u1"));
    EXPECT_FALSE(header.Values.value(QStringLiteral("tModifyDate")).isNull());

    // Each of s1's files is named from its own prefix text, an underscore and the trimmed new
    // sheet number T1a.
    EXPECT_EQ(Text(QStringLiteral("SELECT cFileName FROM NAD_File WHERE MID = 'spec'")), QStringLiteral("规格图_T1a"));
    EXPECT_EQ(Text(QStringLiteral("SELECT cFileName FROM NAD_File WHERE MID = 'work'")),
              QStringLiteral("缝制样式图_T1a"));
    EXPECT_EQ(Text(QStringLiteral("SELECT cFileName FROM NAD_File WHERE MID = 'other'")), QStringLiteral("keep"));
    // Both of s1's files get the new sheet number and the style number, so exactly 2 rows match.
    EXPECT_EQ(Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE LID = 's1' AND cTempletNo = 'T1a' "
                                          "AND cStyleNo = 'S1'")),
              2);
    // Shared style numbers: no style-number change is recorded.
    EXPECT_EQ(LogRows(), 0);
}

// With one sheet per style, every save logs the style number, even when it is unchanged. A changed
// number also renames the KmBasicStyle record and its Design files that carry the old number.
TEST_F(SheetHeaderRepositoryTest, one_sheet_per_style_renames_the_style_and_its_design_files_with_a_log_row)
{
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"));
    AddStyle(Sql(), QStringLiteral("st1"), QStringLiteral("S1"));
    AddFile(Sql(), QStringLiteral("design"), QStringLiteral("st1"), QStringLiteral("Design"), QString(),
            QStringLiteral("Design"), QStringLiteral("S1"));

    // Unchanged number: one log row naming it twice, nothing renamed.
    ASSERT_TRUE(
        Repository()
            .Save(SaveOf(QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"), QStringLiteral("S1"), false),
                  Texts())
            .ok());
    // The log row uses the third text with S1 as both the old and the new number, and LID is the
    // sheet.
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(cOperateType, '|', cDesc, '|', LID)) "
                                  "FROM OperationLogFile")),
              QStringLiteral("ModifyStyleNo|原款号:S1,新款号:S1|s1"));
    EXPECT_EQ(Text(QStringLiteral("SELECT cCompStyleNo FROM KmBasicStyle WHERE MID = 'st1'")), QStringLiteral("S1"));

    // A new number: the style and its design files follow.
    ASSERT_TRUE(Repository()
                    .Save(SaveOf(QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1b"),
                                 QStringLiteral("S1"), false),
                          Texts())
                    .ok());
    // After S1 becomes S1b, style st1 and its design file both read S1b, and a second log row is
    // added.
    EXPECT_EQ(Text(QStringLiteral("SELECT cCompStyleNo FROM KmBasicStyle WHERE MID = 'st1'")), QStringLiteral("S1b"));
    EXPECT_EQ(Text(QStringLiteral("SELECT cStyleNo FROM NAD_File WHERE MID = 'design'")), QStringLiteral("S1b"));
    EXPECT_EQ(LogRows(), 2);
}

// A rename runs only when an old number exists and the new number is still free. Otherwise it
// would claim styles with a blank number or merge two styles.
TEST_F(SheetHeaderRepositoryTest, style_renames_never_take_records_without_a_number_or_merge_two_styles)
{
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QVariant());
    AddStyle(Sql(), QStringLiteral("blank"), QString());
    AddFile(Sql(), QStringLiteral("blankDesign"), QStringLiteral("blank"), QStringLiteral("Design"), QString(),
            QStringLiteral("Design"), QString());
    // A sheet stored without a style number: the renames would take every record without one.
    ASSERT_TRUE(
        Repository()
            .Save(SaveOf(QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S9"), QString(), false), Texts())
            .ok());
    // The sheet has no stored style number and OldStyleNo is empty. Neither the blank-numbered
    // style nor its design file takes S9, but the change is still logged with an empty old number.
    EXPECT_EQ(Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM KmBasicStyle WHERE cCompStyleNo = 'S9'")), 0);
    EXPECT_EQ(Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE cStyleNo = 'S9' AND MID = "
                                          "'blankDesign'")),
              0);
    EXPECT_EQ(Text(QStringLiteral("SELECT cDesc FROM OperationLogFile")), QStringLiteral("原款号:,新款号:S9"));

    // Onto a number another style has: both styles keep their numbers.
    AddStyle(Sql(), QStringLiteral("st9"), QStringLiteral("S9"));
    AddStyle(Sql(), QStringLiteral("st7"), QStringLiteral("S7"));
    // Going from S9 to S7 while st7 already holds S7 leaves one record with each number. The
    // change still adds a log row, so the count reaches 2.
    ASSERT_TRUE(
        Repository()
            .Save(SaveOf(QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S7"), QStringLiteral("S9"), false),
                  Texts())
            .ok());
    EXPECT_EQ(Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM KmBasicStyle WHERE cCompStyleNo = 'S7'")), 1);
    EXPECT_EQ(Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM KmBasicStyle WHERE cCompStyleNo = 'S9'")), 1);
    EXPECT_EQ(LogRows(), 2);
}

// A trigger rejects every log insert, and the log row is written after the header and the file
// updates. The failure must therefore roll the whole save back.
TEST_F(SheetHeaderRepositoryTest, a_failure_mid_save_writes_nothing)
{
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"));
    AddFile(Sql(), QStringLiteral("spec"), QStringLiteral("s1"), QStringLiteral("Draw"), QStringLiteral("Spec"),
            QString(), QStringLiteral("S1"), QStringLiteral("old"));
    // The log row comes after the header and the files were written.
    const QString trigger = QStringLiteral("`%1`.header_test_refuse_log").arg(Schema->names().Data);
    Schema->server().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON `%2`.OperationLogFile FOR EACH ROW "
                                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'log refused'")
                              .arg(trigger, Schema->names().Data));
    const Status saved = Repository().Save(
        SaveOf(QStringLiteral("s1"), QStringLiteral("T2"), QStringLiteral("S2"), QStringLiteral("S1"), false), Texts());
    Schema->server().exec(QStringLiteral("DROP TRIGGER %1").arg(trigger));
    EXPECT_FALSE(saved.ok());
    // A server error is a failure but not one of the TSheetHeaderRefusal values.
    EXPECT_FALSE(SheetHeaderRefusalOf(saved.code()).has_value());
    // The header keeps T1S1 with no modifier, and the file keeps the name old with no sheet
    // number. Nothing from the failed save remains.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(cTempleteNo, cCompStyleNo, IFNULL(cModifyMan, '-')) FROM KmTemplete")),
              QStringLiteral("T1S1-"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(cFileName, IFNULL(cTempletNo, '-')) FROM NAD_File")),
              QStringLiteral("old-"));
}

// s2 is owned by u1 and audited by boss. It is Locked because of the audit, not because of its
// owner.
TEST_F(SheetHeaderRepositoryTest, lock_state_and_a_save_of_a_sheet_locked_or_deleted_meanwhile)
{
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"));
    AddSheet(Sql(), QStringLiteral("s2"), QStringLiteral("T2"), QStringLiteral("S2"), QStringLiteral("u1"),
             QStringLiteral("boss"));
    EXPECT_EQ(Repository().LockState(QStringLiteral("s1")).value(), TSheetLockState::Open);
    EXPECT_EQ(Repository().LockState(QStringLiteral("s2")).value(), TSheetLockState::Locked);
    EXPECT_EQ(Repository().LockState(QStringLiteral("gone")).value(), TSheetLockState::Vanished);
    // Saves with shared styles and no old number, so only the lock or existence check can refuse
    // the save.
    const auto refusal = [this](const char* mid, const char* sheetNo) {
        return SheetHeaderRefusalOf(
            Repository()
                .Save(SaveOf(QLatin1String(mid), QLatin1String(sheetNo), QStringLiteral("S"), QString(), true), Texts())
                .code());
    };
    EXPECT_EQ(refusal("s2", "T2"), TSheetHeaderRefusal::Locked);
    EXPECT_EQ(refusal("gone", "T3"), TSheetHeaderRefusal::Vanished);
}

// StyleNumbers returns pairs of number and MID sorted by number and leaves out styles with no
// number, so there are 2 pairs and A comes first. SheetSizes removes duplicates and sorts, so M,
// L, M becomes L, M.
TEST_F(SheetHeaderRepositoryTest, lookups_of_the_drop_downs_and_the_pattern_file)
{
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"));
    AddStyle(Sql(), QStringLiteral("b"), QStringLiteral("B"));
    AddStyle(Sql(), QStringLiteral("a"), QStringLiteral("A"));
    AddStyle(Sql(), QStringLiteral("none"), QString());
    for (const char* size : {"M", "L", "M"})
        Exec(QStringLiteral("INSERT INTO KmStyleSize (MID, LID, cSize) VALUES (UUID(), 's1', ?)"),
             {QLatin1String(size)});
    const QList<QPair<QString, QString>> styles = Repository().StyleNumbers().value();
    ASSERT_EQ(styles.size(), 2);
    EXPECT_EQ(styles.at(0), qMakePair(QStringLiteral("A"), QStringLiteral("a")));
    EXPECT_EQ(Repository().SheetSizes(QStringLiteral("s1")).value(), QStringList({"L", "M"}));

    // A sheet with no Plate/Grading file gives an empty optional, not an error.
    EXPECT_FALSE(Repository().PatternFile(QStringLiteral("s1")).value().has_value());
    AddFile(Sql(), QStringLiteral("p"), QStringLiteral("s1"), QStringLiteral("Plate"), QString(),
            QStringLiteral("Grading"), QString(), QStringLiteral("a.prj"));
    const std::optional<TSheetPatternFileInfo> file = Repository().PatternFile(QStringLiteral("s1")).value();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->FileName, QStringLiteral("a.prj"));
}
