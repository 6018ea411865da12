/*
 * Tests the system parameters page against a real schema. Each control writes its value to the
 * database as soon as it changes, and a second connection can read it back. Page() builds and
 * initialises the frame lazily, so resetting Frame makes the next call build a fresh page from
 * stored values. Other cases cover group visibility by role, the settings frame reached through
 * the main window, and excluded folders kept in the config file.
 */
#include "UnwritableFiles.h"
#include "WorkspaceFixture.h"

#include "config/CoreKeys.h"
#include "config/FileKeys.h"
#include "core/sysparams/TSysParams.h"
#include "core/sysparams/ui/TSysParamFrm.h"
#include "shell/TFrameSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>

class SettingsTest : public WorkspaceSchemaFixture
{
protected:
    void SetUp() override
    {
        WorkspaceSchemaFixture::SetUp();
        // Deletes the FilePathExt rows with a nonzero iType before each test, so only type-0 rows
        // remain.
        ASSERT_TRUE(Dm->Data().exec(QStringLiteral("delete from FilePathExt where iType <> 0")).ok());
    }
    // Builds and initialises the page on first use. Later calls return the same frame until Frame
    // is reset.
    TSysParamFrm& Page()
    {
        if (!Frame) {
            Frame = std::make_unique<TSysParamFrm>(Dm->Data(), *Config);
            Frame->Initialize();
        }
        return *Frame;
    }
    std::unique_ptr<TSysParamFrm> Frame;
};

TEST_F(SettingsTest, a_ticked_switch_is_saved_at_once_and_a_second_client_sees_it)
{
    Page().SwitchBox(7, 2)->setChecked(true);
    // A separate connection on the same schema shows that the switch reached the database, not
    // only the page.
    TDMSystem other;
    Schema->applyTo(other);
    ASSERT_TRUE(other.InitializeConnection().ok());
    EXPECT_TRUE(TSysParams(other.Data()).GetSysSwitch(QStringLiteral("b2")));
    Page().SwitchBox(7, 2)->setChecked(false);
    EXPECT_FALSE(TSysParams(other.Data()).GetSysSwitch(QStringLiteral("b2")));
    // SwitchBox(10, 12) is read back at index 11 of switch group 10.
    Page().SwitchBox(10, 12)->setChecked(true);
    EXPECT_TRUE(TSysParams(other.Data()).Switches(10)->at(11));
}

TEST_F(SettingsTest, unticking_one_sheet_one_pattern_file_is_undone_when_the_page_is_built_again)
{
    // Unticking stores b1 as off, yet a freshly built page shows the box ticked again.
    Page().SwitchBox(7, 1)->setChecked(false);
    EXPECT_FALSE(TSysParams(Dm->Data()).GetSysSwitch(QStringLiteral("b1")));
    Frame.reset();
    EXPECT_TRUE(Page().SwitchBox(7, 1)->isChecked());
}

TEST_F(SettingsTest, numbers_show_2000_when_missing_and_write_their_kind)
{
    // The field shows 2000 when its value is missing, while the picture limit reads 500 from
    // storage.
    EXPECT_EQ(Page().NumberField(5)->value(), 2000);
    EXPECT_EQ(TSysParams(Dm->Data()).GetSysNumber(TSysNumberKind::PictureLimit), 500);
    int interval = 0;
    // Setting field 9 stores the task interval and also passes the minutes to the receiver.
    Page().SetTaskIntervalReceiver([&](int minutes) { interval = minutes; });
    Page().NumberField(6)->setValue(64);
    Page().NumberField(9)->setValue(15);
    EXPECT_EQ(TSysParams(Dm->Data()).GetSysNumber(TSysNumberKind::AttachmentLimit), 64);
    EXPECT_EQ(TSysParams(Dm->Data()).GetSysNumber(TSysNumberKind::TaskInterval), 15);
    EXPECT_EQ(interval, 15);
}

TEST_F(SettingsTest, chosen_default_sizes_fill_the_base_size_box)
{
    // Replacing the chooser avoids a dialog. Its three sizes are stored, and picking M stores it
    // as the base size.
    Page().SetSizeChooser([](QWidget*, const QStringList&) { return QStringList{"S", "M", "L"}; });
    Page().ChooseDefaultSizes();
    Page().BaseSizeBox()->setCurrentText(QStringLiteral("M"));
    const TSysParamValues values = TSysParams(Dm->Data()).ReadValues().value();
    EXPECT_EQ(values.DefaultSizes, QStringList({"S", "M", "L"}));
    EXPECT_EQ(values.BaseSize, QStringLiteral("M"));
}

