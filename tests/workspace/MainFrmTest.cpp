/*
 * Exercises the main workspace window through the fixture. Tests log in at a given right level,
 * open tiles that create module frames, close or exit through the title bar, the tray and
 * requests, and check role and tile layouts that persist across logins. They also cover the tile
 * manager dialog, relogin, and reporting when a settings or layout file cannot be written.
 * Scripted dialogs answer questions in order, and TakeNotices collects new on-screen notices so
 * each test asserts exactly what the user was told. Modules pushed into ExtraModules before LogIn
 * are registered along with the built-in ones.
 */
#include "UnwritableFiles.h"
#include "WorkspaceFixture.h"

#include "config/CoreKeys.h"
#include "config/TileManageFile.h"
#include "core/users/TUserRepository.h"
#include "core/users/TUserRights.h"
#include "core/users/ui/TFrame_UserManage.h"
#include "modulekit/TModuleRegistrar.h"
#include "shell/TModuleUnavailablePage.h"
#include "shell/TSelectedFilesPanel.h"
#include "shell/TTileMngFrm.h"

#include <QAction>
#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>

using MainFrmTest = WorkspaceFixture;
// The cases that read or write the database.
using MainFrmSchemaTest = WorkspaceSchemaFixture;

namespace {
// A module with one tile.
class TOneTileModule : public TModule
{
public:
    // Registers a single tile whose frame comes from the given factory, so a test can count how
    // often the workspace calls that factory.
    TOneTileModule(QString tile, TFrameFactory create) : FTile(std::move(tile)), FCreate(std::move(create)) {}
    QString Name() const override { return QStringLiteral("one tile"); }
    void Register(TModuleRegistrar& registrar) override { registrar.AddTile(FTile, FCreate); }

private:
    QString FTile;
    TFrameFactory FCreate;
};

// A module with unsaved edits while `Saved` is false; it records what it was asked.
class TEditingModule : public TModule
{
public:
    // Both members are references, so the test's bool and list must outlive the module. Flipping
    // the bool between calls changes what CanQuit answers.
    TEditingModule(const bool& saved, QStringList& log) : FSaved(saved), FLog(log) {}
    QString Name() const override { return QStringLiteral("editing"); }
    void Register(TModuleRegistrar&) override {}
    // Returning false is how the module holds up a quit while edits are unsaved. Each call is
    // logged so the test can count how often it was asked.
    bool CanQuit(TModuleContext&, QWidget*) override
    {
        FLog << QStringLiteral("CanQuit");
        return FSaved;
    }
    void Shutdown() override { FLog << QStringLiteral("Shutdown"); }

private:
    const bool& FSaved;
    QStringList& FLog;
};
} // namespace

TEST_F(MainFrmTest, module_right_4_opens_sheets_tasks_and_the_pattern_board_but_not_the_pattern_list)
{
    // Right level 4 may open these three tiles, but tci_CAD is refused with a notice and gets no
    // frame attached to its tile.
    LogIn(4);
    for (const char* tile : {"tci_Template", "tci_DesignTask", "tci_CAD4Grids"}) {
        Main->OpenTile(QString::fromLatin1(tile));
        EXPECT_NE(Main->ModuleFrame(QString::fromLatin1(tile)), nullptr) << tile;
    }
    // Clears notices left over from login and the earlier tiles, so only the refusal is compared
    // below.
    TakeNotices();
    Main->OpenTile(QStringLiteral("tci_CAD"));
    EXPECT_EQ(Main->ModuleFrame(QStringLiteral("tci_CAD")), nullptr);
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("您不具备该操作的权限")});
    EXPECT_EQ(Tiles().item(QStringLiteral("tci_CAD"))->Detail, nullptr);
}

