/*
 * Tests the user information frame and the user picker against a pooled schema that holds exactly
 * two seeded users. Each test starts from the rows that SetUp writes. The avatar test drives
 * upload and then delete through the frame, and it checks both the repository bytes and the
 * picture file under the installation's Resource folder. The picker test logs in as bob and shows
 * how the module box narrows the list.
 */
#include "WorkspaceFixture.h"

#include "core/users/TUserRepository.h"
#include "core/users/TUserRights.h"
#include "core/users/ui/TFrame_UserInfo.h"
#include "core/users/ui/TSysUserFrm.h"

#include <QCheckBox>
#include <QTableWidget>

class UserFramesTest : public WorkspaceSchemaFixture
{
protected:
    void SetUp() override
    {
        WorkspaceSchemaFixture::SetUp();
        // The schema comes from a pool, so users and employees left by earlier tests are deleted
        // first; otherwise the row counts the picker test expects would vary.
        for (const QString& table : {QStringLiteral("SysUserDef"), QStringLiteral("KmEmployee")})
            ASSERT_TRUE(Dm->Data().exec(QStringLiteral("delete from %1").arg(table)).ok());
        TUserRepository users(*Dm);
        // alice gets two function rights and the pattern-file and design modules. bob gets no
        // function rights and only the process-sheet module, so the two users differ in what the
        // module filter sees.
        ASSERT_TRUE(users
                        .AddUser({"alice", "Alice",
                                  RightValue(TFunctionRight::PatternEdit) | RightValue(TFunctionRight::PatternView),
                                  mrPatternFiles | mrDesigns},
                                 {}, {}, {})
                        .ok());
        ASSERT_TRUE(users.AddUser({"bob", "Bob", 0, mrProcessSheets}, {}, {}, {}).ok());
    }
};

TEST_F(UserFramesTest, avatar_upload_replaces_the_stored_picture_and_tells_the_main_window)
{
    TFrame_UserInfo frame(*Dm, *Config);
    int changes = 0;
    // Counts every avatarChanged emission. The test expects one for the upload and one for the
    // delete.
    QObject::connect(&frame, &TFrame_UserInfo::avatarChanged, [&] { ++changes; });
    frame.SetUserCode(QStringLiteral("alice"));
    const QString png = Installation->path("me.png");
    // QPixmap picks the PNG format from the file extension. The pixel content does not matter,
    // only that a readable file exists.
    ASSERT_TRUE(QPixmap(16, 16).save(png));
    ASSERT_TRUE(frame.UploadAvatar(png));
    EXPECT_TRUE(QFileInfo(Installation->path("Resource/alice/alice.png")).isFile());
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The stored avatar must be byte for byte the uploaded file, not a re-encoded picture.
    EXPECT_EQ(TUserRepository(*Dm).Avatar("alice").value(), file.readAll());
    ASSERT_TRUE(frame.DeleteAvatar());
    EXPECT_TRUE(TUserRepository(*Dm).Avatar("alice").value().isEmpty());
    EXPECT_FALSE(QFileInfo(Installation->path("Resource/alice/alice.png")).exists());
    EXPECT_EQ(changes, 2);
}

TEST_F(UserFramesTest, picker_limits_to_the_module_while_its_box_is_ticked)
{
    Dm->SetUserCode(QStringLiteral("bob"));
    TSysUserFrm picker(*Dm, QStringLiteral("Plate"));
    EXPECT_EQ(picker.grid()->rowCount(), 1);
    EXPECT_EQ(picker.filterBox()->text(), QStringLiteral("只显示启用[我的纸样]模块的用户"));
    picker.filterBox()->setChecked(false);
    EXPECT_EQ(picker.grid()->rowCount(), 2);
    // With the box cleared, both users are listed, and the test expects the logged-in user bob to
    // be the selected row.
    EXPECT_EQ(picker.SelectedUserCode(), QStringLiteral("bob"));
}