TEST_F(SettingsTest, groups_follow_the_role_and_expand_one_at_a_time)
{
    // All four groups start collapsed. Expanding group 2 collapses group 1, and toggling group 2
    // again collapses it.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Page().IsGroupExpanded(i));
    Page().ToggleGroup(1);
    Page().ToggleGroup(2);
    EXPECT_FALSE(Page().IsGroupExpanded(1));
    EXPECT_TRUE(Page().IsGroupExpanded(2));
    Page().ToggleGroup(2);
    EXPECT_FALSE(Page().IsGroupExpanded(2));

    // Role 2 shows groups 0 and 2. Switching to role 0 afterwards does not bring group 1 back.
    Page().ApplyRole(2);
    EXPECT_TRUE(Page().IsGroupVisible(0) && Page().IsGroupVisible(2));
    EXPECT_FALSE(Page().IsGroupVisible(1) || Page().IsGroupVisible(3));
    Page().ApplyRole(0); // a hidden group stays hidden
    EXPECT_FALSE(Page().IsGroupVisible(1));
}

TEST_F(SettingsTest, a_buyer_sees_only_the_global_group_on_the_settings_frame)
{
    LogIn(30);
    // Role 4 applied through the main window leaves only group 0 visible on page 2 of the settings
    // frame.
    Main->ApplyRole(4);
    Main->OpenTile(QStringLiteral("tci_Setup"));
    auto* set = qobject_cast<TFrameSet*>(Main->ModuleFrame(QStringLiteral("tci_Setup")));
    ASSERT_NE(set, nullptr);
    set->ShowPage(2);
    auto* page = qobject_cast<TSysParamFrm*>(set->Page(2));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsGroupVisible(0));
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(page->IsGroupVisible(i));
}

TEST_F(SettingsTest, a_role_tile_applies_its_layout_and_is_the_only_one_highlighted)
{
    LogIn(30);
    Main->OpenTile(QStringLiteral("tci_Setup"));
    auto* set = qobject_cast<TFrameSet*>(Main->ModuleFrame(QStringLiteral("tci_Setup")));
    // Choosing role 2 stores it and raises one notice. Only tile 2 gets a distinct style, and
    // tiles 0 and 1 share theirs.
    set->ChooseRole(2);
    EXPECT_EQ(Config->Read(CoreKeys::UserRole), 2);
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("已启用纸样师布局")});
    EXPECT_NE(set->RoleTile(2)->styleSheet(), set->RoleTile(1)->styleSheet());
    EXPECT_EQ(set->RoleTile(1)->styleSheet(), set->RoleTile(0)->styleSheet());
}

TEST_F(SettingsTest, excluded_folders_refuse_a_covered_folder_and_delete_after_the_question)
{
    // A folder under an already excluded one is refused with a notice. Stored paths gain a
    // trailing slash.
    Page().AddExcludedFolder(QStringLiteral("/data/patterns"));
    Page().AddExcludedFolder(QStringLiteral("/data/patterns/old"));
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("所选路径已包含在排除路径中")});
    Page().AddExcludedFolder(QStringLiteral("/data/other"));
    EXPECT_EQ(FileKeys::ReadExcludePaths(*Config), QStringList({"/data/patterns/", "/data/other/"}));

    // Deleting asks first. Cancel keeps both entries, and Yes removes the selected row from the
    // config and the list.
    Page().ExcludedFolders()->setCurrentRow(0);
    Dialogs.Answers = {QMessageBox::Cancel};
    Page().DeleteExcludedFolder();
    EXPECT_EQ(FileKeys::ReadExcludePaths(*Config).size(), 2);
    Dialogs.Answers = {QMessageBox::Yes};
    Page().DeleteExcludedFolder();
    EXPECT_EQ(FileKeys::ReadExcludePaths(*Config), QStringList({"/data/other/"}));
    EXPECT_EQ(Page().ExcludedFolders()->count(), 1);
}

TEST_F(SettingsTest, an_excluded_folder_change_that_does_not_take_is_reported)
{
    Page().AddExcludedFolder(QStringLiteral("/data/patterns"));
    // The first folder is saved before the config file is made unwritable. The next add and the
    // delete must each report the save failure naming that file, with no notice shown.
    makeUnwritable(Config->FileName());
    const QString failed = QStringLiteral("error: 文件保存失败: ") + Config->FileName();

    Page().AddExcludedFolder(QStringLiteral("/data/other"));
    EXPECT_EQ(Dialogs.Shown.filter(QStringLiteral("error: ")), QStringList{failed});
    Dialogs.Shown.clear();
    Page().ExcludedFolders()->setCurrentRow(0);
    Dialogs.Answers = {QMessageBox::Yes};
    Page().DeleteExcludedFolder();
    EXPECT_EQ(Dialogs.Shown.filter(QStringLiteral("error: ")), QStringList{failed});
    EXPECT_EQ(Page().ExcludedFolders()->count(), 1);
    EXPECT_EQ(TakeNotices(), QStringList());
}
