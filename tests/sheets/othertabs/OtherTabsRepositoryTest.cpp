/*
 * Exercises the repositories behind a process sheet's other tabs against a real schema: down-fill
 * sub-table rows with their per-size values, the fusing library, picture slots with their stored
 * pictures, and the down-fill picture store. Each case starts from emptied tables and writes under
 * the one sheet key. Helpers write and read KmMeasure values directly, bypassing the repositories,
 * so a case can plant values and then check what a save left behind. A trigger guard makes the
 * server refuse chosen inserts, which lets a case show that a failed save rolls back every earlier
 * write.
 */
#include "support/SchemaFixture.h"

#include "db/DbConstants.h"
#include "db/TypeTreeRepository.h"
#include "sheets/DownFillPictureStore.h"
#include "sheets/SubTemplateRepository.h"
#include "sheets/TemplatePicRepository.h"

#include <QSqlRecord>

namespace {
const QString Sheet = QStringLiteral("{SHEET-O}");

// Builds a DownFill row whose cells go into the size fields by 1-based position, e.g. {"10", "",
// "12.50"} fills SizeField(1) to SizeField(3).
TSubTableRow DownFillRow(const QString& mid, const QString& part, const QStringList& values)
{
    TSubTableRow row{{QStringLiteral("MID"), mid},
                     {QStringLiteral("LID"), Sheet},
                     {QStringLiteral("cType"), QStringLiteral("DownFill")},
                     {QStringLiteral("iSerialNo"), 1},
                     {QStringLiteral("cRemark1"), part}};
    for (int n = 1; n <= values.size(); ++n)
        row.insert(SubTemplateRepository::SizeField(n), values.at(n - 1));
    return row;
}
} // namespace

class OtherTabsRepositoryTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        for (const char* table : {"SubTemplate", "KmMeasure", "KmTempletPic"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(QStringLiteral("DELETE FROM %1").arg(Pictures()));
        // Removes only type rows whose own or parent key starts with '{OT-', so the rows these
        // cases insert go but the fusing root and other types stay.
        Exec(QStringLiteral("DELETE FROM KmNormalType WHERE MID LIKE '{OT-%' OR PreMID LIKE '{OT-%'"));
        Dm->SetUserCode(QStringLiteral("tester"));
    }

    QString Pictures() const { return Dm->PictureTable(QStringLiteral("KmPicture")); }
    // A fresh repository over Dm's context on each call, so no repository state carries from one
    // step of a case to the next.
    SubTemplateRepository SubTables() const { return SubTemplateRepository(Dm->Context()); }
    TemplatePicRepository Slots() const { return TemplatePicRepository(Dm->Context()); }

    void AddValue(const QString& row, const QString& size, const QString& value)
    {
        // The row's MID goes into cBranchCode, which is how the values are tied to a sub-table
        // row; each value gets its own UUID key.
        Exec(QStringLiteral("INSERT INTO KmMeasure (MID, LID, cBranchCode, cSize, fNum) VALUES (UUID(), ?, ?, ?, ?)"),
             {Sheet, row, size, value});
    }

    // "size=value" of a row's stored values, by size.
    QStringList Values(const QString& row)
    {
        // Sorted by cSize as text, so sizes come out as L, M, S, Z16 rather than in sheet order.
        const Result<QList<QSqlRecord>> rows = Sql().select(
            QStringLiteral("SELECT cSize, fNum FROM KmMeasure WHERE LID=? AND cBranchCode=? ORDER BY cSize"),
            {Sheet, row});
        QStringList values;
        for (const QSqlRecord& r : rows.value())
            values << r.value(0).toString() + QLatin1Char('=') + r.value(1).toString();
        return values;
    }

    // A trigger that refuses inserts into `table` (of `database`) matching `when`; dropped by the guard.
    struct TRefusal
    {
        TestSchema& Schema;
        QString Name;
        // Dropping the trigger on destruction ends the refusal when the guard leaves scope, so
        // later statements and cases can insert again.
        ~TRefusal() { Schema.server().exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(Name)); }
    };
    TRefusal Refuse(const QString& database, const QString& table, const QString& when)
    {
        // The trigger name is qualified with the database so it is created beside the table it
        // watches.
        const QString name = QStringLiteral("`%1`.othertabs_refuse").arg(database);
        // Drops any leftover of the same name first, so CREATE TRIGGER cannot fail because an
        // earlier run did not clean up.
        Schema->server().exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
        // SIGNAL SQLSTATE '45000' fails the insert whenever `when`, an SQL condition over NEW,
        // holds.
        Schema->server().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON `%2`.%3 FOR EACH ROW BEGIN IF %4 "
                                             "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END")
                                  .arg(name, database, table, when));
        // Returned as a prvalue, so the guard is built in the caller and its destructor runs once.
        return TRefusal{*Schema, name};
    }
};