TEST_F(MainFrmTest, a_module_frame_is_created_once_and_a_registered_module_replaces_the_placeholder)
{
    int created = 0;
    // The factory counts its calls. Opening the same tile twice must reuse the first frame rather
    // than call the factory again.
    ExtraModules.push_back(std::make_unique<TOneTileModule>("tci_Summary", [&](TModuleContext&, QWidget* parent) {
        ++created;
        return new QWidget(parent);
    }));
    LogIn(0);
    Main->OpenTile(QStringLiteral("tci_Summary"));
    QWidget* first = Main->ModuleFrame(QStringLiteral("tci_Summary"));
    Main->OpenTile(QStringLiteral("tci_Summary"));
    EXPECT_EQ(created, 1);
    EXPECT_EQ(Main->ModuleFrame(QStringLiteral("tci_Summary")), first);
    EXPECT_EQ(Tiles().item(QStringLiteral("tci_Summary"))->Detail, first);

    // No module registers tci_Price in this test, so a placeholder page is put in place of its
    // frame.
    Main->OpenTile(QStringLiteral("tci_Price"));
    EXPECT_TRUE(qobject_cast<TModuleUnavailablePage*>(Main->ModuleFrame(QStringLiteral("tci_Price"))));
}

TEST_F(MainFrmTest, title_bar_close_minimises_and_the_tray_exit_asks_first)
{
    LogIn(0);
    Main->show();
    // A title-bar close is ignored, leaving the window to the tray, and it raises no question.
    QCloseEvent close;
    QApplication::sendEvent(Main.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(Dialogs.Questions().isEmpty());

    // Answers are used in order. Cancel keeps the window visible and the quit flag unset, while
    // Yes then hides it.
    Dialogs.Answers = {QMessageBox::Cancel};
    Main->ExitFromTray();
    EXPECT_TRUE(Main->isVisible());
    EXPECT_FALSE(Main->IsQuit());
    EXPECT_EQ(Dialogs.Questions(), QStringList{QStringLiteral("退出后将无法监测文件的变化, 确定要退出？")});

    Dialogs.Answers = {QMessageBox::Yes};
    Main->ExitFromTray();
    EXPECT_FALSE(Main->isVisible());
}

TEST_F(MainFrmTest, without_a_notification_area_closing_the_workspace_asks_and_exits)
{
    // False as the third LogIn argument runs without a notification area, as the test name has it.
    // With no tray, close asks once and is accepted.
    LogIn(0, 0, false);
    Main->show();
    Dialogs.Answers = {QMessageBox::Yes};
    EXPECT_TRUE(Main->close());
    EXPECT_EQ(Dialogs.Questions().size(), 1);
}

TEST_F(MainFrmTest, closing_at_the_login_panel_asks_to_quit)
{
    // The window is built without logging in, so it is still at the login panel, and its quit
    // question differs from the tray's.
    Main = std::make_unique<TMainFrm>(*Dm, *Config);
    Main->show();
    Dialogs.Answers = {QMessageBox::Cancel};
    EXPECT_FALSE(Main->close());
    EXPECT_EQ(Dialogs.Questions(), QStringList{QStringLiteral("确定退出？")});
}

TEST_F(MainFrmTest, user_management_is_reachable_for_exactly_the_managers)
{
    // -1 with the Manager bit cleared grants every right except manager, which shows that no other
    // right stands in for it. The tile is hidden, and opening it gives a notice and no frame.
    LogIn(30, qint64(-1) & ~RightValue(TFunctionRight::Manager));
    EXPECT_FALSE(Dm->IsManager());
    EXPECT_FALSE(Tiles().item(QStringLiteral("tci_UserManagement"))->Visible);
    Main->OpenTile(QStringLiteral("tci_UserManagement"));
    EXPECT_EQ(Main->ModuleFrame(QStringLiteral("tci_UserManagement")), nullptr);
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("您不具备管理员权限")});

    // Logging in again with only the Manager bit set is enough to show the tile and open the user
    // management frame.
    LogIn(0, RightValue(TFunctionRight::Manager));
    EXPECT_TRUE(Dm->IsManager());
    EXPECT_TRUE(Tiles().item(QStringLiteral("tci_UserManagement"))->Visible);
    Main->OpenTile(QStringLiteral("tci_UserManagement"));
    EXPECT_TRUE(qobject_cast<TFrame_UserManage*>(Main->ModuleFrame(QStringLiteral("tci_UserManagement"))));
}

