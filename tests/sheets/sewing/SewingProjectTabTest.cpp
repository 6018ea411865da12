/*
 * Drives the sewing operation tab widget over the schema through the toolbar commands and grid
 * menu a user would trigger. Each test gets a shown tab set to Sheet1 with rows 01 to 03. Commands
 * are found by object name, and grid cells are reached through the filter model, so view order and
 * model rows may differ. Results are read both from the grid (Shown) and from the database
 * (RowsOf), while confirmation answers are queued on the fixture's context and notices are drained
 * with TakeNotices.
 */
#include "SewingWidgetFixture.h"

#include "sheets/ui/TNormalDataFrm.h"
#include "sheets/ui/TSewingProjectTemplateFrm.h"
#include "sheets/ui/TSubTableModel.h"
#include "sheets/ui/TTemplateInfoFrm_SewingProject.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>

namespace {
class SewingProjectTabTest : public SewingWidgetFixture
{
protected:
    void SetUp() override
    {
        SewingWidgetFixture::SetUp();
        AddRow(QStringLiteral("{A}"), Sheet1, "01", "合肩缝");
        AddRow(QStringLiteral("{B}"), Sheet1, "02", "上领");
        AddRow(QStringLiteral("{C}"), Sheet1, "03", "钉扣");
        // The rows are inserted before the tab is set to Sheet1, so its load finds all three.
        Tab = std::make_unique<TTemplateInfoFrm_SewingProject>(Ctx->Context);
        Tab->resize(900, 500);
        Tab->show();
        Tab->SetTemplateMID(Sheet1);
    }

    void TearDown() override
    {
        // The tab is destroyed before the fixture tears down, ahead of the context it was built
        // with.
        Tab.reset();
        SewingWidgetFixture::TearDown();
    }

    TGridTableView* View() const { return Tab->Grid()->tableView(); }
    // A command of the base toolbar.
    QAction* Command(const char* name) const
    {
        // A missing name fails the expectation, with the name attached, and returns null.
        auto* action = Tab->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    QModelIndex ViewIndex(int row, const char* field) const
    {
        const TSubTableModel* model = Tab->Model();
        // Maps the model row and the named field's column to the view's index, because the grid
        // displays the filter model rather than the model itself.
        return Tab->Grid()->filterModel()->mapFromSource(
            model->index(row, model->FieldColumn(QString::fromLatin1(field))));
    }
    // Selects the model rows with the mouse's ctrl-click semantics.
    void SelectRows(const QList<int>& rows) const
    {
        View()->clearSelection();
        // Select combined with Rows adds each whole row to the selection, like a ctrl-click, and
        // keeps the rows selected earlier.
        for (const int row : rows)
            View()->selectionModel()->select(ViewIndex(row, "cSerialNo"),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The grid's rows as "serial name", in view order.
    QStringList Shown() const
    {
        QStringList rows;
        const QAbstractItemModel* view = Tab->Grid()->filterModel();
        for (int row = 0; row < view->rowCount(); ++row)
            rows << view->index(row, 0).data().toString() + QLatin1Char(' ') + view->index(row, 2).data().toString();
        return rows;
    }

    std::unique_ptr<TTemplateInfoFrm_SewingProject> Tab;
};
} // namespace

TEST_F(SewingProjectTabTest, cells_take_input_only_while_editing_and_saving_takes_over_the_open_cell_editor)
{
    EXPECT_EQ(Shown(), QStringList({"01 合肩缝", "02 上领", "03 钉扣"}));
    // Cells can't be edited by click or keystroke; editing only happens through the commands and
    // explicit edit() calls.
    EXPECT_EQ(View()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(View()->selectionMode(), QAbstractItemView::ExtendedSelection);

    Command("btn_New")->trigger();
    EXPECT_TRUE(Tab->IsEditing());
    EXPECT_EQ(Tab->EditMode(), TEditMode::emInsert);
    EXPECT_FALSE(Tab->btn_Template->isEnabled());
    EXPECT_FALSE(Tab->btn_AddToTemplate->isEnabled());
    // Inserting narrows selection to a single row, down from the extended mode checked above.
    EXPECT_EQ(View()->selectionMode(), QAbstractItemView::SingleSelection);
    // PendingRow is the model row of the insert, which the two setData calls fill before saving.
    const int added = Tab->Model()->PendingRow();
    Tab->Model()->setData(Tab->Model()->index(added, 0), QStringLiteral("04"));
    Tab->Model()->setData(Tab->Model()->index(added, 2), QStringLiteral("绱袖"));
    // The description is a memo; its editor is still open when 保存 is pressed.
    const QModelIndex desc = ViewIndex(added, "cDesc");
    View()->setCurrentIndex(desc);
    // Leaves the memo editor open, so the save must take the text from the open editor; the query
    // below expects that text in the database.
    View()->edit(desc);
    auto* memo = qobject_cast<QPlainTextEdit*>(View()->indexWidget(desc));
    ASSERT_NE(memo, nullptr);
    memo->setPlainText(QStringLiteral("袖山吃势均匀\n对准肩点"));
    Command("btn_Save")->trigger();
    EXPECT_FALSE(Tab->IsEditing());
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("数据保存成功！")});
    EXPECT_EQ(RowsOf(Sheet1), QStringList({"01 合肩缝 tester", "02 上领 tester", "03 钉扣 tester", "04 绱袖 tester"}));
    // An insert leaves cModifyMan empty ("-") but sets tMakeDate ("1").
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT(cDesc, '|', IFNULL(cModifyMan, '-'), '|', tMakeDate IS NOT NULL) "
                                    "FROM SewingProject WHERE cName = '绱袖'"))
                  .toString(),
              QStringLiteral("袖山吃势均匀\n对准肩点|-|1"));

    // 编辑 stamps the modifier; the name typed into the still open line editor is saved.
    Tab->SetCurrentRow(Tab->Model()->RowOf(QStringLiteral("{B}")));
    // Edit acts on the current row, set to {B} just before.
    Command("btn_Edit")->trigger();
    EXPECT_EQ(Tab->EditMode(), TEditMode::emEdit);
    const QModelIndex name = ViewIndex(Tab->Model()->RowOf(QStringLiteral("{B}")), "cName");
    View()->setCurrentIndex(name);
    View()->edit(name);
    auto* line = qobject_cast<QLineEdit*>(View()->indexWidget(name));
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("上领子"));
    Command("btn_Save")->trigger();
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT CONCAT(cName, '|', cModifyMan) FROM SewingProject WHERE MID = '{B}'")).toString(),
        QStringLiteral("上领子|tester"));
    // Saving returns the tab to emNone.
    EXPECT_EQ(Tab->EditMode(), TEditMode::emNone);

    // 取消 brings the stored values back.
    Command("btn_Edit")->trigger();
    // Column 2 is the name; the cancel below must discard this "x".
    Tab->Model()->setData(Tab->Model()->index(Tab->Model()->RowOf(QStringLiteral("{B}")), 2), QStringLiteral("x"));
    Command("btn_Cancel")->trigger();
    EXPECT_FALSE(Tab->IsEditing());
    // The model holds the saved name again, not the cancelled value.
    EXPECT_EQ(Tab->Model()->RowAt(Tab->Model()->RowOf(QStringLiteral("{B}"))).value("cName").toString(),
              QStringLiteral("上领子"));
}

