#include "WorkspaceFixture.h"

#include "core/users/TUserRepository.h"
#include "core/users/ui/TFrame_UserInfo.h"
#include "core/users/ui/TFrame_UserManage.h"
#include "core/users/ui/TSysUserFrm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

class UserFramesTest : public WorkspaceSchemaFixture
{
protected:
    void SetUp() override
    {
        WorkspaceSchemaFixture::SetUp();
        for (const QString& table : {QStringLiteral("SysUserDef"), QStringLiteral("KmEmployee")})
            ASSERT_TRUE(Dm->Data().exec(QStringLiteral("delete from %1").arg(table)).ok());
        TUserRepository users(*Dm);
        ASSERT_TRUE(users
                        .AddUser({"alice", "Alice",
                                  RightValue(TFunctionRight::PatternEdit) | RightValue(TFunctionRight::PatternView),
                                  mrPatternFiles | mrDesigns},
                                 {}, {}, {})
                        .ok());
        ASSERT_TRUE(users.AddUser({"bob", "Bob", 0, mrProcessSheets}, {}, {}, {}).ok());
    }
    TUserRow Row(const QString& code) const
    {
        const QList<TUserRow> users = TUserRepository(*Dm).Users().value();
        for (const TUserRow& r : users)
            if (r.Code == code)
                return r;
        return {};
    }
};

TEST_F(UserFramesTest, unticking_a_module_clears_its_boxes_and_posts_both_words_at_once)
{
    TFrame_UserManage frame(*Dm);
    frame.LoadData();
    ASSERT_EQ(frame.CurrentCode(), QStringLiteral("alice"));
    EXPECT_TRUE(frame.RightBox(TFunctionRight::PatternEdit)->isChecked());
    frame.ModuleBox(mrPatternFiles)->setChecked(false);
    EXPECT_FALSE(frame.RightBox(TFunctionRight::PatternEdit)->isChecked());
    EXPECT_FALSE(frame.RightBox(TFunctionRight::PatternEdit)->isEnabled());
    EXPECT_EQ(Row("alice").UserTabRight, qint64(mrDesigns));
    EXPECT_EQ(Row("alice").UserRight, 0);

    frame.ModuleBox(mrProcessSheets)->setChecked(true);
    frame.RightBox(TFunctionRight::SheetWholeCopy)->setChecked(false);
    EXPECT_EQ(Row("alice").UserTabRight, qint64(mrDesigns | mrProcessSheets));
    EXPECT_FALSE(Row("alice").UserRight & RightValue(TFunctionRight::SheetWholeCopy));
    EXPECT_TRUE(Row("alice").UserRight & RightValue(TFunctionRight::SheetAdd));
}

TEST_F(UserFramesTest, saving_a_new_user_with_an_existing_code_is_refused_and_editing_keeps_the_code)
{
    TFrame_UserManage frame(*Dm);
    frame.LoadData();
    frame.Copy();
    EXPECT_EQ(frame.CurrentMode(), TFrame_UserManage::Mode::Add);
    EXPECT_FALSE(frame.UserList()->isEnabled());
    frame.CodeEdit()->setText(QStringLiteral("bob"));
    EXPECT_FALSE(frame.Save());
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("已存在此用户帐号,请重新输入")});
    frame.CodeEdit()->setText(QString());
    EXPECT_FALSE(frame.Save());
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("用户帐号不能为空")});

    frame.CodeEdit()->setText(QStringLiteral("carol"));
    frame.NameEdit()->setText(QStringLiteral("Carol"));
    ASSERT_TRUE(frame.Save());
    EXPECT_EQ(Row("carol").UserTabRight, qint64(mrPatternFiles | mrDesigns)); // copied from alice
    EXPECT_FALSE(TUserRepository(*Dm).Avatar("carol").value().isEmpty());

    frame.Edit();
    frame.NameEdit()->setText(QStringLiteral("Caroline"));
    ASSERT_TRUE(frame.Save());
    EXPECT_EQ(Row("carol").Name, QStringLiteral("Caroline"));
    EXPECT_EQ(frame.CurrentMode(), TFrame_UserManage::Mode::Browse);
}

TEST_F(UserFramesTest, deleting_asks_first_and_resetting_sets_the_initial_password)
{
    TFrame_UserManage frame(*Dm);
    frame.LoadData();
    ASSERT_TRUE(Dm->Data().exec(QStringLiteral("update SysUserDef set cPassword = 'x'")).ok());
    EXPECT_TRUE(frame.ResetPassword());
    EXPECT_NE(Dm->Data().scalar(QStringLiteral("select cPassword from SysUserDef where cUserCode = 'alice'")).value(),
              QStringLiteral("x"));
    Dialogs.Answers = {QMessageBox::Cancel};
    EXPECT_FALSE(frame.Delete());
    Dialogs.Answers = {QMessageBox::Yes};
    EXPECT_TRUE(frame.Delete());
    EXPECT_EQ(TUserRepository(*Dm).CountCode("alice").value(), 0);
    EXPECT_EQ(frame.UserList()->rowCount(), 1);
}

TEST_F(UserFramesTest, password_change_checks_in_order_and_sends_trimmed_values_to_the_service)
{
    TFrame_UserInfo frame(*Dm);
    QStringList sent;
    bool accept = false;
    frame.SetPasswordChanger([&](const QString& user, const QString& oldPassword, const QString& newPassword) {
        sent = {user, oldPassword, newPassword};
        return accept;
    });
    frame.SetUserCode(QStringLiteral("alice"));
    frame.SetPassword(QStringLiteral("old"));
    struct Case
    {
        const char* fresh;
        const char* again;
        const char* warning;
    };
    const Case cases[] = {{"", "x", "请输入新密码"},
                          {"new", " ", "请确认新密码"},
                          {"new", "neu", "两次输入的密码不一致,请重新输入"},
                          {" old ", "old", "新密码与旧密码相同"},
                          {"new", "new", "修改密码操作失败"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(frame.SavePassword(QString::fromUtf8(c.fresh), QString::fromUtf8(c.again)));
        EXPECT_EQ(TakeNotices(), QStringList{QString::fromUtf8(c.warning)}) << c.warning;
    }
    EXPECT_EQ(sent, QStringList({"alice", "old", "new"}));
    accept = true;
    frame.TogglePasswordFields();
    EXPECT_TRUE(frame.SavePassword(QStringLiteral(" new2 "), QStringLiteral("new2")));
    EXPECT_EQ(sent.last(), QStringLiteral("new2"));
    EXPECT_FALSE(frame.PasswordFieldsVisible());
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("密码修改成功,下次登录生效")});
}

TEST_F(UserFramesTest, avatar_upload_replaces_the_stored_picture_and_tells_the_main_window)
{
    TFrame_UserInfo frame(*Dm);
    int changes = 0;
    QObject::connect(&frame, &TFrame_UserInfo::avatarChanged, [&] { ++changes; });
    frame.SetUserCode(QStringLiteral("alice"));
    const QString png = Installation->path("me.png");
    ASSERT_TRUE(QPixmap(16, 16).save(png));
    ASSERT_TRUE(frame.UploadAvatar(png));
    EXPECT_TRUE(QFileInfo(Installation->path("Resource/alice/alice.png")).isFile());
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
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
    EXPECT_EQ(picker.SelectedUserCode(), QStringLiteral("bob"));
}
