/*
 * Checks the process table lookups against real processes. NamedSleeper copies /bin/sleep into a
 * temporary directory under a chosen name and runs it for 60 seconds, optionally behind a shell
 * that ignores SIGTERM and then execs it. Lookups by name match regardless of case and an .exe
 * suffix. Lookups by executable path match only the exact file. Processes are ended with
 * KillProcessByName or EndProcesses.
 */
#include "platform/ProcessTable.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A copy of `sleep` under another name: a process whose executable name we choose.
class NamedSleeper
{
public:
    // Members are initialized in declaration order, so FDir exists before FPath is taken from it.
    explicit NamedSleeper(const QString& name, bool ignoreTerm = false) : FPath(FDir.filePath(name))
    {
        QFile::copy(QStringLiteral("/bin/sleep"), FPath);
        QFile::setPermissions(FPath, QFile::permissions(FPath) | QFileDevice::ExeOwner);
        // With ignoreTerm the shell sets SIGTERM to ignored and execs the copy, passed as $0; an
        // ignored signal stays ignored across exec, so only SIGKILL ends it.
        if (ignoreTerm)
            FProcess.start(QStringLiteral("/bin/sh"),
                           {QStringLiteral("-c"), QStringLiteral("trap '' TERM; exec \"$0\" 60"), FPath});
        else
            FProcess.start(FPath, {QStringLiteral("60")});
        FProcess.waitForStarted();
        // Wait until the shell has replaced itself with the named program.
        FRunning =
            waitFor([this] { return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid())) == FPath; }, 5000);
    }
    // kill sends SIGKILL, so even the copy that ignores SIGTERM ends, and it is reaped before the
    // temporary directory goes away.
    ~NamedSleeper()
    {
        FProcess.kill();
        FProcess.waitForFinished();
    }
    // True once the process runs under its chosen name.
    bool isRunning() const { return FRunning; }
    qint64 pid() const { return FProcess.processId(); }
    const QString& path() const { return FPath; }
    QProcess& process() { return FProcess; }

private:
    QTemporaryDir FDir;
    QString FPath;
    QProcess FProcess;
    bool FRunning = false;
};

} // namespace

TEST(ProcessTable, finds_by_file_name_or_path_ignoring_case_and_exe)
{
    NamedSleeper sleeper(QStringLiteral("TorvaneUp"));
    ASSERT_TRUE(sleeper.isRunning());
    // The four spellings differ in case, .exe suffix and full path, yet all must find the same
    // pid.
    for (const QString& name : {QStringLiteral("TorvaneUp.exe"), QStringLiteral("torvaneup"), sleeper.path(),
                                sleeper.path().toUpper() + QStringLiteral(".EXE")}) {
        EXPECT_EQ(FindProcessByName(name), sleeper.pid()) << name.toStdString();
    }
    // A path through a symbolic link names the same program.
    QTemporaryDir links;
    const QString link = links.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(QFileInfo(sleeper.path()).absolutePath(), link));
    // The link replaces the directory in the path, so the match has to resolve the path rather
    // than compare text.
    EXPECT_EQ(FindProcessByName(link + QStringLiteral("/TorvaneUp")), sleeper.pid());
    // A prefix, a longer name and the empty name match nothing, reported as pid 0.
    for (const QString& name : {QStringLiteral("TorvaneU"), QStringLiteral("TorvaneUpX"), QString()})
        EXPECT_EQ(FindProcessByName(name), 0) << name.toStdString();
}

TEST(ProcessTable, kill_ends_every_match_and_forces_stubborn_ones)
{
    NamedSleeper first(QStringLiteral("BusyPaneTest"));
    // Two processes with the same name; the second ignores SIGTERM.
    NamedSleeper stubborn(QStringLiteral("BusyPaneTest"), true);
    ASSERT_TRUE(first.isRunning() && stubborn.isRunning());
    ASSERT_EQ(FindProcessesByName(QStringLiteral("BusyPaneTest")).size(), 2);
    // Both matches count, found through a lower-case name with .exe; the stubborn one ending with
    // CrashExit shows it was ended by a signal.
    EXPECT_EQ(KillProcessByName(QStringLiteral("busypanetest.exe"), 300), 2);
    EXPECT_TRUE(first.process().waitForFinished(5000));
    EXPECT_TRUE(stubborn.process().waitForFinished(5000));
    EXPECT_EQ(stubborn.process().exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(FindProcessByName(QStringLiteral("BusyPaneTest")), 0);
    // With nothing left, a second kill reports 0.
    EXPECT_EQ(KillProcessByName(QStringLiteral("BusyPaneTest")), 0);
}

TEST(ProcessTable, by_executable_finds_and_ends_only_the_copy_at_that_path)
{
    // Two copies with the same file name in different temporary directories; only the exact path
    // selects one.
    NamedSleeper here(QStringLiteral("Pelmora"));
    NamedSleeper elsewhere(QStringLiteral("Pelmora"));
    const QList<qint64> only{here.pid()};
    EXPECT_EQ(FindProcessesByExecutable(here.path()), only);
    QTemporaryDir links;
    const QString link = links.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(QFileInfo(here.path()).absolutePath(), link));
    EXPECT_EQ(FindProcessesByExecutable(link + QStringLiteral("/Pelmora")), only);
    // Another file whose name differs only in case is another program here.
    const QString lowerCase = QFileInfo(here.path()).absolutePath() + QStringLiteral("/pelmora");
    ASSERT_TRUE(QFile::copy(here.path(), lowerCase));
    for (const QString& other : {lowerCase, QString()})
        EXPECT_TRUE(FindProcessesByExecutable(other).isEmpty()) << other.toStdString();

    // EndProcesses ends just the pids it is given, so the copy elsewhere keeps running.
    EXPECT_TRUE(EndProcesses(FindProcessesByExecutable(here.path()), 300));
    EXPECT_TRUE(here.process().waitForFinished(5000));
    EXPECT_EQ(elsewhere.process().state(), QProcess::Running);
    EXPECT_EQ(FindProcessesByExecutable(elsewhere.path()), QList<qint64>{elsewhere.pid()});
}
