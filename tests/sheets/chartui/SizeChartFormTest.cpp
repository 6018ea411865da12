/*
 * Drives the size chart form TTemplateInfoFrm_Size offscreen against a real schema, with a test
 * context that queues dialog answers and collects notices. Each case stores sizes and rows
 * directly and opens the form for a sheet whose base size is M. It then triggers toolbar actions
 * by object name and types into the before-wash chart model. Typing goes through setData, so a
 * refused edit shows as false. Results are checked both in the model's cells and in the KmMeasure
 * and NAD_File rows.
 */
#include "modulekit/ModuleTestContext.h"
#include "support/SchemaFixture.h"

#include "sheets/SizeTemplatePoint.h"
#include "sheets/ui/TSizeChartGrid.h"
#include "sheets/ui/TSizeChartModel.h"
#include "sheets/ui/TSizeChartPictures.h"
#include "sheets/ui/TTemplateInfoFrm_Size.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridHeader.h"
#include "widgets/TGridTableView.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QSqlRecord>

namespace {
// Keys of the sheet row that SetUp inserts and of the style row that one case adds.
const QString Sheet = QStringLiteral("{SHEET-1}");
const QString Style = QStringLiteral("{STYLE-1}");

// A template point whose Number is the trimmed name plus "-No" and whose KSize is the value for
// the base size; the template case reads both back from the chart.
TSizeTemplatePoint Point(const QString& name, const QString& kSize)
{
    TSizeTemplatePoint p;
    p.Number = name.trimmed() + QStringLiteral("-No");
    p.Type = QStringLiteral("上衣");
    p.PositionCN = name;
    p.KSize = kSize;
    return p;
}
} // namespace

// The size chart of one process sheet (or style) offscreen, the after-wash chart off so
// that no chart choice is asked.
class SizeChartFormTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        // The cases of a suite share its schema when they run in one process.
        for (const char* table : {"KmTemplete", "KmBasicStyle", "KmStyleSize", "KmMeasure", "NAD_File"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("tester"));
        // Every case starts from this sheet, with base size M; the sizes come later through
        // SetSizes.
        Exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cStandardSize) VALUES (?, 'T1', 'M')"), {Sheet});
    }

    void TearDown() override
    {
        // The form is built from Ctx->Context, so it is destroyed before the context.
        Form.reset();
        Ctx.reset();
    }

    void SetSizes(const QString& owner, const QStringList& sizes)
    {
        // Sizes are numbered from 1 in list order, so the first size is chart column "1".
        for (int i = 0; i < sizes.size(); ++i)
            Exec(QStringLiteral("INSERT INTO KmStyleSize (MID, LID, iSerialNo, cSize) VALUES (UUID(), ?, ?, ?)"),
                 {owner, i + 1, sizes.at(i)});
    }

    TTemplateInfoFrm_Size& Open(const QString& key = Sheet, const QString& table = QStringLiteral("KmTemplete"))
    {
        // Any earlier form is destroyed first, so each Open gives a fresh form that loads what is
        // stored.
        Form.reset();
        Form = std::make_unique<TTemplateInfoFrm_Size>(Ctx->Context);
        Form->SetEditType(TEditType::etEdit);
        Form->SetShowAfterWash(false);
        Form->SetTableName(table);
        Form->SetSizeType(TSizeType::stSize);
        Form->resize(1200, 700);
        Form->show();
        Form->SetTemplateMID(key);
        return *Form;
    }

    void Trigger(const char* name)
    {
        // Actions are looked up by object name. A missing one fails the case here instead of
        // dereferencing null.
        QAction* action = Form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    TSizeChartModel* Chart() const { return Form->BeforeGrid()->Model(); }
    QString Cell(int row, const QString& column) const { return Chart()->Value(row, column); }
    bool Type(int row, const QString& column, const QString& text)
    {
        // Columns are addressed by field name through ColumnOf. The result is setData's, which is
        // false when the cell is not editable.
        return Chart()->setData(Chart()->index(row, TSizeChartModel::ColumnOf(column)), text);
    }

    // Appends a point through "新增" and names it.
    void NewPoint(const QString& name)
    {
        Trigger("btn_New");
        // The new point is always the last row.
        EXPECT_TRUE(Type(Chart()->rowCount() - 1, QStringLiteral("cPositionCN"), name));
    }

    // Returns the notices collected so far and empties the list, so each check sees only what the
    // last actions reported.
    QStringList TakeNotices() { return std::exchange(Ctx->Workspace.Notices, {}); }

    int StoredRows() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM KmMeasure WHERE LID=?"), {Sheet}).toInt(); }

    std::unique_ptr<ModuleTestContext> Ctx;
    std::unique_ptr<TTemplateInfoFrm_Size> Form;
};

