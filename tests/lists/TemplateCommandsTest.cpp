/*
 * Runs the commands of TSimpleFrm_Template against the seeded sheets: audit and un-audit, state
 * marks, the process exception, commands whose module is absent, a new record through a registered
 * ISheetCreator, and the owner change. Each test checks the notices the list gives, the stored
 * columns, the operation log and which row stays current. ListWith opens everybody's sheets from
 * the last week and makes one sheet current. Column reads a sheet's stored value by its number.
 * Elsewhere changes the data on another connection, so the list still holds the old values when
 * its command runs.
 */
#include "ListFrameFixture.h"

#include "core/users/ui/TSysUserFrm.h"
#include "lists/ISheetCreator.h"
#include "lists/ISheetOperations.h"
#include "lists/ui/TExceptionNoteFrm.h"
#include "widgets/TGrid.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableWidget>

namespace {
class TemplateCommandsTest : public ListFrameFixture
{
protected:
    void SetUp() override
    {
        ListFrameFixture::SetUp();
        InsertSheets();
    }
    // The list of the last week, everybody's sheets, with `no` current.
    TSimpleFrm_Template& ListWith(const QString& no)
    {
        TSimpleFrm_Template& list = OpenList();
        list.chbx_ShowOwnData->setChecked(false);
        Click(Preset(TDatePreset::Week));
        // Uses EXPECT rather than ASSERT, so a missing sheet is reported but the caller still
        // receives the list.
        EXPECT_TRUE(list.LocateKey(Mid(no))) << no.toStdString();
        return list;
    }
    QVariant Column(const QString& no, const QString& column)
    {
        // The sheet is found by the key Mid derives from its number, bound as a value.
        return Scalar(QStringLiteral("SELECT %1 FROM KmTemplete WHERE MID = ?").arg(column), {Mid(no)});
    }
    // The result is not checked. The callers verify the effect through the list's notices instead.
    void Elsewhere(const QString& sql) { QSqlQuery(Schema->dataConnection()).exec(sql); }
};

// A new-record dialog that "creates" a sheet made today.
class TFakeCreator : public ISheetCreator
{
public:
    explicit TFakeCreator(const SqlExecutor& sql) : FSql(sql) {}
    // Records whether drawing kinds were asked for, then inserts sheet T99 under key {NEW} with a
    // March 10, 2031 making time. A failed insert is returned with its code and message.
    Result<TSheetChoice> ChooseOrCreateSheet(TModuleContext&, QWidget*, bool withDrawingKinds) override
    {
        AskedForDrawings = withDrawingKinds;
        const Result<int> made =
            FSql.exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cMaker, tMakeDate) "
                                     "VALUES ('{NEW}', 'T99', 'tester', ?)"),
                      {QDateTime(QDate(2031, 3, 10), QTime(9, 0))});
        if (!made)
            return Result<TSheetChoice>::failure(made.code(), made.message());
        TSheetChoice choice;
        choice.Created = true;
        choice.SheetKey = QStringLiteral("{NEW}");
        choice.SheetNo = QStringLiteral("T99");
        return choice;
    }
    // Starts true, so the false seen after btn_New proves the list asked without drawing kinds.
    bool AskedForDrawings = true;

private:
    SqlExecutor FSql;
};
} // namespace

TEST_F(TemplateCommandsTest, audit_refuses_in_order_and_keeps_the_sheet_current)
{
    TSimpleFrm_Template& list = OpenList();
    // With no preset chosen nothing is listed, so the first refusal is that there is no record to
    // work on.
    list.Audit();
    EXPECT_EQ(TakeNotices(), QStringList{"暂无可操作的记录"});

    // T04 is already audited, so auditing is refused as locked before any right is checked.
    ListWith("T04");
    Frame->Audit();
    EXPECT_EQ(TakeNotices(), QStringList{"要操作的数据已锁定审核,无法继续操作"});

    Frame->LocateKey(Mid("T02"));
    Frame->Audit();
    // Without the SheetAudit right the command refuses, and cAuditMan stays null.
    EXPECT_EQ(TakeNotices(), QStringList{"您不具备该操作的权限"});
    EXPECT_TRUE(Column("T02", "cAuditMan").isNull());

    GrantRights({TFunctionRight::SheetAudit});
    // Triggering the button runs the same command as Audit. After it, the current user is stored
    // as auditor and T02 stays current.
    Frame->btn_Audit->trigger();
    EXPECT_TRUE(TakeNotices().isEmpty());
    EXPECT_EQ(Column("T02", "cAuditMan").toString(), QStringLiteral("tester"));
    EXPECT_EQ(Frame->CurrentKey(), Mid("T02"));
    // The button now offers un-auditing for the audited current row.
    EXPECT_EQ(Frame->btn_Audit->text(), QStringLiteral("反审核"));

    // Un-audited by someone else meanwhile: the button still reads "反审核".
    Elsewhere(QStringLiteral("UPDATE KmTemplete SET cAuditMan = NULL WHERE cTempleteNo = 'T02'"));
    // The button still reads un-audit, but the stored sheet is not audited, so the command reports
    // that and writes nothing.
    Frame->btn_Audit->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{"所选记录尚未锁定审核"});

    Elsewhere(QStringLiteral("DELETE FROM KmTemplete WHERE cTempleteNo = 'T02'"));
    // The deleted sheet is reported, and the list reloads so that its row disappears.
    Frame->Audit();
    EXPECT_EQ(TakeNotices(), QStringList{"要操作的记录已被删除或不存在,无法继续操作"});
    EXPECT_EQ(Frame->MainDataSet()->RowOfKey(Mid("T02")), -1) << "the list was refreshed";
}

