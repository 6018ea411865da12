// The stand-in programs of this build, placed at their paths in a temporary
// installation, driven through the gateway and the hand-over against the private
// MariaDB: secrets stay off command lines and environments, a running program takes
// the next command, each save mode leaves the right bytes, the drawing program writes
// NAD_File.iImage only, and the pattern CAD's save keeps a history copy.
#include "ProgramTestSupport.h"
#include "base/AppPaths.h"
#include "files/TDrawingFields.h"
#include "files/TOrlanParameters.h"
#include "files/TProgramGateway.h"
#include "platform/THandOverServer.h"
#include "support/SchemaFixture.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Starting content of the pattern files that these tests insert.
const QString OrlanText = QStringLiteral("ORLAN ENC 1\nbase");

// Returns an empty array when the file cannot be opened, which the command-line check treats as a
// failure.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProgramsE2E : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        ASSERT_TRUE(Installation.isValid());
        // Copies each built program to its path in the temporary installation, creating its folder
        // first.
        for (const auto& [built, relative] : {std::pair{ORLAN_CAD, InstallPath::OrlanCAD},
                                              std::pair{TESSEL_CAD, InstallPath::TesselCAD},
                                              std::pair{DRAWING_PROGRAM, InstallPath::DrawingProgram},
                                              std::pair{SHEET_VIEWER, InstallPath::SheetViewer}}) {
            const QString target = Installation.path(relative);
            QDir().mkpath(QFileInfo(target).absolutePath());
            ASSERT_TRUE(QFile::copy(QString::fromUtf8(built), target)) << relative.toStdString();
        }
        ASSERT_TRUE(Server.Listen().ok());
        // The programs log in with the test session's values. UserCode admin is what a save
        // records as cModifyMan.
        Login = TProgramLogin::Of(Dm->Session());
        Login.UserCode = QStringLiteral("admin");
    }
    void TearDown() override
    {
        // Kills every program the gateway started detached, so that none outlives the test.
        for (const qint64 pid : Started)
            ::kill(pid_t(pid), SIGKILL);
    }

    QString insertFile(const QString& name, const QByteArray& content)
    {
        // A fresh upper-case MID. The extension is the suffix with a leading dot, so "a.enc"
        // stores ".enc".
        const QString mid = QUuid::createUuid().toString().toUpper();
        Exec(QStringLiteral("INSERT INTO NAD_File (MID, cFileName, cFileExt, iFile, cMaker, cType, SerialNo) "
                            "VALUES (?, ?, ?, ?, 'admin', 'Orlan', 0)"),
             {mid, name, QFileInfo(name).suffix().prepend(u'.'), content});
        return mid;
    }

    TProgramLaunch orlanEdit(const QString& fileMid, const QStringList& arguments = {})
    {
        const TOrlanParameters parameters{
            Login, TOrlanCommand::Edit, TOrlanParameters::EditArguments(fileMid, QStringLiteral(".enc"), false, {})};
        // The secret is the parameter text built with the CAD key, as UTF-16 with a terminating
        // zero. A running program must be on channel OrlanCAD with a title starting "CAD -".
        return {Installation.path(InstallPath::OrlanCAD), arguments,
                TLocalFrame::TextPayload(parameters.Build(QStringLiteral("KWR&BN")), true), QStringLiteral("OrlanCAD"),
                QStringLiteral("CAD -")};
    }

    // A process counts as ended once its /proc entry is gone.
    bool ended(qint64 pid) const { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }

    PrivateRuntimeFolder Runtime;
    TestInstallation Installation{{.current = true}};
    THandOverServer Server;
    TProgramLogin Login;
    QList<qint64> Started;
    // Starts each program detached and records its pid for TearDown; a failed start records
    // nothing.
    TProgramGateway Gateway{Server, Installation.root(), [this](const QString& program, const QStringList& arguments) {
                                qint64 pid = 0;
                                const bool ok = QProcess::startDetached(program, arguments, QString(), &pid);
                                if (ok)
                                    Started << pid;
                                return ok;
                            }};
};

} // namespace

