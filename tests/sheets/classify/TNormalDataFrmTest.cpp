/*
 * Drives the classification dialog as a picker and as a tree editor. `Choose` and
 * `ChooseClassificationDialog` run the dialog modally. A `WhenShown` callback clicks inside it and
 * closes it, and the test then checks the returned node, its level and the marked entries. The
 * other tests open the dialog non-modally and check root creation and manager-only reordering by
 * mouse drag. Drag and click positions come from the tree's visual rectangles, so the dialog must
 * be shown before they are computed.
 */
#include "ClassifyFixture.h"

#include "sheets/ui/ReferenceDialogs.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

namespace {
class TNormalDataFrmTest : public ClassifyFixture
{
protected:
    // Returns the node's row centre in viewport coordinates, the frame that mouse events on the
    // viewport use.
    static QPoint CentreOf(TNormalDataFrm& dialog, const QString& mid)
    {
        return dialog.dxDBTreeView1->visualRect(dialog.IndexOf(mid)).center();
    }

    // Presses on `from`, moves to `to` with the button held and releases there.
    static void Drag(TNormalDataFrm& dialog, const QString& from, const QString& to)
    {
        QWidget* viewport = dialog.dxDBTreeView1->viewport();
        const QPoint start = CentreOf(dialog, from);
        const QPoint end = CentreOf(dialog, to);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        // The move carries the left button in its held-buttons state, so the view sees the button
        // still down between press and release.
        QMouseEvent move(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    }
};
} // namespace

TEST_F(TNormalDataFrmTest, picking_returns_the_chosen_node_its_level_and_the_marked_entries)
{
    // Records every node's mark, with "n" for NULL, to show afterwards that picking wrote none.
    const QString marksBefore =
        Scalar(QStringLiteral("SELECT GROUP_CONCAT(IFNULL(bselect, 'n') ORDER BY MID) FROM KmNormalType")).toString();
    WhenShown<TNormalDataFrm>([](TNormalDataFrm& dialog) {
        // Without the toolbar the categories are the top level and the style hint says so.
        EXPECT_EQ(dialog.Qry_Type->rowCount(), 3);
        EXPECT_TRUE(dialog.lbl_Hint->isVisible());
        EXPECT_EQ(dialog.lbl_Hint->text(), QStringLiteral("注:第1层为分类,第2层为系列"));
        EXPECT_TRUE(dialog.pnl_Sel->isVisible());
        EXPECT_EQ(dialog.width(), 515);
        // Pressing A lists its three series: column 0 holds the check box and column 2 the name.
        dialog.PressNode(dialog.IndexOf(CatA));
        ASSERT_EQ(dialog.Qry_SelNormalData->rowCount(), 3);
        EXPECT_EQ(dialog.Qry_SelNormalData->item(1, 2)->text(), QStringLiteral("S2"));
        dialog.Qry_SelNormalData->item(1, 0)->setCheckState(Qt::Checked);
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    });
    // `Choose` returns the chosen node and the checked entries, or nothing when the dialog is
    // rejected.
    const std::optional<TNormalDataChoice> choice =
        TNormalDataFrm::Choose(Ctx->Context, nullptr, ClassificationNames::Style, QStringLiteral("款式"), false, true);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->Node.MID, CatA);
    // A category reports level 1 and its series report level 2.
    EXPECT_EQ(choice->Node.Level, 1);
    ASSERT_EQ(choice->Marked.size(), 1);
    EXPECT_EQ(choice->Marked.first().MID, SerA2);
    EXPECT_EQ(choice->Marked.first().TypeName, QStringLiteral("S2"));
    EXPECT_EQ(choice->Marked.first().Level, 2);
    // The marks live in the dialog only.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT GROUP_CONCAT(IFNULL(bselect, 'n') ORDER BY MID) FROM KmNormalType"))
                  .toString(),
              marksBefore);

    WhenShown<TNormalDataFrm>([](TNormalDataFrm& dialog) {
        dialog.SelectAll(); // no node clicked: nothing listed, nothing marked
        dialog.reject();
    });
    // With no name given and the dialog rejected, nothing is returned.
    EXPECT_FALSE(TNormalDataFrm::Choose(Ctx->Context, nullptr, ClassificationNames::Style, {}, false, true));
}

