/*
 * Tests the cutting-table tab of a process sheet, shown offscreen on the material-tab fixture's
 * sheet. Open creates the form and loads the sheet's rows. The tests press the form's actions by
 * name and edit cells through the grid's model. They then compare the model, the stored row, the
 * notices and the questions the scripted dialogs record. The cases cover maker and modifier
 * stamps, refusal of a fractional sample count, the delete question, the audit lock and the
 * anomaly mark.
 */
#include "MaterialTabFixture.h"

#include "sheets/ui/TSubTableGrid.h"
#include "sheets/ui/TSubTableModel.h"
#include "sheets/ui/TTemplateInfoFrm_CuttingTable.h"

#include <QSqlRecord>

// The cutting table of a process sheet offscreen.
class CuttingTableFormTest : public MaterialTabFixture
{
protected:
    void TearDown() override
    {
        // The form is destroyed before the fixture tears down the context it was built on.
        Form.reset();
        MaterialTabFixture::TearDown();
    }

    TTemplateInfoFrm_CuttingTable& Open()
    {
        Form = std::make_unique<TTemplateInfoFrm_CuttingTable>(Ctx->Context);
        Form->resize(1000, 500);
        Form->show();
        Form->SetTemplateMID(Sheet);
        return *Form;
    }

    TSubTableModel* Model() const { return Form->Grid()->Model(); }
    // Returns setData's answer, so a test can tell a refused cell, such as a stamp column, from an
    // accepted one. The column is looked up by field name.
    bool Type(int row, const char* field, const QString& text)
    {
        return Model()->setData(Model()->index(row, Form->Grid()->ColumnOf(QString::fromLatin1(field))), text);
    }
    QSqlRecord Stored()
    {
        const Result<QList<QSqlRecord>> rows = Sql().select(
            QStringLiteral("SELECT iSerialNo, cRemark1, cRemark2, i1, cMaker, tMakeDate, cModifyMan, tModifyDate FROM "
                           "TemplateCuttingTable WHERE LID=?"),
            {Sheet});
        // Exactly one cutting row is expected for the sheet. Otherwise an empty record is
        // returned, so the checks that follow fail instead of crashing.
        EXPECT_TRUE(rows && rows->size() == 1);
        return rows && !rows->isEmpty() ? rows->first() : QSqlRecord();
    }

    std::unique_ptr<TTemplateInfoFrm_CuttingTable> Form;
};

TEST_F(CuttingTableFormTest, rows_are_stamped_by_their_writer_and_by_whoever_changes_them)
{
    Open();
    // A new row gets the current user as maker, a make time and the next serial number, which is 1
    // on an empty table.
    Trigger(Form.get(), "btn_New");
    ASSERT_EQ(Model()->PendingRow(), 0);
    EXPECT_EQ(Model()->RowAt(0).value("cMaker").toString(), QStringLiteral("tester"));
    EXPECT_TRUE(Model()->RowAt(0).value("tMakeDate").toDateTime().isValid());
    EXPECT_EQ(Model()->RowAt(0).value("iSerialNo").toInt(), 1);
    EXPECT_FALSE(Type(0, "cMaker", QStringLiteral("someone"))) << "the stamps are not typed";
    EXPECT_TRUE(Type(0, "cRemark1", QStringLiteral("首件核对")));
    EXPECT_TRUE(Type(0, "i1", QStringLiteral("12")));
    Trigger(Form.get(), "btn_Save");
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("数据保存成功！")});
    QSqlRecord row = Stored();
    EXPECT_EQ(row.value("cRemark1").toString(), QStringLiteral("首件核对"));
    EXPECT_EQ(row.value("i1").toInt(), 12);
    EXPECT_EQ(row.value("cMaker").toString(), QStringLiteral("tester"));
    EXPECT_FALSE(row.value("tMakeDate").isNull());
    // A first save records only the maker; the modifier columns stay null.
    EXPECT_TRUE(row.value("cModifyMan").isNull()) << "a new row is not stamped as changed";
    const QDateTime made = row.value("tMakeDate").toDateTime();

    // Another user changes it.
    Ctx->Dm.SetUserCode(QStringLiteral("lina"));
    Trigger(Form.get(), "btn_Edit");
    EXPECT_TRUE(Type(0, "cRemark2", QStringLiteral("直纹")));
    Trigger(Form.get(), "btn_Save");
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("数据保存成功！")});
    row = Stored();
    EXPECT_EQ(row.value("cRemark2").toString(), QStringLiteral("直纹"));
    EXPECT_EQ(row.value("cMaker").toString(), QStringLiteral("tester"));
    // The make stamp is kept while the modifier is set, both in the table and in the model row.
    EXPECT_EQ(row.value("tMakeDate").toDateTime(), made);
    EXPECT_EQ(row.value("cModifyMan").toString(), QStringLiteral("lina"));
    EXPECT_FALSE(row.value("tModifyDate").isNull());
    EXPECT_EQ(Model()->RowAt(0).value("cModifyMan").toString(), QStringLiteral("lina"));

    // A sample count that is no whole number is refused and the edit stays open.
    Trigger(Form.get(), "btn_Edit");
    // The model accepts 2.5 as typed; the whole-number check only runs on save.
    EXPECT_TRUE(Type(0, "i1", QStringLiteral("2.5")));
    Trigger(Form.get(), "btn_Save");
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("样片数量只能是整数,请重新输入")});
    EXPECT_TRUE(Form->IsEditing());
    Trigger(Form.get(), "btn_Cancel");
    // Cancel brings back the saved 12 in the model, and the table still holds it too.
    EXPECT_EQ(Model()->RowAt(0).value("i1").toInt(), 12);
    EXPECT_EQ(Stored().value("i1").toInt(), 12);
}

