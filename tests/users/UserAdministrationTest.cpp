// User management acts on the account service first, then on the local user table: what
// the workspace does holds at the next login, and what the service refuses changes nothing.
#include "UserServiceFixture.h"
#include "core/account/AccountDefaults.h"
#include "core/account/TLoginLogic.h"
#include "core/users/ui/TFrame_UserManage.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTcpServer>

namespace {
// ORs the right value of every box in every rights group of module, giving everything that ticking
// that module grants.
qint64 groupRights(TModuleRight module)
{
    qint64 rights = 0;
    for (const TRightsGroup& g : TRightsEditor::Groups())
        if (g.Module == module)
            for (const TRightBox& b : g.Boxes)
                rights |= RightValue(b.Right);
    return rights;
}
} // namespace

class UserAdministrationTest : public UserServiceFixture
{
protected:
    // Returns what the fixture's Finished gives for this command together with the frame's
    // commandFinished signal.
    bool Run(TFrame_UserManage& frame, const std::function<bool()>& command)
    {
        return Finished(frame, &TFrame_UserManage::commandFinished, command);
    }
    // Ticks or unticks the box as a command, so the change of rights it starts is waited for like
    // any other command.
    bool Tick(TFrame_UserManage& frame, QCheckBox* box, bool on)
    {
        return Run(frame, [box, on] {
            box->setChecked(on);
            return true;
        });
    }
    // Selects the row whose first column holds code. The assertion fails the test when no row
    // matches.
    void Select(TFrame_UserManage& frame, const QString& code)
    {
        for (int row = 0; row < frame.UserList()->rowCount(); ++row)
            if (frame.UserList()->item(row, 0)->text() == code)
                frame.UserList()->setCurrentCell(row, 0);
        ASSERT_EQ(frame.CurrentCode(), code);
    }
    // The account service's log, or an empty string when it cannot be opened. It is used to check
    // that a request never reached the service.
    QString ServiceLog() const
    {
        QFile log(Service.logFile());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
};

TEST_F(UserAdministrationTest, an_added_user_logs_in_with_the_initial_password_and_the_rights_ticked_for_them)
{
    TFrame_UserManage frame(*Dm, Config);
    frame.SetAccountClient(Service.client());
    frame.LoadData();
    frame.Add();
    frame.CodeEdit()->setText(QStringLiteral("dora"));
    frame.NameEdit()->setText(QStringLiteral("朵拉"));
    // The notices are printed on failure, because they carry the reason the save was refused.
    ASSERT_TRUE(Run(frame, [&] { return frame.Save(); })) << TakeNotices().join('\n').toStdString();
    EXPECT_EQ(frame.CurrentMode(), TFrame_UserManage::Mode::Browse);
    ASSERT_EQ(frame.CurrentCode(), QStringLiteral("dora"));
    EXPECT_EQ(Scalar("select cName from KmEmployee where cEmployeeCode = 'dora'").toString(), QStringLiteral("朵拉"));

    // Designs and pattern files are ticked, then PatternEdit is taken out of pattern files.
    ASSERT_TRUE(Tick(frame, frame.ModuleBox(mrDesigns), true));
    ASSERT_TRUE(Tick(frame, frame.ModuleBox(mrPatternFiles), true));
    ASSERT_TRUE(Tick(frame, frame.RightBox(TFunctionRight::PatternEdit), false));
    ASSERT_TRUE(Tick(frame, frame.ModuleBox(mrProcessSheets), true));
    // Unticking a module clears its boxes and its module bit in one step.
    ASSERT_TRUE(Tick(frame, frame.ModuleBox(mrProcessSheets), false));
    EXPECT_FALSE(frame.RightBox(TFunctionRight::SheetAdd)->isChecked());
    EXPECT_FALSE(frame.RightBox(TFunctionRight::SheetAdd)->isEnabled());
    // Only the two modules that stay ticked set tab bits. Process sheets add nothing, because they
    // were unticked again.
    const qint64 tabs = mrDesigns | mrPatternFiles;
    const qint64 rights =
        (groupRights(mrDesigns) | groupRights(mrPatternFiles)) & ~RightValue(TFunctionRight::PatternEdit);
    EXPECT_EQ(Row("dora").UserTabRight, tabs);
    EXPECT_EQ(Row("dora").UserRight, rights);

    // The next login brings the same rights from the service into the session and the row.
    TDMSystem session;
    // The wrong password is refused by the service, and "123" logs in, so the new account has that
    // password.
    EXPECT_EQ(LogIn(session, "dora", "wrong").outcome, TLoginSequence::Outcome::ServiceRefused);
    const TLoginSequence::Report r = LogIn(session, "dora", "123");
    ASSERT_EQ(r.outcome, TLoginSequence::Outcome::LoggedIn) << r.message.toStdString();
    EXPECT_EQ(session.UserTabRight(), tabs);
    EXPECT_EQ(session.UserRight(), rights);
    EXPECT_EQ(Row("dora").UserTabRight, tabs);
    EXPECT_EQ(Row("dora").UserRight, rights);
    // The stored password is what StoredPassword derives from the code and "123" with the default
    // keys.
    EXPECT_EQ(Scalar("select cPassword from SysUserDef where cUserCode = 'dora'").toString(),
              TLoginLogic::StoredPassword("dora", "123", AccountDefaults::LoginKey, AccountDefaults::ConfigWord));
}

TEST_F(UserAdministrationTest, saving_checks_the_code_before_asking_the_service_and_copy_takes_the_rights)
{
    // Bob is created on the service only, with rights 6 and modules 4. His login puts him into the
    // local table, where Select finds him.
    ASSERT_EQ(Service.admin({"user", "add", "bob", "bob-pw", "--rights", "6", "--modules", "4"}), 0);
    TDMSystem session;
    ASSERT_EQ(LogIn(session, "bob", "bob-pw").outcome, TLoginSequence::Outcome::LoggedIn);
    TFrame_UserManage frame(*Dm, Config);
    frame.SetAccountClient(Service.client());
    frame.LoadData();
    Select(frame, "bob");
    // Copy starts a new user from the selected user's rights. The codes tried below decide whether
    // that user is saved.
    frame.Copy();
    struct Case
    {
        const char* code;
        const char* warning;
    };
    // Each bad code gives exactly one warning and no save. The codes are empty, an existing code,
    // a code with a path, a code with a leading dot, and a 21-character code.
    for (const Case& c :
         {Case{"", "用户帐号不能为空"}, Case{"bob", "已存在此用户帐号,请重新输入"}, Case{"../x", "帐号../x无效"},
          Case{".x", "帐号.x无效"}, Case{"abcdefghijklmnopqrstu", "帐号abcdefghijklmnopqrstu无效"}}) {
        frame.CodeEdit()->setText(QString::fromUtf8(c.code));
        EXPECT_FALSE(frame.Save()) << c.code;
        EXPECT_EQ(TakeNotices(), QStringList{QString::fromUtf8(c.warning)}) << c.code;
    }
    // None of the refused codes reached the service.
    EXPECT_FALSE(ServiceLog().contains("AdminAddUser"));

    frame.CodeEdit()->setText(QStringLiteral("carol"));
    ASSERT_TRUE(Run(frame, [&] { return frame.Save(); }));
    // Carol takes bob's module bits (4) in her local row and his rights (6) on the service.
    EXPECT_EQ(Row("carol").UserTabRight, 4);
    TServiceAnswer answer;
    ASSERT_TRUE(Service.client().ServiceLoginCheck("carol", "123", answer));
    EXPECT_EQ(TLoginLogic::Grant(answer).userRight, 6);

    // Editing renames, locally, and keeps the code.
    frame.Edit();
    frame.NameEdit()->setText(QStringLiteral("Caroline"));
    ASSERT_TRUE(Run(frame, [&] { return frame.Save(); }));
    EXPECT_EQ(Row("carol").Name, QStringLiteral("Caroline"));
}

TEST_F(UserAdministrationTest, a_reset_password_is_the_login_password_and_a_deleted_user_cannot_log_in)
{
    ASSERT_EQ(Service.admin({"user", "add", "erin", "own-pw", "--modules", "2"}), 0);
    TDMSystem session;
    ASSERT_EQ(LogIn(session, "erin", "own-pw").outcome, TLoginSequence::Outcome::LoggedIn);
    TFrame_UserManage frame(*Dm, Config);
    frame.SetAccountClient(Service.client());
    frame.LoadData();
    Select(frame, "erin");
    ASSERT_TRUE(Run(frame, [&] { return frame.ResetPassword(); }));
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("操作完成\r\n密码已重置为: 123")});
    EXPECT_EQ(LogIn(session, "erin", "own-pw").outcome, TLoginSequence::Outcome::ServiceRefused);
    EXPECT_EQ(LogIn(session, "erin", "123").outcome, TLoginSequence::Outcome::LoggedIn);

    // Cancelling the confirmation makes Delete return false, and the user is kept for the delete
    // that follows.
    Dialogs.Answers = {QMessageBox::Cancel};
    EXPECT_FALSE(frame.Delete());
    Dialogs.Answers = {QMessageBox::Yes};
    ASSERT_TRUE(Run(frame, [&] { return frame.Delete(); }));
    // An empty Code from Row means there is no local row for that user.
    EXPECT_TRUE(Row("erin").Code.isEmpty());
    EXPECT_EQ(Scalar("select count(*) from KmEmployee where cEmployeeCode = 'erin'").toInt(), 0);
    const TLoginSequence::Report gone = LogIn(session, "erin", "123");
    // After deletion, the login fails with the same message that Save gives for an invalid code.
    EXPECT_EQ(gone.message, QStringLiteral("帐号erin无效"));
}