TEST_F(TNormalDataFrmTest, a_double_click_picks_unless_it_leaves_the_level_pressed_before)
{
    WhenShown<TNormalDataFrm>([this](TNormalDataFrm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择系列"));
        QTreeView* tree = dialog.dxDBTreeView1;
        // Clicking a series records level 1 and its category as the parent for later activations.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, CentreOf(dialog, SerB1));
        EXPECT_EQ(dialog.SelLvl, 1);
        EXPECT_EQ(dialog.ParentNode, CatB);
        // A category is one level up from the series pressed: refused.
        dialog.ActivateNode(dialog.IndexOf(CatC));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("请选择第2层数据")});
        // A3 is pressed first so that the double-click stays on the level pressed before, and is
        // accepted.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, CentreOf(dialog, SerA3));
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, CentreOf(dialog, SerA3));
        // Closes the dialog if the double-click did not, so the modal loop cannot hang the test.
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the double-click did not close the dialog";
            dialog.reject();
        }
    });
    const std::optional<TClassificationPick> pick = ChooseClassificationDialog(
        Ctx->Context, nullptr, ClassificationNames::Style, QStringLiteral("选择系列"), false);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->MID, SerA3);
    EXPECT_EQ(pick->TypeName, QStringLiteral("S3"));
    EXPECT_EQ(pick->Level, 2);
}

TEST_F(TNormalDataFrmTest, a_missing_root_is_made_once_and_shown_as_the_top_node_with_the_toolbar)
{
    // The quote and backslash check that the new root's name is stored and looked up unaltered.
    const QString name = QStringLiteral("新分类'\\");
    // The second opening must find the root made by the first one, so exactly one is counted at
    // the end.
    for (int showing = 0; showing < 2; ++showing) {
        auto dialog = OpenDialog(name);
        ASSERT_EQ(dialog->Qry_Type->rowCount(), 1);
        EXPECT_EQ(dialog->Qry_Type->item(0)->text(), name);
        EXPECT_FALSE(dialog->lbl_Hint->isVisible()); // the level hint belongs to "款式"
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("规范数据"));
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmNormalType WHERE cTypeName = ? AND IFNULL(PreMID, '') = ''"),
                     {name})
                  .toInt(),
              1);
}

TEST_F(TNormalDataFrmTest, only_managers_reorder_by_dragging_within_one_level)
{
    // A non-manager sees no drag hint, and a drag leaves the numbers unchanged.
    Ctx->Dm.SetIsManager(false);
    auto dialog = OpenDialog();
    EXPECT_FALSE(dialog->lbl_DragHint->isVisible());
    Drag(*dialog, SerA1, SerA3);
    EXPECT_EQ(ChildSerials(CatA), QStringList({"S1:1", "S2:2", "S3:3"}));
    EXPECT_FALSE(dialog->bSerailChange);

    Ctx->Dm.SetIsManager(true);
    dialog = OpenDialog();
    EXPECT_TRUE(dialog->lbl_DragHint->isVisible());
    EXPECT_EQ(dialog->lbl_Hint->text(), QStringLiteral("注:第2层为分类,第3层为系列;不能在'系列'下新增数据"));
    // Both drags end on nodes outside A's series, so the serial flag stays false.
    Drag(*dialog, SerA1, SerB1); // another parent: not a target
    Drag(*dialog, SerA1, CatC);  // another level: not a target
    EXPECT_FALSE(dialog->bSerailChange);
    Drag(*dialog, SerA1, SerA3);
    // Dragging S1 (1) onto S3 (3) swaps their numbers and leaves S2 at 2.
    EXPECT_EQ(ChildSerials(CatA), QStringList({"S1:3", "S2:2", "S3:1"}));
    EXPECT_TRUE(dialog->bSerailChange);
    EXPECT_EQ(dialog->KNode1, SerA1);
    EXPECT_EQ(dialog->KNode2, SerA3);
    EXPECT_EQ(dialog->CurrentNode()->MID, SerA1);
    // The reloaded tree shows the new order.
    EXPECT_EQ(dialog->IndexOf(SerA3).row(), 0);
}
