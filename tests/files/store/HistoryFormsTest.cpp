/*
 * Drives the change-management and version-management forms offscreen on one seeded file and
 * checks their grids, questions, notices and the rows they leave. SetUp gives the forms their own
 * ModuleTestContext on the fixture's schema, acting as u1. Questions are answered from
 * Ctx->Dialogs.Answers, and Notices drains what the forms reported. File h holds "v3" at serial 5
 * with copies at 1 (Version), 2 (Modify), 4 (OutputPrint by u2) and 5 (Modify, same content as the
 * file).
 */
#include "StoreFixture.h"
#include "modulekit/ModuleTestContext.h"

#include "files/ui/TFileBackupFrm.h"
#include "files/ui/TFileHistoryVersionFrm.h"
#include "files/ui/TRemarkFrm.h"
#include "widgets/TGrid.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <memory>

namespace {
// The history forms offscreen on one file with two backups and a named version.
class HistoryFormsTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("u1"));
        // Serial 5 and progress C give the file a serial that the copy at 5 can share.
        AddFile(QStringLiteral("h"), "v3", QStringLiteral("u1"), QStringLiteral("SerialNo = 5, cSort = 'C'"));
        // The three non-Version rows (2, 4, 5) fill the backup grid. Row 1 is the only named
        // version, and its remark "first" later shows up among the recent remarks.
        Exec(QStringLiteral(
            "INSERT INTO NAD_File_Slave (MID, SerialNo, iFile, cFileName, cMaker, cFileType_, cBakupType, "
            "iFileVersion, cSort, cBakMemo, cModifyMan) VALUES "
            "('h', 1, 'v1', 'h.prj', 'u1', 'Pattern', 'Version', 1, 'A', 'first', 'u1'), "
            "('h', 2, 'v1', 'h.prj', 'u1', 'Pattern', 'Modify', 0, 'A', 'mine', 'u1'), "
            "('h', 4, 'v2', 'h.prj', 'u2', 'Pattern', 'OutputPrint', 0, 'B', '', 'u2'), "
            "('h', 5, 'v3', 'h.prj', 'u1', 'Pattern', 'Modify', 0, 'C', '', 'u1')"));
    }
    // The forms are released before the context they were built on.
    void TearDown() override
    {
        Backups.reset();
        Versions.reset();
        Ctx.reset();
    }
    // std::exchange empties the list, so each check sees only the notices raised since the last
    // call.
    QStringList Notices() { return std::exchange(Ctx->Workspace.Notices, {}); }

    std::unique_ptr<ModuleTestContext> Ctx;
    std::unique_ptr<TFileBackupFrm> Backups;
    std::unique_ptr<TFileHistoryVersionFrm> Versions;
};
} // namespace

