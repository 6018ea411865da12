/*
 * Tests how the workspace decides which tiles a user may open and how it handles language files.
 * The language tests point the process-wide TLanguage at folders of a fresh installation. They
 * check what a generation pass writes, and that switching the folder changes captions when the
 * workspace is prepared again. They restore the Chinese folder or generation mode afterwards, so
 * later tests see the default state.
 */
#include "WorkspaceInstallation.h"
#include "WorkspaceModules.h"
#include "base/IniFile.h"
#include "config/SysConfig.h"
#include "db/TDMSystem.h"
#include "lang/TLanguage.h"
#include "lang/TMultiLang.h"
#include "shell/TMainFrm.h"
#include "shell/TModuleUnavailablePage.h"
#include "shell/TWorkspaceLanguage.h"
#include "shell/TWorkspaceTiles.h"
#include "widgets/TTileControl.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <gtest/gtest.h>

TEST(WorkspaceTilesTest, a_user_with_module_right_4_opens_sheets_design_tasks_and_the_pattern_board_only)
{
    // A rights value whose module part is 4. The tiles listed below are the ones the test expects
    // Allowed to grant or refuse for it.
    const TRights rights{0, 4, false};
    for (const char* open : {"tci_Template", "tci_DesignTask", "tci_CAD4Grids", "tci_Summary", "tci_Setup"})
        EXPECT_TRUE(TWorkspaceTiles::Allowed(QString::fromLatin1(open), rights)) << open;
    for (const char* closed : {"tci_CAD", "tci_CADTask", "tci_Design", "tci_DesignTemplate", "tci_Design4Grids",
                               "tci_CADTemplate", "tci_UserManagement"})
        EXPECT_FALSE(TWorkspaceTiles::Allowed(QString::fromLatin1(closed), rights)) << closed;
}

namespace {
// The "生成语言文件" pass of the workspace into `folder`.
void generateInto(const WorkspaceInstallation& installation, const QString& folder)
{
    // Generation mode wraps only the GenerateFiles call. Leaving it on would affect every later
    // test in the process, because TLanguage is a single instance.
    TLanguage::instance().setFilePath(folder);
    TLanguage::instance().setGenerationMode(true);
    TSysConfig config(installation.path("Resource/SoftConfig.ini"));
    TDMSystem dm;
    // Uses an unconnected data module, because the generation pass only needs the forms' texts and
    // not stored data.
    TWorkspaceLanguage::GenerateFiles(dm, config, CoreModules());
    TLanguage::instance().setGenerationMode(false);
}
} // namespace

TEST(WorkspaceLanguageTest, generation_writes_the_texts_of_every_workspace_form_into_the_language_folder)
{
    WorkspaceInstallation installation;
    const QString folder = installation.path("Language/NEW/");
    QDir().mkpath(folder);
    // The folder starts empty, so every file checked below must have been written by this one
    // pass.
    generateInto(installation, folder);
    for (const char* form : {"TMainFrm", "TFrameSet", "TSysParamFrm", "TTileMngFrm", "TFrame_UserInfo",
                             "TFrame_UserManage", "TSysUserFrm", "TModuleUnavailablePage", "TSelectedFilesPanel"})
        EXPECT_TRUE(QFileInfo(folder + QString::fromLatin1(form) + QStringLiteral(".ini")).isFile()) << form;
    TIniFile main(folder + QStringLiteral("TMainFrm.ini"));
    // With no translation present, generation writes the form's own Chinese captions as the
    // values.
    EXPECT_EQ(main.ReadString(QStringLiteral("ConTrol"), QStringLiteral("tcabi_Relog"), {}),
              QStringLiteral("重新登录"));
    TIniFile sysParams(folder + QStringLiteral("TSysParamFrm.ini"));
    EXPECT_EQ(sysParams.ReadString(QStringLiteral("ConTrol"), QStringLiteral("cb_7_b19"), {}),
              QStringLiteral("启用版前工艺"));
}

