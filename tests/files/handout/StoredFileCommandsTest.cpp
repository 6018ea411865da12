/*
 * Tests TStoredFileCommands, which edits, creates and opens files stored in NAD_File by handing
 * out copies and starting programs for them. The fixture builds a schema and a current test
 * installation with stub executables for the known programs. It also sets up a data module for
 * user "tester" and a set of seams. A fake gateway records launches instead of starting processes,
 * fake payloads turn commands into readable text, a fake sheet creator returns a preset choice,
 * and the document opener, name prompt and marker dialog can be replaced by a test. Commands are
 * built on first use, so a test may adjust the seams before its first call.
 */
#include "base/AppPaths.h"
#include "config/FileKeys.h"
#include "core/users/TUserRights.h"
#include "files/IProgramGateway.h"
#include "files/THandOutLaunches.h"
#include "files/TWatchState.h"
#include "files/ui/TOpenMarkFrm.h"
#include "files/ui/TStoredFileCommands.h"
#include "lists/ISheetCreator.h"
#include "modulekit/ModuleTestContext.h"
#include "support/SchemaFixture.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Records every launch it is asked for; when Fail is set it still records the launch, then reports
// failure code 1 with "exec failed", otherwise Started.
class FakeGateway : public IProgramGateway
{
public:
    Result<TDelivery> Launch(const TProgramLaunch& launch) override
    {
        Launches << launch;
        if (Fail)
            return Result<TDelivery>::failure(1, QStringLiteral("exec failed"));
        return TDelivery::Started;
    }
    QList<TProgramLaunch> Launches;
    bool Fail = false;
};

// Builds payloads as plain "command|arguments" and "drawing|role|owner" text, so tests can compare
// the Secret a launch carries byte for byte.
class FakePayloads : public IHandOverPayloads
{
public:
    QByteArray OrlanText(const QString& command, const QString& arguments) const override
    {
        return (command + QLatin1Char('|') + arguments).toUtf8();
    }
    QByteArray DrawingFields(const TDrawingRequest& r) const override
    {
        return QStringLiteral("%1|%2|%3").arg(r.DrawingMid, r.Role, r.OwnerMid).toUtf8();
    }
};

// Returns the preset Choice and fails the test if it is called without drawing kinds being
// requested.
class FakeSheetCreator : public ISheetCreator
{
public:
    Result<TSheetChoice> ChooseOrCreateSheet(TModuleContext&, QWidget*, bool withDrawingKinds) override
    {
        EXPECT_TRUE(withDrawingKinds);
        return Choice;
    }
    TSheetChoice Choice;
};

// Key of the sheet row used as the LID of stored files and as the chosen sheet in the drawing
// tests.
const QString Sheet = QStringLiteral("{5EE70000-0000-4000-8000-000000000001}");
} // namespace

class StoredFileCommandsTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        // The installation must be valid before program stubs are placed in it.
        Installation = std::make_unique<TestInstallation>(TestInstallation::Options{.current = true});
        ASSERT_TRUE(Installation->isValid());
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("tester"));
        Ctx->Dm.SetUserName(QStringLiteral("Tess"));
        // Each program path gets a stub script so the existence checks pass; a test removes one to
        // provoke the missing-program notice.
        for (const QString& program : {InstallPath::OrlanCAD, InstallPath::OrlanMark, InstallPath::TesselCAD,
                                       InstallPath::DrawingProgram, InstallPath::SheetViewer})
            InstallProgram(AppPaths::path(program));
        Creator = std::make_shared<FakeSheetCreator>();
        Services.Provide<ISheetCreator>(Creator);
        Ctx->Context.SetServices(&Services);
        Seams.Gateway = &Gateway;
        Seams.Payloads = &Payloads;
        Seams.Watch = &Watch;
        // New Tessel files get fixed content so the stored row can be compared; the name prompt
        // returns whatever TesselName holds when it is called.
        Seams.EmptyTesselFile = [] { return QByteArray("empty tessel"); };
        Seams.AskTesselName = [this](TModuleContext&, QWidget*) { return TesselName; };
    }

    void TearDown() override
    {
        // The commands are destroyed before the context they were used with.
        Commands.reset();
        Ctx.reset();
    }

    // Made on first use, with the seams the test has set by then.
    TStoredFileCommands& Commands_()
    {
        if (!Commands)
            Commands = std::make_unique<TStoredFileCommands>(Seams);
        return *Commands;
    }

    // Creates the parent folders, then writes a shell stub with owner read, write and execute
    // only.
    static void InstallProgram(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Inserts a NAD_File row whose iFile is "content of " plus the name; each entry in more
    // replaces a default column of the same name or appends a new one. For example {{"cAuditMan",
    // "boss"}} makes six columns and six placeholders.
    void AddFile(const QString& mid, const QString& name, const QString& ext, const QString& maker,
                 const QVariantMap& more = {})
    {
        QStringList columns{QStringLiteral("MID"), QStringLiteral("cFileName"), QStringLiteral("cFileExt"),
                            QStringLiteral("cMaker"), QStringLiteral("iFile")};
        QVariantList values{mid, name, ext, maker, QByteArray("content of ") + name.toUtf8()};
        for (auto it = more.cbegin(); it != more.cend(); ++it) {
            const qsizetype at = columns.indexOf(it.key());
            if (at >= 0)
                values[at] = it.value();
            else {
                columns << it.key();
                values << it.value();
            }
        }
        Exec(QStringLiteral("INSERT INTO NAD_File (%1) VALUES (%2)")
                 .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(',')),
             values);
    }

    // Enables an extension: replaces any iType 0 row for it with one whose MID is built from the
    // extension, so ".men" gives "{T.men}", then adds an iType 4 row pointing to that MID through
    // LID for user tester.
    void Enable(const QString& extension, const QString& category)
    {
        const QString type = QStringLiteral("{T%1}").arg(extension);
        Exec(QStringLiteral("DELETE FROM FilePathExt WHERE IFNULL(iType, 0) = 0 AND cName = ?"), {extension});
        Exec(QStringLiteral("INSERT INTO FilePathExt (MID, iType, cName, cFileType) VALUES (?, 0, ?, ?)"),
             {type, extension, category});
        Exec(QStringLiteral("INSERT INTO FilePathExt (MID, LID, iType, cLogUser) VALUES (UUID(), ?, 4, 'tester')"),
             {type});
    }

    // One sheet under the fixed key, numbered PS-9 with style ST-9, which the drawing test expects
    // to see in names and columns.
    void AddSheet()
    {
        Exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cCompStyleNo, cMaker, tMakeDate) "
                            "VALUES (?, 'PS-9', 'ST-9', 'tester', NOW())"),
             {Sheet});
    }

    QStringList& Notices() { return Ctx->Workspace.Notices; }
    QString EditFolder() const { return AppPaths::path(InstallPath::EditingFiles); }

    std::unique_ptr<TestInstallation> Installation;
    std::unique_ptr<ModuleTestContext> Ctx;
    FakeGateway Gateway;
    FakePayloads Payloads;
    TWatchState Watch;
    std::shared_ptr<FakeSheetCreator> Creator;
    TModuleServices Services;
    TStoredFileSeams Seams;
    std::optional<QString> TesselName;
    std::unique_ptr<TStoredFileCommands> Commands;
};

