// The installed Pelmora under a private X server: the first account of the installed
// account service logs in by itself against a fresh schema, every tile of the workspace
// opens, and the program ends cleanly.
#include "AccountdProcess.h"
#include "LoginSettings.h"
#include "config/SysConfig.h"
#include "shell/TWorkspaceTiles.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"
#include "support/TestInstallation.h"
#include "support/TestXServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

struct ProgramRun
{
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
               int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished();
    }
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// A loopback port on which nothing listens (bound, then released).
int closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(PelmoraSmoke, the_first_account_logs_in_opens_every_tile_and_the_program_ends_cleanly)
{
    if (!TestXServer::available())
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); this test runs Pelmora on a real X server";
    TestXServer display;
    ASSERT_TRUE(display.isRunning()) << "Xvfb did not start: " << display.error().toStdString();
    TestInstallation installation({.base = TestInstallation::Base::Staged});
    ASSERT_TRUE(installation.isValid()) << installation.error().toStdString();
    const TestEnvironment::DbServer db = TestEnvironment::dbServer();

    // A fresh schema and a client account with rights on it only, as the installed setup tool makes them.
    TestDatabase server(QStringLiteral("smoke"));
    const QString data = server.createDatabase(QStringLiteral("smart"));
    const QString picture = server.createDatabase(QStringLiteral("pic"));
    const QString web = server.createDatabase(QStringLiteral("web"));
    const QString clientUser = QStringLiteral("pt_smoke_%1").arg(QCoreApplication::applicationPid());
    const QString clientPassword = QUuid::createUuid().toString(QUuid::Id128);
    const auto dropClient =
        qScopeGuard([&] { server.exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(clientUser, db.host)); });
    QStringList setup = {QStringLiteral("--user"),        db.user,    QStringLiteral("--data-db"),     data,
                         QStringLiteral("--picture-db"),  picture,    QStringLiteral("--web-db"),      web,
                         QStringLiteral("--client-user"), clientUser, QStringLiteral("--client-host"), db.host};
    if (QFileInfo::exists(db.socket))
        setup << QStringLiteral("--socket") << db.socket;
    else
        setup << QStringLiteral("--host") << db.host << QStringLiteral("--port") << QString::number(db.port);
    QProcessEnvironment setupEnvironment = QProcessEnvironment::systemEnvironment();
    setupEnvironment.insert(QStringLiteral("PELMORA_DB_PASSWORD"), db.password);
    setupEnvironment.insert(QStringLiteral("PELMORA_CLIENT_PASSWORD"), clientPassword);
    const ProgramRun schema =
        run(installation.path(QStringLiteral("pelmora-dbsetup")), setup, setupEnvironment, 120000);
    ASSERT_EQ(schema.exitCode, 0) << schema.err.toStdString();

    // The installed account service with its first account.
    AccountdProcess service({}, installation.path(QStringLiteral("pelmora-accountd")));
    ASSERT_TRUE(service.isRunning());
    QString printed;
    ASSERT_EQ(service.admin({QStringLiteral("user"), QStringLiteral("first"), QStringLiteral("admin")}, {}, &printed),
              0);
    const QStringList first = printed.trimmed().split(QLatin1Char(' '));
    ASSERT_EQ(first.size(), 2) << printed.toStdString();

    // The login remembered with automatic login; no update server, so the version check finds nothing.
    TSysConfig& config = installation.config();
    ASSERT_TRUE(LoginSettings::PointAtAccountService(config, QStringLiteral("127.0.0.1"), service.port()));
    ASSERT_TRUE(LoginSettings::PointAtDatabase(config, db.host, db.port, clientUser, clientPassword));
    ASSERT_TRUE(installation.pointAtUpdateServer(QStringLiteral("127.0.0.1"), closedPort(), closedPort()));
    ASSERT_TRUE(LoginSettings::RememberLogin(config, first.at(0), first.at(1), true));

    QTemporaryDir runtime; // its own single-instance record, whatever else runs
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("PELMORA_UNATTENDED"), QStringLiteral("1"));
    environment.insert(QStringLiteral("PELMORA_SMOKE_OPEN_TILES"), QStringLiteral("1"));
    environment.insert(QStringLiteral("PELMORA_SMOKE_DATABASES"), data + QLatin1Char(',') + picture);
    // "\NONE": an update client that another test runs must not stop this start.
    const ProgramRun pelmora =
        run(installation.path(QStringLiteral("Pelmora")), {QStringLiteral("\\NONE")}, environment, 120000);
    ASSERT_TRUE(pelmora.finished) << "Pelmora did not end; its output:\n"
                                  << pelmora.err.toStdString() << "\naccount service log:\n"
                                  << fileText(service.logFile()).toStdString();
    EXPECT_EQ(pelmora.exitCode, 0) << pelmora.err.toStdString();
    for (const TTileDef& tile : TWorkspaceTiles::All())
        EXPECT_TRUE(pelmora.err.contains(QStringLiteral("tile %1 opened\n").arg(tile.Name)))
            << tile.Name.toStdString() << " was not opened:\n"
            << pelmora.err.toStdString();
}
