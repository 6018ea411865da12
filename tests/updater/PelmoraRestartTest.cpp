// The real Pelmora beside the update client, with the real update server and
// account service: after a failed automatic update Pelmora runs the installed
// release and does not hand over again, and a manual update closes a running
// Pelmora through its own close path.
#include "AccountdProcess.h"
#include "LoginSettings.h"
#include "UpdateServerProcess.h"
#include "UpdaterTestSupport.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "platform/ProcessTable.h"
#include "support/ScriptedDialogs.h"
#include "support/TestInstallation.h"
#include "support/WaitFor.h"
#include "updater/PackageSignature.h"
#include "updater/ReleaseStore.h"
#include "updater/ui/TClientMainFrm.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace UpdaterTestSupport;

namespace {
class PelmoraBesideUpdater : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FInstall.isValid()) << FInstall.error().toStdString();
        ASSERT_TRUE(FService.isRunning());
        FKeys = PackageSignature::generate();
        QFile::remove(FInstall.path("Assistant/Upgrade/Config/UpdateKey.pub"));
        ASSERT_TRUE(PackageSignature::writeKeyPair(FKeys, work("key")).ok());
        ASSERT_TRUE(QFile::copy(work("key.pub"), FInstall.path("Assistant/Upgrade/Config/UpdateKey.pub")));
        writeFile(FInstall.path("Resource/Changing.txt"), "version 1");
        // The release lists only the file that changes; the server leaves the rest alone.
        writeFile(work("v2/Resource/Changing.txt"), "version 2");

        TSysConfig& config = FInstall.config();
        ASSERT_TRUE(LoginSettings::PointAtAccountService(config, QStringLiteral("127.0.0.1"), FService.port()));
        // An automatic login the service refuses: a Pelmora that got as far as
        // its login panel turns automatic login off.
        ASSERT_TRUE(LoginSettings::RememberLogin(config, QStringLiteral("nobody"), QStringLiteral("wrong"), true));
    }

    void TearDown() override
    {
        if (FUpdater) {
            FUpdater->kill();
            FUpdater->waitForFinished();
        }
        EndProcesses(FindProcessesByExecutable(FInstall.path("Pelmora")), 0);
    }

    QString work(const QString& rel) const { return QDir(FWork.path()).filePath(rel); }

    // Publishes version 2 signed with `secretKey` and serves it.
    void serve(const QByteArray& secretKey)
    {
        ASSERT_TRUE(ReleaseStore(work("releases")).publish(work("v2"), secretKey).ok());
        FServer = std::make_unique<UpdateServerProcess>(QStringLiteral(UPDATER_SERVER), work("releases"));
        ASSERT_TRUE(FServer->isRunning()) << FServer->error().toStdString();
        ASSERT_TRUE(FInstall.pointAtUpdateServer(QStringLiteral("127.0.0.1"), FServer->httpPort(), FServer->tcpPort()));
    }

    // What Pelmora and the updater run with: no display, no message boxes, and
    // a runtime folder of their own so that no other Pelmora is taken for this one.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
        env.insert(QStringLiteral("PELMORA_UNATTENDED"), QStringLiteral("1"));
        return env;
    }

    bool atLoginPanel() { return !FInstall.config().Read(CoreKeys::AutoLogin); }
    QList<qint64> runningPelmora() const { return FindProcessesByExecutable(FInstall.path("Pelmora")); }
    QString updaterLog() const
    {
        return QString::fromUtf8(readFile(FInstall.path("Assistant/Upgrade/Update/TorvaneUp.log")));
    }

    TestInstallation FInstall{{.base = TestInstallation::Base::Staged}};
    QTemporaryDir FWork;
    QTemporaryDir FRuntime;
    AccountdProcess FService;
    PackageSignature::KeyPair FKeys;
    std::unique_ptr<UpdateServerProcess> FServer;
    std::unique_ptr<QProcess> FUpdater;
};
} // namespace

TEST_F(PelmoraBesideUpdater, after_a_failed_update_pelmora_runs_the_installed_release_without_a_second_hand_over)
{
    serve(PackageSignature::generate().SecretKey); // signed with a key the installation does not trust
    // The version check keeps reporting the new release for this stamp.
    writeFile(FInstall.path("Assistant/Upgrade/Sync.dat"), "Sync=old-stamp\r\n");

    FUpdater = std::make_unique<QProcess>();
    FUpdater->setProcessEnvironment(environment());
    FUpdater->start(FInstall.path("Assistant/Upgrade/TorvaneUp"),
                    {QStringLiteral("/Autoupdate"), QStringLiteral("4242"), FInstall.path("Pelmora")});
    ASSERT_TRUE(FUpdater->waitForStarted());
    ASSERT_TRUE(waitFor([&] { return updaterLog().contains(QStringLiteral("更新失败")); }, 120000))
        << updaterLog().toStdString();

    // A Pelmora that checked the version again would hand over before its login panel.
    ASSERT_TRUE(waitFor([&] { return atLoginPanel(); }, 60000)) << updaterLog().toStdString();
    EXPECT_EQ(runningPelmora().size(), 1);
    EXPECT_EQ(readFile(FInstall.path("Resource/Changing.txt")), "version 1");
    EXPECT_EQ(updaterLog().count(QStringLiteral("开始检查更新文件")), 1);
    // The error stays on screen until the user closes it.
    EXPECT_EQ(FUpdater->state(), QProcess::Running);
}

TEST_F(PelmoraBesideUpdater, a_manual_update_closes_a_running_pelmora_through_its_close_path)
{
    serve(FKeys.SecretKey);
    QProcess pelmora;
    pelmora.setProcessEnvironment(environment());
    pelmora.start(FInstall.path("Pelmora"), {QStringLiteral("\\None")});
    ASSERT_TRUE(waitFor([&] { return atLoginPanel(); }, 60000)) << pelmora.readAllStandardError().toStdString();

    // The Pelmora the update starts again runs in the same surroundings.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", FRuntime.path().toUtf8());
    qputenv("PELMORA_UNATTENDED", "1");
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", runtime);
        qunsetenv("PELMORA_UNATTENDED");
    });
    UpdateWorkflow::Settings settings;
    settings.InstallDir = FInstall.root();
    settings.UpdaterDir = FInstall.path("Assistant/Upgrade");
    settings.MainProgram = FInstall.path("Pelmora");
    settings.Host = QStringLiteral("127.0.0.1");
    settings.Port = FServer->tcpPort();
    settings.PublicKey = FKeys.PublicKey;
    ScriptedDialogs dialogs;
    dialogs.Answers = {QMessageBox::Yes, QMessageBox::Yes}; // replace the files, close Pelmora
    TClientMainFrm window(settings, false);
    window.show();
    QSignalSpy finished(&window, &TClientMainFrm::finished);
    window.findChild<QPushButton*>(QStringLiteral("btn_Update"))->click();
    ASSERT_TRUE(finished.wait(120000)) << window.logText().toStdString();
    EXPECT_TRUE(finished.takeFirst().at(0).toBool()) << window.logText().toStdString();

    // Ended by its own close path: a normal exit, not the signal's.
    ASSERT_TRUE(pelmora.state() == QProcess::NotRunning || pelmora.waitForFinished(10000));
    EXPECT_EQ(pelmora.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pelmora.exitCode(), 0);
    EXPECT_EQ(dialogs.Questions().size(), 2);
    EXPECT_EQ(readFile(FInstall.path("Resource/Changing.txt")), "version 2");
    EXPECT_TRUE(waitFor([&] { return runningPelmora().size() == 1; }, 30000));
}
