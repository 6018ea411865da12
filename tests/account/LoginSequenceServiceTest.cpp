// The login from the panel's values to the local user row, with the real account
// service and the private database server.
#include "AccountdProcess.h"
#include "LoginRun.h"
#include "base/AppPaths.h"
#include "config/CliConfig.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/AccountDefaults.h"
#include "core/account/AccountKeys.h"
#include "core/account/THistoryFile.h"
#include "core/account/TLocalUserRegistry.h"
#include "core/account/TLoginLogic.h"
#include "core/account/TLoginSequence.h"
#include "db/TDMSystem.h"
#include "support/TestInstallation.h"
#include "support/TestSchema.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {
TLoginForm form(const QString& user, const QString& password)
{
    return TLoginForm{user, password, "127.0.0.1", "3399", "pelmora", "db-secret"};
}
} // namespace

// Failures stop before the database; no schema needed.
TEST(LoginSequence, failed_login_unticks_auto_login_and_keeps_everything_else)
{
    // AccountdProcess runs the account service. admin() returns 0 on success, here after adding
    // alice with the password "right".
    AccountdProcess service;
    ASSERT_TRUE(service.isRunning());
    ASSERT_EQ(service.admin({"user", "add", "alice", "right"}), 0);
    TestInstallation inst;
    inst.config().Write(CoreKeys::AutoLogin, true);
    AccountKeys::WritePswrd(inst.config(), "remembered");
    TDMSystem dm;
    bool connected = false;
    // The initializeConnection seam only records that the sequence got as far as the database. On
    // a refusal it must stay false.
    TLoginSequence::Seams seams;
    seams.initializeConnection = [&] {
        connected = true;
        return Status();
    };
    TLoginSequence login(dm, inst.config(), inst.root(), service.client(), seams);

    // With all three options set, the refusal still unticks auto-login in the config. The
    // remembered password stays, and nothing is added to the history file.
    const TLoginSequence::Report wrong = RunLogin(login, form("alice", "wrong"), {true, true, true});
    EXPECT_EQ(wrong.outcome, TLoginSequence::Outcome::ServiceRefused);
    EXPECT_EQ(wrong.message, "帐号alice的密码不正确");
    EXPECT_FALSE(inst.config().Read(CoreKeys::AutoLogin));
    EXPECT_EQ(AccountKeys::ReadPswrd(inst.config()), "remembered");
    EXPECT_FALSE(connected);
    EXPECT_TRUE(THistoryFile::Load(inst.path(InstallPath::History)).isEmpty());

    // An unknown user gets its own message. An empty password is caught before the service is
    // asked: the outcome is FormIncomplete, with Password named as the problem field.
    EXPECT_EQ(RunLogin(login, form("nobody", "x"), {}).message, "帐号nobody无效");
    const TLoginSequence::Report incomplete = RunLogin(login, form("alice", ""), {});
    EXPECT_EQ(incomplete.outcome, TLoginSequence::Outcome::FormIncomplete);
    EXPECT_EQ(incomplete.problem->field, TLoginField::Password);
}