TEST_F(HistoryFormsTest, change_management_restores_deletes_and_annotates)
{
    Backups = std::make_unique<TFileBackupFrm>(Ctx->Context, nullptr);
    int refreshed = 0;
    Backups->SetRefreshOwner([&] { ++refreshed; });
    Backups->SetParentMID(QStringLiteral("h"));
    Backups->show();
    EXPECT_EQ(Backups->windowTitle(), QStringLiteral("更改管理"));
    // The grid shows the backups 2, 4 and 5, not the Version copy.
    EXPECT_EQ(Backups->grd_History->sourceModel()->rowCount(), 3);
    EXPECT_EQ(Backups->grd_History->sourceModel()->index(1, Backups->grd_History->columnIndex("cBakupType")).data(),
              QStringLiteral("打印输出备份"));
    // The progress-version column follows the switch b13 (off here).
    EXPECT_FALSE(Backups->grd_History->isColumnVisible(Backups->grd_History->columnIndex("cSort")));

    // The newest backup holds the current content.
    ASSERT_TRUE(Backups->Locate(5));
    // Copy 5 holds the current content, so the swap stops with a notice before asking anything.
    Backups->Swap();
    EXPECT_EQ(Notices(), QStringList{"该备份文件与当前文件相同，无需还原"});
    EXPECT_TRUE(Ctx->Dialogs.Questions().isEmpty());

    // Cancel changes nothing; OK swaps and refreshes the owning list.
    ASSERT_TRUE(Backups->Locate(4));
    // No answer is queued, so the first swap of 4 leaves "v3" in place.
    Backups->Swap();
    EXPECT_EQ(Current(QStringLiteral("h")), QByteArray("v3"));
    Ctx->Dialogs.Answers = {QMessageBox::Ok};
    ASSERT_TRUE(Backups->Locate(4));
    Backups->Swap();
    EXPECT_EQ(Ctx->Dialogs.Questions().last(), QStringLiteral("该操作将对调更改管理中的文件与当前文件,是否继续操作?"));
    EXPECT_EQ(Current(QStringLiteral("h")), QByteArray("v2"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(Notices(), QStringList{"备份文件还原操作完成"});
    // The swapped copy's remark is rewritten to begin with the acting user's code.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT cBakMemo FROM NAD_File_Slave WHERE MID = 'h' AND SerialNo = 4"))
                    .toString()
                    .startsWith(QStringLiteral("由[u1]于[")));

    // Only the owner deletes a backup.
    Exec(QStringLiteral("UPDATE NAD_File_Slave SET cMaker = 'u2' WHERE MID = 'h' AND SerialNo = 4"));
    // The grid is reloaded on copy 4, so the delete below sees the new maker u2.
    Backups->Reload(4);
    Backups->Delete();
    EXPECT_EQ(Notices(), QStringList{"您不能操作他人所属的记录"});
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    ASSERT_TRUE(Backups->Locate(2));
    Backups->Delete();
    // Only copy 2, owned by u1, was deleted, leaving 1, 4 and 5.
    EXPECT_EQ(Copies(QStringLiteral("h")), 3);

    // The remark editor offers the user's recent remarks; the list reloads on the copy.
    ASSERT_TRUE(Backups->Locate(5));
    QStringList offered;
    // The runner replaces showing the dialog. The first Confirm, with an empty remark, is rejected
    // with a notice; the second is accepted.
    Backups->SetDialogRunner([&](QDialog& dialog) {
        auto& editor = static_cast<TRemarkFrm&>(dialog);
        for (int i = 0; i < editor.lb_Recent->count(); ++i)
            offered << editor.lb_Recent->item(i)->text();
        editor.mm_Remark->setPlainText(QString());
        editor.Confirm();
        EXPECT_EQ(Notices(), QStringList{"请填写备注信息"});
        editor.mm_Remark->setPlainText(QStringLiteral("新备注"));
        editor.Confirm();
        return editor.result();
    });
    Backups->EditRemark();
    EXPECT_TRUE(offered.contains(QStringLiteral("first")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cBakMemo FROM NAD_File_Slave WHERE MID = 'h' AND SerialNo = 5")).toString(),
              QStringLiteral("新备注"));
    // After the reload the grid is still on copy 5.
    EXPECT_EQ(Backups->CurrentRecord()->value(QStringLiteral("SerialNo")).toInt(), 5);
}

TEST_F(HistoryFormsTest, version_management_restores_a_version)
{
    // Turns on the FilePathExt switch for iType 7, which the first test left off, so the progress
    // column is visible.
    Exec(QStringLiteral("UPDATE FilePathExt SET b13 = 1 WHERE iType = 7"));
    Versions = std::make_unique<TFileHistoryVersionFrm>(Ctx->Context, nullptr);
    Versions->SetParentMID(QStringLiteral("h"));
    Versions->show();
    EXPECT_EQ(Versions->windowTitle(), QStringLiteral("版本管理"));
    EXPECT_EQ(Versions->lbl_Hint->text(), QStringLiteral("请通过右键操作"));
    EXPECT_TRUE(Versions->grd_History->isColumnVisible(Versions->grd_History->columnIndex("cSort")));
    // Only copy 1 is a named version, so the restore below acts on it.
    ASSERT_EQ(Versions->grd_History->sourceModel()->rowCount(), 1);
    Ctx->Dialogs.Answers = {QMessageBox::Ok};
    // The queued Ok answers the question, and the restore brings back "v1" under the serial rules.
    Versions->N_Restore->trigger();
    EXPECT_EQ(Current(QStringLiteral("h")), QByteArray("v1"));
    EXPECT_EQ(Notices(), QStringList{"还原操作完成"});
    ExpectSerialRules(QStringLiteral("h"));
    // Without a viewer the view says so.
    Versions->N_View->trigger();
    EXPECT_EQ(Notices().size(), 1);
}
