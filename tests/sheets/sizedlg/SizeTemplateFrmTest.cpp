/*
 * Drives the size-template dialog offscreen in its two modes on the fixture's data. In picking
 * mode it returns the ticked rows as an optional list; in editing mode it writes new, changed and
 * deleted points straight to KmSizeTemplete. The helpers open a dialog with LoadData before show,
 * click the tick cell through the grid's filter proxy as a user would, and read the ticks back as
 * position names. Modal runs are scripted by registering an action before the static SelectPoints
 * call, while non-modal cases work on a dialog from Open. SharedFlags snapshots taken before and
 * after show which operations leave them unchanged.
 */
#include "SizeDialogFixture.h"

#include "lang/Texts.h"
#include "sheets/TSizeTemplateModel.h"
#include "sheets/ui/TSizeTemplateFrm.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {
class SizeTemplateFrmTest : public SizeDialogFixture
{
protected:
    // Loads the data before showing, so a test can work on grid rows at once; the caller owns the
    // dialog, and resetting the pointer destroys it.
    std::unique_ptr<TSizeTemplateFrm> Open(TSizeTemplateEditType mode)
    {
        auto dialog = std::make_unique<TSizeTemplateFrm>(Ctx->Context, mode);
        dialog->LoadData();
        dialog->show();
        return dialog;
    }

    // Clicks the selection cell of a shown row, as the user does.
    static void ClickTick(TSizeTemplateFrm& dialog, int row)
    {
        // The view shows proxy indexes, so the model row is mapped through the grid's filter
        // model; a source index would hit the wrong cell, or none, once rows are filtered.
        TGridTableView* view = dialog.grd_Template->tableView();
        const QModelIndex cell = dialog.grd_Template->filterModel()->mapFromSource(
            dialog.Model()->index(row, TSizeTemplateModel::ColSelected));
        // Scrolling first brings the cell into the viewport, so the centre of visualRect is a
        // point the click can actually land on.
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }

    // Keeps the order of the points, so comparisons also check the order in which the dialog
    // returns them.
    static QStringList Names(const QList<TSizeTemplatePoint>& points)
    {
        QStringList names;
        for (const TSizeTemplatePoint& p : points)
            names << p.PositionCN;
        return names;
    }

    // value() is taken without a check, so this helper only suits dialogs whose TickedPoints holds
    // a list.
    static QStringList Ticked(const TSizeTemplateFrm& dialog) { return Names(dialog.TickedPoints().value()); }
};
} // namespace

// The clicks come in an order different from the expected result, so the assertion shows the
// dialog sorts the points rather than echoing the click order; point P2 first loses its branch
// code.
TEST_F(SizeTemplateFrmTest, select_mode_returns_the_ticked_points_in_library_order_and_leaves_the_flags_alone)
{
    // A point of an older release without a branch code is picked like any other.
    Exec(QStringLiteral("UPDATE KmSizeTemplete SET cBranchCode = NULL WHERE MID = '{P2}'"));
    // Snapshot taken before picking, so the final comparison proves that picking writes no flag.
    const QStringList flagsBefore = SharedFlags();
    std::optional<QList<TSizeTemplatePoint>> picked;
    // The action is registered before SelectPoints, because that call only returns once the dialog
    // closes; the OK click ends it.
    WhenShown<TSizeTemplateFrm>([](TSizeTemplateFrm& dialog) {
        // The caption passed to SelectPoints becomes the window title; in select mode the toolbar
        // is hidden and the select panel is shown.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择尺寸模板"));
        EXPECT_FALSE(dialog.tb_Main->isVisible());
        EXPECT_TRUE(dialog.pnl_Select->isVisible());
        dialog.ShowCategory(Pants);
        ClickTick(dialog, 1); // 臀围
        dialog.ShowCategory(Tops);
        ClickTick(dialog, 2); // 肩宽
        ClickTick(dialog, 0); // 胸围
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    });
    picked = TSizeTemplateFrm::SelectPoints(Ctx->Context, nullptr, QStringLiteral("选择尺寸模板"));
    // An engaged optional means OK was pressed; Escape gives an empty one, as the next test shows.
    ASSERT_TRUE(picked);
    // By category name, then number; the ticks of both categories count.
    EXPECT_EQ(Names(*picked), QStringList({"臀围", "胸围", "肩宽"}));
    EXPECT_EQ(SharedFlags(), flagsBefore);
}

