/*
 * Drives TFileTypeFrm, the form where a user enables file types and assigns programs and folders,
 * against the registry schema. Each user gets a ModuleTestContext whose fake Dialogs and Workspace
 * record chosen file names, answers, questions and notices, so tests read outcomes from those
 * lists, the config and the database. The fixture registers five types and points desktop-entry
 * and icon lookup at the installation alone. Helpers locate rows by extension in the source model
 * and change the Use column through setData, as the grid's check cell does.
 */
#include "RegistryFixture.h"
#include "modulekit/ModuleTestContext.h"

#include "config/FileKeys.h"
#include "files/TSysFileType.h"
#include "files/ui/AskFileTypeExePath.h"
#include "files/ui/TFileTypeFrm.h"
#include "files/ui/TFileTypeModel.h"
#include "support/TestInstallation.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {
class FileTypeFrmTest : public RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        ASSERT_TRUE(Installation.isValid()) << Installation.error().toStdString();
        // .prj carries an icon and .dxf has a NULL iType; the form must list all five types.
        InsertType("P", ".prj", "Pattern", true);
        InsertType("L", ".pla", "Layout");
        InsertType("E", ".enc", "Pattern");
        InsertType("V", ".vsf", "Pattern");
        InsertType("X", ".dxf", "Pattern", false, QVariant());
        // No desktop entries and no icon theme but the test's own.
        qputenv("XDG_DATA_HOME", Installation.path("xdg").toUtf8());
        qputenv("XDG_DATA_DIRS", Installation.path("xdg-none").toUtf8());
        QIcon::setThemeSearchPaths({Installation.path("icons")});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QStringLiteral("none"));
    }

    // Each user needs a separate context so the form reads and writes that user's enablement rows.
    std::unique_ptr<ModuleTestContext> ContextFor(const QString& user)
    {
        auto context = std::make_unique<ModuleTestContext>();
        Schema->applyTo(context->Dm);
        EXPECT_TRUE(context->Dm.InitializeConnection().ok());
        context->Dm.SetUserCode(user);
        return context;
    }

    // The form is shown and sized because isVisible on its panels is false while the form is
    // hidden, and a mouse click needs a non-empty visual rect for the cell.
    static std::unique_ptr<TFileTypeFrm> Open(ModuleTestContext& context, const TFileTypeFrmOptions& options = {})
    {
        auto form = std::make_unique<TFileTypeFrm>(context.Context, options);
        form->Initialize();
        form->resize(800, 500);
        form->show();
        return form;
    }

    // Scans the source model, so the result is a source row and is -1 when the extension is not
    // listed.
    static int RowOf(const TFileTypeFrm& form, const QString& extension)
    {
        for (int r = 0; r < form.FModel->Rows().size(); ++r)
            if (form.FModel->Rows().at(r).Name == extension)
                return r;
        return -1;
    }

    // Returns what the model's setData reports, so a refused change fails the ASSERT in the
    // caller.
    static bool Tick(TFileTypeFrm& form, const QString& extension, bool on)
    {
        return form.FModel->setData(form.FModel->index(RowOf(form, extension), TFileTypeModel::ColUse),
                                    on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    static bool UseShown(const TFileTypeFrm& form, const QString& extension)
    {
        return form.FModel->index(RowOf(form, extension), TFileTypeModel::ColUse).data(Qt::CheckStateRole).toInt() ==
               Qt::Checked;
    }

    // Writes a two-line shell script; executable false leaves out ExeOwner so the file counts as a
    // plain file.
    QString MakeProgram(const QString& relative, bool executable = true)
    {
        const QString path = Installation.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | (executable ? QFile::ExeOwner : QFile::Permissions()));
        return path;
    }

    // Polls the condition, processing events for up to 50 ms between checks, and gives up after 5
    // seconds; used for changes driven by timers.
    static bool Eventually(const std::function<bool()>& condition)
    {
        const QDeadlineTimer deadline(5000);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }

    TestInstallation Installation{TestInstallation::Options{.current = true}};
};
} // namespace

