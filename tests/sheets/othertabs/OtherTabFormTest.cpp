/*
 * Tests the form that shows one kind of sub-table row: fusing, assembly, down-filling or packing,
 * chosen by SetSubTableType before the sheet key is set. Open builds a fresh form each time and
 * hands it to Keep, so reopening the same kind reads back what an earlier form saved. Generic rows
 * live in SubTemplate, tagged by cType. Down-filling rows also keep one KmMeasure value per size,
 * holding the row's MID in cBranchCode. The grid shows those values as fields f1, f2 and so on,
 * one per size in the sheet's order.
 */
#include "OtherTabsTestData.h"

#include "modulekit/TModuleRegistrar.h"
#include "sheets/SubTemplateRepository.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TDownFillPicturePanel.h"
#include "sheets/ui/TNormalDataFrm.h"
#include "sheets/ui/TOtherRowsModel.h"
#include "sheets/ui/TSubTemplateInfoFrm.h"
#include "sheets/ui/TTemplateInfoFrm_Other.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

namespace {
// Values of down-filling rows carry the row's MID in cBranchCode, so a count of rows whose branch
// differs from this code counts such values.
const QString DefaultBranch = DbConstants::DefaultBranchCode;
} // namespace

class OtherTabFormTest : public OtherTabsFixture
{
protected:
    TTemplateInfoFrm_Other& Open(TSubTableType type)
    {
        // Each call makes a new form on the shared context, kept alive by the fixture, so a later
        // Open reloads from the database.
        auto& form = Keep(new TTemplateInfoFrm_Other(Ctx->Context));
        form.SetSubTableType(type);
        form.SetTemplateMID(Sheet);
        return form;
    }

    static bool Type(TTemplateInfoFrm_Other& form, int row, const QString& field, const QString& text)
    {
        TOtherRowsModel* model = form.Model();
        // Returns setData's answer, which is false when a cell refuses the text, for example
        // letters in a size value.
        return model->setData(model->index(row, model->FieldColumn(field)), text);
    }
    static QString Cell(TTemplateInfoFrm_Other& form, int row, const QString& field)
    {
        return form.Model()->RowAt(row).value(field).toString();
    }

    // The captions of the columns a kind adds to 序号 and the audit columns, in view order.
    static QStringList KindCaptions(TTemplateInfoFrm_Other& form)
    {
        // Field names of the serial number and audit columns that every kind shows; they are left
        // out of the comparison.
        static const QStringList common = {"iSerialNo", "cMaker", "tMakeDate", "cModifyMan", "tModifyDate"};
        QStringList captions;
        for (int column : form.Grid()->visibleColumns())
            if (!common.contains(form.Model()->Fields().at(column)))
                captions << form.Grid()->columnCaption(column);
        return captions;
    }

    void AddRow(TSubTableType type, const QString& mid, int serial, const QString& name)
    {
        // Saved through the repository rather than by raw SQL, so the row is stored with the
        // kind's code in cType.
        TSubTableRow row{
            {"MID", mid}, {"LID", Sheet}, {"cType", SubTableTypeCode(type)}, {"iSerialNo", serial}, {"cRemark1", name}};
        ASSERT_TRUE(SubTemplateRepository(Dm->Context()).SaveRow(row, true).ok());
    }

    void AddValue(const QString& row, const QString& size, const QString& value)
    {
        // The row's MID goes into cBranchCode, which links a value to its down-filling row.
        Exec(QStringLiteral("INSERT INTO KmMeasure (MID, LID, cBranchCode, cSize, fNum) VALUES (UUID(), ?, ?, ?, ?)"),
             {Sheet, row, size, value});
    }

    // "size=value" of a down-filling row's stored values.
    QStringList Values(const QString& row)
    {
        const Result<QList<QSqlRecord>> rows = Sql().select(
            QStringLiteral("SELECT cSize, fNum FROM KmMeasure WHERE LID=? AND cBranchCode=? ORDER BY cSize"),
            {Sheet, row});
        QStringList values;
        for (const QSqlRecord& r : rows.value())
            values << r.value(0).toString() + QLatin1Char('=') + r.value(1).toString();
        return values;
    }
};