TEST_F(SewingProjectTabTest, deleting_asks_first_and_editing_needs_a_current_row)
{
    Tab->SetCurrentRow(Tab->Model()->RowOf(QStringLiteral("{B}")));
    // Answers are used in order: the first delete is answered No and removes nothing, the second
    // is answered Yes.
    Ctx->Dialogs.Answers = {QMessageBox::No, QMessageBox::Yes};
    Command("btn_Delete")->trigger();
    EXPECT_EQ(RowsOf(Sheet1).size(), 3);
    Command("btn_Delete")->trigger();
    // Questions() at index 1 is the text of the second confirmation.
    EXPECT_EQ(Ctx->Dialogs.Questions().value(1), QStringLiteral("\n您确定要执行删除操作吗？"));
    EXPECT_EQ(RowsOf(Sheet1), QStringList({"01 合肩缝 tester", "03 钉扣 tester"}));
    EXPECT_EQ(Shown(), QStringList({"01 合肩缝", "03 钉扣"}));
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("删除操作完成")});

    // Sheet2 has no rows, so Edit has no current row to work on.
    Tab->SetTemplateMID(Sheet2); // no rows
    Command("btn_Edit")->trigger();
    EXPECT_FALSE(Tab->IsEditing());
    EXPECT_EQ(Tab->EditMode(), TEditMode::emNone);
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("暂无可操作的记录")});
}

