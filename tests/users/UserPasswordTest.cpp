// The password change of the current user's page against the real account service: it
// holds for the session and the remembered password, so the next automatic login works.
#include "UserServiceFixture.h"
#include "core/account/AccountKeys.h"
#include "core/account/ui/TLoginPanel.h"
#include "core/users/ui/TFrame_UserInfo.h"

class UserPasswordTest : public UserServiceFixture
{
protected:
    // Runs SavePassword through the fixture's Finished. It gives false when the frame refuses
    // before sending anything. Otherwise it gives the success flag that passwordChangeFinished
    // carries once it arrives.
    bool Change(TFrame_UserInfo& frame, const QString& fresh, const QString& again)
    {
        return Finished(frame, &TFrame_UserInfo::passwordChangeFinished,
                        [&] { return frame.SavePassword(fresh, again); });
    }
};

TEST_F(UserPasswordTest, checks_come_in_order_and_a_refusal_keeps_the_password)
{
    ASSERT_EQ(Service.admin({"user", "add", "alice", "old"}), 0);
    TFrame_UserInfo frame(*Dm, Config);
    frame.SetAccountClient(Service.client());
    frame.SetUserCode(QStringLiteral("alice"));
    // The frame holds "stale" as alice's password while the service holds "old". The first four
    // cases are refused by local checks, and the fifth passes them and still fails.
    frame.SetPassword(QStringLiteral("stale"));
    struct Case
    {
        const char* fresh;
        const char* again;
        const char* warning;
    };
    // Each case fails one check later than the one before: an empty new password, a one-blank
    // confirmation, a mismatch, then the same password. The fourth case pairs " stale " with
    // "stale" and is reported as unchanged rather than mismatched, so both entries are trimmed
    // before they are compared.
    for (const Case& c : {Case{"", "x", "请输入新密码"}, Case{"new", " ", "请确认新密码"},
                          Case{"new", "neu", "两次输入的密码不一致,请重新输入"},
                          Case{" stale ", "stale", "新密码与旧密码相同"}, Case{"new", "new", "修改密码操作失败"}}) {
        EXPECT_FALSE(Change(frame, QString::fromUtf8(c.fresh), QString::fromUtf8(c.again))) << c.warning;
        // TakeNotices drains the list, so each case must raise exactly its own single warning.
        EXPECT_EQ(TakeNotices(), QStringList{QString::fromUtf8(c.warning)}) << c.warning;
    }
    TServiceAnswer answer;
    // None of the refused attempts changed the password the service accepts.
    EXPECT_TRUE(Service.client().ServiceLoginCheck("alice", "old", answer));
}

TEST_F(UserPasswordTest, two_changes_in_one_session_then_the_automatic_login_uses_the_last)
{
    ASSERT_EQ(Service.admin({"user", "add", "fay", "pw0", "--modules", "2"}), 0);
    TDMSystem session;
    // Remembering the password with automatic login makes Config keep the password that the later
    // login panel uses.
    ASSERT_EQ(LogIn(session, "fay", "pw0", {.rememberPassword = true, .autoLogin = true}).outcome,
              TLoginSequence::Outcome::LoggedIn);
    {
        TFrame_UserInfo frame(session, Config);
        frame.SetAccountClient(Service.client());
        // The frame rereads the session's password on each pass. The change from "pw1" to "pw2"
        // can only succeed if the first change left its trimmed result in the session.
        for (const char* fresh : {" pw1 ", "pw2"}) {
            // As the current-user tile shows it each time: the session's user and password.
            frame.SetUserCode(session.UserCode());
            frame.SetPassword(session.Password());
            frame.TogglePasswordFields();
            const QSignalSpy finished(&frame, &TFrame_UserInfo::passwordChangeFinished);
            // SavePassword returns true once the request is under way. The outcome arrives later
            // through passwordChangeFinished, and the frame reports busy until then.
            ASSERT_TRUE(frame.SavePassword(QString::fromUtf8(fresh), QString::fromUtf8(fresh).trimmed()));
            EXPECT_TRUE(frame.IsBusy()) << "the request does not block";
            EXPECT_TRUE(finished.isEmpty());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 30000));
            EXPECT_TRUE(finished.first().first().toBool()) << TakeNotices().join('\n').toStdString();
            EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("密码修改成功,下次登录生效")});
            EXPECT_FALSE(frame.PasswordFieldsVisible());
        }
    }
    // The session and the remembered Config value both hold the last change, not the first.
    EXPECT_EQ(session.Password(), QStringLiteral("pw2"));
    EXPECT_EQ(AccountKeys::ReadPswrd(Config), QStringLiteral("pw2"));

    // The next start logs in by itself with the remembered password.
    TDMSystem next;
    TLoginPanel panel(next, Config);
    panel.SetAccountClient(Service.client());
    panel.SetSeams(SchemaSeams(next));
    panel.Prepare();
    const QSignalSpy loggedIn(&panel, &TLoginPanel::loggedIn);
    const QSignalSpy failed(&panel, &TLoginPanel::loginFailed);
    panel.AfterShown();
    // Waiting for either signal means a failed automatic login ends the wait at once instead of
    // running to the timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loggedIn.isEmpty() || !failed.isEmpty(); }, 30000));
    EXPECT_EQ(loggedIn.size(), 1) << TakeNotices().join('\n').toStdString();
    EXPECT_EQ(next.UserCode(), QStringLiteral("fay"));
    EXPECT_EQ(next.Password(), QStringLiteral("pw2"));
}
