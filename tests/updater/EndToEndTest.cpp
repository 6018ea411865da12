/*
 * Runs the real updater program as a separate process against the real update server, or a
 * scripted one, on an installation built from staged files without programs. SetUp copies in the
 * staged updater and the UPDATER_STANDIN program as the main program, and installs the public half
 * of a new key pair. It then copies the installation to v2 and changes three things there. Each
 * test publishes v2 with the server program's publish command, starts the server, points
 * cliConfig.ini at it and starts the updater. The results are judged from the updater's log, the
 * main program's start log and a file snapshot. FailedUpdate spoils one step per instance.
 */
#include "ScriptedServer.h"
#include "UpdateServerProcess.h"
#include "UpdaterTestSupport.h"
#include "config/CliConfig.h"
#include "support/TestEnvironment.h"
#include "support/TestInstallation.h"
#include "support/WaitFor.h"
#include "updater/Inventory.h"
#include "updater/PackageSignature.h"
#include "updater/ReleaseStore.h"
#include "updater/SevenZip.h"
#include "updater/TransferRecord.h"
#include "updater/UpdateClient.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

using namespace UpdaterTestSupport;

namespace {
// In package entry names, this character joins folder names where a path has "/".
const QString Flat = QString(QChar(0x2030));

// Version 1 installed in a temporary installation (Pelmora replaced by a
// stand-in that records its arguments), version 2 prepared beside it, and the
// real update server serving from a releases folder.
class UpdateEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The staged files come without programs, so the updater and the main program are copied
        // in below.
        ASSERT_TRUE(FInstall.isValid()) << FInstall.error().toStdString();
        // Of the programs only the updater is needed; Pelmora is the stand-in.
        const QString installed =
            QDir(TestEnvironment::installDir()).filePath(QStringLiteral("Assistant/Upgrade/TorvaneUp"));
        ASSERT_TRUE(QFileInfo(installed).isExecutable()) << "the staged installation has no TorvaneUp";
        ASSERT_TRUE(QFile::copy(installed, FInstall.path("Assistant/Upgrade/TorvaneUp")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(UPDATER_STANDIN), FInstall.path("Pelmora")));
        FKeys = PackageSignature::generate();
        // The staged key file is removed, so the only key the updater can read is this test's.
        QFile::remove(FInstall.path("Assistant/Upgrade/Config/UpdateKey.pub"));
        // With the base work("key"), this writes key.pub and key.sec, which are used below and by
        // publish.
        ASSERT_TRUE(PackageSignature::writeKeyPair(FKeys, work("key")).ok());
        ASSERT_TRUE(QFile::copy(work("key.pub"), FInstall.path("Assistant/Upgrade/Config/UpdateKey.pub")));
        writeFile(FInstall.path("Resource/Changing.txt"), "version 1");
        // A known SoftConfig.ini content lets the success test check that updates leave it
        // unchanged.
        writeFile(FInstall.path("Resource/SoftConfig.ini"), "[AutoInfo]\nLanguage=CH_CN\n");