TEST_F(MainFrmTest, a_role_layout_is_stored_for_the_user_and_survives_the_next_login)
{
    LogIn(30);
    // Applying a role stores it in the config and writes a per-user layout file. The second LogIn
    // reads that file back, so the tile visibility is the same.
    ASSERT_TRUE(Main->ApplyRole(1)); // designer: no pattern tiles
    EXPECT_EQ(Config->Read(CoreKeys::UserRole), 1);
    EXPECT_TRUE(QFileInfo(Main->UserLayoutFile()).isFile());
    EXPECT_FALSE(Tiles().item(QStringLiteral("tci_CAD"))->Visible);
    EXPECT_TRUE(Tiles().item(QStringLiteral("tci_Design"))->Visible);

    LogIn(30);
    EXPECT_FALSE(Tiles().item(QStringLiteral("tci_CAD"))->Visible);
    EXPECT_TRUE(Tiles().item(QStringLiteral("tci_Design"))->Visible);
}

TEST_F(MainFrmTest, size_and_close_items_act_on_the_checked_tiles_only_while_some_are_checked)
{
    LogIn(30);
    QAction* large = Tiles().actionBarItem(QStringLiteral("tcabi_ExtraLarge"));
    QAction* closeSel = Tiles().actionBarItem(QStringLiteral("tcabi_CloseSel"));
    // The size and close items stay hidden until at least one tile is checked.
    EXPECT_FALSE(large->isVisible());
    Tiles().setItemChecked(QStringLiteral("tci_CAD"), true);
    EXPECT_TRUE(large->isVisible() && closeSel->isVisible());

    // Extra large is stored as 3 in the installation's tile file, and the per-user layout file is
    // written as well.
    large->trigger();
    EXPECT_EQ(Tiles().item(QStringLiteral("tci_CAD"))->Size, tsExtraLarge);
    EXPECT_EQ(TTileManageFile::forInstallation().Size(QStringLiteral("tci_CAD")), 3);
    EXPECT_TRUE(QFileInfo(Main->UserLayoutFile()).isFile());

    // Closing hides the checked tile, and the close item hides again because nothing is left
    // checked. The next login keeps the tile hidden.
    closeSel->trigger();
    EXPECT_FALSE(Tiles().item(QStringLiteral("tci_CAD"))->Visible);
    EXPECT_FALSE(closeSel->isVisible());
    LogIn(30);
    EXPECT_FALSE(Tiles().item(QStringLiteral("tci_CAD"))->Visible);
}

TEST_F(MainFrmTest, switching_the_theme_stores_it_and_shows_the_item_of_the_other_theme)
{
    LogIn(0);
    // Black must be the theme after login, so only the white-theme item is shown at first.
    // Switching stores the change and swaps which item is visible.
    ASSERT_TRUE(Config->Read(CoreKeys::BlackTheme));
    EXPECT_FALSE(Tiles().actionBarItem(QStringLiteral("tcabi_BlackTheme"))->isVisible());
    Tiles().actionBarItem(QStringLiteral("tcabi_WhiteTheme"))->trigger();
    EXPECT_FALSE(Config->Read(CoreKeys::BlackTheme));
    EXPECT_TRUE(Tiles().actionBarItem(QStringLiteral("tcabi_BlackTheme"))->isVisible());
    EXPECT_FALSE(Tiles().actionBarItem(QStringLiteral("tcabi_WhiteTheme"))->isVisible());
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("主题已更换, 重新登录后生效")});
}

TEST_F(MainFrmTest, tile_manager_captions_apply_at_the_next_login_to_user_settable_tiles_only)
{
    TTileManageFile file = TTileManageFile::forInstallation();
    // Both entries are written before login. tci_CAD takes its caption, colour and size, while
    // tci_Material keeps its default caption and regular size. The stored colour 0x0000FF comes
    // back as QColor(0xFF, 0, 0), so the low byte is read as red, and size 2 maps to tsLarge.
    ASSERT_TRUE(file.Write(QStringLiteral("tci_CAD"), QStringLiteral("纸样库"), 0x0000FF, 2));
    ASSERT_TRUE(file.Write(QStringLiteral("tci_Material"), QStringLiteral("不该出现"), 0x00FF00, 3));
    LogIn(30);
    EXPECT_EQ(Tiles().item(QStringLiteral("tci_CAD"))->Caption, QStringLiteral("纸样库"));
    EXPECT_EQ(Tiles().item(QStringLiteral("tci_CAD"))->ColorFrom, QColor(0xFF, 0, 0));
    EXPECT_EQ(Tiles().item(QStringLiteral("tci_CAD"))->Size, tsLarge);
    EXPECT_EQ(Tiles().item(QStringLiteral("tci_Material"))->Caption, QStringLiteral("我的面辅料"));
    EXPECT_EQ(Tiles().item(QStringLiteral("tci_Material"))->Size, tsRegular);
}

