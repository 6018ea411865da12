/*
 * Tests TFileStore's viewing, deletion, renaming, preview and sheet-file lookups against rows
 * seeded by the fixture. SetUp points AppPaths at a fresh temporary folder so that view copies
 * land there. Store takes a rights mask as the first TRights value, and Logged counts
 * TorvaneLogManager rows of one move type. Refusals are compared by their TFileRefusal code, and
 * RecordingOpener shows what would have been opened.
 */
#include "StoreFixture.h"

#include "base/AppPaths.h"
#include "db/FileRefusal.h"
#include "files/TFileStore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
class StoreOperationsTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // Each test gets its own install folder, so view copies from different tests never meet.
        AppPaths::setInstallDir(Install.path());
    }
    // The mask fills only the first TRights field; the rest stay 0 and false.
    TFileStore Store(qint64 rights = 0) const { return TFileStore(Dm->Context(), TRights{rights, 0, false}); }
    int Logged(const QString& moveType) const
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM TorvaneLogManager WHERE cMoveType = ? AND "
                                     "cAttriFunction = 'Rovuv'"),
                      {moveType})
            .toInt();
    }
    // QTemporaryDir removes the folder and its contents when the fixture is destroyed.
    QTemporaryDir Install;
};
} // namespace

TEST_F(StoreOperationsTest, viewing_writes_a_private_read_only_copy_or_refuses)
{
    AddFile(QStringLiteral("v"), "content");
    RecordingOpener opener;
    const int logsBefore = Logged(QStringLiteral("3"));
    ASSERT_TRUE(Store().ViewStoredFile(TViewWhich::Current, QStringLiteral("v"), 0, opener).ok());
    ASSERT_EQ(opener.Documents.size(), 1);
    const QFileInfo copy(opener.Documents.first());
    // The view copy is written under TempFolder/ViewFiles in the install folder.
    EXPECT_EQ(copy.absolutePath(), QFileInfo(Install.filePath(QStringLiteral("TempFolder/ViewFiles"))).absoluteFilePath());
    // Owner, group and other bits only: the user bits follow access(), which root passes.
    const auto modeOf = [](const QFileInfo& info) { return int(info.permissions()) & 0x7077; };
    // The copy is readable by its owner only, and its folder is open to the owner only.
    EXPECT_EQ(modeOf(copy), int(QFile::ReadOwner));
    EXPECT_EQ(modeOf(QFileInfo(copy.absolutePath())), int(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_EQ(Logged(QStringLiteral("3")), logsBefore + 1);
    // A second view replaces the read-only copy.
    ASSERT_TRUE(Store().ViewStoredFile(TViewWhich::Current, QStringLiteral("v"), 0, opener).ok());

    // A parent step, a slash, ".." alone and an empty name are each refused before anything is
    // written.
    const QList<QPair<QString, TFileRefusal>> refused = {
        {QStringLiteral("../x"), TFileRefusal::BadName}, {QStringLiteral("a/b"), TFileRefusal::BadName},
        {QStringLiteral(".."), TFileRefusal::BadName},   {QString(), TFileRefusal::BadName}};
    for (const auto& [name, refusal] : refused) {
        Exec(QStringLiteral("UPDATE NAD_File SET cFileName = ? WHERE MID = 'v'"), {name});
        EXPECT_EQ(Store().ViewStoredFile(TViewWhich::Current, QStringLiteral("v"), 0, opener).code(), int(refusal))
            << name.toStdString();
    }
    // NULL content is refused as EmptyContent.
    Exec(QStringLiteral("UPDATE NAD_File SET cFileName = 'v.prj', iFile = NULL WHERE MID = 'v'"));
    EXPECT_EQ(Store().ViewStoredFile(TViewWhich::Current, QStringLiteral("v"), 0, opener).code(),
              int(TFileRefusal::EmptyContent));
    // There is no copy with serial 7, so the backup view is Vanished.
    EXPECT_EQ(Store().ViewStoredFile(TViewWhich::Backup, QStringLiteral("v"), 7, opener).code(),
              int(TFileRefusal::Vanished));
    // Only the two successful views reached the opener.
    EXPECT_EQ(opener.Documents.size(), 2);
}

TEST_F(StoreOperationsTest, an_orlan_history_copy_is_viewed_through_one_temporary_row_per_user)
{
    AddFile(QStringLiteral("o"), "orlan", QStringLiteral("u1"), QStringLiteral("cType = 'Orlan'"));
    Exec(QStringLiteral("INSERT INTO NAD_File_Slave (MID, SerialNo, cFileName, iFile, cType, cBakupType) VALUES "
                        "('o', 1, 'o.enc', 'old', 'Orlan', 'Modify'), ('o', 2, 'o.enc', 'older', 'Orlan', 'Version')"));
    RecordingOpener opener;
    ASSERT_TRUE(Store().ViewStoredFile(TViewWhich::Current, QStringLiteral("o"), 0, opener).ok());
    ASSERT_TRUE(Store().ViewStoredFile(TViewWhich::Backup, QStringLiteral("o"), 1, opener).ok());
    ASSERT_TRUE(Store().ViewStoredFile(TViewWhich::Version, QStringLiteral("o"), 2, opener).ok());
    // All three views of the Orlan file go through ViewInOrlan, and none writes a document.
    ASSERT_EQ(opener.Orlan.size(), 3);
    EXPECT_EQ(opener.Orlan.first(), QStringLiteral("o"));
    const QString marker = QStringLiteral("ReInsert4ViewFile");
    // Both history views share one temporary NAD_File row for u1, marked ReInsert4ViewFile.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE cBakMemo = ? AND cMaker = 'u1'"), {marker})
                  .toInt(),
              1);
    // The last view passes that temporary row's MID, and the row then holds the Version copy's
    // content.
    EXPECT_EQ(Current(opener.Orlan.last()), QByteArray("older"));
    EXPECT_TRUE(opener.Documents.isEmpty());
}

TEST_F(StoreOperationsTest, deletion_checks_rights_and_follows_the_owner_record)
{
    Exec(QStringLiteral("DELETE FROM KmTemplete WHERE MID = 'sheet-1'"));
    // The sheet starts with a synch state and type 1, so the reset after deletion can be seen.
    Exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cSynchState, cType) VALUES ('sheet-1', 'T1', '1', '1')"));
    AddFile(QStringLiteral("mine"), "a");
    AddFile(QStringLiteral("theirs"), "b", QStringLiteral("u2"));
    AddFile(QStringLiteral("locked"), "c", QStringLiteral("u1"), QStringLiteral("cAuditMan = 'boss'"));
    // Deletion checks run in the order: missing row, audited file, then someone else's record.
    EXPECT_EQ(Store().CheckDelete(QStringLiteral("gone"), false).code(), int(TFileRefusal::Vanished));
    EXPECT_EQ(Store().CheckDelete(QStringLiteral("locked"), false).code(), int(TFileRefusal::Audited));
    EXPECT_EQ(Store().DeleteStoredFile(QStringLiteral("theirs"), false).code(), int(TFileRefusal::OthersRecord));
    // Bit 7 lets a user delete others' files; in design mode it takes bit 24.
    EXPECT_EQ(Store(qint64(1) << 7).CheckDelete(QStringLiteral("theirs"), true).code(),
              int(TFileRefusal::OthersRecord));
    EXPECT_TRUE(Store(qint64(1) << 24).CheckDelete(QStringLiteral("theirs"), true).ok());
    // Outside design mode, bit 7 lets u1 delete u2's file.
    ASSERT_TRUE(Store(qint64(1) << 7).DeleteStoredFile(QStringLiteral("theirs"), false).ok());
    ASSERT_TRUE(Store().DeleteStoredFile(QStringLiteral("mine"), false).ok());
    // A pattern file's sheet goes back to having none.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT cSynchState FROM KmTemplete WHERE MID = 'sheet-1'")).isNull());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cType FROM KmTemplete WHERE MID = 'sheet-1'")).toString(), "0");
    // Deleting leaves one copy of the file behind.
    EXPECT_EQ(Copies(QStringLiteral("mine")), 1);
    EXPECT_EQ(Current(QStringLiteral("locked")), QByteArray("c"));
}

