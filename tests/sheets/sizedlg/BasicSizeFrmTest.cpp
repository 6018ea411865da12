/*
 * GUI tests of the basic size dialog in picker mode (constructor flag true) and maintenance mode
 * (false), run on the fixture's S, M, L and XL rows, where M carries a flag set by another
 * program. The tests drive the dialog with real mouse clicks and by triggering its toolbar
 * actions. Confirmation answers come from the scripted context, and notices are collected through
 * TakeNotices. Modal PickSizes calls are handled by WhenShown, which has to be armed before the
 * call because exec() blocks.
 */
#include "SizeDialogFixture.h"

#include "lang/Texts.h"
#include "sheets/TBasicSizeModel.h"
#include "sheets/ui/TBasicSizeFrm.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {
class BasicSizeFrmTest : public SizeDialogFixture
{
protected:
    // Double-clicking a row's size cell toggles its tick. The source row is mapped through the
    // grid's filter model because the view shows the proxy and not the model.
    static void DoubleClick(TBasicSizeFrm& dialog, int row)
    {
        TGridTableView* view = dialog.grd_Size->tableView();
        const QModelIndex cell =
            dialog.grd_Size->filterModel()->mapFromSource(dialog.Model()->index(row, TBasicSizeModel::ColSize));
        // A double-click follows the press of its first click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }
};
} // namespace

// The preselection {"L", "S", "3XL"} ticks S and L, and 3XL is ignored because it is not in the
// list. After XL is ticked and S is cleared, the result is "L", "XL", in list order and not in
// click order. The shared bSelected flags must stay exactly as they were, and Cancel yields no
// value.
TEST_F(BasicSizeFrmTest, the_picker_ticks_the_preselection_and_returns_the_ticks_in_list_order)
{
    const QStringList flagsBefore = SharedFlags();
    WhenShown<TBasicSizeFrm>([](TBasicSizeFrm& dialog) {
        EXPECT_EQ(dialog.TickedSizes(), QStringList({"S", "L"})); // M's flag in the table counts for nothing
        DoubleClick(dialog, 3);                                   // XL
        DoubleClick(dialog, 0);                                   // S off
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    });
    const std::optional<QStringList> picked =
        TBasicSizeFrm::PickSizes(Ctx->Context, nullptr, {QStringLiteral("L"), QStringLiteral("S"), "3XL"});
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, QStringList({"L", "XL"}));
    EXPECT_EQ(SharedFlags(), flagsBefore);

    WhenShown<TBasicSizeFrm>([](TBasicSizeFrm& dialog) { QTest::mouseClick(dialog.btn_Cancel, Qt::LeftButton); });
    EXPECT_FALSE(TBasicSizeFrm::PickSizes(Ctx->Context, nullptr, {}));
}

// A blank name is refused with a notice and leaves the dialog in edit mode. A saved size gets
// serial 5, after the four existing sizes, plus a braced MID, the default branch code and a NULL
// bSelected. It becomes current row 4, the fifth row counted from zero.
TEST_F(BasicSizeFrmTest, a_new_size_needs_a_name_and_is_numbered_after_the_list)
{
    TBasicSizeFrm dialog(Ctx->Context, true);
    dialog.LoadData({QStringLiteral("M")});
    dialog.show();
    dialog.tb_New->trigger();
    EXPECT_FALSE(dialog.grd_Size->isEnabled());
    EXPECT_FALSE(dialog.edt_Size->isReadOnly());
    dialog.edt_Size->setText(QStringLiteral("  "));
    dialog.tb_Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("尺码不能为空,请输入")});
    EXPECT_TRUE(dialog.Model()->IsEditing());

    dialog.edt_Size->setText(QStringLiteral("XXL"));
    dialog.edt_MixName->setText(QStringLiteral("字母"));
    dialog.edt_Desc->setText(QStringLiteral("extra"));
    dialog.tb_Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    EXPECT_EQ(Scalar("SELECT CONCAT(iSerialNo, '|', cMixName, '|', cDesc, '|', cBranchCode, '|', "
                     "IFNULL(bSelected, 'null')) FROM KmBasicSize WHERE cSize = 'XXL'")
                  .toString(),
              QStringLiteral("5|字母|extra|") + DbConstants::DefaultBranchCode + QStringLiteral("|null"));
    EXPECT_TRUE(Scalar("SELECT MID FROM KmBasicSize WHERE cSize = 'XXL'").toString().startsWith(QLatin1Char('{')));
    EXPECT_EQ(dialog.CurrentRow(), 4);
    EXPECT_EQ(dialog.TickedSizes(), QStringList({"M"})) << "ticks survive the reload after saving";

    // Editing and cancelling keeps the stored size; deleting asks and writes at once.
    dialog.SetCurrentRow(0);
    dialog.tb_Edit->trigger();
    dialog.edt_Size->setText(QStringLiteral("SS"));
    dialog.tb_Cancel->trigger();
    EXPECT_EQ(dialog.edt_Size->text(), QStringLiteral("S"));
    // Scripts the answer to the delete confirmation as Yes, so the row is removed at once.
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    dialog.tb_Delete->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Deleted)});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmBasicSize WHERE cSize = 'S'").toInt(), 0);
    // Four rows remain: S is gone from the five.
    EXPECT_EQ(dialog.Model()->rowCount(), 4);
}

// accept() while a new size is still being edited saves it first. Maintenance mode hides the
// selection panel and the ticked column and shows the main toolbar.
TEST_F(BasicSizeFrmTest, ok_saves_a_size_still_in_edit_and_maintenance_hides_the_selection_panel)
{
    TBasicSizeFrm picker(Ctx->Context, true);
    picker.LoadData();
    picker.show();
    picker.tb_New->trigger();
    picker.edt_Size->setText(QStringLiteral("3XL"));
    picker.accept();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmBasicSize WHERE cSize = '3XL'").toInt(), 1);

    TBasicSizeFrm maintenance(Ctx->Context, false);
    maintenance.LoadData();
    maintenance.show();
    EXPECT_FALSE(maintenance.pnl_Select->isVisible());
    EXPECT_FALSE(maintenance.grd_Size->isColumnVisible(TBasicSizeModel::ColSelected));
    EXPECT_TRUE(maintenance.tb_Main->isVisible());
}
