/*
 * Drives the updater's manual window in process against a real update server process. SetUp places
 * the same program as the main program in both an install folder (version 1) and a v2 folder, so
 * only Changing.txt differs between them. It then publishes v2, signed with a new key pair, to a
 * releases folder, starts the server and fills FSettings to point at the install folder. FDialogs
 * supplies the replies listed in Answers, and the tests compare its Questions() and Shown with the
 * boxes they expect. clickUpdate presses the update button and waits for the window's finished
 * signal.
 */
#include "UpdateServerProcess.h"
#include "UpdaterTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/WaitFor.h"
#include "updater/PackageSignature.h"
#include "updater/ReleaseStore.h"
#include "updater/ui/TClientMainFrm.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace UpdaterTestSupport;

namespace {
// Manual mode in process, against the real server: version 1 installed, version 2 published.
class ClientWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        writeFile(path("install/Pelmora"), readFile(QStringLiteral(UPDATER_STANDIN)), true);
        writeFile(path("install/Resource/Changing.txt"), "version 1");
        writeFile(path("v2/Pelmora"), readFile(QStringLiteral(UPDATER_STANDIN)), true);
        writeFile(path("v2/Resource/Changing.txt"), "version 2");
        // A new key pair per test: the secret half signs the release, and the public half goes
        // into FSettings.
        const auto keys = PackageSignature::generate();
        QDir().mkpath(path("releases"));
        ASSERT_TRUE(ReleaseStore(path("releases")).publish(path("v2"), keys.SecretKey).ok());

        // The server serves the releases folder; if it did not start, its error is printed.
        FServer = std::make_unique<UpdateServerProcess>(QStringLiteral(UPDATER_SERVER), path("releases"));
        ASSERT_TRUE(FServer->isRunning()) << FServer->error().toStdString();

        FSettings.InstallDir = path("install");
        FSettings.UpdaterDir = path("install/Assistant/Upgrade");
        FSettings.MainProgram = path("install/Pelmora");
        FSettings.Host = QStringLiteral("127.0.0.1");
        FSettings.Port = FServer->tcpPort();
        FSettings.PublicKey = keys.PublicKey;
    }

    QString path(const QString& rel) const { return QDir(FDir.path()).filePath(rel); }

    bool clickUpdate(TClientMainFrm& window)
    {
        // The spy exists before the click, so the signal cannot be missed. takeFirst().at(0) is
        // the success flag the signal carries.
        QSignalSpy finished(&window, &TClientMainFrm::finished);
        window.findChild<QPushButton*>(QStringLiteral("btn_Update"))->click();
        // This is true only when finished arrived within 120 s carrying true.
        return finished.wait(120000) && finished.takeFirst().at(0).toBool();
    }

    QTemporaryDir FDir;
    std::unique_ptr<UpdateServerProcess> FServer;
    UpdateWorkflow::Settings FSettings;
    ScriptedDialogs FDialogs;
};
} // namespace

TEST_F(ClientWindow, manual_update_asks_before_replacing_files)
{
    TClientMainFrm window(FSettings, false);
    window.show();

    // Answering No to the replace question still ends successfully, and the file stays at version
    // 1.
    FDialogs.Answers = {QMessageBox::No};
    ASSERT_TRUE(clickUpdate(window)) << window.logText().toStdString();
    ASSERT_EQ(FDialogs.Questions().size(), 1);
    EXPECT_EQ(FDialogs.Questions()[0], QStringLiteral("是否用下载的新版本替换旧版本文件？"));
    EXPECT_EQ(readFile(path("install/Resource/Changing.txt")), "version 1");
    EXPECT_TRUE(window.logText().contains(QStringLiteral("检测到新版本")));

    // Shown is not cleared, so the two runs together must have shown exactly the two questions.
    FDialogs.Answers = {QMessageBox::Yes};
    ASSERT_TRUE(clickUpdate(window)) << window.logText().toStdString();
    EXPECT_EQ(readFile(path("install/Resource/Changing.txt")), "version 2");
    EXPECT_EQ(FDialogs.Shown.size(), 2) << "only the two questions";
    // The stand-in's line, once it has written it.
    EXPECT_TRUE(waitFor([&] { return readFile(path("install/PelmoraStandIn.log")) == "\\None\n"; }, 30000))
        << readFile(path("install/PelmoraStandIn.log")).toStdString();
}

TEST_F(ClientWindow, manual_errors_are_shown_in_a_box)
{
    // A public key of another pair makes the published signature fail. The result is one error box
    // mentioning the signature, no question, and version 1 left in place.
    FSettings.PublicKey = PackageSignature::generate().PublicKey;
    TClientMainFrm window(FSettings, false);
    window.show();
    QSignalSpy finished(&window, &TClientMainFrm::finished);
    window.findChild<QPushButton*>(QStringLiteral("btn_Update"))->click();
    ASSERT_TRUE(finished.wait(120000));
    EXPECT_FALSE(finished.takeFirst().at(0).toBool());
    ASSERT_EQ(FDialogs.Shown.size(), 1) << "one error box, no question";
    EXPECT_TRUE(FDialogs.Shown[0].startsWith(QLatin1String("error: ")));
    EXPECT_TRUE(FDialogs.Shown[0].contains(QLatin1String("signature"))) << FDialogs.Shown[0].toStdString();
    EXPECT_EQ(readFile(path("install/Resource/Changing.txt")), "version 1");
}