TEST_F(OtherTabsRepositoryTest, stored_down_filling_values_are_general_number_texts)
{
    const QList<QPair<QString, QString>> cases = {
        {"", "0"}, {"  ", "0"}, {" 12.50 ", "12.5"}, {"abc", "0"}, {"1e3", "1000"}, {"-0.25", "-0.25"}, {"7", "7"}};
    for (const auto& [cell, stored] : cases)
        EXPECT_EQ(SubTemplateRepository::StoredValue(cell), stored) << cell.toStdString();
}

TEST_F(OtherTabsRepositoryTest, down_filling_save_replaces_the_shown_values_in_one_transaction)
{
    // {R2} is stored beforehand, so in the batch below only {R1} is new.
    ASSERT_TRUE(SubTables().SaveRow(DownFillRow("{R2}", "后片", {"3"}), true).ok());
    AddValue("{R1}", "S", "1");   // an earlier value of the new row's key: replaced
    AddValue("{R1}", "Z16", "7"); // a size past the fifteenth: kept
    AddValue("{R9}", "S", "5");   // a row another user added meanwhile: untouched
    AddValue("{GONE}", "S", "4"); // … as is any row not shown
    const QList<TSubTableRow> rows = {DownFillRow("{R1}", "前片", {"10", "", "12.50"}),
                                      DownFillRow("{R2}", "后片", {"3"})};
    // Saves {R1} as new among the shown rows {R1} and {R2}, with S, M and L as the shown sizes and
    // Z16 passed as the last list.
    const Status saved = SubTables().SaveDownFill(Sheet, rows.first(), true, rows, {"S", "M", "L"}, {"Z16"});
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    // Traced for {R1}: S goes 1→10, the empty second cell becomes M=0, "12.50" becomes L=12.5, and
    // Z16=7 survives the replace.
    EXPECT_EQ(Values("{R1}"), (QStringList{"L=12.5", "M=0", "S=10", "Z16=7"}));
    // {R2} had only one cell, so its missing M and L are written as 0.
    EXPECT_EQ(Values("{R2}"), (QStringList{"L=0", "M=0", "S=3"}));
    EXPECT_EQ(Values("{R9}"), QStringList{"S=5"});
    // The sub-table row keeps the empty cell as NULL, printed '-', while KmMeasure holds 0 for it.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT CONCAT(f1, '/', IFNULL(f2, '-'), '/', f3) FROM SubTemplate WHERE MID='{R1}'"))
            .toString(),
        QStringLiteral("10/-/12.5"));
    const Result<TDownFillValues> read = SubTables().DownFillValues(Sheet);
    ASSERT_TRUE(read.ok());
    // Values are read back keyed by row MID and then by lower-case size.
    EXPECT_EQ(read->value("{R1}").value("l"), QStringLiteral("12.5"));
    EXPECT_EQ(read->value("{R1}").value("z16"), QStringLiteral("7"));

    // A value the server refuses part-way leaves the row and every value as they were.
    const TRefusal refusal =
        Refuse(Schema->names().Data, QStringLiteral("KmMeasure"), QStringLiteral("NEW.cSize = 'L'"));
    const QList<TSubTableRow> changed = {DownFillRow("{R1}", "前片改", {"99", "98", "97"}), rows.last()};
    EXPECT_FALSE(SubTables().SaveDownFill(Sheet, changed.first(), false, changed, {"S", "M", "L"}, {}).ok());
    EXPECT_EQ(Values("{R1}"), (QStringList{"L=12.5", "M=0", "S=10", "Z16=7"}));
    // The renamed part is also undone, so the row update shares the values' transaction.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cRemark1 FROM SubTemplate WHERE MID='{R1}'")).toString(),
              QStringLiteral("前片"));
}

TEST_F(OtherTabsRepositoryTest, deleting_a_row_takes_its_values_with_it)
{
    ASSERT_TRUE(SubTables().SaveRow(DownFillRow("{R1}", "前片", {}), true).ok());
    ASSERT_TRUE(SubTables().SaveRow(DownFillRow("{R2}", "后片", {}), true).ok());
    AddValue("{R1}", "S", "1");
    AddValue("{R2}", "S", "2");
    // Deleting {R1} removes its KmMeasure values but leaves {R2}'s row and value.
    ASSERT_TRUE(SubTables().DeleteRow(Sheet, "{R1}").ok());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM SubTemplate")).toInt(), 1);
    EXPECT_TRUE(Values("{R1}").isEmpty());
    EXPECT_EQ(Values("{R2}"), QStringList{"S=2"});
}