TEST_F(UserAdministrationTest, refused_or_unreachable_requests_leave_accounts_and_users_unchanged)
{
    ASSERT_EQ(Service.admin({"user", "add", "clerk", "clerk-pw", "--rights", "6", "--modules", "4"}), 0);
    TDMSystem session;
    ASSERT_EQ(LogIn(session, "clerk", "clerk-pw").outcome, TLoginSequence::Outcome::LoggedIn);
    const QString storedPassword = Scalar("select cPassword from SysUserDef where cUserCode = 'clerk'").toString();
    // A copy of the service endpoint with the port of a probe that is closed when the probe goes
    // out of scope.
    TAccountEndpoint nowhere = Service.client().endpoint();
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        nowhere.port = probe.serverPort();
    }
    struct Case
    {
        const char* what;
        const char* user;
        const char* password;
        TAccountEndpoint endpoint;
        const char* reason;
    };
    // The three refusals are a session user without the manager bit (clerk has rights 6), a
    // manager whose password is no longer valid, and an endpoint where nothing is listening.
    const Case cases[] = {
        {"a session without the manager bit", "clerk", "clerk-pw", Service.client().endpoint(),
         "帐号服务拒绝了此操作: 当前帐号没有管理权限"},
        {"a manager whose password changed", "boss", "old-pw", Service.client().endpoint(),
         "帐号服务拒绝了此操作: 当前登录的密码已失效, 请重新登录"},
        {"an unreachable service", "boss", "boss-pw", nowhere, "无法连接帐号服务: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The frame acts for the user and password set on Dm, so this decides who makes each
        // request.
        Dm->SetUserCode(QString::fromUtf8(c.user));
        Dm->SetPassword(QString::fromUtf8(c.password));
        TFrame_UserManage frame(*Dm, Config);
        frame.SetAccountClient(TAccountClient(c.endpoint));
        frame.LoadData();
        Select(frame, "clerk");
        Dialogs.Answers = {QMessageBox::Yes};
        // Reset, delete, ticking a module and adding a user must each end with one notice, made of
        // the case's reason followed by the suffix saying the user was not changed, and with the
        // frame no longer busy.
        const std::function<bool()> commands[] = {
            [&] { return frame.ResetPassword(); },
            [&] { return frame.Delete(); },
            [&] {
                frame.ModuleBox(mrDesigns)->setChecked(true);
                return true;
            },
            [&] {
                frame.Add();
                frame.CodeEdit()->setText(QStringLiteral("newbie"));
                return frame.Save();
            },
        };
        for (const auto& command : commands) {
            EXPECT_FALSE(Run(frame, command));
            const QStringList notices = TakeNotices();
            ASSERT_EQ(notices.size(), 1);
            EXPECT_TRUE(notices.first().startsWith(QString::fromUtf8(c.reason))) << notices.first().toStdString();
            EXPECT_TRUE(notices.first().endsWith(QStringLiteral("\r\n用户未作任何改动")));
            EXPECT_FALSE(frame.IsBusy());
        }
        // The module ticked by the third command is unticked again once the service refuses it.
        EXPECT_FALSE(frame.ModuleBox(mrDesigns)->isChecked()) << "the box shows what holds";
        // Cancel ends the add started by the fourth command.
        frame.Cancel();
        EXPECT_EQ(Row("clerk").UserTabRight, 4);
        EXPECT_EQ(Row("clerk").UserRight, 6);
        EXPECT_EQ(Scalar("select cPassword from SysUserDef where cUserCode = 'clerk'").toString(), storedPassword);
        EXPECT_TRUE(Row("newbie").Code.isEmpty());
        TServiceAnswer answer;
        ASSERT_TRUE(Service.client().ServiceLoginCheck("clerk", "clerk-pw", answer));
        EXPECT_EQ(TLoginLogic::Grant(answer).userTabRight, 4);
        // The service has no account for newbie, so the refused add never reached it.
        EXPECT_EQ(Service.client().Call(Service.client().LoginCheck("newbie", "123")).errorInfo(), "NoSuchAccount");
    }
}
