// The real account service and the client's requests, end to end.
#include "AccountdProcess.h"
#include "base/TextCipher.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/AccountDefaults.h"
#include "core/account/AccountKeys.h"
#include "core/account/TLoginLogic.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Turns the enciphered update host from a login grant back into text, using the suite key and mode
// 0. A failed decryption yields a marker string, so the comparison fails with a readable value
// instead of dereferencing an empty result.
QString decryptedHost(const QString& svrIP)
{
    const Result<QString> host = DecryptText(svrIP, AccountDefaults::SuiteKey, 0);
    return host ? host.value() : QStringLiteral("<undecryptable>");
}

// Raw bytes to the service; the status line of its answer.
QByteArray rawStatus(quint16 port, const QByteArray& request)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    // A failed connection comes back as a status string, so the caller's comparison prints it.
    if (!s.waitForConnected(5000))
        return "no connection";
    s.write(request);
    QByteArray answer;
    // Keeps reading until the service closes the connection or stays silent for five seconds, so
    // one call can take that long. Only the text before the first CRLF is returned.
    while (s.waitForReadyRead(5000))
        answer += s.readAll();
    return answer.left(answer.indexOf("\r\n"));
}
} // namespace

class AccountServiceTest : public ::testing::Test
{
protected:
    // An ASSERT here ends the test before its body runs if the service never reported a port.
    void SetUp() override { ASSERT_TRUE(Service.isRunning()); }
    // Every fixture test gets its own service process and data file, with an update host to hand
    // out in grants and sign-up allowed.
    AccountdProcess Service{
        {QStringLiteral("--update-host"), QStringLiteral("update.example.lan"), QStringLiteral("--open-registration")}};
};

TEST_F(AccountServiceTest, echo_answers_with_the_number_of_accounts)
{
    // Accounts added through the admin command land in the same data file the running service
    // reads.
    ASSERT_EQ(Service.admin({"user", "add", "u1", "pw"}), 0);
    ASSERT_EQ(Service.admin({"user", "add", "u2", "pw"}), 0);
    const TAccountClient::EchoResult echo = Service.client().ServiceEcho();
    EXPECT_TRUE(echo.reachable);
    // Two accounts were added, so the echo reports 2.
    EXPECT_EQ(echo.regNum, 2);
}

TEST_F(AccountServiceTest, a_foreign_suite_identifier_is_refused)
{
    TAccountEndpoint e = Service.client().endpoint();
    // Only the suite identifier differs from a working endpoint, so the refusals below come from
    // it alone.
    e.sid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    EXPECT_FALSE(TAccountClient(e).ServiceEcho().reachable);
    TServiceAnswer answer;
    // The account exists, so the error comes from the identifier and not from a missing user.
    ASSERT_EQ(Service.admin({"user", "add", "u1", "pw"}), 0);
    EXPECT_FALSE(TAccountClient(e).ServiceLoginCheck("u1", "pw", answer));
    EXPECT_EQ(answer.errorInfo(), "InvalidSID");
}

TEST_F(AccountServiceTest, login_check_answers_each_outcome)
{
    // Rights are one above the smallest 64-bit value, and the modules value sets bit 32 plus bits
    // 1 to 31. This checks both fields at full width.
    ASSERT_EQ(Service.admin(
                  {"user", "add", "alice", "secret", "--rights", "-9223372036854775807", "--modules", "0x1FFFFFFFE"}),
              0);
    struct Case
    {
        const char* user;
        const char* password;
        const char* errorInfo;
    };
    // User names and passwords are compared case-sensitively: a changed case in the password gives
    // InvalidPassword, and in the user gives NoSuchAccount.
    for (const Case& c : {Case{"alice", "secret", "NoError"}, Case{"alice", "Secret", "InvalidPassword"},
                          Case{"ALICE", "secret", "NoSuchAccount"}, Case{"bob", "secret", "NoSuchAccount"}}) {
        TServiceAnswer answer;
        const bool ok = Service.client().ServiceLoginCheck(c.user, c.password, answer);
        EXPECT_EQ(answer.errorInfo(), c.errorInfo) << c.user << "/" << c.password;
        // The call returns true exactly when the service answers NoError.
        EXPECT_EQ(ok, QLatin1String(c.errorInfo) == QLatin1String("NoError"));
        if (ok) {
            const TLoginGrant grant = TLoginLogic::Grant(answer);
            EXPECT_EQ(grant.userRight, Q_INT64_C(-9223372036854775807));
            // The modules value is cut to its low 32 bits as a signed int: 0x1FFFFFFFE keeps
            // 0xFFFFFFFE, which is -2.
            EXPECT_EQ(grant.userTabRight, qint64(qint32(0xFFFFFFFE))); // low 32 bits
            ASSERT_TRUE(grant.svrIP.has_value());
            // The grant carries the host given by --update-host, in enciphered form.
            EXPECT_EQ(decryptedHost(*grant.svrIP), "update.example.lan");
        }
    }
}