TEST_F(StoredFileCommandsTest, EditChecksRunInOrderAndRefuseBeforeAnyProgram)
{
    const QString modified = QStringLiteral("2024-05-06 07:08:09");
    // LOCKED has an auditor and is issued, ISSUED is issued only, OTHERS belongs to another maker,
    // OWN was last changed by bob, and OWN2 was last changed under the user's own display name.
    AddFile("{LOCKED}", "l.enc", ".enc", "other", {{"cAuditMan", "boss"}, {"bIssuanced", 1}});
    AddFile("{ISSUED}", "i.enc", ".enc", "other", {{"bIssuanced", 1}});
    AddFile("{OTHERS}", "o.enc", ".enc", "other");
    // The maker is stored in upper case, yet the case for OWN with no rights starts the program,
    // so ownership is not refused for it.
    AddFile("{OWN}", "m.enc", ".enc", "TESTER", {{"cModifyMan", "bob"}, {"tModifyDate", modified}});
    AddFile("{OWN2}", "n.enc", ".enc", "tester", {{"cModifyMan", "Tess"}});
    // Shown holds the single expected message, a notice or the information text shown before the
    // start, or is empty when nothing is shown.
    struct TCase
    {
        QStringList Mids;
        bool Design;
        qint64 Rights;
        QString Shown; // the notice, or the information box before the start
        bool Started;
    };
    const qint64 patternEdit = RightValue(TFunctionRight::PatternEdit);
    const qint64 designEdit = RightValue(TFunctionRight::DesignEdit);
    // Rows run from the earliest check to the latest: empty selection, more than one record, a
    // missing record, then lock before issue, since LOCKED is also issued yet gets the lock
    // message. Ownership follows and depends on the matching right: the design right does not
    // cover another's pattern record, nor the pattern right another's design record.
    const TCase cases[] = {
        {{}, false, 0, "暂无可操作的记录", false},
        {{"{OWN}", "{OTHERS}"}, false, 0, "当前操作只能针对一条记录", false},
        {{"{GONE}"}, false, 0, "要操作的记录已被删除或不存在,无法继续操作", false},
        {{"{LOCKED}"}, true, designEdit, "记录已锁定审核", false},
        {{"{ISSUED}"}, true, designEdit, "当前记录对应的款式信息已发布", false},
        {{"{OTHERS}"}, false, designEdit, "您不能操作他人所属的版型开发记录", false},
        {{"{OTHERS}"}, true, patternEdit, "您不能操作他人所属的设计开发记录", false},
        {{"{OTHERS}"}, false, patternEdit, "", true},
        {{"{OWN}"}, false, 0, "information: 修改人:bob, 修改时间:" + modified, true},
        {{"{OWN2}"}, false, 0, "", true}, // changed last by the user under the user's name
    };
    for (const TCase& c : cases) {
        // Messages and launches are cleared per row, so each row sees only what its own call
        // produced.
        Notices().clear();
        Ctx->Dialogs.Shown.clear();
        Gateway.Launches.clear();
        Ctx->Dm.SetUserRight(c.Rights);
        Commands_().EditStoredFile(Ctx->Context, nullptr, c.Mids, c.Design, false);
        const QStringList shown = Notices() + Ctx->Dialogs.Shown;
        // Notices come before dialog text in the combined list; a row expects at most one message
        // in total.
        EXPECT_EQ(shown, c.Shown.isEmpty() ? QStringList() : QStringList{c.Shown}) << c.Mids.join(',').toStdString();
        EXPECT_EQ(Gateway.Launches.size(), c.Started ? 1 : 0) << c.Mids.join(',').toStdString();
    }
}

TEST_F(StoredFileCommandsTest, OrlanFilesGoToTheirProgramWithTheEditLabel)
{
    // This record carries an edit label and a sheet LID; both feed the launches checked below.
    AddFile("{ENC}", "p.enc", ".enc", "tester", {{"cOrlanLabel", "AB7"}, {"LID", Sheet}});
    AddFile("{MEN}", "m.men", ".men", "tester");
    Ctx->Config.Write(FileKeys::SyncShowTemplateInfo, true);
    // With the config key set and the last argument true, editing this record also starts the
    // sheet viewer on its sheet, giving three launches from two calls.
    Commands_().EditStoredFile(Ctx->Context, nullptr, {"{ENC}"}, false, true);
    Commands_().EditStoredFile(Ctx->Context, nullptr, {"{MEN}"}, false, false);
    ASSERT_EQ(Gateway.Launches.size(), 3);
    const TProgramLaunch& cad = Gateway.Launches[0];
    EXPECT_EQ(cad.Program, AppPaths::path(InstallPath::OrlanCAD));
    EXPECT_EQ(cad.Secret, QByteArray("Edit|{ENC},LBL17"));
    // The command text travels only as Secret, never on the command line.
    EXPECT_TRUE(cad.Arguments.isEmpty()) << "the parameter text is a secret";
    EXPECT_EQ(cad.Channel, QStringLiteral("OrlanCAD"));
    EXPECT_EQ(cad.TitlePrefix, QStringLiteral("CAD -"));
    const TProgramLaunch& viewer = Gateway.Launches[1];
    EXPECT_EQ(viewer.Channel, QStringLiteral("SheetViewer"));
    EXPECT_EQ(viewer.TitlePrefix, QStringLiteral("板单信息查看器"));
    EXPECT_TRUE(viewer.ExactTitle);
    EXPECT_EQ(viewer.Arguments, QStringList{Sheet});
    const TProgramLaunch& marker = Gateway.Launches[2];
    EXPECT_EQ(marker.Secret, QByteArray("Edit|{MEN},LBL0"));
    EXPECT_EQ(marker.TitlePrefix, QStringLiteral("MARK -"));

    // With the marker stub removed, the missing-program notice appears before any launch; with the
    // gateway failing, the CAD start reports its error in a dialog.
    QFile::remove(AppPaths::path(InstallPath::OrlanMark));
    Gateway.Fail = true;
    Commands_().EditStoredFile(Ctx->Context, nullptr, {"{MEN}"}, false, false);
    EXPECT_EQ(Notices(), QStringList{"Orlan排料程序缺失, 无法继续操作"});
    Commands_().EditStoredFile(Ctx->Context, nullptr, {"{ENC}"}, false, false);
    EXPECT_EQ(Ctx->Dialogs.Shown, QStringList{"error: 程序启动失败: exec failed"}) << "a failed start is reported";
}