TEST(LoginSequence, success_fills_session_remembers_and_registers_the_user_locally)
{
    TestSchema schema(QStringLiteral("account"));
    ASSERT_TRUE(schema.isValid()) << schema.error().toStdString();
    // --update-host makes the answer carry an update host, which must end up in
    // cli().ServerHost().
    AccountdProcess service({"--update-host", "update.example.lan"});
    ASSERT_TRUE(service.isRunning());
    // 0x7000000000000001 sets high bits and the lowest bit, so the checks show that all 64 bits
    // reach UserRight and the table row. The password contains a space, &, %, + and CJK
    // characters, so it must survive the request unchanged.
    const qint64 bigRights = Q_INT64_C(0x7000000000000001);
    ASSERT_EQ(
        service.admin({"user", "add", "Alice", "pa ss&%+密", "--rights", QString::number(bigRights), "--modules", "6"}),
        0);

    TestInstallation inst;
    TDMSystem dm;
    QStringList seamsRun;
    TLoginSequence::Seams seams;
    seams.initializeConnection = [&] {
        schema.applyTo(dm); // the private server's own account instead of the form's
        return dm.InitializeConnection();
    };
    seams.prepareWorkspace = [&] { seamsRun << "workspace"; };
    seams.showAvatar = [&] { seamsRun << "avatar"; };
    seams.startTaskThread = [&] { seamsRun << "tasks"; };
    seams.showWorkspace = [&] { seamsRun << "show"; };
    TLoginSequence login(dm, inst.config(), inst.root(), service.client(), seams);

    // The padded user code " Alice " is expected back as "Alice". The seams must run in the order
    // workspace, avatar, tasks, show.
    TLoginSequence::Report r = RunLogin(login, form(" Alice ", "pa ss&%+密"), {true, true, true});
    ASSERT_EQ(r.outcome, TLoginSequence::Outcome::LoggedIn) << r.message.toStdString();
    EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
    EXPECT_EQ(seamsRun, QStringList({"workspace", "avatar", "tasks", "show"}));
    EXPECT_EQ(dm.UserCode(), "Alice");
    EXPECT_EQ(dm.UserRight(), bigRights);
    EXPECT_EQ(dm.UserTabRight(), 6);
    EXPECT_EQ(inst.cli().ServerHost(), "update.example.lan");
    EXPECT_EQ(AccountKeys::ReadPswrd(inst.config()), "pa ss&%+密");
    EXPECT_TRUE(inst.config().Read(AccountKeys::RecPswrd));
    EXPECT_TRUE(inst.config().Read(CoreKeys::AutoLogin));
    EXPECT_EQ(inst.config().Read(AccountKeys::LastLog), "Alice");
    EXPECT_EQ(AccountKeys::ReadIPAddress(inst.config()), "127.0.0.1");
    EXPECT_EQ(AccountKeys::ReadDBUser(inst.config()), "pelmora");
    EXPECT_EQ(AccountKeys::ReadDBPassWord(inst.config()), "db-secret");
    EXPECT_EQ(inst.config().Read(AccountKeys::MySQLSvrPort), 3399);

    // The expected cPassword is derived with TLoginLogic::StoredPassword from the user, the
    // password, the login key and "pelto", so the row is compared with whatever that function
    // yields.
    const QString stored = TLoginLogic::StoredPassword("Alice", "pa ss&%+密", AccountDefaults::LoginKey, "pelto");
    // row() looks the user up by code and expects exactly one row. After the second login, this
    // proves the row was updated, not inserted again.
    auto row = [&] {
        const auto rows = dm.Data().select(
            "select cUserName, cPassword, cBranchCode, bActive, IsGovernor, bN_EditMaterial, iHelpUserRight,"
            " iHelpUserTabRight from SysUserDef where cUserCode = ?",
            {"Alice"});
        EXPECT_TRUE(rows.ok()) << rows.message().toStdString();
        EXPECT_EQ(rows->size(), 1);
        return rows->value(0);
    };
    QSqlRecord rec = row();
    EXPECT_EQ(rec.value("cUserName").toString(), "Alice");
    EXPECT_EQ(rec.value("cPassword").toString(), stored);
    EXPECT_EQ(rec.value("cBranchCode").toString(), TLocalUserRegistry::BranchCode);
    EXPECT_EQ(rec.value("bActive").toInt(), 1);
    EXPECT_EQ(rec.value("IsGovernor").toInt(), 1);
    EXPECT_EQ(rec.value("bN_EditMaterial").toInt(), 1);
    EXPECT_EQ(rec.value("iHelpUserRight").toLongLong(), bigRights); // all 64 bits
    EXPECT_EQ(rec.value("iHelpUserTabRight").toLongLong(), 6);

    // Second login without "remember": the password is forgotten, the row updated, not doubled.
    ASSERT_EQ(service.admin({"user", "set-rights", "Alice", "--rights", "3", "--modules", "2"}), 0);
    // With the first two options false, the remembered password is emptied and RecPswrd is
    // cleared. The row takes the new rights (3 and 2), and the history holds "Alice" once after
    // two logins.
    r = RunLogin(login, form("Alice", "pa ss&%+密"), {false, false, true});
    ASSERT_EQ(r.outcome, TLoginSequence::Outcome::LoggedIn) << r.message.toStdString();
    EXPECT_EQ(AccountKeys::ReadPswrd(inst.config()), "");
    EXPECT_FALSE(inst.config().Read(AccountKeys::RecPswrd));
    rec = row();
    EXPECT_EQ(rec.value("iHelpUserRight").toLongLong(), 3);
    EXPECT_EQ(rec.value("iHelpUserTabRight").toLongLong(), 2);
    EXPECT_EQ(THistoryFile::Load(inst.path(InstallPath::History)), QStringList({"Alice"}));
}
