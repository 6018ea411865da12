/*
 * Drives SetFileSort on a minimal list of stored files and checks its steps in order: the
 * refusals, then the backup-only dialog when progress versions are off, then the version choice
 * when they are on. TFileList is a TSimpleFrm over NAD_File. The fixture seeds F1, owned by tester
 * with version 初版, and F2, owned by other. Each dialog is answered through AnswerDialog, which the
 * test replaces to drive TSortAndBackupFrm.
 */
#include "ListFrameFixture.h"

#include "lists/ui/TSimpleFrm.h"
#include "lists/ui/TSortAndBackupFrm.h"
#include "widgets/TGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {
// A list of stored files: enough to reach "进度与备份".
class TFileList : public TSimpleFrm
{
public:
    TFileList(TModuleContext& context, TPresetDates& dates) : TSimpleFrm(context, dates)
    {
        FModel = new TListModel({"MID", "cFileName"}, this);
        MainGrid->setColumns({{"MID", "MID"}, {"cFileName", "文件"}});
        Prepare();
    }
    void Initialize() override
    {
        TSimpleFrm::Initialize();
        SetTableName(QStringLiteral("NAD_File"));
        SetMainDataSet(FModel);
    }

protected:
    TListSource ListSource() const override
    {
        TListSource source;
        source.Table = QStringLiteral("NAD_File");
        source.Columns = {"a.MID", "a.cFileName"};
        return source;
    }

private:
    TListModel* FModel;
};

class FileSortTest : public ListFrameFixture
{
protected:
    void SetUp() override
    {
        ListFrameFixture::SetUp();
        // Clears earlier copies so the "already backed up" notice depends only on this case.
        Exec(QStringLiteral("DELETE FROM NAD_File_Slave"));
        Exec(QStringLiteral("INSERT INTO NAD_File (MID, cFileName, cMaker, cSort, SerialNo, tMakeDate) VALUES ('F1', "
                            "'mine.prj', 'tester', '初版', 0, ?), ('F2', 'theirs.prj', 'other', NULL, 0, ?)"),
             {At(0), At(0)});
        List = std::make_unique<TFileList>(Ctx->Context, *Dates);
        List->Initialize();
        // With no AnswerDialog set, the runner returns 0, which is QDialog::Rejected.
        List->SetDialogRunner([this](QDialog& dialog) { return AnswerDialog ? AnswerDialog(dialog) : 0; });
        // Unchecked so files of other makers, such as F2, are listed too.
        List->chbx_ShowOwnData->setChecked(false);
    }
    void TearDown() override
    {
        List.reset();
        ListFrameFixture::TearDown();
    }
    std::unique_ptr<TFileList> List;
};
} // namespace

TEST_F(FileSortTest, checks_come_in_order_before_the_dialog)
{
    List->SetFileSort(false);
    // Nothing is listed yet, so the first refusal is for an empty list.
    EXPECT_EQ(TakeNotices(), QStringList{"暂无可操作的记录"});
    // The Today preset lists both files, since both were made at At(0).
    Click(List->TabSheet_Type->PresetLabel(TDatePreset::Today));
    ASSERT_TRUE(List->LocateKey("F2"));
    List->SetFileSort(false);
    // F2 belongs to other, so ownership is refused before any dialog opens.
    EXPECT_EQ(TakeNotices(), QStringList{"您不能操作他人所属的记录"});

    // Without progress versions only the backup is offered; once made, the file has it.
    ASSERT_TRUE(List->LocateKey("F1"));
    bool offered = true;
    AnswerDialog = [&](QDialog& dialog) {
        auto& versions = dynamic_cast<TSortAndBackupFrm&>(dialog);
        offered = versions.gb_Version->isVisibleTo(&versions);
        return versions.Execute() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    List->SetFileSort(false);
    EXPECT_FALSE(offered);
    EXPECT_EQ(TakeNotices(), QStringList{"操作完成"});
    List->SetFileSort(false);
    EXPECT_EQ(TakeNotices(), QStringList{"该文件已有备份"});

    // With progress versions: an empty choice is refused and the dialog stays; a choice is made.
    List->SetUseSort(true);
    AnswerDialog = [&](QDialog& dialog) {
        auto& versions = dynamic_cast<TSortAndBackupFrm&>(dialog);
        // No version is chosen yet, so Execute fails and leaves the 请确定进度版本 notice.
        EXPECT_FALSE(versions.Execute());
        versions.cb_Version->setCurrentText(QStringLiteral("二版"));
        return versions.Execute() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    List->SetFileSort(false);
    EXPECT_EQ(TakeNotices(), QStringList({"请确定进度版本", "操作完成，进度版本已由[初版]修改为[二版]"}));
    // The change is checked in the table as well, not only through the notices.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cSort FROM NAD_File WHERE MID = 'F1'")).toString(), QStringLiteral("二版"));
}