TEST_F(StoredFileCommandsTest, OtherFilesAreHandedOutAndOnlyDocumentsOpenOnTheDesktop)
{
    // A real PDF, a script body under a .txt name, a row with a null file and a plain .dxf without
    // an assigned program.
    AddFile("{PDF}", "sheet.pdf", ".pdf", "tester", {{"iFile", QByteArray("%PDF-1.4\n%%EOF\n")}});
    AddFile("{SH}", "tool.txt", ".txt", "tester", {{"iFile", QByteArray("#!/bin/sh\nrm -rf ~\n")}});
    // A typed null QByteArray, so iFile is stored as NULL rather than as empty bytes.
    AddFile("{NULL}", "empty.dxf", ".dxf", "tester", {{"iFile", QVariant(QMetaType(QMetaType::QByteArray))}});
    AddFile("{DXF}", "cut.dxf", ".dxf", "tester");
    QStringList opened;
    // Replaces the desktop opener with a recorder, set before the first call so the commands see
    // it.
    Seams.OpenDocument = [&](const QString& path) {
        opened << path;
        return true;
    };
    Commands_().EditStoredFile(Ctx->Context, nullptr, {"{PDF}"}, false, false);
    const QString pdf = EditFolder() + QStringLiteral("/sheet.pdf");
    EXPECT_EQ(opened, QStringList{pdf});
    EXPECT_EQ(Watch.FileMidOf(pdf), QStringLiteral("{PDF}"));

    Commands_().EditStoredFile(Ctx->Context, nullptr, {"{SH}"}, false, false);
    Commands_().EditStoredFile(Ctx->Context, nullptr, {"{NULL}"}, false, false);
    // The script is refused by its content despite its .txt name, and the null file is reported as
    // empty and never written.
    EXPECT_EQ(Notices(), (QStringList{"该文件不是可直接打开的文档,无法继续操作: tool.txt", "数据库文件为空,无法继续操作"}));
    EXPECT_FALSE(QFileInfo::exists(EditFolder() + QStringLiteral("/empty.dxf")));
    EXPECT_EQ(opened.size(), 1);

    // A program assigned to the extension edits the copy, given as an argument.
    const QString editor = Installation->path(QStringLiteral("bin/dxfedit"));
    InstallProgram(editor);
    // Assigning a program to .dxf makes the edit go through the gateway with the copy's path as
    // the only argument, not to the desktop.
    FileKeys::WriteExePath(Ctx->Config, QStringLiteral(".dxf"), editor);
    Commands_().EditStoredFile(Ctx->Context, nullptr, {"{DXF}"}, false, false);
    ASSERT_EQ(Gateway.Launches.size(), 1);
    EXPECT_EQ(Gateway.Launches[0].Program, editor);
    EXPECT_EQ(Gateway.Launches[0].Arguments, QStringList{EditFolder() + QStringLiteral("/cut.dxf")});
}

