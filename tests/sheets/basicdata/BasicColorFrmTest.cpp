/*
 * Tests the colour reference data: how a QColor converts to and from its stored integer value, the
 * editor dialog's new, edit, cancel and delete flow on the rows BasicDataFixture sets up, and
 * picking colours through PickColors. The dialog tests drive the real dialog through its Commands
 * actions, then read the recorded notices and the database. Each step depends on the state the
 * step before it left. SharedMarks takes a snapshot of the bSelected column, so a test can show
 * that picking leaves those marks as they were.
 */
#include "BasicDataFixture.h"

#include "lang/Texts.h"
#include "sheets/ui/BasicColorValue.h"
#include "sheets/ui/TBasicColorFrm.h"
#include "widgets/TGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {
class BasicColorFrmTest : public BasicDataFixture
{
protected:
    // Lists each row as MID, "=", then bSelected, ordered by MID. Two snapshots compare equal only
    // when no row's mark changed and no row was added or removed.
    QStringList SharedMarks() const
    {
        QStringList marks;
        const auto rows = Sql().select("SELECT MID, bSelected FROM KmBasicColor ORDER BY MID");
        for (const QSqlRecord& r : rows.value())
            marks << r.value(0).toString() + QLatin1Char('=') + r.value(1).toString();
        return marks;
    }
};
} // namespace

// Each case is checked in both directions. The cases show the layout: QColor(0x12, 0x34, 0x56)
// becomes 0x563412, so red sits in the low byte and blue in the third byte.
TEST(BasicColorValueTest, colours_round_trip_through_the_windows_value)
{
    struct Case
    {
        QColor color;
        int value;
    };
    const Case cases[] = {
        {QColor(255, 0, 0), 0x0000FF},        {QColor(0, 255, 0), 0x00FF00}, {QColor(0, 0, 255), 0xFF0000},
        {QColor(0x12, 0x34, 0x56), 0x563412}, {QColor(Qt::white), 0xFFFFFF}, {QColor(Qt::black), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color.name().toStdString());
        EXPECT_EQ(ColTypeOfColor(c.color), c.value);
        EXPECT_EQ(ColorOfColType(c.value), c.color);
    }
    // Hue 0 with full saturation and value is pure red, so the conversion must give 0x0000FF for a
    // colour that was not built from RGB.
    EXPECT_EQ(ColTypeOfColor(QColor::fromHsv(0, 255, 255)), 0x0000FF) << "any colour spec";
    // System colours and "none" carry a high byte: no colour of their own.
    for (int value : {int(0x1FFFFFFF), int(0x80000005), -1})
        EXPECT_FALSE(ColorOfColType(value).isValid()) << value;
}

// With false as the second argument, the selection panel and the tick and English-name columns
// stay hidden. The colour column shows R01's stored 255 as a red decoration.
TEST_F(BasicColorFrmTest, a_new_colour_takes_its_chart_colour_from_the_colour_dialog)
{
    TBasicColorFrm dialog(Ctx->Context, false);
    dialog.LoadData();
    dialog.show();
    EXPECT_FALSE(dialog.pnl_Select->isVisible());
    EXPECT_FALSE(dialog.grd_Color->isColumnVisible(TBasicColorFrm::ColSelected));
    EXPECT_FALSE(dialog.grd_Color->isColumnVisible(TBasicColorFrm::ColColorEN));
    EXPECT_EQ(dialog.Model()->index(0, TBasicColorFrm::ColColType).data(Qt::DecorationRole).value<QColor>(),
              QColor(Qt::red));

    dialog.Commands.New->trigger();
    EXPECT_TRUE(dialog.pnl_Edit->isVisible());
    // New proposes serial number 3, following the fixture's two colours with serials 1 and 2.
    EXPECT_EQ(dialog.edt_SerialNo->value(), 3);
    // The scripted colour dialog answers the next button click with this colour, and EditColType
    // then holds its stored form, 0x563412.
    Ctx->Dialogs.Colors = {QColor(0x12, 0x34, 0x56)};
    QTest::mouseClick(dialog.btn_Color, Qt::LeftButton);
    EXPECT_EQ(dialog.EditColType(), 0x563412);
    // R01 is refused as a taken number even though the name is still empty. The empty name is
    // reported only once the free number G01 is entered.
    dialog.edt_ColorNo->setText(QStringLiteral("R01"));
    dialog.Commands.Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("已存在相同的色号, 请重新输入")});
    dialog.edt_ColorNo->setText(QStringLiteral("G01"));
    dialog.Commands.Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("名称不能为空,请输入")});
    dialog.edt_Color->setText(QStringLiteral("墨绿"));
    dialog.Commands.Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    // The saved row carries the picked value and a NULL bSelected, so adding a colour does not set
    // the shared mark.
    EXPECT_EQ(Scalar("SELECT CONCAT(iSerialNo, '|', iColType, '|', IFNULL(bSelected, 'null')) FROM KmBasicColor "
                     "WHERE cColorNo = 'G01'")
                  .toString(),
              QStringLiteral("3|%1|null").arg(0x563412));

    // Editing and cancelling keeps the stored colour; a cancelled colour dialog changes nothing.
    dialog.SetCurrentRow(0);
    // Edit loads R01. The button click here must leave R01's stored 255 in the editor.
    dialog.Commands.Edit->trigger();
    QTest::mouseClick(dialog.btn_Color, Qt::LeftButton);
    EXPECT_EQ(dialog.EditColType(), 255);
    dialog.edt_Color->setText(QStringLiteral("x"));
    // Cancel puts the stored name back into the field and drops the typed "x".
    dialog.Commands.Cancel->trigger();
    EXPECT_EQ(dialog.edt_Color->text(), QStringLiteral("红"));
    // The scripted Yes answers the delete confirmation. The current row is still R01.
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    dialog.Commands.Delete->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Deleted)});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmBasicColor WHERE cColorNo = 'R01'").toInt(), 0);
}

TEST_F(BasicColorFrmTest, picking_returns_the_ticked_colours_and_leaves_the_shared_marks_alone)
{
    const QStringList marksBefore = SharedMarks();
    // WhenShown is queued before PickColors, because PickColors blocks in the dialog's exec()
    // until the callback clicks OK.
    WhenShown<TBasicColorFrm>([](TBasicColorFrm& dialog) {
        EXPECT_TRUE(dialog.Model()->TickedRows().isEmpty()) << "R01's stored mark counts for nothing";
        // Row 1 is B01, since B01 has serial 2. It is the only ticked row, so exactly one colour
        // comes back.
        dialog.Model()->Toggle(1);
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    });
    std::optional<QList<TBasicColor>> picked = TBasicColorFrm::PickColors(Ctx->Context, nullptr, true);
    ASSERT_TRUE(picked);
    ASSERT_EQ(picked->size(), 1);
    EXPECT_EQ(picked->first().ColorNo, QStringLiteral("B01"));
    // The snapshots match, so neither R01's stored mark nor the B01 tick reached the database.
    EXPECT_EQ(SharedMarks(), marksBefore);

    // Single picking: the current colour, without ticks.
    WhenShown<TBasicColorFrm>([](TBasicColorFrm& dialog) {
        EXPECT_FALSE(dialog.pnl_Select->isVisible());
        dialog.SetCurrentRow(1);
        dialog.accept();
    });
    // With false, the current row is returned as the single result; row 1 again gives {B}.
    picked = TBasicColorFrm::PickColors(Ctx->Context, nullptr, false);
    ASSERT_TRUE(picked);
    ASSERT_EQ(picked->size(), 1);
    EXPECT_EQ(picked->first().MID, QStringLiteral("{B}"));
}