        // Version 2: a changed file, a new file in a new folder, a changed TorvaneUp.
        copyTree(FInstall.root(), work("v2"));
        writeFile(work("v2/Resource/Changing.txt"), "version 2");
        writeFile(work("v2/New Folder/Sub/added.txt"), "new in version 2");
        QFile updater(work("v2/Assistant/Upgrade/TorvaneUp"));
        ASSERT_TRUE(updater.open(QIODevice::Append));
        // The updater now differs in v2, so a successful update must replace the running updater's
        // own file.
        updater.write("\nversion 2 of the updater");
        updater.close();
        // This version 1 snapshot is what the failing tests must still find afterwards.
        FBefore = installedFiles();
    }

    void TearDown() override
    {
        // A failed automatic update keeps running with its error shown, so it is killed here if a
        // test left it.
        if (FUpdater) {
            FUpdater->kill();
            FUpdater->waitForFinished();
        }
    }

    QString work(const QString& rel) const { return QDir(FWork.path()).filePath(rel); }

    static void copyTree(const QString& from, const QString& to)
    {
        // Each target is removed first because QFile::copy does not overwrite an existing file.
        QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QString target = QDir(to).filePath(QDir(from).relativeFilePath(it.filePath()));
            QDir().mkpath(QFileInfo(target).path());
            QFile::remove(target);
            QFile::copy(it.filePath(), target);
        }
    }

    // The files an update may touch (per-installation state left out).
    QMap<QString, QByteArray> installedFiles() const { return filesOf(FInstall.root()); }

    static QMap<QString, QByteArray> filesOf(const QString& root)
    {
        QMap<QString, QByteArray> files;
        // Folder entries (ending in "/"), paths Inventory excludes, Sync.dat and the start log are
        // left out, because they change on every run.
        const QMap<QString, QByteArray> all = snapshot(root);
        for (auto it = all.begin(); it != all.end(); ++it)
            if (!it.key().endsWith(QLatin1Char('/')) && !Inventory::isExcluded(it.key()) &&
                !it.key().endsWith(QLatin1String("Sync.dat")) &&
                !it.key().endsWith(QLatin1String("PelmoraStandIn.log")))
                files.insert(it.key(), it.value());
        return files;
    }

    QString publish(const QString& secretKeyFile)
    {
        // Publishes v2 through the server program's "publish" command, then returns the stamp
        // ReleaseStore now reports as current.
        QProcess p;
        p.start(QStringLiteral(UPDATER_SERVER), {QStringLiteral("publish"), work("v2"), QStringLiteral("--releases"),
                                                 work("releases"), QStringLiteral("--key"), secretKeyFile});
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return ReleaseStore(work("releases")).currentStamp();
    }

    quint16 startServer()
    {
        // Also records the HTTP port for the version check test; the TCP port is returned for
        // cliConfig.ini.
        FServer = std::make_unique<UpdateServerProcess>(QStringLiteral(UPDATER_SERVER), work("releases"));
        EXPECT_TRUE(FServer->isRunning()) << FServer->error().toStdString();
        FHttpPort = FServer->httpPort();
        return FServer->tcpPort();
    }

    void pointUpdaterAt(quint16 port)
    {
        TCliConfig cli = FInstall.cli();
        ASSERT_TRUE(cli.SetServerHost(QStringLiteral("127.0.0.1")));
        ASSERT_TRUE(cli.SetServerPort(port));
    }

    void startUpdater(bool automatic = true)
    {
        FUpdater = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Offscreen, so the updater's window needs no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // When FSearchPath is set, it replaces the updater's PATH; the No7zz case sets it to an
        // empty folder.
        if (!FSearchPath.isNull())
            env.insert(QStringLiteral("PATH"), FSearchPath);
        FUpdater->setProcessEnvironment(env);
        QStringList args;
        // These three arguments start automatic mode; without them the updater starts in manual
        // mode.
        if (automatic)
            args << QStringLiteral("/Autoupdate") << QStringLiteral("4242")
                 << QLatin1Char('"') + FInstall.path("Pelmora") + QLatin1Char('"');
        FUpdater->start(FInstall.path("Assistant/Upgrade/TorvaneUp"), args);
        ASSERT_TRUE(FUpdater->waitForStarted());
    }

    QString updaterLog() const
    {
        return QString::fromUtf8(readFile(FInstall.path("Assistant/Upgrade/Update/TorvaneUp.log")));
    }

    // The starts of the stand-in Pelmora so far, one line of arguments each.
    QStringList pelmoraStarts() const
    {
        const QString log = FInstall.path("PelmoraStandIn.log");
        return QFileInfo::exists(log) ? QString::fromUtf8(readFile(log)).split(u'\n', Qt::SkipEmptyParts)
                                      : QStringList();
    }

    // Runs an automatic update that must fail; returns its log. Pelmora is
    // started again once, as after an update, and the window stays open with
    // the error until the user closes it.
    QString runFailingUpdate()
    {
        startUpdater();
        // The failure text must appear within 120 s. The main program must then be started exactly
        // once with "\None", while the updater still runs with its error. Its start log is removed
        // so the next run is counted alone.
        const bool failed = waitFor([&] { return updaterLog().contains(QStringLiteral("更新失败")); }, 120000);
        EXPECT_TRUE(failed) << updaterLog().toStdString();
        EXPECT_TRUE(waitFor([&] { return !pelmoraStarts().isEmpty(); }, 30000)) << updaterLog().toStdString();
        EXPECT_EQ(pelmoraStarts(), QStringList{QStringLiteral("\\None")});
        EXPECT_EQ(FUpdater->state(), QProcess::Running);
        FUpdater->kill();
        FUpdater->waitForFinished();
        QFile::remove(FInstall.path("PelmoraStandIn.log"));
        return updaterLog();
    }

    // The package the real server builds for this installation.
    QString packageFor(const QString& stamp, quint16 port)
    {
        UpdateClient client(QStringLiteral("127.0.0.1"), port);
        // This asks the server as the updater would, with a scan of the installation, and resolves
        // the named package to its file in the releases folder.
        auto answer = client.check(Inventory::scan(FInstall.root()).toText());
        EXPECT_TRUE(answer.ok() && answer->UpdateDue);
        auto path = ReleaseStore(work("releases")).packagePath(answer->PackageName);
        EXPECT_TRUE(path.ok()) << stamp.toStdString();
        return path.value();
    }

    // Replaces a built package by one with the given entries and the release's signed manifest.
    void replacePackage(const QString& package, const QString& stamp, const QMap<QString, QByteArray>& entries)
    {
        // The release's own manifest and signature are packed unchanged, so the signature still
        // verifies while the entries may disagree with the manifest.
        const QString flat = work("crafted");
        QStringList names;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            writeFile(QDir(flat).filePath(it.key()), it.value());
            names.append(it.key());
        }
        const QString release = work("releases/") + stamp;
        writeFile(QDir(flat).filePath(QStringLiteral("@TorvaneManifest")), readFile(release + "/manifest"));
        writeFile(QDir(flat).filePath(QStringLiteral("@TorvaneManifest.sig")), readFile(release + "/manifest.sig"));
        names << QStringLiteral("@TorvaneManifest") << QStringLiteral("@TorvaneManifest.sig");
        QFile::remove(package);
        ASSERT_TRUE(SevenZip::create(package, flat, names).ok());
    }

    // The base holds the staged files without programs.
    TestInstallation FInstall{{.base = TestInstallation::Base::StagedFiles}};
    QTemporaryDir FWork;
    PackageSignature::KeyPair FKeys;
    QMap<QString, QByteArray> FBefore;
    std::unique_ptr<UpdateServerProcess> FServer;
    std::unique_ptr<QProcess> FUpdater;
    quint16 FHttpPort = 0;
    QString FSearchPath; // PATH of the updater; null: the test's own
};

