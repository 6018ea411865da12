/*
 * Drives the unit dialog through adding a unit, editing it, and a declined then accepted deletion,
 * checking the notices and the table after each step. The fixture's unit 米, numbered 01, makes the
 * name check refuse a second 米. The new unit's number 00 sorts ahead of it, so after saving it is
 * row 0 of two.
 */
#include "BasicDataFixture.h"

#include "lang/Texts.h"
#include "sheets/ui/TBasicUnitFrm.h"
#include "widgets/TGrid.h"

#include <QAction>
#include <QLineEdit>

namespace {
class BasicUnitFrmTest : public BasicDataFixture
{
};
} // namespace

TEST_F(BasicUnitFrmTest, units_are_added_edited_and_deleted_with_their_checks)
{
    TBasicUnitFrm dialog(Ctx->Context);
    dialog.LoadData();
    dialog.show();
    EXPECT_FALSE(dialog.pnl_Edit->isVisible());

    dialog.Commands.New->trigger();
    EXPECT_TRUE(dialog.pnl_Edit->isVisible());
    // The grid is disabled while the edit panel is open.
    EXPECT_FALSE(dialog.grd_Unit->isEnabled());
    dialog.edt_UnitName->setText(QStringLiteral("  "));
    dialog.Commands.Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("名称不能为空,请输入")});
    dialog.edt_UnitName->setText(QStringLiteral("米"));
    dialog.Commands.Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("已存在该单位名称,请重新输入")});
    dialog.edt_UnitNo->setText(QStringLiteral("00"));
    dialog.edt_UnitName->setText(QStringLiteral("码"));
    dialog.edt_UnitMark->setText(QStringLiteral("yd"));
    dialog.Commands.Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    EXPECT_EQ(dialog.Model()->rowCount(), 2);
    EXPECT_EQ(dialog.CurrentRow(), 0) << "the saved unit is current, in number order";

    // Edit works on the current row, which is the newly saved 码.
    dialog.Commands.Edit->trigger();
    dialog.edt_UnitMark->setText(QStringLiteral("yard"));
    dialog.Commands.Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    EXPECT_EQ(Scalar("SELECT cUnitMark FROM KmBasicUnit WHERE cUnitName = '码'").toString(), QStringLiteral("yard"));

    // The scripted answers are used in order. Cancel makes the first Delete keep both rows, and
    // Yes lets the second Delete remove 码.
    Ctx->Dialogs.Answers = {QMessageBox::Cancel, QMessageBox::Yes};
    dialog.Commands.Delete->trigger();
    EXPECT_EQ(dialog.Model()->rowCount(), 2);
    dialog.Commands.Delete->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Deleted)});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmBasicUnit WHERE cUnitName = '码'").toInt(), 0);
}
