/*
 * Exercises the sewing template dialog over a library of five rows, three in CatA and two in CatB,
 * one of which carries a stored bSelected mark. In the state it opens in, the dialog keeps marks
 * per node and one selection list across nodes, and picking must write nothing back. In EditState
 * it edits a row through a form panel, checks saves in a fixed order, deletes with confirmation
 * and reloads the category tree after the classification dialog. SetUp loads and shows the dialog,
 * so each test starts in the state the dialog opens in.
 */
#include "SewingWidgetFixture.h"

#include "sheets/ui/TNormalDataFrm.h"
#include "sheets/ui/TSewingProjectTemplateFrm.h"
#include "sheets/ui/TSubTableModel.h"
#include "sheets/ui/TTypeTreeWidget.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QToolBar>

namespace {
class SewingProjectTemplateFrmTest : public SewingWidgetFixture
{
protected:
    void SetUp() override
    {
        SewingWidgetFixture::SetUp();
        AddRow(QStringLiteral("{A1}"), CatA, "01", "做门襟", "lina");
        AddRow(QStringLiteral("{A2}"), CatA, "02", "做口袋", "lina");
        AddRow(QStringLiteral("{A3}"), CatA, "03", "钉前片省", "lina");
        AddRow(QStringLiteral("{B1}"), CatB, "01", "做过肩", "lina");
        AddRow(QStringLiteral("{B2}"), CatB, "02", "做后褶", "lina");
        // Marked in the shared column by another program: no mark in the dialog.
        Exec(QStringLiteral("UPDATE SewingProject SET bSelected = 1 WHERE MID = '{A2}'"));
        Library = std::make_unique<TSewingProjectTemplateFrm>(Ctx->Context);
        // Loaded before being shown, so the category tree is filled when a test starts.
        Library->LoadData();
        Library->show();
    }

    void TearDown() override
    {
        Library.reset();
        SewingWidgetFixture::TearDown();
    }

    // The selection list as "name/type".
    QStringList Picked() const
    {
        QStringList rows;
        // Reads the selection list's own model, which holds the rows picked so far from every
        // node.
        for (const TSubTableRow& row : Library->SelectedModel()->Rows())
            rows << row.value("cName").toString() + QLatin1Char('/') + row.value("cType").toString();
        return rows;
    }
    // The library rows' marks, in list order.
    QList<bool> Marks() const
    {
        QList<bool> marks;
        // Marks are the bSelected values of the rows listed now, which are those of the shown
        // node.
        for (const TSubTableRow& row : Library->Model()->Rows())
            marks << row.value("bSelected").toBool();
        return marks;
    }
    QPoint CellCentre(TGrid* grid, int sourceRow, int column) const
    {
        // The centre of a model row's cell in viewport coordinates, for QTest mouse events.
        const QModelIndex index = grid->filterModel()->mapFromSource(grid->sourceModel()->index(sourceRow, column));
        return grid->tableView()->visualRect(index).center();
    }

    std::unique_ptr<TSewingProjectTemplateFrm> Library;
};
} // namespace