// Select all and invert act only on the rows of the category shown, while ticks in other
// categories stay.
TEST_F(SizeTemplateFrmTest, select_all_and_invert_act_on_the_shown_rows_and_cancel_returns_nothing)
{
    auto dialog = Open(TSizeTemplateEditType::stetSelect);
    dialog->ShowCategory(Tops);
    ClickTick(*dialog, 1);
    ClickTick(*dialog, 1); // a second click takes the tick back
    EXPECT_EQ(Ticked(*dialog), QStringList());
    QTest::mouseClick(dialog->btn_SelectAll, Qt::LeftButton);
    EXPECT_EQ(Ticked(*dialog), QStringList({"胸围", "衣长", "肩宽"}));
    dialog->ShowCategory(Pants);
    ClickTick(*dialog, 0);
    // Pants row 0 was ticked and row 1 was not, so invert leaves only row 1 ticked there; the
    // three Tops ticks are untouched, which gives four names.
    QTest::mouseClick(dialog->btn_Invert, Qt::LeftButton);
    EXPECT_EQ(Ticked(*dialog), QStringList({"臀围", "胸围", "衣长", "肩宽"}));
    dialog.reset();

    WhenShown<TSizeTemplateFrm>([](TSizeTemplateFrm& shown) {
        shown.ShowCategory(Tops);
        shown.SelectAll();
        QTest::keyClick(&shown, Qt::Key_Escape); // Escape closes like Cancel
    });
    // Escape makes SelectPoints return an empty optional even though rows were ticked, so ticks
    // are not returned on cancel.
    EXPECT_FALSE(TSizeTemplateFrm::SelectPoints(Ctx->Context, nullptr, QStringLiteral("x")));
}

// Each dialog keeps its own tick state; one picker's ticks never appear in another's model, even
// after a reload.
TEST_F(SizeTemplateFrmTest, two_pickers_at_once_keep_their_ticks_apart)
{
    auto first = Open(TSizeTemplateEditType::stetSelect);
    auto second = Open(TSizeTemplateEditType::stetSelect);
    first->ShowCategory(Tops);
    second->ShowCategory(Tops);
    first->SelectAll();
    ClickTick(*second, 1);
    second->ShowCategory(Tops); // a reload shows only this picker's own ticks
    EXPECT_EQ(Ticked(*first), QStringList({"胸围", "衣长", "肩宽"}));
    EXPECT_EQ(Ticked(*second), QStringList({"衣长"}));
    // Row 0 of the second picker stays unchecked although the first picker ticked all its rows, so
    // the first picker's SelectAll does not reach it.
    EXPECT_TRUE(second->Model()->data(second->Model()->index(0, TSizeTemplateModel::ColSelected), Qt::CheckStateRole) ==
                Qt::Unchecked);
}