// Each way an automatic update can fail, from the key to the last rename.
enum class Failure
{
    NoKey,
    ForeignKey,
    No7zz,
    RefusedDownload,
    FileInTheWay,
    OlderRelease,
};

struct FailureCase
{
    Failure Kind;
    const char* Name;
    const char* Reason; // in the log
};

class FailedUpdate : public UpdateEndToEnd, public ::testing::WithParamInterface<FailureCase>
{
protected:
    // Publishes version 2 and starts the server, then spoils the step under test.
    void prepare(Failure kind)
    {
        // The foreign case signs with a key written as stranger.sec, which the installed public
        // key cannot verify.
        if (kind == Failure::ForeignKey) {
            ASSERT_TRUE(PackageSignature::writeKeyPair(PackageSignature::generate(), work("stranger")).ok());
            publish(work("stranger.sec"));
        } else {
            publish(work("key.sec"));
        }
        const quint16 port = startServer();
        pointUpdaterAt(port);
        switch (kind) {
        case Failure::NoKey:
            // Without the public key, the first step fails.
            ASSERT_TRUE(QFile::remove(FInstall.path("Assistant/Upgrade/Config/UpdateKey.pub")));
            break;
        case Failure::ForeignKey:
            break;
        case Failure::No7zz:
            // An empty folder as PATH leaves the extractor named in the expected log line
            // unfindable.
            FSearchPath = work("empty-path");
            QDir().mkpath(FSearchPath);
            break;
        case Failure::RefusedDownload: {
            // The server has named the package but can no longer send it.
            const QString package = packageFor(ReleaseStore(work("releases")).currentStamp(), port);
            ASSERT_TRUE(QFile::remove(package));
            ASSERT_TRUE(QDir().mkpath(package));
            break;
        }
        case Failure::FileInTheWay:
            // A folder where version 2 puts a file: the last step, replacing files, fails.
            ASSERT_TRUE(QDir().mkpath(FInstall.path("New Folder/Sub/added.txt")));
            break;
        case Failure::OlderRelease:
            // A recorded installed release that the published stamp compares as older than.
            writeFile(FInstall.path("Assistant/Upgrade/Update/Release.dat"), "29991231235959999-0badc0de\n");
            break;
        }
    }
};
} // namespace