TEST_F(AccountServiceTest, passwords_with_reserved_and_cjk_characters_survive_every_request)
{
    // Each password holds characters that are special in a query string (ampersand, equals sign,
    // percent, plus), spaces at the ends, or CJK text. The last one looks like a second Pswrd
    // parameter.
    const QStringList passwords = {"a&b=c", "100%25 %", "a+b+", " blanks inside and out ", "密码测试", "x&Pswrd=y"};
    // Numbers the account names so every password gets two fresh accounts.
    int n = 0;
    for (const QString& password : passwords) {
        const QString viaAdmin = QStringLiteral("admin%1").arg(n);
        const QString viaSignUp = QStringLiteral("signup%1").arg(n++);
        // The admin command line reads "-" from standard input.
        ASSERT_EQ(Service.admin({"user", "add", viaAdmin, "-"}, password.toUtf8() + "\n"), 0);
        TServiceAnswer answer;
        // An account made through the admin tool must accept the same password over the network
        // request.
        EXPECT_TRUE(Service.client().ServiceLoginCheck(viaAdmin, password, answer)) << answer.text().toStdString();

        TRegistrationRequest r;
        r.user = viaSignUp;
        r.password = password;
        r.trueName = password; // names travel the same way
        // The company name also mixes CJK text with an ampersand and a percent sign, and the
        // listing at the end checks it.
        r.company = QStringLiteral("公司 & Co. 100%");
        r.regionId = 110101;
        r.garment = true;
        int regNum = 0;
        // Sign-up works here because the fixture starts the service with --open-registration.
        ASSERT_TRUE(Service.client().ServiceRegisterAccount(r, regNum, answer)) << answer.text().toStdString();
        EXPECT_TRUE(Service.client().ServiceLoginCheck(viaSignUp, password, answer));

        // The new password adds a plus and a CJK character, so the modify request carries special
        // characters in both its old and new fields.
        const QString changed = password + QStringLiteral("+新");
        EXPECT_TRUE(Service.client().ServiceModifyPassword(viaSignUp, password, changed, answer));
        EXPECT_TRUE(Service.client().ServiceLoginCheck(viaSignUp, changed, answer));
        // After the change, the old password must fail.
        EXPECT_FALSE(Service.client().ServiceLoginCheck(viaSignUp, password, answer));
    }
    QString listing;
    // The third argument captures standard output; the empty second argument sends nothing on
    // stdin.
    ASSERT_EQ(Service.admin({"user", "list"}, {}, &listing), 0);
    EXPECT_TRUE(listing.contains(QStringLiteral("公司 & Co. 100%"))) << listing.toStdString();
}