TEST_F(MainFrmTest, tile_manager_refuses_duplicate_captions_and_restoring_defaults_waits_for_the_next_login)
{
    // A stored caption exists before login, so the tile still shows it while the dialog restores
    // defaults.
    ASSERT_TRUE(TTileManageFile::forInstallation().Write(QStringLiteral("tci_CAD"), QStringLiteral("纸样库"), 0, 1));
    LogIn(30);
    TTileMngFrm dialog(Tiles());
    QTableWidget* grid = dialog.grid();
    // Rows 3 and 9 get the same new caption. Save refuses, selects the later duplicate row and
    // writes nothing for row 3.
    grid->item(3, TTileMngFrm::colNewCaption)->setText(QStringLiteral("同名"));
    grid->item(9, TTileMngFrm::colNewCaption)->setText(QStringLiteral("同名"));
    EXPECT_FALSE(dialog.Save());
    EXPECT_EQ(grid->currentRow(), 9);
    EXPECT_EQ(TTileManageFile::forInstallation().Caption(grid->item(3, TTileMngFrm::colName)->text()), QString());

    // Once row 9 has a different caption, the save succeeds and the installation file returns the
    // new caption.
    grid->item(9, TTileMngFrm::colNewCaption)->setText(QStringLiteral("另一个"));
    ASSERT_TRUE(dialog.Save());
    EXPECT_EQ(TTileManageFile::forInstallation().Caption(grid->item(9, TTileMngFrm::colName)->text()),
              QStringLiteral("另一个"));
    const QString png = Installation->path("pic.png");
    ASSERT_TRUE(QPixmap(8, 8).save(png));
    // Adding a picture for row 0 copies it to CurUser.png in the tile picture folder.
    ASSERT_TRUE(dialog.AddPicture(0, png));
    EXPECT_TRUE(QFileInfo(Installation->path("Resource/TilePictures/CurUser.png")).isFile());

    // RestoreDefaults asks first. With Yes it deletes the tile file and the copied picture but
    // keeps the folder, and the tile's caption changes back only at the next login.
    Dialogs.Answers = {QMessageBox::Yes};
    ASSERT_TRUE(dialog.RestoreDefaults());
    EXPECT_FALSE(TTileManageFile::forInstallation().Exists());
    EXPECT_FALSE(QFileInfo(Installation->path("Resource/TilePictures/CurUser.png")).exists());
    EXPECT_TRUE(QFileInfo(Installation->path("Resource/TilePictures")).isDir());
    EXPECT_EQ(Tiles().item(QStringLiteral("tci_CAD"))->Caption, QStringLiteral("纸样库"));
    LogIn(30);
    EXPECT_EQ(Tiles().item(QStringLiteral("tci_CAD"))->Caption, QStringLiteral("我的纸样"));
}

TEST_F(MainFrmTest, log_in_again_turns_off_automatic_login_and_hands_over_to_the_restarter)
{
    Config->Write(CoreKeys::AutoLogin, true);
    LogIn(0);
    Main->show();
    // Relogin clears automatic login, starts the restarter and hides the window.
    Main->Relogin();
    EXPECT_FALSE(Config->Read(CoreKeys::AutoLogin));
    ASSERT_EQ(Started.size(), 1);
    // Started holds the launched command line: the restarter path followed by a space, ending with
    // this executable's path.
    EXPECT_TRUE(Started.first().startsWith(Installation->path("Assistant/Other/Restarter") + QLatin1Char(' ')));
    EXPECT_TRUE(Started.first().endsWith(QCoreApplication::applicationFilePath()));
    EXPECT_FALSE(Main->isVisible());
}