TEST_P(FailedUpdate, leaves_the_installed_release_and_starts_it_once)
{
    prepare(GetParam().Kind);
    // The update stamp written here must survive the failure unchanged.
    writeFile(FInstall.path("Assistant/Upgrade/Sync.dat"), "Sync=old-stamp\r\n");
    const QMap<QString, QByteArray> before = installedFiles();
    const QString log = runFailingUpdate();
    EXPECT_TRUE(log.contains(QString::fromUtf8(GetParam().Reason))) << log.toStdString();
    EXPECT_EQ(installedFiles(), before);
    // The stamp stays, so the next version check offers the update again.
    EXPECT_EQ(readFile(FInstall.path("Assistant/Upgrade/Sync.dat")), "Sync=old-stamp\r\n");
}

// One instance per Failure, each named by its Name field.
INSTANTIATE_TEST_SUITE_P(
    EachStep, FailedUpdate,
    ::testing::Values(FailureCase{Failure::NoKey, "no_key", "cannot read key"},
                      FailureCase{Failure::ForeignKey, "foreign_key", "package signature does not verify"},
                      FailureCase{Failure::No7zz, "no_7zz", "cannot run 7zz"},
                      FailureCase{Failure::RefusedDownload, "refused_download", "升级包下载失败"},
                      FailureCase{Failure::FileInTheWay, "file_in_the_way", "is a folder in the installation"},
                      FailureCase{Failure::OlderRelease, "older_release", "older than the installed release"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Name); });

TEST_F(UpdateEndToEnd, automatic_update_installs_version_2_and_restarts_pelmora)
{
    const QString stamp = publish(work("key.sec"));
    pointUpdaterAt(startServer());
    writeFile(FInstall.path("Assistant/Upgrade/Sync.dat"), "Sync=old-stamp\r\n");
    startUpdater();
    // The updater must finish on its own within 180 s and exit with 0.
    ASSERT_TRUE(FUpdater->waitForFinished(180000)) << updaterLog().toStdString();
    EXPECT_EQ(FUpdater->exitCode(), 0);

    // After the update, the snapshot must equal v2's files under the same filter.
    EXPECT_EQ(installedFiles(), filesOf(work("v2"))) << updaterLog().toStdString();
    EXPECT_EQ(readFile(FInstall.path("Assistant/Upgrade/TorvaneUp")), readFile(work("v2/Assistant/Upgrade/TorvaneUp")));
    EXPECT_TRUE(QFileInfo(FInstall.path("Assistant/Upgrade/TorvaneUp")).isExecutable());
    // Local settings are never part of an update.
    EXPECT_EQ(readFile(FInstall.path("Resource/SoftConfig.ini")), "[AutoInfo]\nLanguage=CH_CN\n");
    EXPECT_TRUE(waitFor([&] { return !pelmoraStarts().isEmpty(); }, 30000));
    EXPECT_EQ(pelmoraStarts(), QStringList{QStringLiteral("\\None")});
    // A successful update leaves the stamp empty.
    EXPECT_EQ(readFile(FInstall.path("Assistant/Upgrade/Sync.dat")).trimmed(), "Sync=");
    // Later packages are compared with this release.
    EXPECT_EQ(readFile(FInstall.path("Assistant/Upgrade/Update/Release.dat")).trimmed(), stamp.toUtf8());
    // The updater reports that it replaced its own one changed file.
    EXPECT_TRUE(updaterLog().contains(QStringLiteral("在线更新程序的 1 个文件已替换"))) << updaterLog().toStdString();
    // Nothing of the download or staging is left behind.
    EXPECT_FALSE(QFileInfo::exists(FInstall.path("Assistant/Upgrade/Temp")));
    EXPECT_FALSE(QFileInfo::exists(FInstall.path("Assistant/Upgrade/Archive")));
}