TEST(AccountServiceDefaults, registration_is_closed_unless_opened_and_codes_follow_the_user_code_rule)
{
    // Started with no extra arguments, so registration is closed.
    AccountdProcess closed;
    ASSERT_TRUE(closed.isRunning());
    TRegistrationRequest r;
    r.user = QStringLiteral("newcomer");
    r.password = QStringLiteral("pw");
    TServiceAnswer answer;
    int regNum = 0;
    EXPECT_FALSE(closed.client().ServiceRegisterAccount(r, regNum, answer));
    EXPECT_EQ(answer.errorInfo(), "RegistrationFailed");
    // The refusal carries an explanation in MoreInfo as well as the error code.
    EXPECT_EQ(answer.value("MoreInfo"), QStringLiteral("本服务不接受新帐号注册"));

    // A second service, with sign-up open and a default modules value of 4.
    AccountdProcess open{
        {QStringLiteral("--open-registration"), QStringLiteral("--default-modules"), QStringLiteral("4")}};
    ASSERT_TRUE(open.isRunning());
    // Codes with a path separator, a leading dot, a space or 21 characters are refused by both
    // sign-up and the admin tool.
    for (const char* code : {"../x", "a/b", ".x", "abcdefghijklmnopqrstu", "a b"}) {
        r.user = QString::fromUtf8(code);
        EXPECT_FALSE(open.client().ServiceRegisterAccount(r, regNum, answer)) << code;
        EXPECT_NE(open.admin({"user", "add", code, "pw"}), 0) << code;
    }
    // Twenty characters is the longest code accepted.
    r.user = QStringLiteral("abcdefghijklmnopqrst");
    ASSERT_TRUE(open.client().ServiceRegisterAccount(r, regNum, answer));
    ASSERT_TRUE(open.client().ServiceLoginCheck(r.user, "pw", answer));
    // The value given by --default-modules becomes the new account's modules.
    EXPECT_EQ(TLoginLogic::Grant(answer).userTabRight, 4) << "the rights the operator chose";
}

TEST_F(AccountServiceTest, registration_refuses_a_taken_account_and_counts_new_ones)
{
    TRegistrationRequest r;
    r.user = QStringLiteral("12345678");
    r.password = QStringLiteral("pw");
    r.bags = true;
    TServiceAnswer answer;
    int regNum = 0;
    ASSERT_TRUE(Service.client().ServiceRegisterAccount(r, regNum, answer));
    // The returned count is 1, the only account in the fresh data file.
    EXPECT_EQ(regNum, 1);
    // Registering the same code again is refused.
    EXPECT_FALSE(Service.client().ServiceRegisterAccount(r, regNum, answer));
    EXPECT_EQ(answer.errorInfo(), "SameAccountAlreadyExist");

    r.user = QStringLiteral("87654321");
    r.password.clear();
    // An empty password is refused, and the answer includes an explanation.
    EXPECT_FALSE(Service.client().ServiceRegisterAccount(r, regNum, answer));
    EXPECT_EQ(answer.errorInfo(), "RegistrationFailed");
    EXPECT_FALSE(answer.value("MoreInfo").isEmpty());

    // Sign-up accounts get the installation's default rights: designs, sheets, patterns, templates.
    EXPECT_TRUE(Service.client().ServiceLoginCheck("12345678", "pw", answer));
    // This service was started without --default-modules, so a sign-up gets rights 0 and modules
    // 0x1E, which is 30: bits 1 to 4.
    EXPECT_EQ(TLoginLogic::Grant(answer).userRight, 0);
    EXPECT_EQ(TLoginLogic::Grant(answer).userTabRight, 0x1E);
}

TEST_F(AccountServiceTest, modify_password_checks_the_old_password)
{
    ASSERT_EQ(Service.admin({"user", "add", "carol", "old"}), 0);
    TServiceAnswer answer;
    // A wrong old password is refused, and so is an unknown account.
    EXPECT_FALSE(Service.client().ServiceModifyPassword("carol", "wrong", "new", answer));
    EXPECT_EQ(answer.errorInfo(), "InvalidPassword");
    EXPECT_FALSE(Service.client().ServiceModifyPassword("nobody", "old", "new", answer));
    EXPECT_EQ(answer.errorInfo(), "NoSuchAccount");
    // The refused changes left the original password in place.
    EXPECT_TRUE(Service.client().ServiceLoginCheck("carol", "old", answer));
}

