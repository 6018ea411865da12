#include "platform/ProcessTable.h"
#include "platform/WaitWindow.h"
#include "support/TestInstallation.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class HelperPrograms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FInstallation.isValid()) << FInstallation.error().toStdString();
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QString busyPane() const { return FInstallation.path(QStringLiteral("Assistant/Other/BusyPane")); }
    TestInstallation FInstallation{{.base = TestInstallation::Base::Staged, .current = true}};
};

} // namespace

TEST_F(HelperPrograms, wait_window_comes_and_goes)
{
    ShowWaitWindow();
    EXPECT_TRUE(waitFor([&] { return FindProcessByName(busyPane()) != 0; }));
    CloseWaitWindow();
    EXPECT_EQ(FindProcessByName(busyPane()), 0);
}

TEST_F(HelperPrograms, missing_busy_pane_is_ignored)
{
    ASSERT_TRUE(QFile::remove(busyPane()));
    // Not closed here: closing ends every wait window of the user by name, and would end the
    // one the test beside it shows when ctest runs them at the same time.
    ShowWaitWindow();
    EXPECT_EQ(FindProcessByName(busyPane()), 0);
}

TEST_F(HelperPrograms, restarter_waits_for_the_program_to_end_then_starts_it_again)
{
    // A stand-in main program that runs until it is ended.
    const QString program = FInstallation.path(QStringLiteral("FakeMain"));
    ASSERT_TRUE(QFile::copy(busyPane(), program));
    QProcess running;
    running.start(program, {});
    ASSERT_TRUE(running.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return FindProcessByName(program) == running.processId(); }));

    QProcess restarter;
    restarter.start(FInstallation.path(QStringLiteral("Assistant/Other/Restarter")), {program});
    ASSERT_TRUE(restarter.waitForStarted());
    EXPECT_FALSE(restarter.waitForFinished(500)) << "must wait while the program runs";

    running.kill();
    running.waitForFinished();
    ASSERT_TRUE(restarter.waitForFinished(10000));
    EXPECT_EQ(restarter.exitCode(), 0);
    qint64 restarted = 0;
    EXPECT_TRUE(waitFor([&] { return (restarted = FindProcessByName(program)) != 0; }));
    EXPECT_NE(restarted, running.processId());
    KillProcessByName(program);
}
