/*
 * Drives TStartup::Run end to end with scripted steps. Each case builds a TStartupSteps whose
 * callbacks stand in for the real work: the service echo, main-window creation and the language
 * pass. The configuration sits in a temporary folder, and a ScriptedDialogs records every message
 * shown and answers No. Tests check Run's return code and the recorded texts, showing that a
 * running updater, a second instance or an unusable configuration each ends Run before the service
 * is asked. The WindowRaiser cases show and minimize real widgets, then check which one
 * RaiseActiveWindow restores.
 */
#include "shell/Startup.h"
#include "NamedProcess.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "platform/SingleInstance.h"
#include "shell/WindowRaiser.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Run's dialogs are compared with these as whole strings, so any change to the wording in Run has
// to be made here too.
const QString ServiceUnreachable =
    QStringLiteral("warning: 尝试连接服务器失败, 无法运行软件\r\n请重试或检查网络连接状况...");
const QString UpdaterRunning = QStringLiteral("warning: 在线升级程序正在运行, 请稍候...");

class StartupTest : public ::testing::Test
{
protected:
    // FDir is declared before FConfig, so the temporary folder already exists when its path is
    // taken here; swapping the two members would build the configuration on a folder not yet made.
    StartupTest() : FConfig(FDir.filePath(QStringLiteral("Resource/SoftConfig.ini")))
    {
        // A fresh id per case keeps instance keys and updater process names from matching anything
        // left over from other runs.
        const QString unique = QUuid::createUuid().toString(QUuid::Id128);
        FSteps.InstanceKey = QStringLiteral("pelmora-startup-test-") + unique;
        FSteps.UpdaterName = QStringLiteral("Updater") + unique.left(8);
        // Any question Run asks is answered No unless a case changes it.
        FDialogs.DefaultAnswer = QMessageBox::No;
    }
    int run(const QStringList& extra = {})
    {
        // The program name goes first, as argv[0], so extra arguments land in the position Run
        // treats as its first parameter.
        return TStartup(FSteps, FConfig).Run(QStringList{QStringLiteral("Pelmora")} + extra);
    }
    void echoSucceeds(int regNum)
    {
        // Reports the service reachable and hands back regNum; the port passed in is ignored.
        FSteps.ServiceEcho = [regNum](int) { return TServiceEcho{true, regNum}; };
    }

    QTemporaryDir FDir;
    TSysConfig FConfig;
    TStartupSteps FSteps;
    ScriptedDialogs FDialogs;
};

} // namespace

