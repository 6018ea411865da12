/*
 * Runs the real program as a child process from a private copy of the installation. Its startup
 * decisions are checked through exit status, standard error and the config file. SetUp points the
 * account service at a loopback port that was just freed, so the connection attempt fails. start()
 * gives each run the offscreen platform and a private runtime folder, where the single-instance
 * socket appears. waitForPrimary polls that folder.
 */
#include "LoginSettings.h"
#include "NamedProcess.h"
#include "support/TestInstallation.h"
#include "support/WaitFor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The real Pelmora in a private copy of the installation, with its own
// runtime folder so its single-instance record meets no other run.
class StartupEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FInstallation.isValid()) << FInstallation.error().toStdString();
        // The account service must be unreachable whatever runs on this
        // machine: point the copy at a loopback port that was just free.
        QTcpServer probe;
        // Listening on port 0 of loopback lets the system pick a free port, which is noted and
        // then released.
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        FClosedPort = probe.serverPort();
        probe.close();
        ASSERT_TRUE(
            LoginSettings::PointAtAccountService(FInstallation.config(), QStringLiteral("127.0.0.1"), FClosedPort));
    }
    QByteArray configText() const
    {
        QFile config(FInstallation.path(QStringLiteral("Resource/SoftConfig.ini")));
        // A config that cannot be opened reads as empty, so the comparisons still run.
        return config.open(QIODevice::ReadOnly) ? config.readAll() : QByteArray();
    }
    void TearDown() override
    {
        // Kills every instance still waiting in a modal warning, so no child outlives its test.
        for (auto& p : FProcesses) {
            p->kill();
            p->waitForFinished();
        }
    }

    // Unattended runs write their messages to standard error instead of boxes.
    QProcess& start(const QStringList& args, bool unattended)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The single-instance socket is created under this folder, which keeps runs from meeting
        // each other's records.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
        if (unattended)
            env.insert(QStringLiteral("PELMORA_UNATTENDED"), QStringLiteral("1"));
        else
            env.remove(QStringLiteral("PELMORA_UNATTENDED"));
        process->setProcessEnvironment(env);
        process->start(FInstallation.path(QStringLiteral("Pelmora")), args);
        process->waitForStarted();
        // Each process sits behind a unique_ptr, so the returned reference stays valid when the
        // vector grows.
        FProcesses.push_back(std::move(process));
        return *FProcesses.back();
    }
    static QString finish(QProcess& p)
    {
        // A run that refuses to start must still exit normally with code 0; its messages come back
        // from standard error.
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        return QString::fromUtf8(p.readAllStandardError());
    }
    // True once a first instance holds the single-instance record.
    bool waitForPrimary()
    {
        // Polls for up to 20 s. QDir::System is needed because a socket is neither a file nor a
        // folder.
        return waitFor(
            [this] { return !QDir(FRuntime.path()).entryList({QStringLiteral("*.sock")}, QDir::System).isEmpty(); },
            20000);
    }

    TestInstallation FInstallation{{.base = TestInstallation::Base::Staged}};
    QTemporaryDir FRuntime;
    quint16 FClosedPort = 0;
    std::vector<std::unique_ptr<QProcess>> FProcesses;
};

// "\\n" is a backslash followed by n, two characters, matching what the unattended run prints.
const char* const ServiceUnreachable = "warning: 尝试连接服务器失败, 无法运行软件\\n请重试或检查网络连接状况...";
const char* const UpdaterRunning = "warning: 在线升级程序正在运行, 请稍候...";

} // namespace

TEST_F(StartupEndToEnd, stops_at_the_unreachable_account_service)
{
    const QString err = finish(start({QStringLiteral("\\NONE")}, true));
    EXPECT_TRUE(err.contains(QString::fromUtf8(ServiceUnreachable))) << err.toStdString();
    // The config must hold the port written in SetUp.
    EXPECT_TRUE(configText().contains("HttpPort=" + QByteArray::number(FClosedPort)));
}

TEST_F(StartupEndToEnd, running_update_client_blocks_the_start_unless_none_is_given)
{
    // A process running under the update client's name is what blocks the start.
    NamedProcess updater(QStringLiteral("TorvaneUp"));
    const QByteArray before = configText();
    QString err = finish(start({}, true));
    EXPECT_TRUE(err.contains(QString::fromUtf8(UpdaterRunning))) << err.toStdString();
    EXPECT_EQ(configText(), before) << "a refused start touches nothing";

    // The lowercase argument is accepted like "\NONE" and skips the update-client check.
    err = finish(start({QStringLiteral("\\none")}, true));
    EXPECT_TRUE(err.contains(QString::fromUtf8(ServiceUnreachable))) << err.toStdString();
}

TEST_F(StartupEndToEnd, second_start_exits_zero_and_leaves_the_first_running)
{
    // The first instance waits in its modal warning.
    QProcess& first = start({QStringLiteral("\\NONE")}, false);
    // Waiting until the first run holds the socket keeps the second start from racing it.
    ASSERT_TRUE(waitForPrimary());
    const QString err = finish(start({QStringLiteral("\\NONE")}, true));
    EXPECT_FALSE(err.contains(QStringLiteral("warning"))) << err.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(StartupEndToEnd, simultaneous_starts_leave_one_instance)
{
    QProcess& a = start({QStringLiteral("\\NONE")}, false);
    QProcess& b = start({QStringLiteral("\\NONE")}, false);
    // One of them ends on its own with 0; the other stays in its modal warning.
    QDeadlineTimer deadline(30000);
    // Polls in 50 ms slices until one run ends or 30 s pass; because of ||, b is waited on only
    // when a is still running after its slice.
    while (a.state() == QProcess::Running && b.state() == QProcess::Running && !deadline.hasExpired())
        a.waitForFinished(50) || b.waitForFinished(50);
    QProcess& ended = a.state() == QProcess::NotRunning ? a : b;
    QProcess& staying = &ended == &a ? b : a;
    ASSERT_EQ(ended.state(), QProcess::NotRunning);
    EXPECT_EQ(ended.exitCode(), 0);
    // The remaining instance must not end within the next second.
    EXPECT_FALSE(staying.waitForFinished(1000));
    EXPECT_EQ(staying.state(), QProcess::Running);
}