TEST_F(SizeChartFormTest, posted_rows_keep_sizes_and_increments_in_step_in_both_views)
{
    SetSizes(Sheet, {"S", "M", "L"});
    struct Case
    {
        TSizeType View;
        QStringList Typed; // column, value, column, value, …
        QStringList Sizes;
        QStringList Increments;
    };
    // The base size is M, column "2", and an increment is size minus base. In the size view, 70,
    // 72 and 74 give -2, 0 and 2. In the increment view, base 72 with -2, 0 and 3 gives 70, 72 and
    // 75. With size 1 left empty, 0 - 72 = -72.
    const QList<Case> cases = {
        {TSizeType::stSize, {"1", "70", "2", "72", "3", "74"}, {"70", "72", "74"}, {"-2", "0", "2"}},
        {TSizeType::stIncrument,
         {"2", "72", "cAdd1", "-2", "cAdd2", "0", "cAdd3", "3"},
         {"70", "72", "75"},
         {"-2", "0", "3"}},
        {TSizeType::stSize, {"2", "72", "3", "74"}, {"", "72", "74"}, {"-72", "0", "2"}}, // empty reads as 0
    };
    for (const Case& c : cases) {
        // A fresh form per case, so the single point is always row 0.
        TTemplateInfoFrm_Size& form = Open();
        form.SetSizeType(c.View);
        NewPoint(QStringLiteral("胸围"));
        for (int i = 0; i + 1 < c.Typed.size(); i += 2)
            EXPECT_TRUE(Type(0, c.Typed.at(i), c.Typed.at(i + 1)));
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(Cell(0, QString::number(n)), c.Sizes.at(n - 1)) << int(c.View) << " size " << n;
            EXPECT_EQ(Cell(0, QStringLiteral("cAdd%1").arg(n)), c.Increments.at(n - 1))
                << int(c.View) << " increment " << n;
        }
    }
}

TEST_F(SizeChartFormTest, views_show_size_columns_by_name_and_highlight_the_base_size)
{
    SetSizes(Sheet, {"S", "M", "L"});
    TTemplateInfoFrm_Size& form = Open();
    TSizeChartGrid* grid = form.BeforeGrid();
    // Size and increment columns share the size number; with base M, both "2" and "cAdd2" belong
    // to it.
    const int m = TSizeChartModel::ColumnOf(QStringLiteral("2"));
    const int mAdd = TSizeChartModel::ColumnOf(QStringLiteral("cAdd2"));
    EXPECT_EQ(grid->columnCaption(m), QStringLiteral("M"));
    EXPECT_TRUE(grid->isColumnVisible(m));
    EXPECT_FALSE(grid->isColumnVisible(mAdd));
    // Only three sizes exist, so the fourth size column is hidden.
    EXPECT_FALSE(grid->isColumnVisible(TSizeChartModel::ColumnOf(QStringLiteral("4"))));
    EXPECT_EQ(grid->header()->sectionSize(m), TSizeChartGrid::SizeWidth);
    EXPECT_TRUE(grid->column(m)->Highlight.isValid());
    EXPECT_TRUE(grid->column(mAdd)->Highlight.isValid());
    EXPECT_FALSE(grid->column(TSizeChartModel::ColumnOf(QStringLiteral("1")))->Highlight.isValid());
    // Switching to increments hides the size columns, shows the increment ones and keeps the size
    // name as their caption.
    form.SetSizeType(TSizeType::stIncrument);
    EXPECT_FALSE(grid->isColumnVisible(m));
    EXPECT_TRUE(grid->isColumnVisible(mAdd));
    EXPECT_EQ(grid->columnCaption(mAdd), QStringLiteral("M"));

    // Cells are typed only while editing.
    NewPoint(QStringLiteral("胸围"));
    // After saving, the size cell is read-only and typing a name is refused.
    Trigger("btn_Save");
    EXPECT_FALSE(Chart()->flags(Chart()->index(0, m)) & Qt::ItemIsEditable);
    EXPECT_FALSE(Type(0, QStringLiteral("cPositionCN"), QStringLiteral("腰围")));
}