TEST_F(OtherTabFormTest, each_kind_shows_its_own_columns)
{
    struct Case
    {
        TSubTableType Type;
        bool Table;
        QStringList Captions;
    };
    // Down-filling here has no sizes, so it shows only "部位". Packing is the only kind shown other
    // than as a table.
    const QList<Case> cases = {
        {TSubTableType::sttFusing, true, {"分类", "名称", "描述"}},
        {TSubTableType::sttAssembly, true, {"包装", "大烫", "标牌挂法", "尾查", "专机", "手工"}},
        {TSubTableType::sttDownFill, true, {"部位"}}, // a sheet without sizes
        {TSubTableType::sttPack, false, {"类型", "描述"}},
    };
    for (const Case& c : cases) {
        TTemplateInfoFrm_Other& form = Open(c.Type);
        EXPECT_EQ(form.Grid()->viewAsTable(), c.Table) << form.KindCaption().toStdString();
        EXPECT_EQ(KindCaptions(form), c.Captions) << form.KindCaption().toStdString();
        const bool fusing = c.Type == TSubTableType::sttFusing;
        // The "模板" action is visible only for fusing, and the picture panel only for down-filling.
        EXPECT_EQ(form.findChild<QAction*>("btn_Template")->isVisible(), fusing);
        EXPECT_EQ(form.PicturePanel()->isVisible(), c.Type == TSubTableType::sttDownFill);
    }
    // The down-filling picture cannot be collapsed away.
    EXPECT_FALSE(Open(TSubTableType::sttDownFill).Splitter()->childrenCollapsible());
}

TEST_F(OtherTabFormTest, down_filling_saves_a_value_per_row_and_size_and_shows_them_again)
{
    SetSizes({"S", "M", "L"});
    TTemplateInfoFrm_Other& form = Open(TSubTableType::sttDownFill);
    // The three sizes become one column each, after "部位".
    EXPECT_EQ(KindCaptions(form), (QStringList{"部位", "S", "M", "L"}));
    const int m = form.Model()->FieldColumn("f2");
    EXPECT_TRUE(form.Grid()->column(m)->Highlight.isValid()) << "the base size M";
    EXPECT_FALSE(form.Grid()->column(form.Model()->FieldColumn("f1"))->Highlight.isValid());

    Trigger(form, "btn_New");
    EXPECT_TRUE(Type(form, 0, "cRemark1", "前片"));
    EXPECT_TRUE(Type(form, 0, "f1", "18"));
    // A size value must be a number, so the cell refuses "abc".
    EXPECT_FALSE(Type(form, 0, "f3", "abc")) << "a value is a number";
    EXPECT_TRUE(Type(form, 0, "f3", "22.50"));
    Trigger(form, "btn_Save");
    EXPECT_EQ(TakeNotices(), QStringList{"数据保存成功！"});
    Trigger(form, "btn_New");
    EXPECT_TRUE(Type(form, 1, "cRemark1", "后片"));
    EXPECT_TRUE(Type(form, 1, "f2", "20"));
    Trigger(form, "btn_Save");

    const QString front = Cell(form, 0, "MID");
    const QString back = Cell(form, 1, "MID");
    // "22.50" is stored as 22.5 and the untouched M cell as 0, so every row has one value per
    // size.
    EXPECT_EQ(Values(front), (QStringList{"L=22.5", "M=0", "S=18"})) << "an empty cell is stored as 0";
    EXPECT_EQ(Values(back), (QStringList{"L=0", "M=20", "S=0"}));
    // 2 rows × 3 sizes = 6 values.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM KmMeasure WHERE cBranchCode<>?", {DefaultBranch}), 6);

    // A fresh form rebuilds the cells from KmMeasure.
    TTemplateInfoFrm_Other& again = Open(TSubTableType::sttDownFill);
    ASSERT_EQ(again.Model()->rowCount(), 2);
    EXPECT_EQ(QStringList({Cell(again, 0, "f1"), Cell(again, 0, "f2"), Cell(again, 0, "f3")}),
              (QStringList{"18", "0", "22.5"}));
    EXPECT_EQ(QStringList({Cell(again, 1, "f1"), Cell(again, 1, "f2"), Cell(again, 1, "f3")}),
              (QStringList{"0", "20", "0"}));
}