TEST_F(StoredFileCommandsTest, ANewTesselFileWithATakenNameIsRefusedBeforeAnythingIsWritten)
{
    AddFile("{BAG}", "bag.vsf", ".vsf", "someone else");
    // Row count before the attempt, to prove a refusal inserts nothing.
    const int rows = Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File")).toInt();
    // The name is already taken by another maker's row, so it is refused by name regardless of
    // owner.
    TesselName = QStringLiteral("bag");
    EXPECT_TRUE(Commands_().NewStoredFile(Ctx->Context, nullptr, ".vsf", QString(), false).isEmpty());
    EXPECT_EQ(Notices(), QStringList{"已存在同名文件(bag.vsf)"});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File")).toInt(), rows);
    EXPECT_FALSE(QFileInfo::exists(EditFolder() + QStringLiteral("/bag.vsf")));
    EXPECT_TRUE(Gateway.Launches.isEmpty());

    // An empty answer from the prompt refuses the new file with its own notice.
    TesselName = QString();
    Notices().clear();
    EXPECT_TRUE(Commands_().NewStoredFile(Ctx->Context, nullptr, ".vsf", QString(), false).isEmpty());
    EXPECT_EQ(Notices(), QStringList{"未确定vsf文件名，无法新增"});

    TesselName = QStringLiteral("tote");
    // A free name inserts a row with the fixed empty Tessel content, hands out the copy under that
    // name and starts one program on it.
    const QString mid = Commands_().NewStoredFile(Ctx->Context, nullptr, ".vsf", QString(), false);
    ASSERT_FALSE(mid.isEmpty());
    const QSqlRecord row =
        Sql().select(QStringLiteral("SELECT * FROM NAD_File WHERE MID = ?"), {mid}).value().first();
    EXPECT_EQ(row.value("cFileName").toString(), QStringLiteral("tote.vsf"));
    EXPECT_EQ(row.value("cType").toString(), QStringLiteral("BagCAD"));
    EXPECT_EQ(row.value("cFileType_").toString(), QStringLiteral("Pattern"));
    EXPECT_EQ(row.value("cMaker").toString(), QStringLiteral("tester"));
    EXPECT_EQ(row.value("iFile").toByteArray(), QByteArray("empty tessel"));
    const QString copy = EditFolder() + QStringLiteral("/tote.vsf");
    EXPECT_EQ(Watch.FileMidOf(copy), mid);
    ASSERT_EQ(Gateway.Launches.size(), 1);
    // The program receives "/QUIT" and the copy path, and is not started maximized.
    EXPECT_EQ(Gateway.Launches[0].Arguments, (QStringList{"/QUIT", copy}));
    EXPECT_FALSE(Gateway.Launches[0].Maximized);
    // The empty Tessel file is also left at its installation path.
    EXPECT_TRUE(QFileInfo::exists(AppPaths::path(InstallPath::EmptyTesselFile)));
}

TEST_F(StoredFileCommandsTest, NewDrawingsAskBeforeReplacingAnExistingOne)
{
    AddSheet();
    // An existing Spec drawing for the sheet, so a new Spec drawing for it must ask before
    // replacing.
    AddFile("{OLD-DRAWING}", "规格图_PS-9", ".vsd", "tester", {{"LID", Sheet}, {"cType", "Draw"}, {"cFileType", "Spec"}});
    // A picture row in the table PictureTable names; its picture and thumbnail are expected in the
    // new drawing's iImage and iMinPicture.
    Exec(QStringLiteral("INSERT INTO %1 (MID, LID, cFileType, iPicture, iMinPicture) VALUES "
                        "('{PIC}', ?, 'Plate', 'big picture', 'thumb')")
             .arg(Dm->PictureTable(QStringLiteral("KmPicture"))),
         {Sheet});
    Creator->Choice.SheetKey = Sheet;
    // The chosen sheet offers two drawing kinds, Spec first and WorkUp second.
    Creator->Choice.DrawingKinds = QStringLiteral("Spec;WorkUp");

    // Answering Cancel to the replace question keeps the old Spec drawing, and the command goes on
    // to create a WorkUp drawing, named and typed for that kind.
    Ctx->Dialogs.Answers = {QMessageBox::Cancel};
    const QString workUp = Commands_().NewStoredFile(Ctx->Context, nullptr, "Spec", QString(), false);
    EXPECT_EQ(Ctx->Dialogs.Questions(),
              QStringList{"所选板单已存在对应的规格图,继续操作将覆盖原有文件,是否继续操作?"});
    ASSERT_FALSE(workUp.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE MID = '{OLD-DRAWING}'")).toInt(), 1);
    const QSqlRecord made =
        Sql().select(QStringLiteral("SELECT * FROM NAD_File WHERE MID = ?"), {workUp}).value().first();
    EXPECT_EQ(made.value("cFileName").toString(), QStringLiteral("缝制样式图_PS-9"));
    EXPECT_EQ(made.value("cFileType").toString(), QStringLiteral("WorkUp"));
    EXPECT_EQ(made.value("cStyleNo").toString(), QStringLiteral("ST-9"));
    EXPECT_EQ(made.value("iImage").toByteArray(), QByteArray("big picture"));
    EXPECT_EQ(made.value("iMinPicture").toByteArray(), QByteArray("thumb"));
    ASSERT_EQ(Gateway.Launches.size(), 1);
    // The drawing program receives the new MID, the kind and the sheet key as its secret payload.
    EXPECT_EQ(Gateway.Launches[0].Secret, (workUp + QStringLiteral("|WorkUp|") + Sheet).toUtf8());

    Creator->Choice.DrawingKinds = QStringLiteral("Spec");
    // With only Spec offered and Yes answered, the old drawing leaves NAD_File for NAD_File_Slave,
    // and exactly one Spec drawing remains for the sheet.
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    const QString drawing = Commands_().NewStoredFile(Ctx->Context, nullptr, ".vsd", QString(), false);
    ASSERT_FALSE(drawing.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE MID = '{OLD-DRAWING}'")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File_Slave WHERE MID = '{OLD-DRAWING}'")).toInt(), 1)
        << "the replaced drawing is kept in the history";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE LID = ? AND cFileType = 'Spec'"), {Sheet})
                  .toInt(),
              1);
}