TEST_F(SewingProjectTabTest, the_grid_menu_copies_the_selected_rows_and_pastes_them_into_another_sheet)
{
    SelectRows({Tab->Model()->RowOf(QStringLiteral("{A}")), Tab->Model()->RowOf(QStringLiteral("{C}"))});
    // The grid menu's copy puts the selected rows, {A} and {C}, into tester's clipboard.
    Tab->N_Copy->trigger();
    // PasteEnabled is asked on the class, not the tab, and is true once something has been copied.
    EXPECT_TRUE(TTemplateInfoFrm_SewingProject::PasteEnabled());
    EXPECT_EQ(RowsOf(Clipboard), QStringList({"01 合肩缝 tester", "03 钉扣 tester"}));

    // A pending edit would be lost by the reload: refused.
    Command("btn_Edit")->trigger();
    // Pasting while an edit is pending is refused with a notice and writes nothing.
    Tab->N_Paste->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("请先保存当前的缝制工程数据再操作")});
    EXPECT_EQ(RowsOf(Sheet1).size(), 3);
    Command("btn_Cancel")->trigger();

    Tab->SetTemplateMID(Sheet2);
    Tab->N_Paste->trigger();
    // Each of the two pastes into Sheet2 inserts both clipboard rows, so each row shows twice.
    Tab->N_Paste->trigger();
    EXPECT_EQ(Shown(), QStringList({"01 合肩缝", "01 合肩缝", "03 钉扣", "03 钉扣"}));

    // An empty clipboard inserts nothing, and the tab is read again.
    Ctx->Dm.SetUserCode(QStringLiteral("newcomer"));
    // The new user has no clipboard rows. {LATE} is added behind the tab's back, so it only shows
    // if the paste reads the sheet again.
    AddRow(QStringLiteral("{LATE}"), Sheet2, "05", "后加的", "lina");
    Tab->N_Paste->trigger();
    EXPECT_EQ(Shown(), QStringList({"01 合肩缝", "01 合肩缝", "03 钉扣", "03 钉扣", "05 后加的"}));
    // An empty paste gives no notice.
    EXPECT_TRUE(TakeNotices().isEmpty());
}

TEST_F(SewingProjectTabTest, adding_to_the_template_copies_the_selected_rows_into_the_node_chosen)
{
    SelectRows({Tab->Model()->RowOf(QStringLiteral("{A}")), Tab->Model()->RowOf(QStringLiteral("{C}"))});
    QString title;
    bool toolbarShown = true;
    // Records the picker's look and activates CatB in it; the dialog is rejected only if
    // activation has not already closed it.
    WhenShown<TNormalDataFrm>([&](TNormalDataFrm& dialog) {
        title = dialog.windowTitle();
        toolbarShown = dialog.ToolBar1->isVisible();
        dialog.ActivateNode(dialog.IndexOf(CatB));
        if (dialog.isVisible())
            dialog.reject();
    });
    Tab->btn_AddToTemplate->trigger();
    EXPECT_EQ(title, QStringLiteral("选择所属分类 (注: 双击选择)"));
    // The category picker opens with its toolbar hidden.
    EXPECT_FALSE(toolbarShown);
    // The copies land in CatB, the node activated in the picker.
    EXPECT_EQ(RowsOf(CatB), QStringList({"01 合肩缝 tester", "03 钉扣 tester"}));
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("操作完成")});

    // Without a selected row no dialog opens.
    bool opened = false;
    WhenShown<TNormalDataFrm>([&opened](TNormalDataFrm& dialog) {
        opened = true;
        dialog.reject();
    });
    // With no row selected, the command stops with a notice before opening the picker.
    View()->clearSelection();
    Tab->btn_AddToTemplate->trigger();
    EXPECT_FALSE(opened);
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("暂无可操作的记录")});
}

TEST_F(SewingProjectTabTest, the_template_button_appends_the_rows_picked_in_two_nodes_typed_by_their_node)
{
    AddRow(QStringLiteral("{LA1}"), CatA, "11", "做门襟", "lina");
    AddRow(QStringLiteral("{LA2}"), CatA, "12", "做口袋", "lina");
    AddRow(QStringLiteral("{LB1}"), CatB, "21", "做过肩", "lina");
    // Picks the first row of CatB (21 做过肩) and the second of CatA (12 做口袋), then confirms; the
    // dialog is closed only if Confirm left it open.
    WhenShown<TSewingProjectTemplateFrm>([this](TSewingProjectTemplateFrm& library) {
        EXPECT_EQ(library.State(), TSewingProjectTemplateFrm::SelectState);
        library.ShowNode(CatB);
        library.ToggleRow(0);
        library.ShowNode(CatA);
        library.ToggleRow(1);
        library.Confirm();
        if (library.isVisible())
            library.btn_Close->click();
    });
    Tab->btn_Template->trigger();
    // The two picked rows appear on Sheet1 after the three existing ones.
    EXPECT_EQ(Shown(), QStringList({"01 合肩缝", "02 上领", "03 钉扣", "12 做口袋", "21 做过肩"}));
    // Only the appended rows have a cType. Each is typed with its node's name (CatA 前片, CatB 后片)
    // and made by the tab's user, tester, though lina made the library rows.
    const auto typed = Sql().select(QStringLiteral("SELECT CONCAT(cName, '=', cType, '/', cMaker) FROM SewingProject "
                                                   "WHERE LID = ? AND cType IS NOT NULL ORDER BY cSerialNo"),
                                    {Sheet1});
    ASSERT_TRUE(typed.ok());
    ASSERT_EQ(typed->size(), 2);
    EXPECT_EQ(typed->at(0).value(0).toString(), QStringLiteral("做口袋=前片/tester"));
    EXPECT_EQ(typed->at(1).value(0).toString(), QStringLiteral("做过肩=后片/tester"));
}