TEST_F(MainFrmTest, a_request_to_end_asks_about_unsaved_edits_and_stops_the_modules_without_the_quit_question)
{
    bool saved = false;
    QStringList asked;
    ExtraModules.push_back(std::make_unique<TEditingModule>(saved, asked));
    LogIn(0);
    Main->show();
    // EndOnRequest asks the module's CanQuit first. While it answers false, the window stays
    // visible and Shutdown is not called.
    Main->EndOnRequest();
    EXPECT_TRUE(Main->isVisible()) << "the user kept the edits open";
    EXPECT_EQ(asked, QStringList{QStringLiteral("CanQuit")});

    // Once saved, the second request asks again, then calls Shutdown and hides the window, all
    // without the quit question the tray exit raises.
    saved = true;
    Main->EndOnRequest();
    EXPECT_FALSE(Main->isVisible());
    EXPECT_EQ(asked, QStringList({QStringLiteral("CanQuit"), QStringLiteral("CanQuit"), QStringLiteral("Shutdown")}));
    EXPECT_TRUE(Dialogs.Questions().isEmpty());
}

TEST_F(MainFrmTest, web_tiles_open_their_pages_and_a_missing_portal_is_reported)
{
    LogIn(0);
    // Opened collects the pages that tiles ask to open. The tutorial tile opens a help page.
    Main->OpenTile(QStringLiteral("tci_Tutorial"));
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_TRUE(Opened.first().endsWith(QStringLiteral("/pelmorasoft/help.html")));
    // The portal tile starts nothing and reports the missing component with a notice.
    Main->OpenTile(QStringLiteral("tci_WebEngine"));
    EXPECT_TRUE(Started.isEmpty());
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("组件缺失,无法继续操作")});
}

TEST_F(MainFrmTest, selected_pattern_files_refuse_a_second_copy_and_open_all_keys_at_once)
{
    LogIn(2);
    TSelectedFilesPanel* panel = Main->SelectedFilesPanel();
    QString opened;
    panel->SetOpener([&](const QString& mids) { opened = mids; });
    // Confirming with no file chosen is refused with a notice.
    EXPECT_FALSE(panel->Confirm());
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("尚未确定要操作的打版文件")});

    EXPECT_TRUE(Main->AddSelectedOrlanCADFile(QStringLiteral("{A}"), QStringLiteral("a.dgs")));
    EXPECT_TRUE(Main->AddSelectedOrlanCADFile(QStringLiteral("{B}"), QStringLiteral("b.dgs")));
    // Adding a key that is already listed is refused with a notice. Tag is 1 while files are
    // waiting and drops back to 0 after Confirm.
    EXPECT_FALSE(Main->AddSelectedOrlanCADFile(QStringLiteral("{A}"), QStringLiteral("a.dgs")));
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("当前文件已选")});
    EXPECT_EQ(panel->Tag(), 1);

    // The panel shows only while the tci_CAD detail is in front, not another tile's.
    Main->OpenTile(QStringLiteral("tci_Summary"));
    Tiles().showDetail(QStringLiteral("tci_Summary"));
    EXPECT_FALSE(panel->isVisibleTo(Main.get()));
    Main->OpenTile(QStringLiteral("tci_CAD"));
    Tiles().showDetail(QStringLiteral("tci_CAD"));
    EXPECT_TRUE(panel->isVisibleTo(Main.get()));

    // Confirm passes all added keys at once, joined with commas in the order they were added, then
    // empties the panel.
    EXPECT_TRUE(panel->Confirm());
    EXPECT_EQ(opened, QStringLiteral("{A},{B}"));
    EXPECT_EQ(panel->Tag(), 0);
    EXPECT_EQ(panel->grid()->rowCount(), 0);
}

TEST_F(MainFrmSchemaTest, the_current_user_tile_shows_the_stored_avatar_and_forgets_a_removed_one)
{
    const QString local = Installation->path("Resource/tester/tester.png");
    QPixmap picture(20, 20);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Encodes a 20x20 red square as PNG bytes and stores it as the tester's avatar in the
    // database. Showing the avatar then caches it as a local file.
    ASSERT_TRUE(TUserRepository(*Dm).ReplaceAvatar(QStringLiteral("tester"), png, {}).ok());
    LogIn(0);
    Main->ShowUserAvatar();
    EXPECT_TRUE(QFileInfo(local).isFile());
    EXPECT_FALSE(Tiles().item(QStringLiteral("tci_CurUser"))->Picture.isNull());

    // After the stored avatar is deleted, showing it again removes the cached file. The tile still
    // has a picture, the anonymous one.
    ASSERT_TRUE(TUserRepository(*Dm).DeleteAvatar(QStringLiteral("tester")).ok());
    Main->ShowUserAvatar();
    EXPECT_FALSE(QFileInfo(local).exists());
    EXPECT_FALSE(Tiles().item(QStringLiteral("tci_CurUser"))->Picture.isNull()); // the anonymous picture
}