TEST_F(UpdateEndToEnd, current_installation_restarts_pelmora_and_clears_the_stamp)
{
    // The installation already matches v2, so the updater only logs that it is current, clears the
    // stamp and starts the main program.
    copyTree(work("v2"), FInstall.root());
    publish(work("key.sec"));
    pointUpdaterAt(startServer());
    startUpdater();
    ASSERT_TRUE(FUpdater->waitForFinished(180000));
    EXPECT_TRUE(updaterLog().contains(QStringLiteral("当前已是最新版本"))) << updaterLog().toStdString();
    EXPECT_EQ(readFile(FInstall.path("Assistant/Upgrade/Sync.dat")).trimmed(), "Sync=");
    EXPECT_TRUE(waitFor([&] { return !pelmoraStarts().isEmpty(); }, 30000));
}

TEST_F(UpdateEndToEnd, tampered_or_escaping_packages_leave_version_1)
{
    const QString stamp = publish(work("key.sec"));
    const quint16 port = startServer();
    pointUpdaterAt(port);
    const QString package = packageFor(stamp, port);
    // Entry names are built with Flat instead of "/", as replacePackage writes them into the
    // package.
    const QString changing = QStringLiteral("Resource") + Flat + QStringLiteral("Changing.txt");
    const QString added =
        QStringLiteral("New Folder") + Flat + QStringLiteral("Sub") + Flat + QStringLiteral("added.txt");

    // The content of added.txt disagrees with the manifest, so the digest check must refuse the
    // package before any file changes.
    replacePackage(package, stamp, {{changing, "version 2"}, {added, "tampered"}});
    QString log = runFailingUpdate();
    EXPECT_TRUE(log.contains(QStringLiteral("does not match its digest"))) << log.toStdString();
    EXPECT_EQ(installedFiles(), FBefore);

    // The log is removed so the second run's text is checked alone.
    QFile::remove(FInstall.path("Assistant/Upgrade/Update/TorvaneUp.log"));
    // An entry that goes one folder up must be refused, and nothing may appear beside the
    // installation folder.
    replacePackage(package, stamp,
                   {{changing, "version 2"}, {QStringLiteral("..") + Flat + QStringLiteral("escaped.txt"), "out"}});
    log = runFailingUpdate();
    EXPECT_TRUE(log.contains(QStringLiteral("leaves the installation folder"))) << log.toStdString();
    EXPECT_EQ(installedFiles(), FBefore);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(FInstall.root()).dir().filePath(QStringLiteral("escaped.txt"))));
}

