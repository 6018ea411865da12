/*
 * Tests TFileVersions directly against the database. Choosing a progress version keeps the former
 * one as a Version copy in NAD_File_Slave and logs the change. Each content can be backed up once,
 * as a Modify copy. The fixture seeds F1, unaudited and without a version, and F2, audited by
 * boss. It clears the copy and log tables so counts start from zero.
 */
#include "ListFixture.h"

#include "lists/TFileVersions.h"
#include "lists/TListError.h"

namespace {
class FileVersionsTest : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        Exec(QStringLiteral("DELETE FROM NAD_File_Slave"));
        Exec(QStringLiteral("DELETE FROM TorvaneLogManager"));
        Exec(QStringLiteral("INSERT INTO NAD_File (MID, cFileName, cMaker, cSort, SerialNo, cFileType_, cAuditMan) "
                            "VALUES ('F1', 'a.prj', 'tester', NULL, 0, 'Pattern', NULL), ('F2', 'b.prj', 'tester', "
                            "'初版', 3, 'Pattern', 'boss')"));
    }
    TFileVersions Files() const { return TFileVersions(Dm->Context()); }
    // Assumes Read succeeds and finds the file.
    TStoredFile File(const QString& mid) const { return *Files().Read(mid).value(); }
    QString Copies(const QString& kind)
    {
        // Renders F1's copies of one kind as SerialNo:version:memo, ordered by SerialNo and
        // comma-joined. With no rows GROUP_CONCAT gives NULL, which reads as an empty string.
        return Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(SerialNo, ':', IFNULL(cSort, ''), ':', "
                                     "IFNULL(cBakMemo, '')) ORDER BY SerialNo) FROM NAD_File_Slave WHERE MID = 'F1' "
                                     "AND cBakupType = ?"),
                      {kind})
            .toString();
    }
};
} // namespace

TEST_F(FileVersionsTest, a_new_progress_version_keeps_the_former_one_as_a_version_copy)
{
    const QStringList first = Files().Choices(File("F1"), false).value();
    EXPECT_TRUE(first.contains(QStringLiteral("基本版"))) << "made when missing";
    EXPECT_TRUE(first.contains(QStringLiteral("初版")));

    ASSERT_TRUE(Files().SetVersion("F1", "初版", "n1").ok());
    EXPECT_EQ(Copies("Version"), QString()) << "a file without a version has nothing to keep";
    // This second choice copies 初版 with note n2 at serial 2, which is also F1's new SerialNo.
    ASSERT_TRUE(Files().SetVersion("F1", "二版", "n2").ok());
    const TStoredFile now = File("F1");
    EXPECT_EQ(now.Sort, QStringLiteral("二版"));
    EXPECT_EQ(now.SerialNo, 2);
    EXPECT_EQ(Copies("Version"), QStringLiteral("2:初版:n2"));
    // Both changes are logged with move type 4, including the first one, which made no copy.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TorvaneLogManager WHERE cFileMID = 'F1' AND cMoveType = "
                                    "'4'"))
                  .toInt(),
              2);
    const QStringList later = Files().Choices(now, false).value();
    EXPECT_FALSE(later.contains(QStringLiteral("二版"))) << "its own";
    EXPECT_FALSE(later.contains(QStringLiteral("初版"))) << "taken by a version copy";

    Exec(QStringLiteral("INSERT INTO NAD_File_Slave (MID, SerialNo, cSort, cBakupType, iFileVersion) VALUES ('F1', "
                        "90, '产前版', 'Version', 1)"));
    // A Version copy of 产前版 already exists, so choosing it is refused and F1 keeps 二版.
    EXPECT_TRUE(Files().SetVersion("F1", "产前版", "n").is(TListError::VersionTaken));
    EXPECT_EQ(File("F1").Sort, QStringLiteral("二版"));
    EXPECT_TRUE(Files().SetVersion("F2", "二版", "n").is(TListError::Audited));
    EXPECT_TRUE(Files().SetVersion("gone", "二版", "n").is(TListError::Vanished));
}

TEST_F(FileVersionsTest, a_content_is_backed_up_once)
{
    ASSERT_TRUE(Files().Backup("F1", "before cutting").ok());
    // The copy is recorded at serial 1 with no version, and HasBackup then finds it for the file's
    // current SerialNo.
    EXPECT_EQ(Copies("Modify"), QStringLiteral("1::before cutting"));
    EXPECT_TRUE(Files().HasBackup("F1", File("F1").SerialNo).value());
    EXPECT_TRUE(Files().Backup("F1", "again").is(TListError::HasBackup));
    EXPECT_TRUE(Files().Backup("F2", "x").is(TListError::Audited));
}