TEST_F(SewingProjectTemplateFrmTest, picking_in_two_nodes_keeps_one_selection_list_typed_by_node_and_writes_nothing)
{
    EXPECT_FALSE(Library->tb_Main->isVisible());
    EXPECT_FALSE(Library->N_EditCategory->isVisible());
    EXPECT_TRUE(Library->grd_Library->isColumnVisible(0));
    EXPECT_TRUE(Library->gb_Selected->isVisible());
    // The splitter's panes can't be collapsed.
    EXPECT_FALSE(Library->spl_Main->childrenCollapsible());
    ASSERT_EQ(Library->tv_Category->topLevelItemCount(), 1);
    EXPECT_EQ(Library->tv_Category->topLevelItem(0)->text(0), QStringLiteral("缝制工程分类"));
    EXPECT_EQ(Library->tv_Category->topLevelItem(0)->childCount(), 2);

    Library->ShowNode(CatA);
    // {A2} shows no mark despite its stored bSelected of 1.
    EXPECT_EQ(Marks(), QList<bool>({false, false, false}));
    // A click in a 选择 cell marks the row and lists it.
    QTest::mouseClick(Library->grd_Library->tableView()->viewport(), Qt::LeftButton, {},
                      CellCentre(Library->grd_Library, 0, 0));
    // The click in column 0 of row 0 marked 做门襟.
    EXPECT_EQ(Marks(), QList<bool>({true, false, false}));
    Library->ShowNode(CatB);
    Library->ToggleRow(1);
    // The list keeps the order of picking across nodes, and each row is typed by the node it came
    // from.
    EXPECT_EQ(Picked(), QStringList({"做门襟/前片", "做后褶/后片"}));

    // Back in the first node its listed row shows marked; 全选 leaves it listed once and
    // goes on to the rows after it.
    Library->ShowNode(CatA);
    EXPECT_EQ(Marks(), QList<bool>({true, false, false}));
    // Select-all adds only the rows of the node not yet listed, after the existing entries.
    Library->btn_SelectAll->click();
    EXPECT_EQ(Picked(), QStringList({"做门襟/前片", "做后褶/后片", "做口袋/前片", "钉前片省/前片"}));
    EXPECT_EQ(Marks(), QList<bool>({true, true, true}));
    Library->ToggleRow(1);
    // Unmarking 做口袋 and then inverting marks it again and unmarks 做门襟 and 钉前片省, which drop out of
    // the list; 做后褶 from CatB is untouched.
    Library->btn_Invert->click();
    EXPECT_EQ(Picked(), QStringList({"做后褶/后片", "做口袋/前片"}));

    // A double-click in the selection list removes the row and its mark.
    QWidget* selected = Library->grd_Selected->tableView()->viewport();
    QTest::mouseClick(selected, Qt::LeftButton, {}, CellCentre(Library->grd_Selected, 1, 2));
    // The first click makes the cell current; the double-click removes list row 1, 做口袋, and clears
    // its mark in the shown CatA.
    QTest::mouseDClick(selected, Qt::LeftButton, {}, CellCentre(Library->grd_Selected, 1, 2));
    EXPECT_EQ(Picked(), QStringList({"做后褶/后片"}));
    EXPECT_EQ(Marks(), QList<bool>({false, false, false}));
    // Removing the last entry empties the list, so Confirm refuses with a notice and the dialog
    // stays open.
    Library->RemoveSelected(0);
    Library->Confirm();
    EXPECT_TRUE(Library->isVisible());
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("尚未选择任何记录")});

    // Only {A2} carries a mark, the one set in SetUp, so picking wrote no marks.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(MID, '=', IFNULL(bSelected, 'n')) ORDER BY MID) "
                                    "FROM SewingProject"))
                  .toString(),
              QStringLiteral("{A1}=n,{A2}=1,{A3}=n,{B1}=n,{B2}=n"));
}