TEST_F(UpdateEndToEnd, download_cut_halfway_leaves_version_1_and_is_cleaned_up_next_start)
{
    // The first request, getIsUpdate, is read up to its End record and answered with "1", a
    // package name and an end record. On any other request the server sends five data records of a
    // file declared as ten records long, then closes the connection, cutting the download halfway.
    ScriptedServer server([](QTcpSocket& socket) {
        auto request = TransferRecord::decode(
            ScriptedServer::readExactly(socket, TransferRecord::RecordSize).constData(), TransferRecord::RecordSize);
        if (!request)
            return;
        if (request->Command == QLatin1String("getIsUpdate")) {
            while (!TransferRecord::decode(ScriptedServer::readExactly(socket, TransferRecord::RecordSize).constData(),
                                           TransferRecord::RecordSize)
                        ->End) {
            }
            ScriptedServer::writeAll(socket, "1\r\ncut.7z\r\n" + TransferRecord::endRecord().encode().value());
            return;
        }
        TransferRecord part;
        part.FileName = QStringLiteral("cut.7z");
        part.Size = 10 * TransferRecord::MaxData;
        part.Data = QByteArray(TransferRecord::MaxData, 'c');
        for (int i = 0; i < 5; ++i)
            ScriptedServer::writeAll(socket, part.encode().value());
    });
    pointUpdaterAt(server.port());
    const QString log = runFailingUpdate();
    EXPECT_TRUE(log.contains(QStringLiteral("connection lost"))) << log.toStdString();
    EXPECT_EQ(installedFiles(), FBefore);
    // The half download is left as a .part file.
    ASSERT_TRUE(QFileInfo::exists(FInstall.path("Assistant/Upgrade/Archive/cut.7z.part")));

    // A manual start must remove the leftover download folder.
    startUpdater(false);
    EXPECT_TRUE(waitFor([&] { return !QFileInfo::exists(FInstall.path("Assistant/Upgrade/Archive")); }, 30000));
}

TEST_F(UpdateEndToEnd, version_check_answers_over_http)
{
    // The release's version comes from this file and must appear in every reply.
    writeFile(work("v2/Resource/Version.txt"), "2.1.0.0\n");
    const QString stamp = publish(work("key.sec"));
    EXPECT_EQ(ReleaseStore(work("releases")).currentVersion(), QStringLiteral("2.1.0.0"));
    startServer();
    struct Case
    {
        QString Sync;
        QByteArray State;
    };
    // An empty Sync and the current stamp both give SyncState=0, while any other stamp gives 1.
    for (const Case& c :
         {Case{QString(), "SyncState=0"}, Case{stamp, "SyncState=0"}, Case{QStringLiteral("older"), "SyncState=1"}}) {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), FHttpPort);
        ASSERT_TRUE(socket.waitForConnected(5000));
        // A raw HTTP request with the stamp percent-encoded; Connection: close lets the end of the
        // reply be seen as the socket closing.
        socket.write("GET /SDK.html?Action=VerCheck&Sync=" + QUrl::toPercentEncoding(c.Sync) +
                     " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
        QByteArray reply;
        EXPECT_TRUE(waitFor(
            [&] {
                socket.waitForReadyRead(50);
                reply += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState || reply.contains("Version=2.1.0.0\r\n");
            },
            10000));
        EXPECT_TRUE(reply.contains("ErrorInfo=NoError")) << reply.toStdString();
        EXPECT_TRUE(reply.contains(c.State)) << c.Sync.toStdString() << reply.toStdString();
        EXPECT_TRUE(reply.contains("Sync=" + stamp.toUtf8())) << reply.toStdString();
        EXPECT_TRUE(reply.contains("Version=2.1.0.0\r\n")) << reply.toStdString();
    }
}

TEST_F(UpdateEndToEnd, a_second_copy_for_the_same_installation_ends_at_once)
{
    // The first copy clears the download folder only once it holds the lock.
    writeFile(FInstall.path("Assistant/Upgrade/Archive/left.7z.part"), "x");
    // The leftover folder's disappearance shows that the first copy holds the lock.
    startUpdater(false);
    ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(FInstall.path("Assistant/Upgrade/Archive")); }, 30000));

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    // Started without arguments while the first copy runs, the second copy must end at once with
    // 0, and the first must still be running.
    second.start(FInstall.path("Assistant/Upgrade/TorvaneUp"), QStringList());
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(FUpdater->state(), QProcess::Running);
}
