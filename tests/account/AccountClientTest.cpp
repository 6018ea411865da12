// The HTTP client, its time-outs and the version check against a stand-in update server.
#include "StandInServer.h"
#include "base/AppPaths.h"
#include "config/CliConfig.h"
#include "config/SyncFile.h"
#include "core/account/AccountDefaults.h"
#include "core/account/TAccountClient.h"
#include "core/account/THttpSDK.h"
#include "core/account/TVersionCheck.h"
#include "support/TestInstallation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {
// A port on which nothing listens (bound, then released).
quint16 closedPort()
{
    // Port 0 lets the system pick a free port; the server closes when this function returns and
    // leaves nothing listening there.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// The service on this machine at `port`, with the suite's SID and key.
TAccountEndpoint localEndpoint(quint16 port)
{
    TAccountEndpoint e;
    e.host = "127.0.0.1";
    e.port = port;
    e.sid = AccountDefaults::SID;
    e.suiteKey = AccountDefaults::SuiteKey;
    return e;
}
} // namespace

TEST(HttpSDK, every_query_value_is_percent_encoded)
{
    // Characters that would split the query (&, =, %, +, space) and non-ASCII text, as UTF-8
    // bytes, must all arrive percent-encoded.
    const QUrl url = THttpSDK::BuildUrl("127.0.0.1", 8001, "/SDK.html",
                                        {{"User", "a&b=c"}, {"Pswrd", "100% +"}, {"TrueName", "张三"}});
    EXPECT_EQ(QString::fromLatin1(url.toEncoded()),
              "http://127.0.0.1:8001/SDK.html?User=a%26b%3Dc&Pswrd=100%25%20%2B&TrueName=%E5%BC%A0%E4%B8%89");
}

TEST(HttpSDK, unreachable_service_gives_error_with_exception_line_and_no_query)
{
    const TAccountEndpoint e = localEndpoint(closedPort());
    const TAccountClient client(e);
    EXPECT_FALSE(client.ServiceEcho().reachable);
    TServiceAnswer answer;
    EXPECT_FALSE(client.ServiceLoginCheck("user", "secret", answer));
    // A transport failure leaves ErrorInfo empty and gives a single Exception line that repeats
    // neither the password nor the SID.
    EXPECT_EQ(answer.errorInfo(), "");
    ASSERT_EQ(answer.lines().size(), 1);
    EXPECT_TRUE(answer.lines().at(0).startsWith("Exception=")) << answer.text().toStdString();
    EXPECT_FALSE(answer.text().contains("Pswrd"));
    EXPECT_FALSE(answer.text().contains("SID"));
}

TEST(HttpSDK, http_error_status_is_a_transport_failure_without_the_query)
{
    // The stand-in's own server answers 404 for a path it does not know; the account
    // front end is not involved, so use a raw server that always answers 404.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    // Each request is read and answered with 404, and then the connection is closed.
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            s->readAll();
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
        });
    });
    TServiceAnswer answer;
    THttpSDK http;
    const QUrl url = THttpSDK::BuildUrl("127.0.0.1", server.serverPort(), "/SDK.html", {{"Pswrd", "ABCDEF0123"}});
    // A 404 must count as a failed call, and the password value from the URL must not show up in
    // the answer.
    EXPECT_EQ(http.HttpGet(url, answer), "Error");
    EXPECT_TRUE(answer.lines().value(0).startsWith("Exception=")) << answer.text().toStdString();
    EXPECT_FALSE(answer.text().contains("ABCDEF0123")) << answer.text().toStdString();
}

TEST(HttpSDK, a_silent_server_ends_in_the_read_time_out)
{
    QTcpServer silent; // accepts (through the backlog) and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    THttpSDK http;
    // A short time-out, so the silent server ends the call by timing out and the answer names it.
    http.SetTimeOut(300);
    QElapsedTimer clock;
    clock.start();
    TServiceAnswer answer;
    EXPECT_EQ(http.HttpGet(THttpSDK::BuildUrl("127.0.0.1", silent.serverPort(), "/SDK.html", {}), answer), "Error");
    EXPECT_TRUE(answer.text().contains("timed out")) << answer.text().toStdString();
    EXPECT_LT(clock.elapsed(), 30000); // bounded, not hanging
}

TEST(HttpSDK, answer_without_error_info_is_not_success)
{
    StandInServer server({"Action=Echo"});
    TServiceAnswer answer;
    // An empty error string means the transport worked, yet without ErrorInfo=NoError the answer
    // is not a success; its other values can still be read.
    const QString error = THttpSDK().HttpGet(THttpSDK::BuildUrl("127.0.0.1", server.port(), "/SDK.html", {}), answer);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(answer.isNoError());
    EXPECT_EQ(answer.value("Action"), "Echo");
}

