#include "UpdaterTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/WaitFor.h"
#include "updater/PackageSignature.h"
#include "updater/ReleaseStore.h"
#include "updater/ui/TClientMainFrm.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        const auto keys = PackageSignature::generate();
        QDir().mkpath(path("releases"));
        ASSERT_TRUE(ReleaseStore(path("releases")).publish(path("v2"), keys.SecretKey).ok());

        FServer.start(QStringLiteral(UPDATER_SERVER), {QStringLiteral("serve"), QStringLiteral("--releases"),
                                                       path("releases"), QStringLiteral("--port"), QStringLiteral("0"),
                                                       QStringLiteral("--http-port"), QStringLiteral("0")});
        QByteArray line;
        const QDeadlineTimer deadline(30000);
        while (!line.contains('\n') && !deadline.hasExpired() && FServer.waitForReadyRead(1000))
            line += FServer.readAllStandardOutput();
        const auto m = QRegularExpression(QStringLiteral("tcp=(\\d+)")).match(QString::fromUtf8(line));
        ASSERT_TRUE(m.hasMatch());

        FSettings.InstallDir = path("install");
        FSettings.UpdaterDir = path("install/Assistant/Upgrade");
        FSettings.MainProgram = path("install/Pelmora");
        FSettings.Host = QStringLiteral("127.0.0.1");
        FSettings.Port = static_cast<quint16>(m.captured(1).toUInt());
        FSettings.PublicKey = keys.PublicKey;
    }

    void TearDown() override
    {
        FServer.terminate();
        FServer.waitForFinished();
    }

    QString path(const QString& rel) const { return QDir(FDir.path()).filePath(rel); }

    bool clickUpdate(TClientMainFrm& window)
    {
        QSignalSpy finished(&window, &TClientMainFrm::finished);
        window.findChild<QPushButton*>(QStringLiteral("btn_Update"))->click();
        return finished.wait(120000) && finished.takeFirst().at(0).toBool();
    }

    QTemporaryDir FDir;
    QProcess FServer;
    UpdateWorkflow::Settings FSettings;
    ScriptedDialogs FDialogs;
};
} // namespace

TEST_F(ClientWindow, manual_update_asks_before_replacing_files)
{
    TClientMainFrm window(FSettings, false);
    window.show();

    FDialogs.Answers = {QMessageBox::No};
    ASSERT_TRUE(clickUpdate(window)) << window.logText().toStdString();
    ASSERT_EQ(FDialogs.Questions().size(), 1);
    EXPECT_EQ(FDialogs.Questions()[0], QStringLiteral("是否用下载的新版本替换旧版本文件？"));
    EXPECT_EQ(readFile(path("install/Resource/Changing.txt")), "version 1");
    EXPECT_TRUE(window.logText().contains(QStringLiteral("检测到新版本")));

    FDialogs.Answers = {QMessageBox::Yes};
    ASSERT_TRUE(clickUpdate(window)) << window.logText().toStdString();
    EXPECT_EQ(readFile(path("install/Resource/Changing.txt")), "version 2");
    EXPECT_EQ(FDialogs.Shown.size(), 2) << "only the two questions";
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(path("install/PelmoraStandIn.log")); }, 30000));
    EXPECT_EQ(readFile(path("install/PelmoraStandIn.log")).trimmed().toUpper(), "\\NONE");
}

TEST_F(ClientWindow, manual_errors_are_shown_in_a_box)
{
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