TEST(WorkspaceLanguageTest, the_english_files_translate_tiles_actions_and_pages)
{
    WorkspaceInstallation installation;
    TLanguage::instance().setFilePath(installation.path("Language/EN_US/"));
    TSysConfig config(installation.path("Resource/SoftConfig.ini"));
    TDMSystem dm;
    // The main form takes its captions from the language folder at construction, here the English
    // one.
    TMainFrm main(dm, config);
    EXPECT_EQ(main.TileControl()->item(QStringLiteral("tci_CAD"))->Caption, QStringLiteral("My patterns"));
    EXPECT_EQ(main.TileControl()->actionBarItem(QStringLiteral("tcabi_Relog"))->text(), QStringLiteral("Log in again"));
    // A language chosen on the login panel applies when the workspace is prepared.
    TLanguage::instance().setFilePath(installation.path("Language/CH_CN/"));
    // PrepareWorkspace reads the current folder again, so the captions follow a language chosen
    // after the form was built.
    main.PrepareWorkspace();
    EXPECT_EQ(main.TileControl()->item(QStringLiteral("tci_CAD"))->Caption, QStringLiteral("我的纸样"));
    TLanguage::instance().setFilePath(installation.path("Language/EN_US/"));
    main.PrepareWorkspace();
    EXPECT_EQ(main.TileControl()->item(QStringLiteral("tci_CAD"))->Caption, QStringLiteral("My patterns"));
    // The page is built while the English folder is active, so its message is in English.
    TModuleUnavailablePage page(QStringLiteral("x"));
    EXPECT_TRUE(
        page.findChild<QLabel*>(QStringLiteral("lbl_Message"))->text().startsWith(QStringLiteral("This module")));
    // Puts back the Chinese folder for the tests that run after this one.
    TLanguage::instance().setFilePath(installation.path("Language/CH_CN/"));
}

TEST(WorkspaceLanguageTest, generation_over_a_translated_folder_keeps_every_translation_and_adds_what_is_missing)
{
    WorkspaceInstallation installation;
    const QString folder = installation.path("Language/EN_US/");
    const QString relog = QStringLiteral("tcabi_Relog");
    const QString control = QStringLiteral("ConTrol");
    // Damages a translated folder before regenerating: one key is dropped, one form file is
    // removed, and one text-table value is kept for comparison afterwards.
    TIniFile main(folder + QStringLiteral("TMainFrm.ini"));
    ASSERT_EQ(main.ReadString(control, relog, {}), QStringLiteral("Log in again"));
    ASSERT_TRUE(main.DeleteKey(control, QStringLiteral("tcabi_TileManage")));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("TLoginPanel.ini")));
    const QString textTable = TIniFile(folder + QStringLiteral("TMultiLang.ini"))
                                  .ReadString(QStringLiteral("Confirmation"), QStringLiteral("Ary_Txt98"), {});

    generateInto(installation, folder);
    MultiLang().SetLanguageStr();

    EXPECT_EQ(main.ReadString(control, relog, {}), QStringLiteral("Log in again"));
    // A key that was missing is filled with the Chinese source caption. The translated key next to
    // it stays in English.
    EXPECT_EQ(main.ReadString(control, QStringLiteral("tcabi_TileManage"), {}), QStringLiteral("磁贴管理"));
    EXPECT_EQ(TIniFile(folder + QStringLiteral("TMultiLang.ini"))
                  .ReadString(QStringLiteral("Confirmation"), QStringLiteral("Ary_Txt98"), {}),
              textTable);
    // The removed login-panel file comes back, together with the sign-up page's file.
    for (const char* form : {"TLoginPanel", "TSignUpPage"})
        EXPECT_TRUE(QFileInfo(folder + QString::fromLatin1(form) + QStringLiteral(".ini")).isFile()) << form;
    EXPECT_FALSE(TIniFile(folder + QStringLiteral("TLoginPanel.ini")).ReadSections().isEmpty());
}
