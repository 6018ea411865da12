/*
 * Runs the installed pelmora-dbsetup executable as a child process against the test database
 * server and checks its exit code and output. The first test creates three databases and installs
 * them with demo data and a client account, then reruns the tool to see that nothing is applied
 * again. It logs in as that client to confirm the account can read, write and call a procedure in
 * its own databases, but cannot create databases, read the server's user table or drop tables. It
 * then runs the tool as that client to get a missing-right error. The second test checks the error
 * text for an unreachable server, a refused account and an unusable database name.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

// pelmora-dbsetup as installed, run as `./pelmora db start` runs it.
class SetupToolTest : public ::testing::Test
{
protected:
    struct Run
    {
        // -1 stays only if the returned value is never filled from a finished process.
        int exitCode = -1;
        QString out;
        QString err;
    };

    void SetUp() override
    {
        FTool = TestEnvironment::installDir() + QStringLiteral("/pelmora-dbsetup");
        // The test stops here if the tool has not been installed.
        ASSERT_TRUE(QFileInfo(FTool).isExecutable()) << "missing " << FTool.toStdString() << " (cmake --install first)";
    }

    Run Tool(QStringList args)
    {
        const TestEnvironment::DbServer s = TestEnvironment::dbServer();
        // The local socket is added only when the caller did not ask for a TCP port, so tests that
        // pass --host and --port keep their own connection.
        if (!args.contains(QStringLiteral("--port")))
            args << QStringLiteral("--socket") << s.socket;
        QProcess p;
        p.start(FTool, args);
        // The tool gets up to 120 seconds. A run that does not finish fails the expectation, but
        // its output is still returned.
        const bool finished = p.waitForFinished(120000);
        EXPECT_TRUE(finished);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QString FTool;
};

TEST_F(SetupToolTest, installs_demo_and_a_client_account_with_rights_on_its_databases_only)
{
    TestDatabase server(QStringLiteral("tool"));
    const QString data = server.createDatabase(QStringLiteral("smart"));
    const QString picture = server.createDatabase(QStringLiteral("pic"));
    const QString web = server.createDatabase(QStringLiteral("web"));
    // The process id in the account name keeps concurrent test runs from sharing one server-wide
    // account.
    const QString client = QStringLiteral("pt_client_%1").arg(QCoreApplication::applicationPid());
    // The password holds a space, both quote kinds, a backslash, a semicolon and a double dash. It
    // must reach the server unchanged, which the later client login proves.
    const QString password = QStringLiteral("p w'\"\\x;--");
    const QStringList names = {QStringLiteral("--data-db"), data, QStringLiteral("--picture-db"), picture,
                               QStringLiteral("--web-db"),  web};

    const Run first = Tool(names + QStringList{QStringLiteral("--user"), TestEnvironment::dbServer().user,
                                               QStringLiteral("--demo"), QStringLiteral("--client-user"), client,
                                               QStringLiteral("--client-password"), password});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // The tool's standard output must not contain the password.
    EXPECT_FALSE(first.out.contains(password)) << "the password must not be echoed";

    // Nothing new on a second run.
    const Run second = Tool(names);
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_FALSE(second.out.contains(QStringLiteral("applied"))) << second.out.toStdString();

    {
        // A separately named connection logs in as the new client account, leaving any default
        // connection untouched.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("tool_client"));
        const TestEnvironment::DbServer s = TestEnvironment::dbServer();
        db.setHostName(s.host);
        db.setPort(s.port);
        db.setUserName(client);
        db.setPassword(password);
        db.setDatabaseName(data);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM KmTemplete")) && q.next());
        EXPECT_GT(q.value(0).toInt(), 0);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM `%1`.KmPicture").arg(picture)) && q.next());
        EXPECT_GT(q.value(0).toInt(), 0);
        // The client may call procedures in the data database.
        EXPECT_TRUE(q.exec(
            QStringLiteral("CALL SP_UpdateData('{DE000071-0000-4000-8000-000000000000}', 'copy', 'KmTempletPic')")))
            << q.lastError().text().toStdString();
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO `%1`.Entry (MID, cName) VALUES ('e', 'x')").arg(web)));
        // The client's rights stop at its own databases: creating a database, reading mysql.user
        // and dropping a table all fail.
        EXPECT_FALSE(q.exec(QStringLiteral("CREATE DATABASE pt_should_not_exist")));
        EXPECT_FALSE(q.exec(QStringLiteral("SELECT * FROM mysql.user")));
        EXPECT_FALSE(q.exec(QStringLiteral("DROP TABLE KmTemplete")));
        db.close();
    }
    // Removal comes after the block, once db and q have gone out of scope, because Qt removes a
    // connection cleanly only when no handles to it remain.
    QSqlDatabase::removeDatabase(QStringLiteral("tool_client"));

    // The client account may not create databases: the tool says which right is missing.
    const TestEnvironment::DbServer s = TestEnvironment::dbServer();
    // Run as the limited client over TCP with a new database name, the tool must fail with exit
    // code 1 and name the missing right.
    const Run lacking = Tool({QStringLiteral("--host"), s.host, QStringLiteral("--port"), QString::number(s.port),
                              QStringLiteral("--user"), client, QStringLiteral("--password"), password,
                              QStringLiteral("--data-db"), QStringLiteral("pt_client_may_not_create")});
    EXPECT_EQ(lacking.exitCode, 1);
    EXPECT_TRUE(lacking.err.contains(QStringLiteral("lacks a right"))) << lacking.err.toStdString();
    // The client account is server-wide, so it is dropped explicitly here.
    server.exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(client));
}

TEST_F(SetupToolTest, says_clearly_when_the_server_or_the_account_is_wrong)
{
    const Run unreachable =
        Tool({QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("1")});
    EXPECT_EQ(unreachable.exitCode, 1);
    EXPECT_TRUE(unreachable.err.contains(QStringLiteral("cannot reach the database server")))
        << unreachable.err.toStdString();

    const Run refused = Tool(
        {QStringLiteral("--user"), QStringLiteral("pt_nobody"), QStringLiteral("--password"), QStringLiteral("wrong")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("refused the account 'pt_nobody'"))) << refused.err.toStdString();
    // The refusal message must not repeat the wrong password.
    EXPECT_FALSE(refused.err.contains(QStringLiteral("wrong")));

    const Run badClient = Tool(
        {QStringLiteral("--data-db"), QStringLiteral("bad name;"), QStringLiteral("--user"), TestEnvironment::dbServer().user});
    EXPECT_EQ(badClient.exitCode, 1);
    EXPECT_TRUE(badClient.err.contains(QStringLiteral("Not a usable database name"))) << badClient.err.toStdString();
}