// Each check-state change emits FileTypesChanged once: anna's click, bert's tick and anna's untick
// make 3, and unticking removes anna's only enablement row.
TEST_F(FileTypeFrmTest, two_users_each_see_their_own_use)
{
    auto anna = ContextFor("anna");
    auto bert = ContextFor("bert");
    QSignalSpy changed(&TSysFileType::Shared(), &TSysFileType::FileTypesChanged);
    {
        auto form = Open(*anna);
        EXPECT_EQ(form->FModel->Rows().size(), 5);
        // A click on the check cell, as the user does it.
        QAbstractItemView* view = form->grd_FileType->tableView();
        // The view shows the filter model, so the source index must be mapped before asking for
        // its rectangle.
        const QModelIndex cell = form->grd_FileType->filterModel()->mapFromSource(
            form->FModel->index(RowOf(*form, ".prj"), TFileTypeModel::ColUse));
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        EXPECT_TRUE(UseShown(*form, ".prj"));
        EXPECT_EQ(changed.count(), 1) << "the watchers are told at once";
    }
    // anna's first form is gone here, so her second form must read the stored choice back from the
    // database.
    auto bertsForm = Open(*bert);
    EXPECT_FALSE(UseShown(*bertsForm, ".prj"));
    ASSERT_TRUE(Tick(*bertsForm, ".pla", true));
    auto annasForm = Open(*anna);
    EXPECT_TRUE(UseShown(*annasForm, ".prj"));
    EXPECT_FALSE(UseShown(*annasForm, ".pla"));
    ASSERT_TRUE(Tick(*annasForm, ".prj", false));
    EXPECT_TRUE(UseShown(*Open(*bert), ".pla"));
    EXPECT_EQ(Enablements("anna"), 0);
    EXPECT_EQ(changed.count(), 3);
}

// Ticking, unticking and ticking .vsf again must leave the Tessel scratch folder in the exclude
// list exactly once.
TEST_F(FileTypeFrmTest, enabling_vsf_excludes_the_tessel_folder_once)
{
    auto anna = ContextFor("anna");
    auto form = Open(*anna);
    ASSERT_TRUE(Tick(*form, ".vsf", true));
    ASSERT_TRUE(Tick(*form, ".vsf", false));
    ASSERT_TRUE(Tick(*form, ".vsf", true));
    EXPECT_EQ(FileKeys::ReadExcludePaths(anna->Config),
              QStringList{Installation.path("Assistant/Tessel/File/TempFile/")});
}

TEST_F(FileTypeFrmTest, panels_follow_the_focused_type)
{
    auto anna = ContextFor("anna");
    auto form = Open(*anna);
    // Per type, whether the ET panel and the Orlan panel should show once that row has focus.
    const struct
    {
        const char* extension;
        bool et, orlan;
    } cases[] = {{".prj", true, false}, {".pla", true, false}, {".enc", false, true}, {".dxf", false, false}};
    for (const auto& c : cases) {
        form->FocusRow(RowOf(*form, c.extension));
        EXPECT_EQ(form->pnl_ET->isVisible(), c.et) << c.extension;
        EXPECT_EQ(form->pnl_Orlan->isVisible(), c.orlan) << c.extension;
    }
    // For .enc both assigning and cancelling only post the same notice, giving two notices and no
    // file dialog.
    form->AssignProgram(RowOf(*form, ".enc"));
    form->CancelProgram(RowOf(*form, ".enc"));
    EXPECT_EQ(anna->Workspace.Notices, QStringList(2, QStringLiteral("该文件类型无需指定关联程序")));
    EXPECT_TRUE(anna->Dialogs.Shown.isEmpty()) << "no program dialog for the Orlan types";
}

TEST_F(FileTypeFrmTest, the_output_folder_may_not_be_the_download_folder_in_another_case)
{
    auto anna = ContextFor("anna");
    auto form = Open(*anna);
    using F = TFileTypeLocal::TFolder;
    const QString work = Installation.path("Work");
    QDir().mkpath(work);
    anna->Dialogs.FileNames = {work};
    // The chosen folder is stored with a trailing slash.
    form->ChooseFolder(F::Output);
    EXPECT_EQ(form->te_OutputPath->text(), work + "/");
    anna->Dialogs.FileNames = {work.toUpper()};
    // The download folder differs from the output folder only in case and is refused; neither the
    // editor nor the config takes it.
    form->ChooseFolder(F::Download);
    EXPECT_EQ(anna->Workspace.Notices.value(0),
              QStringLiteral("系统不监测打印输出下载文件,打印输出目录不能与工作目录重复"));
    EXPECT_EQ(form->te_FileLoadDir->text(), QString());
    EXPECT_EQ(anna->Config.Read(FileKeys::FileLoadDir), QString());

    QList<QUrl> opened;
    // The opener replaces launching a real file manager, so the test only records the URLs.
    form->SetUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // Opening the unset download folder posts a notice; opening the output folder passes its file
    // URL with the trailing slash.
    form->OpenFolder(F::Download);
    EXPECT_EQ(anna->Workspace.Notices.value(1), QStringLiteral("尚未指定打印输出目录或指定的目录不存在,请先指定"));
    form->OpenFolder(F::Output);
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(work + "/")});
}