TEST_F(SewingProjectTemplateFrmTest, editing_saves_at_once_after_the_checks_in_order)
{
    // Switching to EditState shows the editing controls and hides the selection ones.
    Library->SetState(TSewingProjectTemplateFrm::EditState);
    EXPECT_TRUE(Library->tb_Main->isVisible());
    EXPECT_TRUE(Library->N_EditCategory->isVisible());
    EXPECT_FALSE(Library->grd_Library->isColumnVisible(0));
    EXPECT_FALSE(Library->gb_Selected->isVisible());
    EXPECT_FALSE(Library->btn_OK->isVisible());

    Library->NewRow(); // no node shown yet
    EXPECT_FALSE(Library->IsEditing());
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("暂无可操作的记录")});

    Library->ShowNode(CatA);
    Library->NewRow();
    ASSERT_TRUE(Library->IsEditing());
    // While a row is edited, the tree and grid are disabled so the node and row can't change under
    // the form.
    EXPECT_FALSE(Library->tv_Category->isEnabled());
    EXPECT_FALSE(Library->grd_Library->isEnabled());
    EXPECT_TRUE(Library->pnl_Edit->isVisible());
    // The refusals in check order: empty name, then a name already in the node (after trimming),
    // then an empty description. " 做口袋 " with an empty description therefore gets the duplicate
    // notice.
    const struct
    {
        const char* name;
        const char* desc;
        const char* notice;
    } refusals[] = {
        {"  ", "", "名称不能为空,请输入"},
        {" 做口袋 ", "", "已存在重复名称,请重新输入"},
        {"做袖", " ", "描述信息不能为空,请输入"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.notice);
        Library->edt_Name->setText(QString::fromUtf8(refusal.name));
        Library->mmo_Desc->setPlainText(QString::fromUtf8(refusal.desc));
        EXPECT_FALSE(Library->SaveRow());
        EXPECT_TRUE(Library->IsEditing());
        EXPECT_EQ(TakeNotices(), QStringList{QString::fromUtf8(refusal.notice)});
    }
    // None of the refusals wrote a row; CatA still has three.
    EXPECT_EQ(RowsOf(CatA).size(), 3);

    // The name is still 做袖 from the last refusal; only serial, description and price are filled
    // in.
    Library->edt_SerialNo->setText(QStringLiteral("04"));
    Library->mmo_Desc->setPlainText(QStringLiteral("袖口压 0.1cm 明线"));
    Library->edt_Price->setText(QStringLiteral("2.5"));
    EXPECT_TRUE(Library->SaveRow());
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("操作完成")});
    EXPECT_FALSE(Library->IsEditing());
    EXPECT_TRUE(Library->tv_Category->isEnabled());
    EXPECT_FALSE(Library->pnl_Edit->isVisible());
    // On this insert, maker and modifier are both the context's user, and the price reads back as
    // 2.5000.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT_WS('|', cSerialNo, cMaker, cModifyMan, dPrice) FROM "
                                    "SewingProject WHERE LID = ? AND cName = '做袖'"),
                     {CatA})
                  .toString(),
              QStringLiteral("04|tester|tester|2.5000"));
    // The saved row becomes the current row.
    EXPECT_EQ(Library->Model()->RowAt(Library->CurrentRow()).value("cName").toString(), QStringLiteral("做袖"));

    // Editing a stored row into a name of its node is refused; 取消 keeps the stored one.
    Library->SetCurrentRow(Library->Model()->RowOf(QStringLiteral("{A1}")));
    Library->EditRow();
    // EditRow loads the current row into the form.
    EXPECT_EQ(Library->edt_Name->text(), QStringLiteral("做门襟"));
    // 做袖 now exists in CatA, so this rename duplicates a name of the node.
    Library->edt_Name->setText(QStringLiteral("做袖"));
    EXPECT_FALSE(Library->SaveRow());
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("已存在重复名称,请重新输入")});
    Library->CancelEdit();
    EXPECT_FALSE(Library->IsEditing());

    // Yes confirms deleting the current row, still {A1} after the cancel.
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    Library->DeleteRow();
    EXPECT_EQ(RowsOf(CatA), QStringList({"02 做口袋 lina", "03 钉前片省 lina", "04 做袖 tester"}));
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("删除操作完成")});

    // The categories are edited in the classification dialog; the tree is read again after it.
    QString title;
    // Adds a node while the classification dialog is open; the checks below expect the tree to be
    // read again after the dialog closes, even when it is rejected.
    WhenShown<TNormalDataFrm>([&](TNormalDataFrm& dialog) {
        title = dialog.windowTitle();
        AddNode(QStringLiteral("{SEW-CAT-C}"), "领袖", 3);
        dialog.reject();
    });
    Library->N_EditCategory->trigger();
    EXPECT_EQ(title, QStringLiteral("编辑缝制工程模板分类"));
    EXPECT_NE(Library->tv_Category->ItemOf(QStringLiteral("{SEW-CAT-C}")), nullptr);
    // Reading the tree again keeps CatA as the current node.
    EXPECT_EQ(Library->CurrentNode(), CatA);
}