// With the steps left as the fixture made them, the echo fails and the unreachable warning shows,
// yet Run has already written the HTTP port into the configuration.
TEST_F(StartupTest, unreachable_service_warns_and_ends_after_writing_back_the_port)
{
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(FDialogs.Shown, QStringList{ServiceUnreachable});
    EXPECT_TRUE(TIniFile(FDir.filePath(QStringLiteral("Resource/SoftConfig.ini")))
                    .ValueExists(QStringLiteral("Server"), QStringLiteral("HttpPort")));

    int askedPort = 0;
    // A port stored before the run, 8123, must reach the echo unchanged; a default TServiceEcho
    // counts as unreachable, so Run still ends with 0.
    FConfig.Write(CoreKeys::HttpPort, 8123);
    FSteps.ServiceEcho = [&](int port) {
        askedPort = port;
        return TServiceEcho{};
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(askedPort, 8123);
}

TEST_F(StartupTest, updater_check_honours_the_none_parameter)
{
    // Keeps a process running under the unique updater name for the whole case.
    NamedProcess updater(FSteps.UpdaterName);
    // A first parameter of \none in either letter case skips the updater check and goes on to the
    // unreachable warning; no parameter, or any other one, stops at the updater warning.
    const struct
    {
        QStringList args;
        QString message;
    } cases[] = {
        {{}, UpdaterRunning},
        {{QStringLiteral("/x")}, UpdaterRunning},
        {{QStringLiteral("\\none")}, ServiceUnreachable},
        {{QStringLiteral("\\NONE")}, ServiceUnreachable},
    };
    for (const auto& c : cases) {
        FDialogs.Shown.clear();
        EXPECT_EQ(run(c.args), 0);
        EXPECT_EQ(FDialogs.Shown, QStringList{c.message}) << c.args.join(QLatin1Char(' ')).toStdString();
    }
    // With the updater blocked nothing else is touched.
    FDialogs.Shown.clear();
    // With the file removed beforehand, a start blocked by the updater leaves it absent, so the
    // configuration is never written back in that path.
    QFile::remove(FDir.filePath(QStringLiteral("Resource/SoftConfig.ini")));
    run();
    EXPECT_FALSE(QFile::exists(FDir.filePath(QStringLiteral("Resource/SoftConfig.ini"))));
}

TEST_F(StartupTest, other_first_parameters_are_ignored_without_a_running_updater)
{
    EXPECT_EQ(run({QStringLiteral("/whatever")}), 0);
    EXPECT_EQ(FDialogs.Shown, QStringList{ServiceUnreachable});
}

TEST_F(StartupTest, second_instance_brings_the_first_forward_and_ends_silently)
{
    // The case itself holds the instance key, so Run starts as the second instance.
    TSingleInstance first(FSteps.InstanceKey);
    ASSERT_TRUE(first.tryRegister());
    QSignalSpy activations(&first, &TSingleInstance::activationRequested);
    bool echoed = false;
    FSteps.ServiceEcho = [&](int) {
        echoed = true;
        return TServiceEcho{};
    };
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(echoed);
    EXPECT_TRUE(FDialogs.Shown.isEmpty());
    // The activation request may arrive through the event loop after Run has returned, so the spy
    // waits up to five seconds if none came during Run.
    EXPECT_TRUE(activations.count() > 0 || activations.wait(5000));
}

TEST_F(StartupTest, main_window_gets_the_registration_count_and_the_loop_runs)
{
    // The registration number from the echo, 3210, has to reach CreateMainWindow unchanged.
    echoSucceeds(3210);
    int regNum = 0;
    FSteps.CreateMainWindow = [&](int n) {
        regNum = n;
        // A queued exit with code 7 ends the loop Run enters; Run returns the loop's exit code,
        // which the check for 7 below relies on.
        QTimer::singleShot(0, qApp, [] { QApplication::exit(7); });
        return true;
    };
    bool generated = false;
    FSteps.GenerateLanguageFiles = [&](const QString&) { generated = true; };
    EXPECT_EQ(run(), 7);
    EXPECT_EQ(regNum, 3210);
    EXPECT_FALSE(generated) << "the language pass runs only when asked for";
    EXPECT_TRUE(FDialogs.Shown.isEmpty());
}

TEST_F(StartupTest, language_pass_runs_after_the_loop_into_a_created_folder)
{
    echoSucceeds(0);
    bool loopRan = false;
    FSteps.CreateMainWindow = [&](int) {
        QTimer::singleShot(0, qApp, [&] {
            loopRan = true;
            QApplication::quit();
        });
        return true;
    };
    // The folder does not exist beforehand; the checks inside the generator show that Run creates
    // it and calls the generator only after the loop has quit.
    const QString folder = FDir.filePath(QStringLiteral("Language/XX_YY"));
    FSteps.LanguageGenerationFolder = [&] { return folder; };
    QString generatedInto;
    FSteps.GenerateLanguageFiles = [&](const QString& f) {
        EXPECT_TRUE(loopRan);
        EXPECT_TRUE(QFileInfo(f).isDir());
        generatedInto = f;
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(generatedInto, folder);
}

TEST_F(StartupTest, update_started_by_the_main_window_skips_the_loop)
{
    echoSucceeds(0);
    // Returning false makes Run return 0 without entering the event loop.
    FSteps.CreateMainWindow = [](int) { return false; };
    EXPECT_EQ(run(), 0); // would hang in the loop otherwise
}

TEST(WindowRaiser, brings_the_main_window_forward_not_a_notice_or_a_floating_panel)
{
    // A tooltip notice shown without activation and a tool panel stay open beside the minimized
    // main window; RaiseActiveWindow has to restore the main window, not either of them.
    QWidget notice(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    notice.setAttribute(Qt::WA_ShowWithoutActivating);
    notice.show();
    QWidget panel(nullptr, Qt::Tool);
    panel.show();
    QMainWindow main;
    main.show();
    main.showMinimized();
    RaiseActiveWindow();
    EXPECT_FALSE(main.isMinimized());
}

TEST(WindowRaiser, brings_the_open_modal_dialog_forward)
{
    QWidget main;
    main.show();
    QDialog dialog(&main);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    main.showMinimized();
    // Precondition: the dialog must already be the active modal widget before raising.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    RaiseActiveWindow();
    EXPECT_FALSE(main.isMinimized());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isMinimized());
}

// Root reads and writes through permission bits, so the unusable cases are made
// of things nobody can read or write into.
TEST(StartupConfigAccess, unusable_configuration_is_reported_with_its_path_and_ends_before_the_service)
{
    // Each case builds an unusable configuration inside a fresh temporary folder and returns the
    // path Run will be given.
    struct Case
    {
        const char* name;
        std::function<QString(const QDir&)> make; // returns the configuration's path
    };
    const Case cases[] = {
        {"a folder in the file's place",
         [](const QDir& d) {
             // A directory occupies the configuration file's own path.
             d.mkpath(QStringLiteral("Resource/SoftConfig.ini"));
             return d.filePath(QStringLiteral("Resource/SoftConfig.ini"));
         }},
        {"a folder that cannot be made",
         [](const QDir& d) {
             // A plain file named Resource stops the Resource directory from being made.
             QFile blocker(d.filePath(QStringLiteral("Resource")));
             blocker.open(QIODevice::WriteOnly);
             return d.filePath(QStringLiteral("Resource/SoftConfig.ini"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = c.make(QDir(dir.path()));
        TSysConfig config(path);
        TStartupSteps steps;
        steps.InstanceKey = QStringLiteral("pelmora-config-test-") + QUuid::createUuid().toString(QUuid::Id128);
        bool echoed = false;
        steps.ServiceEcho = [&](int) {
            echoed = true;
            return TServiceEcho{true, 0};
        };
        ScriptedDialogs dialogs;
        // Run returns 1, shows exactly one error that carries the path, and never reaches the
        // echo.
        EXPECT_EQ(TStartup(steps, config).Run({QStringLiteral("Pelmora")}), 1);
        EXPECT_FALSE(echoed);
        ASSERT_EQ(dialogs.Shown.size(), 1);
        EXPECT_TRUE(
            dialogs.Shown[0].startsWith(QStringLiteral("error: 无法使用配置文件 ") + path + QStringLiteral(": ")))
            << dialogs.Shown[0].toStdString();
    }
}