TEST_F(AccountServiceTest, request_log_names_actions_and_users_but_no_secret)
{
    ASSERT_EQ(Service.admin({"user", "add", "dave", "hunter2"}), 0);
    TServiceAnswer answer;
    // The results of these two calls are ignored; only their log lines matter.
    Service.client().ServiceLoginCheck("dave", "hunter2", answer);
    Service.client().ServiceLoginCheck("dave", "wrong", answer);
    QFile log(Service.logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains("Action=LoginCheck User=dave -> NoError")) << text.toStdString();
    EXPECT_TRUE(text.contains("Action=LoginCheck User=dave -> InvalidPassword")) << text.toStdString();
    // The log must not contain the parameter name, the password enciphered as the client sends it,
    // or the plain password.
    EXPECT_FALSE(text.contains("Pswrd"));
    EXPECT_FALSE(text.contains(EncryptText("hunter2", AccountDefaults::SuiteKey, 0)));
    EXPECT_FALSE(text.contains("hunter2"));
}

TEST_F(AccountServiceTest, admin_commands_change_rights_and_passwords)
{
    ASSERT_EQ(Service.admin({"user", "add", "erin", "one"}), 0);
    // Adding an existing user fails with a nonzero exit code.
    EXPECT_NE(Service.admin({"user", "add", "erin", "two"}), 0);
    ASSERT_EQ(Service.admin({"user", "set-password", "erin", "two"}), 0);
    // Rights and modules accept hex as well as decimal.
    ASSERT_EQ(Service.admin({"user", "set-rights", "erin", "--rights", "0x4000", "--modules", "8"}), 0);
    TServiceAnswer answer;
    ASSERT_TRUE(Service.client().ServiceLoginCheck("erin", "two", answer));
    EXPECT_EQ(TLoginLogic::Grant(answer).userRight, 0x4000);
    EXPECT_EQ(TLoginLogic::Grant(answer).userTabRight, 8);
    // Deleting removes the account; deleting it again fails.
    ASSERT_EQ(Service.admin({"user", "delete", "erin"}), 0);
    EXPECT_FALSE(Service.client().ServiceLoginCheck("erin", "two", answer));
    EXPECT_EQ(answer.errorInfo(), "NoSuchAccount");
    EXPECT_NE(Service.admin({"user", "delete", "erin"}), 0);
}

TEST_F(AccountServiceTest, first_account_is_created_once_with_a_printed_password)
{
    QString printed;
    // The first command prints the user name and a generated password, separated by a space.
    ASSERT_EQ(Service.admin({"user", "first", "admin"}, {}, &printed), 0);
    const QStringList words = printed.trimmed().split(' ');
    ASSERT_EQ(words.size(), 2) << printed.toStdString();
    EXPECT_EQ(words.at(0), "admin");
    TServiceAnswer answer;
    ASSERT_TRUE(Service.client().ServiceLoginCheck("admin", words.at(1), answer));
    // The first account gets rights -1, with every bit set.
    EXPECT_EQ(TLoginLogic::Grant(answer).userRight, -1);

    QString second;
    // Run again, the command succeeds but creates nothing and prints nothing.
    ASSERT_EQ(Service.admin({"user", "first", "admin"}, {}, &second), 0);
    EXPECT_TRUE(second.isEmpty());
}