TEST_F(SizeChartFormTest, grading_writes_the_sizes_from_the_base_value_by_the_step)
{
    SetSizes(Sheet, {"S", "M", "L"});
    struct Case
    {
        bool Inch;
        QString Base;
        QString Step;
        QString Grading;
        QStringList Sizes;
    };
    // The step comes from a text dialog and is applied from the base 72 at M, one size each way.
    // In inches, 12.5 is written 12'1/2, and 20 ∓ 12.5 gives 7'1/2 and 32'1/2.
    const QList<Case> cases = {
        {false, "72", "2", "2", {"70", "72", "74"}},
        {true, "72", "2", "2", {"70", "72", "74"}},
        {true, "20", "12.5", "12'1/2", {"7'1/2", "20", "32'1/2"}},
    };
    for (const Case& c : cases) {
        TTemplateInfoFrm_Size& form = Open();
        // The inch box changes how the step and the results are written; a whole step such as 2
        // gives the same sizes either way.
        form.findChild<QCheckBox*>(QStringLiteral("chk_Inch"))->setChecked(c.Inch);
        NewPoint(QStringLiteral("胸围"));
        EXPECT_TRUE(Type(0, QStringLiteral("2"), c.Base));
        // The text dialog answers with the step.
        Ctx->Dialogs.Texts = {c.Step};
        Trigger("btn_Grading");
        EXPECT_EQ(Cell(0, QStringLiteral("cGrading")), c.Grading) << c.Step.toStdString();
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(Cell(0, QString::number(n)), c.Sizes.at(n - 1)) << c.Step.toStdString() << " size " << n;
    }
}

TEST_F(SizeChartFormTest, grading_needs_a_base_size_and_fills_only_the_first_twenty_sizes)
{
    QStringList sizes;
    for (int n = 1; n <= 25; ++n)
        sizes << QStringLiteral("Z%1").arg(n);
    // 25 sizes, none of which is the sheet's base size M.
    SetSizes(Sheet, sizes);
    Open();
    NewPoint(QStringLiteral("胸围"));
    EXPECT_TRUE(Type(0, QStringLiteral("1"), QStringLiteral("50")));
    TakeNotices();
    Ctx->Dialogs.Texts = {QStringLiteral("2")};
    Trigger("btn_Grading");
    // Without a base size, grading stops with a notice and writes nothing.
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("未确定基码，无法继续操作")});
    EXPECT_EQ(Cell(0, QStringLiteral("2")), QString());

    // Lower-case z1 is accepted as the base for size Z1.
    Exec(QStringLiteral("UPDATE KmTemplete SET cStandardSize='z1' WHERE MID=?"), {Sheet});
    Open();
    NewPoint(QStringLiteral("胸围"));
    EXPECT_TRUE(Type(0, QStringLiteral("1"), QStringLiteral("50")));
    Ctx->Dialogs.Texts = {QStringLiteral("2")};
    Trigger("btn_Grading");
    // From 50 at size 1 with step 2, size 20 gets 50 + 19 × 2 = 88, while size 21 stays empty.
    EXPECT_EQ(Cell(0, QStringLiteral("20")), QStringLiteral("88"));
    EXPECT_EQ(Cell(0, QStringLiteral("21")), QString());
}

TEST_F(SizeChartFormTest, copy_down_copies_the_focused_column_by_name_into_the_rows_below)
{
    SetSizes(Sheet, {"S", "M", "L"});
    Open();
    for (const char* name : {"胸围", "腰围", "臀围"})
        NewPoint(QString::fromUtf8(name));
    // cGrading is refused, so the step only ever comes from the grading action.
    EXPECT_FALSE(Type(2, QStringLiteral("cGrading"), QStringLiteral("3"))); // the step is never typed
    EXPECT_TRUE(Type(1, QStringLiteral("cTolerance"), QStringLiteral("0.5")));
    Form->BeforeGrid()->SetCurrentRow(1, QStringLiteral("cTolerance"));
    // Yes answers the question that copy-down asks before copying.
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    Trigger("btn_CopyDown");
    // Only rows below the current row are written; row 0 above it keeps its empty tolerance.
    EXPECT_EQ(Cell(0, QStringLiteral("cTolerance")), QString());
    EXPECT_EQ(Cell(1, QStringLiteral("cTolerance")), QStringLiteral("0.5"));
    EXPECT_EQ(Cell(2, QStringLiteral("cTolerance")), QStringLiteral("0.5"));
    // A point's name is never copied.
    Form->BeforeGrid()->SetCurrentRow(0, QStringLiteral("cPositionCN"));
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    Trigger("btn_CopyDown");
    // Row 1 keeps its own name after copying down from the name column.
    EXPECT_EQ(Cell(1, QStringLiteral("cPositionCN")), QStringLiteral("腰围"));
}