TEST_F(OtherTabFormTest, deleting_a_down_filling_row_removes_its_values)
{
    SetSizes({"S", "M"});
    AddRow(TSubTableType::sttDownFill, "{R1}", 1, "前片");
    AddRow(TSubTableType::sttDownFill, "{R2}", 2, "后片");
    AddValue("{R1}", "S", "18");
    AddValue("{R2}", "S", "22");
    TTemplateInfoFrm_Other& form = Open(TSubTableType::sttDownFill);
    form.SetCurrentRow(form.Model()->RowOf("{R1}"));
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    Trigger(form, "btn_Delete");
    EXPECT_EQ(TakeNotices(), QStringList{"删除操作完成"});
    // The deleted row's values go with it, and the other row's stay.
    EXPECT_TRUE(Values("{R1}").isEmpty());
    EXPECT_EQ(Values("{R2}"), QStringList{"S=22"});

    TTemplateInfoFrm_Other& again = Open(TSubTableType::sttDownFill);
    ASSERT_EQ(again.Model()->rowCount(), 1);
    // The remaining row shows its S value in f1, the first size column.
    EXPECT_EQ(Cell(again, 0, "f1"), QStringLiteral("22"));
}

TEST_F(OtherTabFormTest, more_than_fifteen_sizes_show_fifteen_say_so_and_keep_the_others)
{
    QStringList sizes;
    for (int n = 1; n <= 17; ++n)
        sizes << QStringLiteral("Z%1").arg(n);
    SetSizes(sizes);
    AddRow(TSubTableType::sttDownFill, "{R1}", 1, "前片");
    AddValue("{R1}", "Z16", "7");
    TTemplateInfoFrm_Other& form = Open(TSubTableType::sttDownFill);
    // Only the first 15 of 17 sizes are shown; the note names the full count.
    EXPECT_EQ(form.Sizes(), sizes.mid(0, 15));
    EXPECT_EQ(KindCaptions(form).size(), 1 + 15);
    EXPECT_TRUE(form.SizeNote()->isVisible());
    EXPECT_TRUE(form.SizeNote()->text().contains("17")) << form.SizeNote()->text().toStdString();

    form.SetCurrentRow(0);
    Trigger(form, "btn_Edit");
    // f15 is the fifteenth size, Z15.
    EXPECT_TRUE(Type(form, 0, "f15", "5"));
    Trigger(form, "btn_Save");
    EXPECT_EQ(Scalar("SELECT fNum FROM KmMeasure WHERE cBranchCode='{R1}' AND cSize='Z15'").toString(), "5");
    // Z16 has no column, yet saving the row keeps its value.
    EXPECT_EQ(Scalar("SELECT fNum FROM KmMeasure WHERE cBranchCode='{R1}' AND cSize='Z16'").toString(), "7");
    // 15 values saved for the shown sizes, empty ones as 0, plus Z16 kept = 16; Z17 never had a
    // value.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM KmMeasure WHERE cBranchCode='{R1}'"), 16);
}

TEST_F(OtherTabFormTest, the_size_list_reloads_the_down_filling_tab_of_the_container)
{
    TModuleRegistrar registrar;
    RegisterOtherTabs(registrar);
    auto& container = Keep(new TSubTemplateInfoFrm(Ctx->Context));
    container.SetOperate4Template(true);
    container.SetTemplateMID(Sheet);
    // The page index is the TSubTableKind value, so switching pages reaches the form of that kind.
    container.PageControl()->setCurrentIndex(int(TSubTableKind::DownFill));
    auto* form = qobject_cast<TTemplateInfoFrm_Other*>(container.Form(TSubTableKind::DownFill));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SubTableType(), TSubTableType::sttDownFill);
    // No sizes exist yet, so the form has none.
    EXPECT_TRUE(form->Sizes().isEmpty());
    SetSizes({"S", "M"});
    // Reads the new size list and reloads the down-filling tab.
    container.OnRefreshSize();
    EXPECT_EQ(form->SubTableType(), TSubTableType::sttDownFill) << "set again after closing forgot it";
    EXPECT_EQ(form->Sizes(), (QStringList{"S", "M"}));
    container.PageControl()->setCurrentIndex(int(TSubTableKind::Fusing));
    EXPECT_EQ(qobject_cast<TTemplateInfoFrm_Other*>(container.Form(TSubTableKind::Fusing))->SubTableType(),
              TSubTableType::sttFusing);
}