// A new point is numbered one past the category's count: Tops has three points, so the first is 4
// and the next 5. It inherits the unit of the last point, and a second New saves the pending row
// before opening another.
TEST_F(SizeTemplateFrmTest, edit_mode_numbers_a_new_point_and_gives_it_the_category_branch_and_last_unit)
{
    const QStringList flagsBefore = SharedFlags();
    auto dialog = Open(TSizeTemplateEditType::stetEdit);
    EXPECT_TRUE(dialog->tb_Main->isVisible());
    EXPECT_FALSE(dialog->pnl_Select->isVisible());
    EXPECT_FALSE(dialog->grd_Template->isColumnVisible(TSizeTemplateModel::ColSelected));

    dialog->NewPoint(); // no category clicked yet
    // Without a category, NewPoint only posts the NoRecord notice, and no row is put into edit.
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::NoRecord)});
    EXPECT_FALSE(dialog->Model()->IsEditing());

    dialog->ShowCategory(Tops);
    dialog->tb_New->trigger();
    ASSERT_TRUE(dialog->Model()->IsEditing());
    // The category tree is disabled during an edit, so the category cannot change under a pending
    // point.
    EXPECT_FALSE(dialog->tv_Category->isEnabled());
    const int row = dialog->Model()->EditRow();
    TSizeTemplatePoint made = dialog->Model()->EditedPoint();
    EXPECT_EQ(made.SerialNo, 4);
    EXPECT_EQ(made.Type, QStringLiteral("Tops"));
    EXPECT_EQ(made.Unit, QStringLiteral("英寸")); // the unit of the category's last point
    EXPECT_TRUE(made.MID.startsWith(QLatin1Char('{')) && made.MID.endsWith(QLatin1Char('}')));
    auto* model = dialog->Model();
    ASSERT_TRUE(model->setData(model->index(row, TSizeTemplateModel::ColPositionCN), QStringLiteral("袖长")));
    ASSERT_TRUE(model->setData(model->index(row, TSizeTemplateModel::ColUnit), QStringLiteral("厘米")));
    // The serial number column refuses non-numeric text, and every row other than the edit row
    // refuses any value.
    EXPECT_FALSE(model->setData(model->index(row, TSizeTemplateModel::ColSerialNo), QStringLiteral("four")));
    EXPECT_FALSE(model->setData(model->index(0, TSizeTemplateModel::ColPositionCN), QStringLiteral("x")))
        << "only the row in edit takes values";

    // "新增" again saves the pending point first; the next one takes the unit just saved.
    dialog->tb_New->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    // The saved unit is the one typed in the edit; the branch code is the default one, since none
    // was set.
    EXPECT_EQ(Scalar("SELECT CONCAT(LID, '|', cType, '|', iSerialNo, '|', cUnit, '|', cBranchCode) FROM "
                     "KmSizeTemplete WHERE cPositionCN = '袖长'")
                  .toString(),
              Tops + QStringLiteral("|Tops|4|厘米|") + DbConstants::DefaultBranchCode);
    // Serial 5 is one past the saved 4, and the unit follows the point just saved rather than the
    // older last point.
    EXPECT_EQ(dialog->Model()->EditedPoint().SerialNo, 5);
    EXPECT_EQ(dialog->Model()->EditedPoint().Unit, QStringLiteral("厘米"));
    dialog->tb_Cancel->trigger();
    EXPECT_FALSE(dialog->Model()->IsEditing());
    EXPECT_TRUE(dialog->tv_Category->isEnabled());
    // Cancel drops the second pending row, leaving the three fixture points plus the one saved.
    EXPECT_EQ(dialog->Model()->rowCount(), 4);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmSizeTemplete WHERE LID = ?", {Tops}).toInt(), 4);
    // Saving a point adds exactly one entry to SharedFlags, unlike picking.
    EXPECT_EQ(SharedFlags().size(), flagsBefore.size() + 1);
}

// A change is written when Save is pressed, and a delete as soon as its question is answered Yes;
// the current row is kept after the save.
TEST_F(SizeTemplateFrmTest, edit_mode_changes_and_deletes_points_at_once)
{
    auto dialog = Open(TSizeTemplateEditType::stetEdit);
    dialog->ShowCategory(Pants);
    dialog->SetCurrentRow(1);
    dialog->tb_Edit->trigger();
    auto* model = dialog->Model();
    ASSERT_TRUE(model->setData(model->index(1, TSizeTemplateModel::ColKSize), QStringLiteral("98")));
    dialog->tb_Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    EXPECT_EQ(Scalar("SELECT cKsize FROM KmSizeTemplete WHERE MID = '{P2}'").toString(), QStringLiteral("98"));
    EXPECT_EQ(dialog->CurrentRow(), 1);

    // Answers are consumed in order: the first delete is declined with Cancel and changes nothing,
    // the second is confirmed.
    Ctx->Dialogs.Answers = {QMessageBox::Cancel, QMessageBox::Yes};
    dialog->tb_Delete->trigger();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmSizeTemplete WHERE LID = ?", {Pants}).toInt(), 2);
    dialog->tb_Delete->trigger();
    // Both deletes asked the same question, but only the confirmed one posts Deleted.
    EXPECT_EQ(Ctx->Dialogs.Questions(), QStringList(2, Txt(TTextId::DeleteQuestion)));
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Deleted)});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmSizeTemplete WHERE MID = '{P2}'").toInt(), 0);
    // Pants had two points, so after P2 is deleted the grid shows one.
    EXPECT_EQ(dialog->Model()->rowCount(), 1);
}

// The popup holds three actions: the set-category action reports that it is not provided, while
// collapse and expand act on the root of the tree.
TEST_F(SizeTemplateFrmTest, the_category_popup_says_when_no_classification_dialog_is_there)
{
    auto dialog = Open(TSizeTemplateEditType::stetEdit);
    EXPECT_EQ(dialog->pm_Category->actions().size(), 3);
    dialog->N_SetCategory->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("该模块尚未提供")});
    dialog->N_CollapseAll->trigger();
    EXPECT_FALSE(dialog->tv_Category->topLevelItem(0)->isExpanded());
    dialog->N_ExpandAll->trigger();
    EXPECT_TRUE(dialog->tv_Category->topLevelItem(0)->isExpanded());
    EXPECT_EQ(dialog->tv_Category->topLevelItem(0)->text(0), SizeTemplateRepository::CategoryRoot);
}