TEST_F(TemplateCommandsTest, state_marks_change_a_state_once_with_its_log)
{
    ListWith("T02");
    // T02's order state is null, which counts as "not ordered", so marking state 0 reports that it
    // is already marked and changes nothing.
    Frame->MarkState(TSheetStateColumn::OrderState, 0);
    EXPECT_EQ(TakeNotices(), QStringList{"订单状态已标记为未下订单"}) << "null is no order";
    // A real change stores the new state, keeps T02 current and reloads the row so the new value
    // is shown.
    Frame->MarkState(TSheetStateColumn::MatState, 2);
    EXPECT_EQ(TakeNotices(), QStringList{"操作完成"});
    EXPECT_EQ(Column("T02", "iMatState").toInt(), 2);
    EXPECT_EQ(Frame->CurrentKey(), Mid("T02"));
    TListModel* rows = Frame->MainDataSet();
    EXPECT_EQ(rows->Value(rows->RowOfKey(Mid("T02")), QStringLiteral("iMatState")).toInt(), 2) << "shown again";

    // Another user marked it meanwhile: the list says so and writes nothing.
    Elsewhere(QStringLiteral("UPDATE KmTemplete SET iMatState = 1 WHERE cTempleteNo = 'T02'"));
    // The stored state already equals the requested one, so only a notice follows. The log count
    // of 1 shows that only the earlier change was logged.
    Frame->MarkState(TSheetStateColumn::MatState, 1);
    EXPECT_EQ(TakeNotices(), QStringList{"备料状态已标记为进行中"});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM OperationLogFile WHERE LID = ?"), {Mid("T02")}).toInt(), 1);

    Frame->LocateKey(Mid("T04"));
    // T04 is audited, so any state mark on it is refused as locked.
    Frame->MarkState(TSheetStateColumn::TechnicsState, 1);
    EXPECT_EQ(TakeNotices(), QStringList{"要操作的数据已锁定审核,无法继续操作"});
}

TEST_F(TemplateCommandsTest, a_process_exception_asks_its_note_first_and_needs_a_finished_sheet)
{
    ListWith("T02");
    // T02's technics state is not finished, so the exception is refused before any note is asked
    // for.
    Frame->btn_TemplateException->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{"板单(工艺)状态尚未标记为完成状态,无法继续操作"});

    Frame->LocateKey(Mid("T01"));
    AnswerDialog = [](QDialog&) { return int(QDialog::Rejected); };
    // A rejected note dialog leaves T01's technics state at 1 and writes nothing.
    Frame->MarkTemplateException();
    EXPECT_EQ(Column("T01", "iTechnicsState").toInt(), 1) << "no note, no change";

    QString shownNote;
    // The dialog comes prefilled with a time line and an operator line. The test appends its own
    // text and accepts.
    AnswerDialog = [&](QDialog& dialog) {
        auto& note = dynamic_cast<TExceptionNoteFrm&>(dialog);
        shownNote = note.Note();
        note.mm_Note->appendPlainText(QStringLiteral("seam opened"));
        return int(QDialog::Accepted);
    };
    Frame->MarkTemplateException();
    EXPECT_EQ(TakeNotices(), QStringList{"操作完成"});
    EXPECT_TRUE(shownNote.startsWith(QStringLiteral("时间: "))) << shownNote.toStdString();
    EXPECT_TRUE(shownNote.contains(QStringLiteral("\n操作人: tester\n备注:")));
    // Accepting moves the technics state from 1 to 2 and logs an etTemplate entry that ends with
    // the note text.
    EXPECT_EQ(Column("T01", "iTechnicsState").toInt(), 2);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT cDesc FROM OperationLogFile WHERE LID = ? AND cOperateType = "
                                      "'etTemplate'"),
                       {Mid("T01")})
                    .toString()
                    .endsWith(QStringLiteral("seam opened")));
}