TEST_F(SizeChartFormTest, saving_refuses_duplicate_point_names_and_writes_nothing)
{
    SetSizes(Sheet, {"S", "M", "L"});
    Open();
    NewPoint(QStringLiteral("胸围"));
    NewPoint(QStringLiteral(" 胸围 ")); // a new row while editing stores the chart first
    // 1 point × 3 sizes, stored when the second point was added.
    ASSERT_EQ(StoredRows(), 3);
    TakeNotices();
    Trigger("btn_Save");
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("存在重复部位的数据")});
    // The refused save writes nothing and keeps the form editing.
    EXPECT_EQ(StoredRows(), 3);
    EXPECT_TRUE(Form->IsEditing());

    EXPECT_TRUE(Type(1, QStringLiteral("cPositionCN"), QStringLiteral("腰围")));
    Trigger("btn_Save");
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("数据保存成功！")});
    EXPECT_EQ(StoredRows(), 6); // two points in three sizes
    EXPECT_FALSE(Form->IsEditing());
}

TEST_F(SizeChartFormTest, a_new_row_needs_sizes)
{
    Open();
    Trigger("btn_New");
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("尚未设置尺码无法新建记录,请先设置尺码")});
    EXPECT_EQ(Chart()->rowCount(), 0);
    // Without sizes, the new action adds no row and does not start editing.
    EXPECT_FALSE(Form->IsEditing());
}

TEST_F(SizeChartFormTest, deleting_one_row_renumbers_the_rest_and_saves_at_once)
{
    SetSizes(Sheet, {"S", "M", "L"});
    Open();
    for (const char* name : {"A", "B", "C", "D"})
        NewPoint(QString::fromLatin1(name));
    Trigger("btn_Save");
    TSizeChartGrid* grid = Form->BeforeGrid();
    // With no selection, deletion takes only the current row, here row 1, "B".
    grid->tableView()->clearSelection();
    grid->SetCurrentRow(1);
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    Trigger("btn_Delete");
    ASSERT_EQ(Chart()->rowCount(), 3);
    EXPECT_EQ(Cell(1, QStringLiteral("cPositionCN")), QStringLiteral("C"));
    EXPECT_EQ(Cell(1, QStringLiteral("iSerialNo")), QStringLiteral("2"));
    EXPECT_EQ(Cell(2, QStringLiteral("iSerialNo")), QStringLiteral("3"));
    // The stored rows already carry the new numbers without a save action: 1A, 2C, 3D.
    const auto stored = Sql().select(
        QStringLiteral("SELECT DISTINCT iSerialNo, cPositionCN FROM KmMeasure WHERE LID=? ORDER BY iSerialNo"),
        {Sheet});
    ASSERT_TRUE(stored.ok());
    QStringList points;
    for (const QSqlRecord& r : stored.value())
        points << r.value(0).toString() + r.value(1).toString();
    EXPECT_EQ(points, (QStringList{"1A", "2C", "3D"}));
}

TEST_F(SizeChartFormTest, template_points_skip_names_already_in_the_chart_with_one_warning)
{
    SetSizes(Sheet, {"S", "M", "L"});
    Open();
    NewPoint(QStringLiteral("胸围"));
    Trigger("btn_Save");
    TakeNotices();
    // The first picker returns four template points; no size picker is given.
    Form->SetPickers(
        [](QWidget*, const QString&) {
            return std::optional<QList<TSizeTemplatePoint>>(
                {Point("胸围", "90"), Point("腰围", "70"), Point(" 胸围", "91"), Point("臀围", "95")});
        },
        {});
    Trigger("btn_SizeTemplate");
    // The name already in the chart and its copy with a leading space are both skipped, and a
    // single notice covers both.
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("所选部位重复的数据已被忽略")});
    ASSERT_EQ(Chart()->rowCount(), 3);
    EXPECT_EQ(Cell(1, QStringLiteral("cPositionCN")), QStringLiteral("腰围"));
    EXPECT_EQ(Cell(1, QStringLiteral("2")), QStringLiteral("70")); // the base size's column
    // A template point's Number lands in cSizeType, and the added points continue the numbering at
    // 3.
    EXPECT_EQ(Cell(2, QStringLiteral("cSizeType")), QStringLiteral("臀围-No"));
    EXPECT_EQ(Cell(2, QStringLiteral("iSerialNo")), QStringLiteral("3"));
    // Taking points from the template leaves the form editing.
    EXPECT_TRUE(Form->IsEditing());
}