TEST_F(OtherTabFormTest, fusing_rows_go_to_and_come_from_the_library)
{
    AddRow(TSubTableType::sttFusing, "{F1}", 1, "领面");
    AddRow(TSubTableType::sttFusing, "{F2}", 2, "袖口");
    // A category '{OT-CAT}' with one entry, '{OT-E1}', in the library.
    Exec("INSERT INTO KmNormalType (MID, PreMID, cTypeName, iSerialNo) VALUES ('{OT-CAT}', '{OT-ROOT}', '有纺衬', 1), "
         "('{OT-E1}', '{OT-CAT}', '门襟', 1)");
    Exec("UPDATE KmNormalType SET cDesc='25g 全粘' WHERE MID='{OT-E1}'");
    TTemplateInfoFrm_Other& form = Open(TSubTableType::sttFusing);
    QStringList asked;
    std::optional<TNormalDataChoice> answer;
    // Records each caption asked, marked "/entries" when entries are to be chosen, and answers
    // with whatever answer holds at the time.
    form.SetClassificationChooser([&](QWidget*, const QString& caption, bool selectEntries) {
        asked << caption + (selectEntries ? "/entries" : "");
        return answer;
    });

    // Without a selected row no dialog opens.
    form.Grid()->tableView()->clearSelection();
    Trigger(form, "btn_AddToTemplate");
    EXPECT_TRUE(asked.isEmpty());
    // With no selected row, the action shows this notice and opens no dialog.
    EXPECT_EQ(TakeNotices(), QStringList{"暂无可操作的记录"});

    answer = TNormalDataChoice{{"{OT-CAT}", "有纺衬", 1}, {}};
    const TGridFilterModel* shown = form.Grid()->filterModel();
    // The view shows the filter model, so the model row is mapped through it before it is
    // selected.
    form.Grid()->tableView()->selectionModel()->select(
        shown->mapFromSource(form.Model()->index(form.Model()->RowOf("{F2}"), 1)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Trigger(form, "btn_AddToTemplate");
    // Adding to the library asks only for a category, without entries.
    EXPECT_EQ(asked, QStringList{"粘朴事项"});
    EXPECT_EQ(TakeNotices(), QStringList{"操作完成"});
    // The selected row's name "袖口" becomes a new entry under the category, beside the existing
    // one.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(cTypeName) FROM KmNormalType WHERE PreMID='{OT-CAT}' AND MID<>'{OT-E1}'")
                  .toString(),
              QStringLiteral("袖口"));

    // "模板" appends the marked entries under the category picked.
    answer = TNormalDataChoice{{"{OT-CAT}", "有纺衬", 1}, {{"{OT-E1}", "门襟", 2}}};
    Trigger(form, "btn_Template");
    EXPECT_EQ(asked.last(), QStringLiteral("粘朴事项/entries"));
    ASSERT_EQ(form.Model()->rowCount(), 3);
    // The new row joins kind "有纺衬", entry name "门襟", its description "25g 全粘" and serial 3, after
    // the two rows listed.
    EXPECT_EQ(Cell(form, 2, "cKind") + Cell(form, 2, "cRemark1") + Cell(form, 2, "cRemark2") +
                  Cell(form, 2, "iSerialNo"),
              QStringLiteral("有纺衬门襟25g 全粘3"));
}

TEST_F(OtherTabFormTest, refreshing_the_numbers_numbers_the_rows_as_listed)
{
    // Added out of serial order, with numbers 5, 9 and 2.
    AddRow(TSubTableType::sttAssembly, "{A5}", 5, "b");
    AddRow(TSubTableType::sttAssembly, "{A9}", 9, "c");
    AddRow(TSubTableType::sttAssembly, "{A2}", 2, "a");
    TTemplateInfoFrm_Other& form = Open(TSubTableType::sttAssembly);
    // Renumbering follows the listed order, which is by serial: a (2), b (5), c (9) become 1, 2
    // and 3.
    Trigger(form, "btn_Renumber");
    // Ordering by MID, {A2} < {A5} < {A9}, lines the names up as a, b, c for the check.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(cRemark1, iSerialNo ORDER BY MID) FROM SubTemplate").toString(),
              QStringLiteral("a1,b2,c3"));
    EXPECT_EQ(Cell(form, 2, "iSerialNo"), QStringLiteral("3"));

    // The grid menu names the kind.
    form.GridMenu()->popup(QPoint(0, 0));
    EXPECT_EQ(form.findChild<QAction*>("N_Anomaly")->text(), QStringLiteral("后道异样标记"));
    form.GridMenu()->hide();
}