TEST_F(TemplateCommandsTest, commands_of_modules_not_there_check_first_then_say_so_and_change_nothing)
{
    TSimpleFrm_Template& list = ListWith("T05");
    // A new record with no registered creator reports that the module is not provided.
    list.NewRecord();
    EXPECT_EQ(TakeNotices(), QStringList{"该模块尚未提供"});
    list.EditRecord();
    // T05 belongs to another user, so editing is refused on ownership before the missing module is
    // reported. With the SheetEdit right, the module notice follows.
    EXPECT_EQ(TakeNotices(), QStringList{"您不能操作他人所属的板单信息记录"});
    GrantRights({TFunctionRight::SheetEdit});
    list.EditRecord();
    EXPECT_EQ(TakeNotices(), QStringList{"该模块尚未提供"});
    list.LocateKey(Mid("T04"));
    list.EditRecord();
    // For the audited T04 the lock is reported instead of the missing module.
    EXPECT_EQ(TakeNotices(), QStringList{"记录已锁定审核"});

    // With no plate file linked to T04, the command refuses before reaching the module.
    list.SetCADException();
    EXPECT_EQ(TakeNotices(), QStringList{"当前板单无关联的可操作的打版文件"});
    Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileName, cFileType_, iPlateState) VALUES ('F4', ?, "
                        "'a.prj', 'Pattern', 2)"),
         {Mid("T04")});
    // After a Pattern file in plate state 2 is linked, the command reaches the missing module and
    // leaves iPlateState at 2.
    list.SetCADException();
    EXPECT_EQ(TakeNotices(), QStringList{"该模块尚未提供"});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT iPlateState FROM NAD_File WHERE MID = 'F4'")).toInt(), 2);

    list.ScheduleTemplate();
    EXPECT_EQ(TakeNotices(), QStringList{"您不具备该操作的权限"});
    for (QAction* command : {list.btn_Del, list.btn_Print})
        command->trigger();
    list.FullCopy();
    list.AddProductPicture();
    // Deleting, printing, full copy and adding a product picture each give the same notice, four
    // in all.
    EXPECT_EQ(TakeNotices(), QStringList(4, QStringLiteral("该模块尚未提供")));
}

TEST_F(TemplateCommandsTest, new_record_goes_through_the_registered_dialog_and_shows_the_new_sheet)
{
    TModuleServices services;
    auto creator = std::make_shared<TFakeCreator>(Sql());
    // The creator is registered as ISheetCreator in the module's services before the list opens.
    services.Provide<ISheetCreator>(creator);
    Ctx->Context.SetServices(&services);
    TSimpleFrm_Template& list = ListWith("T02");
    list.btn_New->trigger();
    EXPECT_TRUE(TakeNotices().isEmpty());
    EXPECT_FALSE(creator->AskedForDrawings);
    // After creation the new sheet's key becomes the current row, without any notice.
    EXPECT_EQ(list.CurrentKey(), QStringLiteral("{NEW}"));
}

TEST_F(TemplateCommandsTest, the_owner_changes_after_the_question_to_the_chosen_user)
{
    // Both users are stored so that the picker has "other" to offer.
    Exec(QStringLiteral("INSERT INTO SysUserDef (cUserCode, cUserName, iHelpUserTabRight) VALUES ('tester', 'T', 4), "
                        "('other', 'O', 4)"));
    ListWith("T02");
    Frame->ChangeOwner();
    EXPECT_EQ(TakeNotices(), QStringList{"您不具备该操作的权限"});
    GrantRights({TFunctionRight::SheetChangeOwner});
    Ctx->Dialogs.Answers = {QMessageBox::Cancel};
    // The question is asked first, and Cancel stops the change with the owner still "tester".
    Frame->ChangeOwner();
    EXPECT_EQ(Ctx->Dialogs.Questions(), QStringList{"\n确定要修改当前板单的所属人?"});
    EXPECT_EQ(Column("T02", "cMaker").toString(), QStringLiteral("tester"));

    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    // The picker is titled for choosing the sheet's owner. The test selects the cell showing
    // "other" and accepts.
    AnswerDialog = [](QDialog& dialog) {
        auto& picker = dynamic_cast<TSysUserFrm&>(dialog);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("选择板单所属人"));
        QTableWidget* grid = picker.grid();
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->item(r, c) && grid->item(r, c)->text() == QLatin1String("other"))
                    grid->setCurrentCell(r, c);
        return int(QDialog::Accepted);
    };
    Frame->ChangeOwner();
    EXPECT_EQ(TakeNotices(), QStringList{"操作完成"});
    EXPECT_EQ(Column("T02", "cMaker").toString(), QStringLiteral("other"));
}