TEST_F(StoredFileCommandsTest, TheMarkerOpensChosenFilesOnlyWithItsTypeEnabled)
{
    // An empty selection gives its notice; two MIDs with .men not enabled give the enable notice;
    // neither launches anything.
    Commands_().OpenWithMarker(Ctx->Context, nullptr, {});
    Commands_().OpenWithMarker(Ctx->Context, nullptr, {"{A}", "{B}"});
    EXPECT_EQ(Notices(), (QStringList{"尚未确定要操作的打版文件", "您尚未启用.men类型的文件,请及时进行相关设置"}));
    EXPECT_TRUE(Gateway.Launches.isEmpty());

    Enable(QStringLiteral(".men"), QStringLiteral("Layout"));
    // Once .men is enabled, one marker launch opens all chosen MIDs, joined by commas in the
    // secret.
    Commands_().OpenWithMarker(Ctx->Context, nullptr, {"{A}", "{B}"});
    ASSERT_EQ(Gateway.Launches.size(), 1);
    EXPECT_EQ(Gateway.Launches[0].Program, AppPaths::path(InstallPath::OrlanMark));
    EXPECT_EQ(Gateway.Launches[0].Secret, QByteArray("OpenDrawWithMark|{A},{B}"));
}

TEST_F(StoredFileCommandsTest, TheMarkerDialogAsksForAMissingProgramAndStartsIt)
{
    bool accepted = false;
    // Replaces running the marker dialog: checks that exactly two tiles fit its width, clicks the
    // .mkr tile and records whether that accepted the dialog.
    Seams.RunOpenMarkFrm = [&](TOpenMarkFrm& form) {
        EXPECT_EQ(form.width(), 2 * TOpenMarkFrm::TileWidth);
        ASSERT_TRUE(form.Tile(".men"));
        ASSERT_TRUE(form.Tile(".mkr"));
        EXPECT_EQ(form.Tile(".mkr")->text(), QStringLiteral("排料文件(.mkr)"));
        form.Tile(".mkr")->click();
        accepted = form.result() == QDialog::Accepted;
    };
    Commands_().OpenMarkerProgram(Ctx->Context, nullptr);
    // With no layout extension enabled, the dialog is never shown and a notice explains why.
    EXPECT_EQ(Notices(), QStringList{"SM设置中尚未启用或尚未设置排料文件类型,无法继续打开排料程序"});

    Enable(QStringLiteral(".mkr"), QStringLiteral("Layout"));
    Enable(QStringLiteral(".men"), QStringLiteral("Layout"));
    // Two Layout extensions make two tiles; the Pattern extension .prj does not appear as a tile.
    Enable(QStringLiteral(".prj"), QStringLiteral("Pattern"));
    const QString marker = Installation->path(QStringLiteral("Markers/mkr"));
    InstallProgram(marker);
    // No program is assigned to .mkr, so a warning is shown and the file dialog's answer is taken
    // as the marker program.
    Ctx->Dialogs.FileNames = {marker};
    Commands_().OpenMarkerProgram(Ctx->Context, nullptr);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Ctx->Dialogs.Shown.first(), QStringLiteral("warning: 未指定打开.mkr文件的程序,无法继续操作"));
    // The chosen program is saved for .mkr, its folder is added to the exclude paths, and it is
    // started.
    EXPECT_EQ(FileKeys::ReadExePath(Ctx->Config, ".mkr"), marker);
    EXPECT_TRUE(FileKeys::ReadExcludePaths(Ctx->Config).contains(QFileInfo(marker).absolutePath()));
    ASSERT_EQ(Gateway.Launches.size(), 1);
    EXPECT_EQ(Gateway.Launches[0].Program, marker);
}