TEST_F(MainFrmTest, a_setting_or_file_that_does_not_take_is_reported_and_nothing_claims_success)
{
    // Each case breaks one file and then runs one command. The command must return false, show
    // exactly one save-failure error naming that file, and raise no notice.
    struct Case
    {
        const char* name;
        std::function<QString()> breakFile; // returns the file the error names
        std::function<bool()> act;          // true when the command claimed success
    };
    // Each breaker returns the path it broke, so the expected error text can name it.
    const auto config = [this] {
        const QString path = Config->FileName();
        makeUnwritable(path);
        return path;
    };
    const auto tileFile = [this] {
        const QString path = TTileManageFile::forInstallation().FileName();
        makeUnwritable(path);
        return path;
    };
    const auto picture = [this] {
        const QString path = Installation->path("Resource/TilePictures/CurUser.png");
        makeUnremovable(path);
        return path;
    };
    const Case cases[] = {
        {"role tile", config, [this] { return Main->ApplyRole(2); }},
        {"role layout",
         [this] {
             // Here the user's layout file is made unremovable rather than unwritable.
             makeUnremovable(Main->UserLayoutFile());
             return Main->UserLayoutFile();
         },
         [this] { return Main->ApplyRole(2); }},
        {"tile size", tileFile,
         [this] {
             Tiles().setItemChecked(QStringLiteral("tci_CAD"), true);
             Tiles().actionBarItem(QStringLiteral("tcabi_Large"))->trigger();
             return Tiles().item(QStringLiteral("tci_CAD"))->Size == tsLarge;
         }},
        {"theme", config,
         [this] {
             Tiles().actionBarItem(QStringLiteral("tcabi_WhiteTheme"))->trigger();
             return Tiles().actionBarItem(QStringLiteral("tcabi_BlackTheme"))->isVisible();
         }},
        {"log in again", config,
         [this] {
             Main->Relogin();
             return !Started.isEmpty();
         }},
        {"tile manager save", tileFile, [this] { return TTileMngFrm(Tiles()).Save(); }},
        {"tile picture delete", picture, [this] { return TTileMngFrm(Tiles()).DeletePicture(0); }},
        {"tile picture add", picture,
         [this] {
             const QString png = Installation->path("pic.png");
             return QPixmap(8, 8).save(png) && TTileMngFrm(Tiles()).AddPicture(0, png);
         }},
        {"tile defaults",
         [this] {
             const QString path = TTileManageFile::forInstallation().FileName();
             makeUnremovable(path);
             return path;
         },
         [this] {
             Dialogs.Answers = {QMessageBox::Yes};
             return TTileMngFrm(Tiles()).RestoreDefaults();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rebuilds the window, installation and config, so a file broken by one case
        // cannot affect the next.
        Main.reset();
        Installation.reset(); // a fresh one each: the old one would unset the new one at its end
        Installation = std::make_unique<WorkspaceInstallation>();
        Config = std::make_unique<TSysConfig>(Installation->path("Resource/SoftConfig.ini"));
        LogIn(30);
        // The file is broken only after login, so login itself succeeds. Leftover notices and
        // dialog texts are then cleared so only the command's output is checked.
        const QString file = c.breakFile();
        TakeNotices();
        Dialogs.Shown.clear();
        EXPECT_FALSE(c.act());
        // Of everything shown, only texts starting with "error: " are compared, and there must be
        // exactly the one save failure for that file.
        EXPECT_EQ(Dialogs.Shown.filter(QStringLiteral("error: ")),
                  QStringList{QStringLiteral("error: 文件保存失败: ") + file});
        EXPECT_EQ(TakeNotices(), QStringList());
    }
}