TEST_F(StoreOperationsTest, renaming_is_unique_per_kind_across_owners_and_renames_the_history)
{
    AddFile(QStringLiteral("r1"), "a");
    AddFile(QStringLiteral("r2"), "b", QStringLiteral("u2"));
    AddFile(QStringLiteral("r3"), "c", QStringLiteral("u2"), QStringLiteral("cType = 'Orlan'"));
    Exec(QStringLiteral("INSERT INTO NAD_File_Slave (MID, SerialNo, cFileName) VALUES ('r1', 1, 'r1.prj')"));
    // Another owner's file of the same kind and extension holds the name.
    EXPECT_EQ(Store().RenameStoredFile(QStringLiteral("r1"), QStringLiteral("r2")).code(), int(TFileRefusal::NameTaken));
    for (const QString& bad : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral(" ")})
        EXPECT_EQ(Store().RenameStoredFile(QStringLiteral("r1"), bad).code(), int(TFileRefusal::BadName));
    // The same name under another storage kind is free.
    ASSERT_TRUE(Store().RenameStoredFile(QStringLiteral("r1"), QStringLiteral("r3")).ok());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cFileName FROM NAD_File WHERE MID = 'r1'")).toString(), "r3.prj");
    // The copy rows are renamed along with the file.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cFileName FROM NAD_File_Slave WHERE MID = 'r1'")).toString(), "r3.prj");
    EXPECT_EQ(Store().RenameStoredFile(QStringLiteral("gone"), QStringLiteral("x")).code(), int(TFileRefusal::Vanished));
}