TEST_F(OtherTabsRepositoryTest, fusing_library_lists_categories_takes_entries_and_files_named_rows)
{
    const Result<QString> root = TypeTreeRepository(Sql()).EnsureRoot(SubTemplateRepository::FusingRoot);
    ASSERT_TRUE(root.ok());
    // Categories are inserted out of serial order so the listing must sort by iSerialNo, not by
    // insertion.
    Exec(QStringLiteral("INSERT INTO KmNormalType (MID, PreMID, cTypeName, iSerialNo) VALUES "
                        "('{OT-CAT-B}', ?, '无纺衬', 2), ('{OT-CAT-A}', ?, '有纺衬', 1)"),
         {root.value(), root.value()});
    const QStringList categories = SubTables().FusingCategories().value();
    EXPECT_LT(categories.indexOf("有纺衬"), categories.indexOf("无纺衬"));
    // Needed because a missing category gives indexOf -1, which the ordering check above alone
    // would accept.
    EXPECT_GE(categories.indexOf("有纺衬"), 0);

    Exec(QStringLiteral(
        "INSERT INTO KmNormalType (MID, PreMID, cTypeName, cDesc, iSerialNo) VALUES "
        "('{OT-E1}', '{OT-CAT-A}', '领面', '40g 全粘', 1), ('{OT-E2}', '{OT-CAT-A}', '袖口', '30g', 2)"));
    // The last argument is the serial already in use, so the first appended entry gets 4; rows
    // follow the given MID order, {OT-E2} first.
    ASSERT_TRUE(SubTables().AppendFusingEntries(Sheet, "有纺衬", {"{OT-E2}", "{OT-E1}"}, 3).ok());
    const Result<QList<TSubTableRow>> rows = SubTables().Load(Sheet, TSubTableType::sttFusing);
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0).value("iSerialNo").toInt(), 4);
    // The category name lands in cKind, the entry name in cRemark1 and its description in
    // cRemark2.
    EXPECT_EQ(rows->at(0).value("cKind").toString() + rows->at(0).value("cRemark1").toString() +
                  rows->at(0).value("cRemark2").toString(),
              QStringLiteral("有纺衬袖口30g"));
    EXPECT_EQ(rows->at(1).value("cRemark1").toString(), QStringLiteral("领面"));

    // Filing rows back: in their order, names trimmed, nameless rows left out.
    TSubTableRow nameless = rows->at(1);
    nameless.insert("MID", "{OT-NAMELESS}");
    nameless.insert("cRemark1", "  ");
    ASSERT_TRUE(SubTables().SaveRow(nameless, true).ok());
    const QStringList mids = {rows->at(1).value("MID").toString(), "{OT-NAMELESS}",
                              rows->at(0).value("MID").toString()};
    // Of the three MIDs only the two with names are filed, hence the count of 2.
    const Result<int> filed = SubTables().AddToFusingLibrary("{OT-CAT-B}", mids);
    ASSERT_TRUE(filed.ok()) << filed.message().toStdString();
    EXPECT_EQ(filed.value(), 2);
    const Result<QList<TypeNode>> entries = TypeTreeRepository(Sql()).Children("{OT-CAT-B}");
    ASSERT_EQ(entries->size(), 2);
    // Each filed row's cRemark2 comes back as the new entry's Desc.
    EXPECT_EQ(entries->at(0).TypeName + entries->at(0).Desc, QStringLiteral("袖口30g"));
    EXPECT_EQ(entries->at(1).TypeName, QStringLiteral("领面"));
}

