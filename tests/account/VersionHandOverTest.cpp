// The version check at the main window's creation: hand-over to the update client.
#include "StandInServer.h"
#include "core/account/TVersionCheck.h"
#include "core/account/ui/TVersionHandOver.h"
#include "support/ScriptedDialogs.h"
#include "support/TestInstallation.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

// Points the installation's update server at a local StandInServer and answers No to every dialog,
// so each test drives TVersionHandOver::Run against fixed answers.
class VersionHandOverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Installation.pointAtUpdateServer("127.0.0.1", UpdateServer.port()));
        Dialogs.DefaultAnswer = QMessageBox::No;
    }

    TestInstallation Installation{{.current = true}};
    // SyncState=1 is the answer under which Run() hands over and returns false.
    // no_newer_release_goes_on_silently switches it to 0.
    StandInServer UpdateServer{{"ErrorInfo=NoError", "SyncState=1", "Sync=20270101"}};
    ScriptedDialogs Dialogs;
};

TEST_F(VersionHandOverTest, newer_release_without_the_update_client_warns_and_ends)
{
    // With no update program in the installation, Run() shows exactly one warning and returns
    // false.
    EXPECT_FALSE(TVersionHandOver::Run(nullptr));
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_EQ(Dialogs.Shown.at(0), "warning: 检测到新版本, 但缺失在线升级程序(TorvaneUp.exe), 无法继续运行");
}

TEST_F(VersionHandOverTest, newer_release_starts_the_update_client_with_pid_and_path)
{
    const QString updater = TVersionCheck::UpdaterProgram(Installation.root());
    const QString record = Installation.path("Assistant/Upgrade/arguments.txt");
    QFile script(updater);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes each argument on its own line into a .part file and then renames it. This
    // way the test never reads a half-written record.
    script.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + record.toUtf8() + ".part\"\nmv \"" +
                 record.toUtf8() + ".part\" \"" + record.toUtf8() + "\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    EXPECT_FALSE(TVersionHandOver::Run(nullptr));
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_TRUE(Dialogs.Shown.at(0).startsWith("information: 检测到新版本,为不影响更新,程序将暂时退出"));
    // The script runs in its own process, so the test polls for up to 10 s until the renamed file
    // appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 10000));
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList args = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // The expected arguments are /Autoupdate, this process's id and its executable path.
    EXPECT_EQ(args, QStringList({"/Autoupdate", QString::number(QCoreApplication::applicationPid()),
                                 QCoreApplication::applicationFilePath()}));
}

TEST_F(VersionHandOverTest, no_newer_release_goes_on_silently)
{
    UpdateServer.setAnswer({"ErrorInfo=NoError", "SyncState=0", "Sync=20270101"});
    EXPECT_TRUE(TVersionHandOver::Run(nullptr));
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
}