TEST_F(OtherTabFormTest, the_down_filling_picture_takes_only_pictures_and_shows_all_of_the_sheet)
{
    TTemplateInfoFrm_Other& form = Open(TSubTableType::sttDownFill);
    QList<QStringList> viewed;
    form.SetPictureViewer([&](QWidget*, const TPictureViewerRequest& request) { viewed << request.Mids; });
    TDownFillPicturePanel* panel = form.PicturePanel();
    panel->ViewPictures();
    // Without a picture there is nothing to view, and a notice says so.
    EXPECT_EQ(TakeNotices(), QStringList{"无可操作的图片"});

    Ctx->Dialogs.FileNames = {WriteText("notes.jpg")};
    panel->AddPicture();
    // A text file named .jpg is refused, so the check goes by the content, not by the suffix.
    EXPECT_EQ(TakeNotices(), QStringList{"不能识别的文件格式"});
    EXPECT_TRUE(panel->PictureMID().isEmpty());

    Ctx->Dialogs.FileNames = {WriteJpeg("down.jpg")};
    panel->AddPicture();
    EXPECT_EQ(TakeNotices(), QStringList{"操作完成"});
    ASSERT_FALSE(panel->PictureMID().isEmpty());
    // The picture is stored with type "DownFill", its file name and a non-empty thumbnail, under
    // the sheet.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT(cFileType, cPictureName, LENGTH(iMinPicture) > 0) FROM %1 "
                                    "WHERE LID=?")
                         .arg(Pictures()),
                     {Sheet})
                  .toString(),
              QStringLiteral("DownFilldown.jpg1"));
    panel->ViewPictures();
    // Viewing hands the viewer only the MID of this picture.
    EXPECT_EQ(viewed, (QList<QStringList>{{panel->PictureMID()}}));

    // Replacing asks first; cancelling the file dialog keeps the picture.
    const QString first = panel->PictureMID();
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    // The replace question is answered Yes, but no file name is queued, so the file dialog returns
    // none and the picture stays.
    panel->AddPicture();
    EXPECT_EQ(panel->PictureMID(), first);
    // Exactly one question was asked, the one about replacing.
    EXPECT_EQ(Ctx->Dialogs.Questions().size(), 1);
}

TEST_F(OtherTabFormTest, a_packing_picture_is_stored_with_its_row_and_dropped_with_a_cancel)
{
    TTemplateInfoFrm_Other& form = Open(TSubTableType::sttPack);
    auto* add = form.findChild<QPushButton*>("btn_AddPicture");
    Trigger(form, "btn_New");
    // The picture buttons are shown only while a row is being edited.
    ASSERT_TRUE(add->isVisible()) << "the picture buttons are offered while editing";
    Ctx->Dialogs.FileNames = {WriteJpeg("pack.jpg")};
    add->click();
    Trigger(form, "btn_Cancel");
    // Cancelling the new row stores nothing, picture included.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM SubTemplate"), 0);
    EXPECT_FALSE(add->isVisible());

    Trigger(form, "btn_New");
    Ctx->Dialogs.FileNames = {WriteJpeg("pack.jpg")};
    add->click();
    Trigger(form, "btn_Save");
    // Saving stores the picture and its thumbnail with the packing row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM SubTemplate WHERE cType='Pack' AND LENGTH(iPicture) > 0 AND "
                    "LENGTH(iMinPicture) > 0"),
              1);
    EXPECT_EQ(Cell(form, 0, "cPicKey"), Cell(form, 0, "MID")) << "the card shows the thumbnail";

    form.SetCurrentRow(0);
    Trigger(form, "btn_Edit");
    form.findChild<QPushButton*>("btn_ClearPicture")->click();
    Trigger(form, "btn_Save");
    // Clearing and saving empties both the picture and its thumbnail.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM SubTemplate WHERE iPicture IS NULL AND iMinPicture IS NULL"), 1);
}