TEST_F(CuttingTableFormTest, delete_asks_first_and_a_locked_sheet_takes_no_changes)
{
    Exec(QStringLiteral("INSERT INTO TemplateCuttingTable (MID, LID, iSerialNo, cRemark1) VALUES ('{CUT-1}', ?, 1, "
                        "'验布')"),
         {Sheet});
    Open();
    ASSERT_EQ(Model()->rowCount(), 1);

    // The scripted No makes the delete stop after its question, so the row stays.
    Ctx->Dialogs.Answers = {QMessageBox::No};
    Trigger(Form.get(), "btn_Delete");
    EXPECT_EQ(Rows(QStringLiteral("TemplateCuttingTable"), Sheet), 1);
    EXPECT_EQ(Ctx->Dialogs.Questions(), QStringList{QStringLiteral("\r\n您确定要执行删除操作吗？")});

    // An audit name on the sheet locks it: new, edit and delete each post the lock notice, and
    // none of them opens an edit.
    Exec(QStringLiteral("UPDATE KmTemplete SET cAuditMan='boss' WHERE MID=?"), {Sheet});
    for (const char* command : {"btn_New", "btn_Edit", "btn_Delete"}) {
        Trigger(Form.get(), command);
        EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("对应的板单信息已锁定审核,无法继续操作")}) << command;
        EXPECT_FALSE(Form->IsEditing()) << command;
    }

    Exec(QStringLiteral("UPDATE KmTemplete SET cAuditMan=NULL WHERE MID=?"), {Sheet});
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    Trigger(Form.get(), "btn_Delete");
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("删除操作完成")});
    EXPECT_EQ(Rows(QStringLiteral("TemplateCuttingTable"), Sheet), 0);
    EXPECT_EQ(Model()->rowCount(), 0);

    // With no rows left, edit finds nothing to act on.
    Trigger(Form.get(), "btn_Edit");
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("暂无可操作的记录")});
}

TEST_F(CuttingTableFormTest, the_anomaly_mark_notes_a_process_anomaly_with_the_menu_caption)
{
    Open();
    // The anomaly action asks the fixture's note recorder for a process anomaly with the menu
    // caption. A log row of that kind is also written for the sheet.
    Trigger(Form.get(), "N_CutException");
    ASSERT_EQ(Notes->Asked.size(), 1);
    EXPECT_EQ(Notes->Asked.first().first, TExceptionKind::etProcess);
    EXPECT_EQ(Notes->Asked.first().second, QStringLiteral("裁床异样标记"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cOperateType FROM OperationLogFile WHERE LID=?"), {Sheet}).toString(),
              QStringLiteral("etProcess"));
}