TEST_F(OtherTabsRepositoryTest, a_slot_and_its_picture_are_written_and_deleted_together)
{
    TSubTableRow slot{
        {"MID", "{SLOT-1}"}, {"LID", Sheet}, {"iSerialNo", 1}, {"cPicName", "front"}, {"cPicCode", "Face"}};
    ASSERT_TRUE(Slots().Save(slot, true, TRowPicture{"picture-1", "thumb-1"}).ok());
    ASSERT_TRUE(Slots().Save(slot, false, TRowPicture{"picture-2", "thumb-2"}).ok());
    // %1 is filled now with the picture table and %2 is left for each query; a slot's picture is
    // found by LID equal to the slot MID.
    const QString ofSlot = QStringLiteral("SELECT %2 FROM %1 WHERE LID='{SLOT-1}'").arg(Pictures());
    EXPECT_EQ(Scalar(ofSlot.arg("COUNT(*)")).toInt(), 1) << "a new picture replaces the slot's picture";
    EXPECT_EQ(Scalar(ofSlot.arg("CONCAT(cPictureName, '/', iPicture)")).toString(), QStringLiteral("front/picture-2"));
    const Result<QList<TSubTableRow>> loaded = Slots().Load(Sheet);
    ASSERT_EQ(loaded->size(), 1);
    // The loaded slot's PictureField holds the MID of its picture row.
    EXPECT_EQ(loaded->first().value(TemplatePicRepository::PictureField).toString(),
              Scalar(ofSlot.arg("MID")).toString());
    EXPECT_EQ(Slots().Thumbnails(Sheet)->value("{SLOT-1}"), QByteArray("thumb-2"));

    slot.insert("cPicName", "正面");
    // std::nullopt leaves the picture bytes alone, while the picture's name still follows the
    // renamed slot.
    ASSERT_TRUE(Slots().Save(slot, false, std::nullopt).ok());
    EXPECT_EQ(Scalar(ofSlot.arg("CONCAT(cPictureName, '/', iPicture)")).toString(), QStringLiteral("正面/picture-2"))
        << "the picture keeps its bytes and follows the slot's name";

    // A picture the server refuses leaves no slot behind.
    {
        const TRefusal refusal = Refuse(Schema->names().Picture, QStringLiteral("KmPicture"), QStringLiteral("1=1"));
        TSubTableRow second = slot;
        second.insert("MID", "{SLOT-2}");
        EXPECT_FALSE(Slots().Save(second, true, TRowPicture{"picture-3", QByteArray()}).ok());
    }
    // Only {SLOT-1} remains, so the refused picture also rolled back the new slot row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmTempletPic")).toInt(), 1);

    ASSERT_TRUE(Slots().Save(slot, false, TRowPicture{}).ok());
    EXPECT_EQ(Scalar(ofSlot.arg("COUNT(*)")).toInt(), 0) << "an empty picture removes it";
    ASSERT_TRUE(Slots().Save(slot, false, TRowPicture{"picture-4", QByteArray()}).ok());
    ASSERT_TRUE(Slots().Delete("{SLOT-1}").ok());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmTempletPic")).toInt(), 0);
    EXPECT_EQ(Scalar(ofSlot.arg("COUNT(*)")).toInt(), 0);
}

TEST_F(OtherTabsRepositoryTest, a_down_filling_picture_replaces_the_earlier_one_and_is_viewed_first)
{
    // A Product picture of the same sheet that Replace must leave in place.
    Exec(QStringLiteral("INSERT INTO %1 (MID, LID, cFileType, tMakeDate) VALUES ('{PRODUCT}', ?, 'Product', NOW())")
             .arg(Pictures()),
         {Sheet});
    const DownFillPictureStore store(Dm->Context());
    ASSERT_TRUE(store.Replace(Sheet, "a.jpg", "picture-a", "thumb-a").ok());
    // Replace returns the new picture's MID and takes an empty thumbnail.
    const Result<QString> second = store.Replace(Sheet, "b.jpg", "picture-b", QByteArray());
    ASSERT_TRUE(second.ok());
    const Result<std::optional<TStoredPicture>> current = store.Current(Sheet);
    ASSERT_TRUE(current.ok() && current.value());
    EXPECT_EQ(current.value()->MID, second.value());
    EXPECT_EQ(current.value()->Name, QStringLiteral("b.jpg"));
    // The current down-fill picture is listed before the sheet's other pictures.
    EXPECT_EQ(store.SheetPictures(Sheet).value(), (QStringList{second.value(), "{PRODUCT}"}));
    ASSERT_TRUE(store.Delete(second.value()).ok());
    // With the down-fill picture deleted, Current is empty even though the Product picture
    // remains.
    EXPECT_FALSE(store.Current(Sheet).value());
}

TEST(TemplatePicNaming, a_slot_is_named_after_its_file_without_folder_and_extension)
{
    const QString forty = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCD");
    // Only the folder and the last extension are cut ("back.side"); an upper-case extension is cut
    // too, and a forty-character name keeps its last 30 characters.
    const QList<QPair<QString, QString>> cases = {
        {"/home/u/front.jpg", "front"},
        {"back.side.jpeg", "back.side"},
        {"/p/" + forty + ".jpg", forty.right(30)},
        {"/p/正面图.JPG", "正面图"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(TemplatePicRepository::NameFromFile(path), name) << path.toStdString();
}