TEST_F(ClientWindow, an_unreadable_file_is_logged_and_counted_as_changed)
{
    QStringList log;
    UpdateWorkflow::Events events;
    // UpdateWorkflow is used directly, without a window, so its log lines and status callbacks can
    // be captured.
    events.Log = [&](const QString& line) { log << line; };
    // Pelmora is the same in both versions; it goes between listing and
    // reading, as a file this user may not read would.
    events.Status = [&](const QString& file) {
        // The file is deleted when its status is reported, between listing and reading.
        if (file == QLatin1String("Pelmora"))
            QFile::remove(path("install/Pelmora"));
    };
    UpdateWorkflow workflow(FSettings, events);
    auto checked = workflow.check();
    ASSERT_TRUE(checked.ok()) << checked.message().toStdString();
    EXPECT_TRUE(checked->UpdateDue);
    EXPECT_TRUE(
        log.join(u'\n').contains(QStringLiteral("无法读取, 按已更改处理: cannot read ") + path("install/Pelmora")))
        << log.join(u'\n').toStdString();
    const QList<QByteArray> changed =
        readFile(path("install/Assistant/Upgrade/Update/UpdateList.dat")).trimmed().split('\n');
    // The unreadable file is listed first, and the other entry is the file that really differs.
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.value(0).trimmed(), "Pelmora");
}

TEST_F(ClientWindow, a_running_pelmora_is_asked_to_close_and_forced_only_with_consent)
{
    using B = QMessageBox::StandardButton;
    struct Case
    {
        const char* Mode; // of the stand-in: "--stay" closes when asked, "--stay-deaf" does not
        QList<B> Answers; // replace files?, close Pelmora?, force it?
        bool Applied;
        QStringList Starts; // the stand-in's log: its starts, and "closed" when it closed itself
    };
    // Case by case: "--stay" with Yes, No is left running. "--stay" with Yes, Yes closes itself
    // ("closed") and is started again. "--stay-deaf" ignores the request, so a third question asks
    // about forcing; No leaves it, and Yes ends it without a "closed" line before the restart.
    const QList<Case> cases = {
        {"--stay", {B::Yes, B::No}, false, {"--stay"}},
        {"--stay", {B::Yes, B::Yes}, true, {"--stay", "closed", "\\None"}},
        {"--stay-deaf", {B::Yes, B::Yes, B::No}, false, {"--stay-deaf"}},
        {"--stay-deaf", {B::Yes, B::Yes, B::Yes}, true, {"--stay-deaf", "\\None"}},
    };
    // The wait for the program to close is kept short, so the deaf case reaches the force question
    // quickly.
    FSettings.CloseTimeoutMs = 300;
    const QString standInLog = path("install/PelmoraStandIn.log");
    auto starts = [&] { return QString::fromUtf8(readFile(standInLog)).split(u'\n', Qt::SkipEmptyParts); };
    for (const Case& c : cases) {
        writeFile(path("install/Resource/Changing.txt"), "version 1");
        // The start log is removed so that starts() shows only this case's lines.
        QFile::remove(standInLog);
        QProcess running;
        running.start(path("install/Pelmora"), {QString::fromLatin1(c.Mode)});
        // The stand-in handles the request to end before it writes its line.
        ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(standInLog); })) << c.Mode;

        // Shown is cleared and the answers are reset per case; the window must ask exactly as many
        // questions as answers were given.
        FDialogs.Shown.clear();
        FDialogs.Answers = c.Answers;
        TClientMainFrm window(FSettings, false);
        window.show();
        ASSERT_TRUE(clickUpdate(window)) << window.logText().toStdString();
        EXPECT_EQ(FDialogs.Questions().size(), c.Answers.size()) << c.Mode;
        EXPECT_EQ(readFile(path("install/Resource/Changing.txt")), c.Applied ? "version 2" : "version 1") << c.Mode;
        if (c.Applied) {
            // When the files were replaced, the old copy must have ended and the new start's line
            // must follow.
            EXPECT_TRUE(running.state() == QProcess::NotRunning || running.waitForFinished(10000)) << c.Mode;
            EXPECT_TRUE(waitFor([&] { return starts() == c.Starts; })) << starts().join(u'|').toStdString();
        } else {
            // When nothing was replaced, the copy still runs, its log is unchanged, and the
            // updater's log records why.
            EXPECT_EQ(running.state(), QProcess::Running) << c.Mode;
            EXPECT_EQ(starts(), c.Starts);
            EXPECT_TRUE(QString::fromUtf8(readFile(path("install/Assistant/Upgrade/Update/TorvaneUp.log")))
                            .contains(QStringLiteral("主程序仍在运行, 未替换文件")))
                << c.Mode;
        }
        // The copy is killed in every case, so the next case starts without one running.
        running.kill();
        running.waitForFinished();
    }
}
