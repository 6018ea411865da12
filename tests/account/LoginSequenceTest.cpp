// The login sequence up to the database, against stand-ins for the account service.
#include "LoginRun.h"
#include "StandInServer.h"
#include "base/TextCipher.h"
#include "config/CliConfig.h"
#include "config/SysConfig.h"
#include "core/account/AccountDefaults.h"
#include "core/account/TLoginSequence.h"
#include "db/TDMSystem.h"
#include "support/TestInstallation.h"

#include <QTcpServer>
#include <gtest/gtest.h>

namespace {
TLoginForm form(const QString& user, const QString& password)
{
    return TLoginForm{user, password, "127.0.0.1", "3399", "pelmora", "db-secret"};
}
} // namespace

TEST(LoginSequence, service_unreachable_gives_the_network_notice)
{
    TestInstallation inst;
    TDMSystem dm;
    TAccountEndpoint e;
    e.host = "127.0.0.1";
    {
        // Listening on port 0 takes a free port. The probe is destroyed at the end of the block,
        // so nothing listens there and the connection is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        e.port = probe.serverPort();
    }
    e.sid = AccountDefaults::SID;
    e.suiteKey = AccountDefaults::SuiteKey;
    TLoginSequence login(dm, inst.config(), inst.root(), TAccountClient(e));
    const TLoginSequence::Report r = RunLogin(login, form("alice", "secret"), {});
    EXPECT_EQ(r.outcome, TLoginSequence::Outcome::ServiceRefused);
    EXPECT_TRUE(r.message.startsWith("登录异常,请检查网络连接状况\nException=")) << r.message.toStdString();
    // The message must not contain the password as it would appear encrypted with the suite key.
    EXPECT_FALSE(r.message.contains(EncryptText("secret", AccountDefaults::SuiteKey, 0)));
}

TEST(LoginSequence, answer_without_update_host_keeps_the_stored_one)
{
    // The answer has no update host, and the seam fails the connection, so the sequence stops
    // right after the answer. The preset host is kept, and UserRight=5 from the answer is still
    // set on dm.
    StandInServer service({"ErrorInfo=NoError", "UserRight=5"});
    TestInstallation inst;
    inst.cli().SetServerHost("kept.example.lan");
    TDMSystem dm;
    TLoginSequence::Seams seams;
    seams.initializeConnection = [] { return Status::failure(1, "no database in this test"); };
    const TLoginSequence::Report r =
        RunLogin(TLoginSequence(dm, inst.config(), inst.root(), service.client(), seams), form("u", "p"));
    EXPECT_EQ(r.outcome, TLoginSequence::Outcome::ConnectionFailed);
    EXPECT_EQ(r.message, "no database in this test");
    EXPECT_EQ(inst.cli().ServerHost(), "kept.example.lan");
    EXPECT_EQ(dm.UserRight(), 5);
}