TEST_F(ProgramsE2E, the_pattern_cad_saves_a_new_content_after_a_history_copy)
{
    const QString mid = insertFile(QStringLiteral("a.enc"), OrlanText.toUtf8());
    // The script appends "more", saves and quits, so the test only has to wait for the process to
    // end.
    const Result<IProgramGateway::TDelivery> r =
        Gateway.Launch(orlanEdit(mid, {QStringLiteral("--script"), QStringLiteral("edit:more;save;quit")}));
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended(Started.value(0)); }, 30000));
    // The new content replaces iFile, the user is recorded as the modifier, and the history table
    // keeps the content from before the save.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT iFile FROM NAD_File WHERE MID = ?"), {mid}).toByteArray(),
              (OrlanText + QStringLiteral("\nmore")).toUtf8());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cModifyMan FROM NAD_File WHERE MID = ?"), {mid}).toString(),
              QStringLiteral("admin"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT iFile FROM NAD_File_Slave WHERE MID = ?"), {mid}).toByteArray(),
              OrlanText.toUtf8());
}

TEST_F(ProgramsE2E, a_running_cad_takes_the_next_command_and_no_secret_is_on_its_command_line)
{
    const QString first = insertFile(QStringLiteral("first.enc"), OrlanText.toUtf8());
    const QString second = insertFile(QStringLiteral("second.enc"), OrlanText.toUtf8());
    // The test's own environment carries the database password; Pelmora's does not.
    const QByteArray testPassword = qgetenv("PELMORA_DB_CLIENT_PASSWORD");
    // Unset before the launch so the started program cannot inherit the password, and restored
    // right afterwards for the test's own use.
    qunsetenv("PELMORA_DB_CLIENT_PASSWORD");
    const TProgramLaunch launch = orlanEdit(first);
    const Result<IProgramGateway::TDelivery> started = Gateway.Launch(launch);
    qputenv("PELMORA_DB_CLIENT_PASSWORD", testPassword);
    // No program runs yet on the channel, so this first launch has to start one.
    ASSERT_EQ(started.value(), IProgramGateway::TDelivery::Started);
    const QString root = Installation.root();
    // The hello title names the opened file, so it shows the program is running with the first
    // file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return helloTitle(QStringLiteral("OrlanCAD"), root) == "CAD - first.enc"; },
                                30000));

    // Neither the parameter text nor any login value is on its command line or in its environment.
    const QString text = TLocalFrame::PayloadText(launch.Secret);
    const qint64 pid = Started.first();
    for (const QString& name : {QStringLiteral("cmdline"), QStringLiteral("environ")}) {
        const QByteArray exposed = readFile(QStringLiteral("/proc/%1/%2").arg(pid).arg(name));
        ASSERT_FALSE(exposed.isEmpty()) << name.toStdString();
        // Looks for the six encrypted login fields, the database password in clear and the whole
        // parameter text.
        for (const QString& secret : text.split(u',').mid(0, 6) + QStringList{Login.DBPassword, text})
            EXPECT_FALSE(exposed.contains(secret.toUtf8())) << name.toStdString();
    }

    // The running program's title passes "CAD -", so the gateway sends the command over the
    // channel and starts nothing new.
    const Result<IProgramGateway::TDelivery> next =
        whileServing<Result<IProgramGateway::TDelivery>>([&] { return Gateway.Launch(orlanEdit(second)); });
    ASSERT_TRUE(next.ok()) << next.message().toStdString();
    EXPECT_EQ(next.value(), IProgramGateway::TDelivery::SentToRunning);
    EXPECT_EQ(Started.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return helloTitle(QStringLiteral("OrlanCAD"), root) == "CAD - second.enc"; },
                                10000));

    // A program on the channel whose title does not pass is skipped: a new one starts.
    TProgramLaunch marker = orlanEdit(second);
    marker.TitlePrefix = QStringLiteral("MARK -");
    const Result<IProgramGateway::TDelivery> skipped =
        whileServing<Result<IProgramGateway::TDelivery>>([&] { return Gateway.Launch(marker); });
    EXPECT_EQ(skipped.value(), IProgramGateway::TDelivery::Started);
    EXPECT_EQ(Started.size(), 2);
}