TEST_F(StoreOperationsTest, a_new_preview_is_a_change_with_its_copy_and_log)
{
    // The file belongs to u2, yet a preview change with empty rights goes through.
    AddFile(QStringLiteral("p"), "content", QStringLiteral("u2"));
    const int serial = Serial(QStringLiteral("p"));
    EXPECT_FALSE(Store().HasPreview(QStringLiteral("p")).value());
    const int logsBefore = Logged(QStringLiteral("4"));
    ASSERT_TRUE(Store()
                    .ReplacePreview(QStringLiteral("p"), QByteArray("PNG"), QByteArray(), QStringLiteral("remark"))
                    .ok());
    EXPECT_TRUE(Store().HasPreview(QStringLiteral("p")).value());
    // A preview change moves the file's serial up like any content change.
    EXPECT_GT(Serial(QStringLiteral("p")), serial);
    // The second picture is empty, so iMinPicture is left NULL.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT iMinPicture FROM NAD_File WHERE MID = 'p'")).isNull());
    // The copy made for the change is a Modify backup carrying the given remark.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cBakupType FROM NAD_File_Slave WHERE MID = 'p'")).toString(), "Modify");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cBakMemo FROM NAD_File_Slave WHERE MID = 'p'")).toString(), "remark");
    EXPECT_EQ(Logged(QStringLiteral("4")), logsBefore + 1);
}

TEST_F(StoreOperationsTest, the_sheet_pattern_file_describes_itself)
{
    AddFile(QStringLiteral("sp"), "x", QStringLiteral("u1"),
            QStringLiteral("cSort = '初版', cAuditMan = 'boss', tAuditDate = '2024-05-06 07:08:09', "
                           "tLastAccessTime = '2024-01-02 03:04:05'"));
    // The lookup is by sheet: AddFile gave the file LID sheet-1.
    const Result<std::optional<TSheetPatternFile>> file = Store().GetSheetPatternFile(QStringLiteral("sheet-1"));
    ASSERT_TRUE(file.ok() && file.value());
    EXPECT_EQ(file.value()->FileMid, QStringLiteral("sp"));
    // The file counts as locked because it has an auditor.
    EXPECT_TRUE(file.value()->Locked);
    // The description is one line per field, in a fixed order, with the stored values inserted.
    EXPECT_EQ(file.value()->Description.split(QLatin1Char('\n')),
              (QStringList{"文件：sp.prj", "制单人:u1", "修改时间:2024-01-02 03:04:05", "进度版本: 初版", "审核人: boss",
                           "审核时间: 2024-05-06 07:08:09"}));
    // An unknown sheet gives a successful result holding no file.
    EXPECT_FALSE(Store().GetSheetPatternFile(QStringLiteral("no-sheet")).value().has_value());
}