TEST_F(SizeChartFormTest, a_locked_sheet_refuses_every_change)
{
    SetSizes(Sheet, {"S", "M", "L"});
    Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileType, cType) VALUES ('D1', ?, 'Spec', 'Draw')"), {Sheet});
    Open();
    NewPoint(QStringLiteral("胸围"));
    Trigger("btn_Save");
    // Setting cAuditMan locks the sheet after the chart and the drawing already exist.
    Exec(QStringLiteral("UPDATE KmTemplete SET cAuditMan='boss' WHERE MID=?"), {Sheet});
    bool picked = false;
    Form->SetPickers(
        [&](QWidget*, const QString&) {
            picked = true;
            return std::optional<QList<TSizeTemplatePoint>>({Point("腰围", "70")});
        },
        [&](QWidget*, const QStringList&) {
            picked = true;
            return std::optional<QStringList>(QStringList{"XL"});
        });
    // The drawing is selected, so the delete-picture action has a target.
    Form->Pictures()->setCurrentRow(0);
    TakeNotices();
    for (const char* action :
         {"btn_New", "btn_Edit", "btn_Delete", "btn_SizeTemplate", "N_AddSize", "N_AddPicture", "N_DeletePicture"}) {
        // Each action gets a Yes ready, so an unanswered question cannot be what stops it.
        Ctx->Dialogs.Answers = {QMessageBox::Yes};
        Trigger(action);
        EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("对应的板单信息已锁定审核,无法继续操作")}) << action;
        EXPECT_FALSE(Form->IsEditing()) << action;
    }
    // No picker was called: each action is refused before it asks for points or sizes.
    EXPECT_FALSE(picked);
    EXPECT_EQ(Chart()->rowCount(), 1);
    EXPECT_EQ(StoredRows(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE LID=?"), {Sheet}).toInt(), 1);
}

TEST_F(SizeChartFormTest, cancelling_the_file_dialog_keeps_the_specification_drawing)
{
    Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileType, cType) VALUES ('D1', ?, 'Spec', 'Draw')"), {Sheet});
    Open();
    ASSERT_EQ(Form->Pictures()->count(), 1);
    Ctx->Dialogs.Answers = {QMessageBox::Yes}; // overwrite the existing one
    Trigger("N_AddPicture");
    // The overwrite question was answered Yes, yet without a chosen file the drawing and its row
    // remain.
    EXPECT_EQ(Form->Pictures()->count(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE MID='D1'")).toInt(), 1);
    EXPECT_TRUE(Ctx->Dialogs.Questions().value(0).contains(QStringLiteral("该操作将覆盖已有图片")));
}

TEST_F(SizeChartFormTest, the_base_size_of_a_style_is_stored_and_highlighted_at_once)
{
    Exec(QStringLiteral("INSERT INTO KmBasicStyle (MID, cCompStyleNo, cStandardSize) VALUES (?, 'ST1', 'M')"), {Style});
    SetSizes(Style, {"S", "M", "L"});
    TTemplateInfoFrm_Size& form = Open(Style, QStringLiteral("KmBasicStyle"));
    QAction* button = form.findChild<QAction*>(QStringLiteral("btn_StandardSize"));
    ASSERT_TRUE(button->isVisible());
    QMenu* menu = button->menu();
    // The menu entries are built when the menu is about to show: S, M and L, with the stored M
    // checked.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions().at(1)->isChecked());
    // Picking L stores it at once, without a save, and moves the highlight to column "3".
    menu->actions().at(2)->trigger();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cStandardSize FROM KmBasicStyle WHERE MID=?"), {Style}).toString(),
              QStringLiteral("L"));
    TSizeChartGrid* grid = form.BeforeGrid();
    EXPECT_TRUE(grid->column(TSizeChartModel::ColumnOf(QStringLiteral("3")))->Highlight.isValid());
    EXPECT_FALSE(grid->column(TSizeChartModel::ColumnOf(QStringLiteral("2")))->Highlight.isValid());
    // Rows posted from now on take their increments from L.
    NewPoint(QStringLiteral("胸围"));
    EXPECT_TRUE(Type(0, QStringLiteral("1"), QStringLiteral("70")));
    EXPECT_TRUE(Type(0, QStringLiteral("3"), QStringLiteral("74")));
    // The increment is now measured against L: 70 - 74 = -4.
    EXPECT_EQ(Cell(0, QStringLiteral("cAdd1")), QStringLiteral("-4"));
}