TEST_F(ProgramsE2E, the_bag_cad_leaves_the_edited_bytes_in_every_save_mode)
{
    // Each save mode runs in its own folder, on a file name with a space and CJK characters.
    for (const QString mode : {"in-place", "office-rename", "temp-rename", "delete-recreate", "slow-chunked"}) {
        const QString folder = Installation.path(QStringLiteral("TempFolder/EditingFiles/") + mode);
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("bag 包.vsf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("base");
        file.close();
        QProcess cad;
        // The path is passed wrapped in double quotes, after /QUIT.
        cad.start(Installation.path(InstallPath::TesselCAD),
                  {QStringLiteral("/QUIT"), QStringLiteral("\"%1\"").arg(path), QStringLiteral("--save-mode"), mode,
                   QStringLiteral("--script"), QStringLiteral("edit:more 更多;save;quit")});
        ASSERT_TRUE(cad.waitForFinished(30000)) << mode.toStdString();
        EXPECT_EQ(cad.exitCode(), 0) << mode.toStdString() << cad.readAllStandardError().toStdString();
        // Whichever way the mode saves, the file ends up holding the appended text.
        EXPECT_EQ(readFile(path), QStringLiteral("base\nmore 更多").toUtf8()) << mode.toStdString();
        // Counting hidden files too, only the edited file remains, so no temporary or renamed copy
        // is left behind.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()})
            << mode.toStdString();
    }
}

TEST_F(ProgramsE2E, the_drawing_program_writes_the_picture_and_refuses_any_other_target)
{
    const QString mid = insertFile(QStringLiteral("Spec_1.vsd"), "drawing file");
    struct Case
    {
        QString table;
        QString column;
        int exitCode;
    };
    // The refused targets run first and exit 3, so a PNG found in iImage can only come from the
    // last case, the allowed one.
    for (const Case& c : {Case{"KmPicture", "iImage", 3}, Case{"NAD_File", "iFile", 3}, Case{"NAD_File", "iImage", 0}}) {
        TDrawingFields fields;
        fields.DrawingMid = mid;
        fields.Login = Login;
        fields.Table = c.table;
        fields.Column = c.column;
        fields.Role = QStringLiteral("Spec");
        // The token is offered directly and handed to the program on its command line, without
        // going through the gateway.
        const QString token =
            Server.Offer(TLocalFrame::TextPayload(fields.Build(QStringLiteral("pelto")), true));
        QProcess drawing;
        drawing.start(Installation.path(InstallPath::DrawingProgram),
                      {QStringLiteral("--script"), QStringLiteral("edit:size chart;save;quit"),
                       QStringLiteral("--handover"), Server.SocketPath(), token});
        // Waiting with qWaitFor keeps this thread's event loop running, so the server can answer
        // the program's claim.
        ASSERT_TRUE(QTest::qWaitFor([&] { return drawing.state() == QProcess::NotRunning; }, 30000));
        EXPECT_EQ(drawing.exitCode(), c.exitCode) << drawing.readAllStandardError().toStdString();
        const QByteArray picture = Scalar(QStringLiteral("SELECT iImage FROM NAD_File WHERE MID = ?"), {mid}).toByteArray();
        // iImage starts with the PNG signature exactly when the run succeeded.
        EXPECT_EQ(picture.startsWith("\x89PNG"), c.exitCode == 0) << c.table.toStdString() << c.column.toStdString();
    }
    // No case changes the stored drawing file itself.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT iFile FROM NAD_File WHERE MID = ?"), {mid}).toByteArray(), "drawing file");
}

TEST_F(ProgramsE2E, the_sheet_viewer_is_found_by_its_exact_title_and_takes_the_next_sheet)
{
    const QString viewerTitle = QStringLiteral("板单信息查看器");
    // The sheet is passed as a plain argument with no secret, and the set flag has the title
    // checked against viewerTitle as a whole.
    const TProgramLaunch launch{Installation.path(InstallPath::SheetViewer), {QStringLiteral("{SHEET-1}")}, {},
                                QStringLiteral("SheetViewer"), viewerTitle, true};
    ASSERT_EQ(Gateway.Launch(launch).value(), IProgramGateway::TDelivery::Started);
    const QString root = Installation.root();
    ASSERT_TRUE(QTest::qWaitFor([&] { return helloTitle(QStringLiteral("SheetViewer"), root) == viewerTitle; }, 30000));

    TProgramLaunch next = launch;
    // The next sheet is sent as the secret, in UTF-16 without the terminating zero.
    next.Secret = TLocalFrame::TextPayload(QStringLiteral("{SHEET-2}"), false);
    const Result<IProgramGateway::TDelivery> sent =
        whileServing<Result<IProgramGateway::TDelivery>>([&] { return Gateway.Launch(next); });
    ASSERT_TRUE(sent.ok()) << sent.message().toStdString();
    // The sheet is delivered to the viewer that is already running, so only one program was ever
    // started.
    EXPECT_EQ(sent.value(), IProgramGateway::TDelivery::SentToRunning);
    EXPECT_EQ(Started.size(), 1);
}