TEST_F(FileTypeFrmTest, a_program_takes_the_icon_of_its_desktop_entry_and_is_cancelled_again)
{
    const QString program = MakeProgram("cad/dxfcad");
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(Installation.path("cad/dxfcad.png")));
    QDir().mkpath(Installation.path("xdg/applications"));
    QFile entry(Installation.path("xdg/applications/dxfcad.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // The desktop entry names the program in Exec and points Icon at a blue PNG, so assignment can
    // fetch an icon from it.
    entry.write("[Desktop Entry]\nType=Application\nExec=" + program.toUtf8() + " %f\nIcon=" +
                Installation.path("cad/dxfcad.png").toUtf8() + "\n");
    entry.close();

    auto anna = ContextFor("anna");
    auto form = Open(*anna);
    const int row = RowOf(*form, ".dxf");
    form->FocusRow(row);
    anna->Dialogs.FileNames = {program};
    form->AssignProgram(row);
    EXPECT_TRUE(anna->Workspace.Notices.isEmpty()) << anna->Workspace.Notices.join('|').toStdString();
    QImage stored;
    // The icon is stored as JPEG in iIcon; a blue channel above 200 allows for JPEG loss on the
    // pure blue fill.
    ASSERT_TRUE(stored.loadFromData(Scalar("SELECT iIcon FROM FilePathExt WHERE MID = 'X'").toByteArray(), "JPG"));
    EXPECT_GT(qBlue(stored.pixel(16, 16)), 200);
    EXPECT_EQ(FileKeys::ReadExePath(anna->Config, ".dxf"), program);
    // The program's folder joins the exclude list while it is assigned.
    EXPECT_EQ(FileKeys::ReadExcludePaths(anna->Config), QStringList{Installation.path("cad/")});
    EXPECT_EQ(form->lbl_ExePath->text(), program);
    EXPECT_FALSE(form->FModel->index(row, TFileTypeModel::ColIcon).data(Qt::DecorationRole).value<QPixmap>().isNull());

    // The queued Yes answers the confirmation, whose text ends with the program path.
    anna->Dialogs.Answers = {QMessageBox::Yes};
    form->CancelProgram(row);
    EXPECT_EQ(anna->Dialogs.Questions(),
              QStringList{QStringLiteral("确定要取消所指定的用于新增该类型文件的程序?\n") + program});
    EXPECT_EQ(FileKeys::ReadExePath(anna->Config, ".dxf"), QString());
    EXPECT_TRUE(FileKeys::ReadExcludePaths(anna->Config).isEmpty());
    EXPECT_EQ(anna->Workspace.Notices, QStringList{QStringLiteral("操作完成")});
    EXPECT_EQ(form->lbl_ExePath->text(), QString());
    // A second cancel finds nothing assigned and only posts a notice.
    form->CancelProgram(row);
    EXPECT_EQ(anna->Workspace.Notices.last(), QStringLiteral("尚未指定该文件类型新增时所用程序"));
}

TEST_F(FileTypeFrmTest, a_program_without_icon_is_assigned_with_a_warning_and_a_plain_file_is_refused)
{
    auto anna = ContextFor("anna");
    auto form = Open(*anna);
    const int row = RowOf(*form, ".dxf");
    // A file without the execute bit is refused and nothing is stored.
    anna->Dialogs.FileNames = {MakeProgram("tools/notes.txt", false)};
    form->AssignProgram(row);
    EXPECT_EQ(anna->Workspace.Notices, QStringList{QStringLiteral("所选文件不是可执行程序,请重新选择")});
    EXPECT_EQ(FileKeys::ReadExePath(anna->Config, ".dxf"), QString());

    const QString program = MakeProgram("tools/plain");
    anna->Dialogs.FileNames = {program};
    // An executable without a desktop entry is still assigned, with a warning, and iIcon stays
    // NULL.
    form->AssignProgram(row);
    EXPECT_EQ(anna->Workspace.Notices.last(), QStringLiteral("所选文件无可提取图标，请重新选择"));
    EXPECT_EQ(FileKeys::ReadExePath(anna->Config, ".dxf"), program);
    EXPECT_TRUE(Scalar("SELECT iIcon FROM FilePathExt WHERE MID = 'X'").isNull());
}

TEST_F(FileTypeFrmTest, the_foot_offers_relogin_and_not_showing_again)
{
    auto anna = ContextFor("anna");
    auto plain = Open(*anna);
    EXPECT_TRUE(plain->cb_NoMoreShow->isHidden());
    // The first option shows the "don't show again" box; checking it writes false to
    // AlertFileTypeSetup at once.
    auto atStart = Open(*anna, {true, {}});
    ASSERT_FALSE(atStart->cb_NoMoreShow->isHidden());
    atStart->cb_NoMoreShow->setChecked(true);
    EXPECT_FALSE(anna->Config.Read(FileKeys::AlertFileTypeSetup));

    int relogins = 0;
    atStart->SetReloginHandler([&] { ++relogins; });
    QTest::mouseClick(atStart->lbl_Relogin, Qt::LeftButton);
    EXPECT_EQ(relogins, 1);
    const int first = atStart->img_Arrow->contentsMargins().right();
    // The arrow's right margin changes on its own after showing, so the test waits for it instead
    // of reading it once.
    EXPECT_TRUE(Eventually([&] { return atStart->img_Arrow->contentsMargins().right() != first; }));
}

TEST_F(FileTypeFrmTest, the_asking_flow_returns_what_the_filtered_form_assigned)
{
    auto anna = ContextFor("anna");
    const QString program = MakeProgram("tools/dxf");
    int heights = 0;
    // Returns a dialog runner that stands in for exec: it checks the form is filtered to one type,
    // records the dialog height, optionally ticks that type and assigns the program, then accepts.
    const auto assignInForm = [&](bool tick, bool assign) {
        // tick and assign are captured by value because the outer lambda's parameters are gone by
        // the time the runner is called.
        return [&, tick, assign](QDialog& dialog) {
            auto* form = dialog.findChild<TFileTypeFrm*>();
            EXPECT_EQ(form->FModel->Rows().size(), 1);
            heights = dialog.height();
            if (tick) {
                EXPECT_TRUE(Tick(*form, form->FModel->Rows().first().Name, true));
            }
            if (assign) {
                anna->Dialogs.FileNames = {program};
                form->AssignProgram(0);
            }
            return int(QDialog::Accepted);
        };
    };

    // Assigning without ticking leaves .prj not enabled for anna, so no path comes back and a
    // warning is shown.
    EXPECT_EQ(AskFileTypeExePath(anna->Context, nullptr, ".prj", assignInForm(false, true)).value(), QString())
        << "not enabled for the user";
    EXPECT_EQ(AskFileTypeExePath(anna->Context, nullptr, ".pla", assignInForm(true, false)).value(), QString())
        << "still no program";
    // Only a type that is both enabled and given a program returns the path; every dialog opened
    // was 350 pixels high.
    EXPECT_EQ(AskFileTypeExePath(anna->Context, nullptr, ".dxf", assignInForm(true, true)).value(), program);
    EXPECT_EQ(heights, 350);
    EXPECT_EQ(anna->Dialogs.Shown.value(0), QStringLiteral("warning: 未指定打开.prj文件的程序,无法继续操作"));
    const int shown = int(anna->Dialogs.Shown.size());
    // With a program already assigned the runner must not run and no further dialog is shown.
    EXPECT_EQ(AskFileTypeExePath(anna->Context, nullptr, ".dxf", [](QDialog&) {
                  ADD_FAILURE() << "no form while the program is there";
                  return 0;
              }).value(),
              program);
    EXPECT_EQ(anna->Dialogs.Shown.size(), shown);
}