TEST(HttpSDK, echo_reg_num_falls_back_when_missing)
{
    StandInServer server({"ErrorInfo=NoError", "Action=echo"});
    const TAccountEndpoint e = localEndpoint(server.port());
    // An echo answer without RegNum gives 3050, the same floor that TRegNum::Normalised applies.
    const TAccountClient::EchoResult r = TAccountClient(e).ServiceEcho();
    EXPECT_TRUE(r.reachable);
    EXPECT_EQ(r.regNum, 3050);
    ASSERT_EQ(server.queries().size(), 1);
    // The SID must arrive, once decoded, equal to the suite default.
    EXPECT_EQ(server.queries().at(0).queryItemValue("SID", QUrl::FullyDecoded), AccountDefaults::SID);
}

TEST(HttpSDK, registration_sends_the_industry_pair_and_clear_update_host)
{
    StandInServer server({"ErrorInfo=NoError", "RegNum=4321"});
    const TAccountEndpoint e = localEndpoint(server.port());
    TRegistrationRequest r;
    r.guider = "PLM-0001";
    r.user = "10001";
    r.password = "pw";
    r.trueName = "张三";
    r.company = "A&B 服饰";
    r.regionId = 110105;
    r.upgradeServer = "update.example.lan";
    struct Case
    {
        bool garment, bags;
        const char* industry;
    };
    // Industry is two digits, garment first and then bags; each case reuses the server and reads
    // the last query.
    for (const Case& c : {Case{true, true, "11"}, Case{true, false, "10"}, Case{false, true, "01"}}) {
        r.garment = c.garment;
        r.bags = c.bags;
        int regNum = 0;
        TServiceAnswer answer;
        ASSERT_TRUE(TAccountClient(e).ServiceRegisterAccount(r, regNum, answer));
        EXPECT_EQ(regNum, 4321);
        const QUrlQuery& q = server.queries().last();
        EXPECT_EQ(q.queryItemValue("Industry"), c.industry);
        // The ampersand and space in the company name arrive intact after decoding.
        EXPECT_EQ(q.queryItemValue("Company", QUrl::FullyDecoded), "A&B 服饰");
        EXPECT_EQ(q.queryItemValue("RegionID"), "110105");
        EXPECT_EQ(q.queryItemValue("UpgradeSvr"), "update.example.lan");
        EXPECT_EQ(q.queryItemValue("Guider"), "PLM-0001");
    }
}

class VersionCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Installation.isValid()) << Installation.error().toStdString();
        // Runs after both members are built, so the server's port is known when the installation
        // is pointed at it.
        ASSERT_TRUE(Installation.pointAtUpdateServer("127.0.0.1", Server.port()));
    }
    QString root() const { return Installation.root(); }
    QString syncFile() const { return Installation.path(InstallPath::SyncFile); }
    // Only the presence of a file at the updater path matters; the file is left empty.
    void placeUpdater()
    {
        QFile f(TVersionCheck::UpdaterProgram(root()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    TestInstallation Installation;
    StandInServer Server{{"ErrorInfo=NoError", "SyncState=0", "Sync=20261201"}};
};

TEST_F(VersionCheckTest, first_stamp_is_stored_and_never_overwritten)
{
    EXPECT_EQ(TVersionCheck::Run(root()), TVersionCheck::Outcome::NoUpdate);
    EXPECT_EQ(SyncFile::ReadStamp(syncFile()), "20261201");
    // The first check sends no stamp.
    EXPECT_EQ(Server.queries().last().queryItemValue("Sync"), "");

    Server.setAnswer({"ErrorInfo=NoError", "SyncState=0", "Sync=20270101"});
    EXPECT_EQ(TVersionCheck::Run(root()), TVersionCheck::Outcome::NoUpdate);
    // A later stamp from the server does not replace the stored one, and the stored one is sent
    // back.
    EXPECT_EQ(SyncFile::ReadStamp(syncFile()), "20261201");
    EXPECT_EQ(Server.queries().last().queryItemValue("Sync"), "20261201");
}

TEST_F(VersionCheckTest, newer_release_hands_over_only_when_the_updater_is_present)
{
    Server.setAnswer({"ErrorInfo=NoError", "SyncState=1", "Sync=20270101"});
    // A newer release without the updater program gives UpdaterMissing; once the file exists, the
    // check hands over.
    EXPECT_EQ(TVersionCheck::Run(root()), TVersionCheck::Outcome::UpdaterMissing);
    placeUpdater();
    EXPECT_EQ(TVersionCheck::Run(root()), TVersionCheck::Outcome::HandOver);
    EXPECT_FALSE(QFile::exists(syncFile())); // a pending update stores no stamp
    // A path with a space stays one argument after the flag and the number.
    EXPECT_EQ(TVersionCheck::UpdaterArguments(4242, "/opt/pelmora dir/Pelmora"),
              QStringList({"/Autoupdate", "4242", "/opt/pelmora dir/Pelmora"}));
}

TEST_F(VersionCheckTest, unreachable_update_host_counts_as_no_update)
{
    // An unreachable host means no update, and no stamp file is written.
    ASSERT_TRUE(Installation.pointAtUpdateServer("127.0.0.1", closedPort()));
    placeUpdater();
    EXPECT_EQ(TVersionCheck::Run(root()), TVersionCheck::Outcome::NoUpdate);
    EXPECT_FALSE(QFile::exists(syncFile()));
}