TEST_F(AccountServiceTest, malformed_and_oversized_requests_are_refused)
{
    // Only GET is accepted, and only on /SDK.html. An unparseable request line gives 400, and a
    // 20000-byte query gives 431.
    EXPECT_EQ(rawStatus(Service.port(), "POST /SDK.html HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc"),
              "HTTP/1.1 405 Method Not Allowed");
    EXPECT_EQ(rawStatus(Service.port(), "GET /other.html HTTP/1.1\r\nHost: x\r\n\r\n"), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(rawStatus(Service.port(), "GARBAGE\r\n\r\n"), "HTTP/1.1 400 Bad Request");
    EXPECT_EQ(rawStatus(Service.port(), "GET /SDK.html?Action=Echo&x=" + QByteArray(20000, 'a') + " HTTP/1.1\r\n\r\n"),
              "HTTP/1.1 431 Request Header Fields Too Large");
    // Still serving afterwards.
    EXPECT_TRUE(Service.client().ServiceEcho().reachable);
}

// Runs the client-config command against an empty install directory, then reads the file back
// through the same AccountKeys readers the client uses.
TEST(AccountdCommandLine, client_config_writes_the_database_address_enciphered)
{
    QTemporaryDir install;
    QProcess p;
    p.start(AccountdProcess::builtProgram(),
            {"client-config", "--install", install.path(), "--db-host", "127.0.0.1", "--db-port", "3399", "--db-user",
             "pelmora", "--db-password-stdin", "--account-host", "127.0.0.1", "--account-port", "18001"});
    ASSERT_TRUE(p.waitForStarted());
    // With --db-password-stdin the command reads the password from standard input; this one
    // contains a space and an ampersand.
    p.write("db pass&word\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished());
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString file = install.filePath("Resource/SoftConfig.ini");
    TSysConfig config(file);
    EXPECT_EQ(AccountKeys::ReadIPAddress(config), "127.0.0.1");
    EXPECT_EQ(AccountKeys::ReadDBUser(config), "pelmora");
    EXPECT_EQ(AccountKeys::ReadDBPassWord(config), "db pass&word");
    EXPECT_EQ(config.Read(AccountKeys::MySQLSvrPort), 3399);
    EXPECT_EQ(config.Read(CoreKeys::HttpPort), 18001);
    EXPECT_EQ(TAccountEndpoint::fromConfig(config).port, 18001);
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The plain password must not appear anywhere in the file.
    EXPECT_FALSE(raw.readAll().contains("pass&word"));
    // Group and others must have no read permission on the written file.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST_F(AccountServiceTest, repeated_failures_hold_further_checks_of_that_account)
{
    ASSERT_EQ(Service.admin({"user", "add", "gina", "right"}), 0);
    TServiceAnswer answer;
    // Three wrong passwords in a row put the account on hold.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Service.client().ServiceLoginCheck("gina", "wrong", answer));
    // Held, but still answered within the client's read time-out, and a right password still works.
    EXPECT_TRUE(Service.client().ServiceLoginCheck("gina", "right", answer)) << answer.text().toStdString();
    EXPECT_TRUE(Service.client().ServiceLoginCheck("gina", "right", answer)); // the success cleared the record
    QFile log(Service.logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    // The three failures and the two successes give at least five lines.
    ASSERT_GE(lines.size(), 5);
    // The first success after the failures was delayed by 500 ms and the log says so; the second
    // success was not delayed.
    EXPECT_TRUE(lines.at(lines.size() - 2).endsWith("User=gina -> NoError (held 500 ms)"))
        << lines.at(lines.size() - 2).toStdString();
    EXPECT_TRUE(lines.last().endsWith("User=gina -> NoError")) << lines.last().toStdString();
}

TEST_F(AccountServiceTest, administrator_requests_need_the_callers_password_and_the_manager_bit)
{
    // Bit 33, which is 8589934592, marks a manager.
    const qint64 manager = qint64(1) << 33;
    // boss has the manager bit plus 2; clerk gets rights 6 without it.
    ASSERT_EQ(Service.admin({"user", "add", "boss", "boss-pw", "--rights", QString::number(manager | 2)}), 0);
    ASSERT_EQ(Service.admin({"user", "add", "clerk", "clerk-pw", "--rights", "6", "--modules", "2"}), 0);
    const TAccountClient client = Service.client();
    struct Caller
    {
        const char* user;
        const char* password;
        const char* errorInfo;
    };
    // Nothing a refused caller asks for happens.
    for (const Caller& c : {Caller{"clerk", "clerk-pw", "NotManager"}, Caller{"boss", "wrong", "NotAuthorized"},
                            Caller{"nobody", "boss-pw", "NotAuthorized"}}) {
        const TAdminCredentials caller{c.user, c.password};
        // All four administrator requests are tried for each refused caller; on failure the value
        // of the first query pair is printed.
        for (const TAccountRequest& request :
             {client.AdminAddUser(caller, {"intruder", "I", "pw", 0, 30}),
              client.AdminSetRights(caller, "clerk", -1, 30), client.AdminResetPassword(caller, "clerk", "taken"),
              client.AdminDeleteUser(caller, "clerk")})
            EXPECT_EQ(client.Call(request).errorInfo(), c.errorInfo)
                << c.user << " " << request.query.first().second.toStdString();
    }
    TServiceAnswer answer;
    // clerk's rights are unchanged and no intruder account exists, so no refused request took
    // effect.
    ASSERT_TRUE(client.ServiceLoginCheck("clerk", "clerk-pw", answer));
    EXPECT_EQ(TLoginLogic::Grant(answer).userRight, 6);
    EXPECT_EQ(TLoginLogic::Grant(answer).userTabRight, 2);
    EXPECT_FALSE(client.ServiceLoginCheck("intruder", "pw", answer));

    // A manager's requests act; the manager bit is neither granted nor taken by them.
    const TAdminCredentials boss{"boss", "boss-pw"};
    // The manager bit asked for in the new rights is dropped: manager | 8 is stored as 8.
    answer = client.Call(client.AdminAddUser(boss, {"newbie", "新人", "init-pw", manager | 8, 10}));
    ASSERT_TRUE(answer.isNoError()) << answer.text().toStdString();
    EXPECT_EQ(TLoginLogic::Grant(answer).userRight, 8);
    EXPECT_EQ(client.Call(client.AdminAddUser(boss, {"newbie", "", "init-pw", 0, 0})).errorInfo(),
              "SameAccountAlreadyExist");
    // A code with a path separator is refused as InvalidAccount.
    EXPECT_EQ(client.Call(client.AdminAddUser(boss, {"../x", "", "init-pw", 0, 0})).errorInfo(), "InvalidAccount");
    ASSERT_TRUE(client.ServiceLoginCheck("newbie", "init-pw", answer));
    EXPECT_EQ(TLoginLogic::Grant(answer).userRight, 8);
    EXPECT_EQ(TLoginLogic::Grant(answer).userTabRight, 10);

    // boss sets its own rights to 4, and the stored value keeps the manager bit it already had.
    answer = client.Call(client.AdminSetRights(boss, "boss", 4, 16));
    ASSERT_TRUE(answer.isNoError());
    EXPECT_EQ(TLoginLogic::Grant(answer).userRight, manager | 4) << "the manager keeps the bit";
    EXPECT_TRUE(client.Call(client.AdminResetPassword(boss, "clerk", "init-pw")).isNoError());
    EXPECT_TRUE(client.ServiceLoginCheck("clerk", "init-pw", answer));
    EXPECT_TRUE(client.Call(client.AdminDeleteUser(boss, "clerk")).isNoError());
    // Once clerk is deleted, both delete and reset answer NoSuchAccount.
    EXPECT_EQ(client.Call(client.AdminDeleteUser(boss, "clerk")).errorInfo(), "NoSuchAccount");
    EXPECT_EQ(client.Call(client.AdminResetPassword(boss, "clerk", "init-pw")).errorInfo(), "NoSuchAccount");

    // The log names caller and account, never a password.
    QFile log(Service.logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Log lines name the caller in User and the target in Account.
    EXPECT_TRUE(text.contains("Action=AdminAddUser User=clerk Account=intruder -> NotManager")) << text.toStdString();
    EXPECT_TRUE(text.contains("Action=AdminDeleteUser User=boss Account=clerk -> NoError")) << text.toStdString();
    // None of the passwords used, nor the parameter name, may appear, and neither may boss's
    // enciphered password.
    for (const char* secret : {"boss-pw", "clerk-pw", "Pswrd", "init-pw"})
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
    EXPECT_FALSE(text.contains(EncryptText("boss-pw", AccountDefaults::SuiteKey, 0)));
}
