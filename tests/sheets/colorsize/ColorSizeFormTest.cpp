/*
 * Drives the colour/size tab of one sheet through its toolbar actions and checks what the grid
 * shows, which notices are posted and what reaches the database. Each test first stores a starting
 * state with the fixture helpers. It then calls Open(), which installs picker callbacks that
 * record what the form passes them and answer with PickedSizes or PickedColors. Actions are then
 * fired by object name. TakeNotices drains the collected notices, so each check sees only those of
 * its own step. Dialog answers are queued on the context before a confirming action. The last two
 * tests go through the container of all sub-tabs and through the basic-colour picker on its own.
 */
#include "ColorSizeFixture.h"
#include "modulekit/ModuleTestContext.h"

#include "modulekit/TModuleRegistrar.h"
#include "sheets/ColorSizeRepository.h"
#include "sheets/SizeChartRepository.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TBasicColorFrm.h"
#include "sheets/ui/TColorSizeGrid.h"
#include "sheets/ui/TColorSizeModel.h"
#include "sheets/ui/TSubTemplateInfoFrm.h"
#include "sheets/ui/TTemplateInfoFrm_ColorAndSize.h"
#include "sheets/ui/TTemplateInfoFrm_Size.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridHeader.h"
#include "widgets/TGridTableView.h"
#include "widgets/TPopupEdit.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

namespace {
// The exact notice a successful save posts; tests compare whole notice lists against it.
const QString Saved = QStringLiteral("数据保存成功！");
// The notice a save posts when the matrix has no colour rows or no sizes, as in the first test
// before any row exists.
const QString Incomplete = QStringLiteral("颜色或尺码为空,无法保存!");
} // namespace

// The colour/size tab of one sheet offscreen, with the basic-size and basic-colour pickers
// answered by the test.
class ColorSizeFormTest : public ColorSizeFixture
{
protected:
    // Builds a fresh test context on the fixture's schema and seeds three basic colours numbered
    // 01 to 03, which the popup and picker tests count on.
    void SetUp() override
    {
        ColorSizeFixture::SetUp();
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        // A fatal failure inside SetUp skips the test body, so no test runs without a connection.
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("tester"));
        const QString basic = QStringLiteral("INSERT INTO KmBasicColor (MID, iSerialNo, cColorNo, cColor, cColorEN, "
                                             "iColType, cBranchCode) VALUES (UUID(), ?, ?, ?, ?, ?, 'b')");
        Exec(basic, {1, QStringLiteral("01"), QStringLiteral("黑色"), QStringLiteral("Black"), 0});
        Exec(basic, {2, QStringLiteral("02"), QStringLiteral("白色"), QStringLiteral("White"), 0xFFFFFF});
        // iColType is stored as 0x00BBGGRR, so 0x0000FF here is the colour whose swatch the popup
        // test expects to be Qt::red.
        Exec(basic, {3, QStringLiteral("03"), QStringLiteral("红色"), QStringLiteral("Red"), 0x0000FF});
    }

    // The form is reset before the context it was constructed with.
    void TearDown() override
    {
        Form.reset();
        Ctx.reset();
    }

    // Replaces any open form with a new one in edit mode, installs the recording pickers, shows it
    // at a fixed size and loads Sheet. The size picker appends its preselected list to Preselected
    // and returns PickedSizes. The colour picker appends its excluded colour numbers to Excluded
    // and returns PickedColors. Tests therefore set the answer before triggering the action.
    TTemplateInfoFrm_ColorAndSize& Open()
    {
        Form.reset();
        Form = std::make_unique<TTemplateInfoFrm_ColorAndSize>(Ctx->Context);
        Form->SetEditType(TEditType::etEdit);
        Form->SetPickers(
            [this](QWidget*, const QStringList& preselected) -> std::optional<QStringList> {
                Preselected << preselected;
                return PickedSizes;
            },
            [this](QWidget*, const QStringList& excluded) -> std::optional<QList<TBasicColor>> {
                Excluded << excluded;
                return PickedColors;
            });
        Form->resize(1000, 500);
        Form->show();
        // Loading comes after the pickers are installed and the widget is shown.
        Form->SetTemplateMID(Sheet);
        return *Form;
    }

    // Stores sizes and one colour per quantity list, as an earlier save would have.
    void StoreMatrix(const QStringList& sizes, const QList<QList<int>>& colours)
    {
        StoreSizes(sizes);
        TColorSizeMatrix matrix(sizes);
        for (int i = 0; i < colours.size(); ++i)
            AddColour(matrix, QStringLiteral("0%1").arg(i + 1), colours.at(i));
        // The save uses the sizes just stored as the list read and passes lock as true, so
        // anything but Saved means the fixture state is wrong.
        ASSERT_EQ(ColorSizeRepository(Sql()).Save(Sheet, matrix, sizes, true).value(), TColorSizeSave::Saved);
    }

    // Finds the action by object name anywhere under the form and fires it; an unknown name fails
    // the test with that name in the message.
    void Trigger(const char* name)
    {
        QAction* action = Form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // Reads whether the named action is enabled, which the tests use to follow the form between
    // browsing and editing.
    bool Enabled(const char* name) const { return Form->findChild<QAction*>(QString::fromLatin1(name))->isEnabled(); }

    TColorSizeModel* Model() const { return Form->Model(); }
    // Writes through the model as the grid's editor would; the result tells whether the model
    // accepted the value, for example false for -1 or for a column without a size.
    bool Type(int row, int column, const QVariant& value)
    {
        return Model()->setData(Model()->index(row, column), value);
    }

    // Opens the colour name's editor of `row` and its drop-down.
    TPopupEdit* OpenColourEditor(int row)
    {
        // The view shows a filter proxy over the model, so the source index is mapped before it is
        // selected and edited.
        TGridTableView* view = Form->Grid()->tableView();
        const QModelIndex index = Form->Grid()->filterModel()->mapFromSource(
            Model()->index(row, TColorSizeModel::ColumnOf(QStringLiteral("cColor"))));
        view->setCurrentIndex(index);
        view->edit(index);
        auto* editor = qobject_cast<TPopupEdit*>(view->indexWidget(index));
        if (editor)
            editor->showPopup();
        // Null when the cell's editor is not a TPopupEdit, which the caller asserts against.
        return editor;
    }

    // Swaps the collected notices for an empty list, so a later check sees only notices posted
    // after this call.
    QStringList TakeNotices() { return std::exchange(Ctx->Workspace.Notices, {}); }

    std::unique_ptr<ModuleTestContext> Ctx;
    std::unique_ptr<TTemplateInfoFrm_ColorAndSize> Form;
    // Answer of the size picker; left empty until a test sets it.
    std::optional<QStringList> PickedSizes;
    std::optional<QList<TBasicColor>> PickedColors;
    // One entry per size-picker call, holding the sizes it was given as preselected.
    QList<QStringList> Preselected;
    // One entry per colour-picker call, holding the colour numbers it was given as excluded.
    QList<QStringList> Excluded;
};

// Picking M and XL on top of S,M appends only XL. The new list reaches the database only through
// Save, numbered 1 to 3 by column.
TEST_F(ColorSizeFormTest, added_sizes_follow_the_columns_in_use_and_are_stored_numbered_by_column)
{
    StoreSizes({"S", "M"});
    TTemplateInfoFrm_ColorAndSize& form = Open();
    // Counts SizeListChanged emissions, so the test can check that the other tabs hear only of a
    // stored list that really changed.
    QSignalSpy sizeListChanged(&form, &TTemplateInfoFrm::SizeListChanged);
    EXPECT_TRUE(Enabled("btn_SetSize"));
    PickedSizes = QStringList{"M", "XL"};
    Trigger("N_AddSize");
    // The picker is offered the sizes in use as its preselection.
    EXPECT_EQ(Preselected, QList<QStringList>{QStringList({"S", "M"})});
    EXPECT_EQ(Model()->Matrix().Sizes(), (QStringList{"S", "M", "XL"}));

    // The new column is shown with its size name; the base size M is highlighted.
    TColorSizeGrid* grid = form.Grid();
    // QuantityColumn counts from 1: column 3 is XL, and column 4 has no size, so it stays hidden.
    const int xl = TColorSizeModel::QuantityColumn(3);
    EXPECT_EQ(grid->columnCaption(xl), QStringLiteral("XL"));
    EXPECT_TRUE(grid->isColumnVisible(xl));
    EXPECT_EQ(grid->header()->sectionSize(xl), TColorSizeGrid::SizeWidth);
    EXPECT_FALSE(grid->isColumnVisible(TColorSizeModel::QuantityColumn(4)));
    EXPECT_TRUE(grid->column(TColorSizeModel::QuantityColumn(2))->Highlight.isValid());
    EXPECT_FALSE(grid->column(TColorSizeModel::QuantityColumn(1))->Highlight.isValid());

    // Editing now: the size list is stored by "保存" only, after a colour was added.
    EXPECT_TRUE(Enabled("btn_Save"));
    EXPECT_FALSE(Enabled("btn_SetSize"));
    EXPECT_FALSE(Enabled("btn_SetColor"));
    // Still the list written by StoreSizes, because adding a size in the grid writes nothing.
    EXPECT_EQ(StoredSizes(), QStringLiteral("S:1,M:2"));
    Trigger("btn_Save");
    // There is no colour row yet, so the save is refused with the Incomplete notice.
    EXPECT_EQ(TakeNotices(), QStringList{Incomplete});

    Trigger("btn_New");
    ASSERT_EQ(Model()->rowCount(), 1);
    EXPECT_TRUE(Type(0, TColorSizeModel::ColumnOf(QStringLiteral("cColor")), QStringLiteral("黑色")));
    // Quantities 10, 20 and 30 give 60, which mSum shows and the save writes as fNum.
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(Type(0, TColorSizeModel::QuantityColumn(n), QString::number(n * 10)));
    EXPECT_FALSE(Type(0, TColorSizeModel::QuantityColumn(1), QStringLiteral("-1")));
    EXPECT_FALSE(Type(0, TColorSizeModel::QuantityColumn(4), 5)); // no size there
    EXPECT_EQ(Model()->data(Model()->index(0, TColorSizeModel::ColumnOf(QStringLiteral("mSum")))).toInt(), 60);

    Trigger("btn_Save");
    EXPECT_EQ(TakeNotices(), QStringList{Saved});
    EXPECT_EQ(StoredSizes(), QStringLiteral("S:1,M:2,XL:3"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT fNum FROM KmTemplete WHERE MID=?"), {Sheet}).toInt(), 60);
    // One emission, for the stored list going from S,M to S,M,XL.
    EXPECT_EQ(sizeListChanged.count(), 1);
    EXPECT_TRUE(Enabled("btn_SetSize"));
    EXPECT_FALSE(Enabled("btn_Save"));

    // A save that leaves the sizes as they are does not reload the other tabs.
    Trigger("btn_Edit");
    EXPECT_TRUE(Type(0, TColorSizeModel::QuantityColumn(1), 11));
    Trigger("btn_Save");
    EXPECT_EQ(sizeListChanged.count(), 1);
    // Raising S from 10 to 11 makes 61; the sizes stayed the same, so there is no second emission.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT fNum FROM KmTemplete WHERE MID=?"), {Sheet}).toInt(), 61);
}

// Three stored sizes plus 18 picked make 21, one past the limit of 20. Nothing is added and the
// form does not enter editing.
TEST_F(ColorSizeFormTest, sizes_past_twenty_are_refused_and_a_reset_keeps_quantities_with_their_sizes)
{
    StoreMatrix({"S", "M", "L"}, {{10, 20, 30}});
    Open();
    QStringList many;
    for (int n = 1; n <= 18; ++n)
        many << QStringLiteral("Z%1").arg(n);
    PickedSizes = many;
    Trigger("N_AddSize");
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("颜色尺码最多可设置20个尺码,所选尺码未添加。")});
    EXPECT_EQ(Model()->Matrix().Sizes(), (QStringList{"S", "M", "L"}));
    EXPECT_FALSE(Enabled("btn_Save"));

    PickedSizes = QStringList{"L", "XXL"};
    // Reset passes an empty preselection and replaces the list: L keeps its 30 and XXL starts at
    // 0.
    Trigger("N_ResetSize");
    EXPECT_EQ(Preselected.last(), QStringList());
    EXPECT_EQ(Model()->Matrix().Sizes(), (QStringList{"L", "XXL"}));
    EXPECT_EQ(Model()->Matrix().Row(0).Quantities, (QList<int>{30, 0}));
    Trigger("btn_Save");
    EXPECT_EQ(StoredSizes(), QStringLiteral("L:1,XXL:2"));
    // The stored total is 30 + 0 = 30; the 10 under S and the 20 under M went away with their
    // sizes.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT fNum FROM KmTemplete WHERE MID=?"), {Sheet}).toInt(), 30);
}

TEST_F(ColorSizeFormTest, the_colour_cell_offers_unused_basic_colours_and_a_double_click_picks_one)
{
    StoreMatrix({"S"}, {{1}}); // colour "01"
    Open();
    Trigger("btn_New");
    // Row 1 is the empty row btn_New added; row 0 holds the stored colour 01.
    TPopupEdit* editor = OpenColourEditor(1);
    ASSERT_NE(editor, nullptr);
    auto* list = qobject_cast<QTableView*>(editor->popupView());
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* colours = list->model();
    // Colour 01 is in use, so only 02 and 03 are offered, with the colour number in column 1.
    ASSERT_EQ(colours->rowCount(), 2);
    EXPECT_EQ(colours->index(0, 1).data().toString(), QStringLiteral("02"));
    EXPECT_EQ(colours->headerData(2, Qt::Horizontal).toString(), QStringLiteral("名称(中)"));
    EXPECT_TRUE(list->isColumnHidden(3));
    EXPECT_FALSE(editor->findChild<QLabel*>(QStringLiteral("PopupNote"))->text().isEmpty());

    emit list->doubleClicked(colours->index(1, 0)); // 红色
    const TColorSizeRow& row = Model()->Matrix().Row(1);
    EXPECT_EQ(row.ColorNo, QStringLiteral("03"));
    EXPECT_EQ(row.Color, QStringLiteral("红色"));
    EXPECT_EQ(row.ColType, 0x0000FF); // kept as stored: 0x00BBGGRR
    // The English name is not taken over from the picked basic colour.
    EXPECT_EQ(row.ColorEn, QString());
    const QModelIndex swatch = Model()->index(1, TColorSizeModel::ColumnOf(QStringLiteral("iColType")));
    EXPECT_EQ(Model()->data(swatch, Qt::DecorationRole).value<QColor>(), QColor(Qt::red));
}

TEST_F(ColorSizeFormTest, adding_colours_offers_the_unused_ones_and_resetting_replaces_every_row)
{
    StoreMatrix({"S", "M"}, {{1, 2}});
    Open();
    TBasicColor white;
    white.ColorNo = QStringLiteral("02");
    white.Color = QStringLiteral("白色");
    white.ColorEN = QStringLiteral("White");
    white.ColType = 0xFFFFFF;
    PickedColors = QList<TBasicColor>{white};
    Trigger("N_AddColor");
    // The picker is told which colour numbers are in use, here 01 from the stored row.
    EXPECT_EQ(Excluded, QList<QStringList>{QStringList{QStringLiteral("01")}});
    ASSERT_EQ(Model()->rowCount(), 2);
    EXPECT_EQ(Model()->Matrix().Row(1).ColorEn, QStringLiteral("White"));
    // The new row is numbered one past the highest existing serial, 1, which gives 2.
    EXPECT_EQ(Model()->Matrix().Row(1).SerialNo, 2);
    EXPECT_TRUE(Enabled("btn_Save"));

    // Cancel drops the unsaved row and goes back to the stored one.
    Trigger("btn_Cancel");
    EXPECT_EQ(Model()->rowCount(), 1);
    // Reset passes no exclusions and replaces every row with the picked colour, renumbered from 1.
    Trigger("N_ResetColor");
    EXPECT_EQ(Excluded.last(), QStringList());
    ASSERT_EQ(Model()->rowCount(), 1);
    EXPECT_EQ(Model()->Matrix().Row(0).ColorNo, QStringLiteral("02"));
    EXPECT_EQ(Model()->Matrix().Row(0).SerialNo, 1);
}

TEST_F(ColorSizeFormTest, a_save_after_sizes_were_added_elsewhere_is_refused_and_keeps_editing)
{
    StoreMatrix({"S", "M"}, {{1, 2}});
    Open();
    Trigger("btn_Edit");
    EXPECT_TRUE(Type(0, TColorSizeModel::QuantityColumn(1), 5));
    // The size chart's increment view adds a size meanwhile.
    ASSERT_TRUE(SizeChartRepository(Sql()).AddSizes(Sheet, {"L"}).ok());
    // Taken after the outside change, so an equal snapshot later shows that the refused save wrote
    // nothing.
    const QString before = Snapshot();

    // The form read S,M while S,M,L is now stored, so the save is refused with a notice other than
    // Saved and the form stays in editing.
    Trigger("btn_Save");
    const QStringList notices = TakeNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_NE(notices.first(), Saved);
    EXPECT_TRUE(notices.first().contains(QStringLiteral("尺码"))) << notices.first().toStdString();
    EXPECT_TRUE(Enabled("btn_Save"));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(StoredSizes(), QStringLiteral("S:1,M:2,L:3"));

    // Cancelling reads the new list.
    Trigger("btn_Cancel");
    // Cancel reloads from the database and picks up the size added elsewhere.
    EXPECT_EQ(Model()->Matrix().Sizes(), (QStringList{"S", "M", "L"}));
}

TEST_F(ColorSizeFormTest, deleting_the_last_colour_stores_the_empty_matrix_and_only_then_reports_done)
{
    StoreMatrix({"S", "M"}, {{1, 2}});
    Open();
    // Answering No keeps the row; the question asked is recorded on the dialogs stub.
    Ctx->Dialogs.Answers = {QMessageBox::No};
    Trigger("btn_Delete");
    EXPECT_EQ(Model()->rowCount(), 1);
    EXPECT_EQ(Ctx->Dialogs.Questions(), QStringList{QStringLiteral("\r\n您确定要执行删除操作吗？")});

    // A deletion that cannot be stored is not reported as done.
    ASSERT_TRUE(SizeChartRepository(Sql()).AddSizes(Sheet, {"L"}).ok());
    const QString before = Snapshot();
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    Trigger("btn_Delete");
    EXPECT_FALSE(TakeNotices().contains(QStringLiteral("删除操作完成")));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Enabled("btn_Save"));

    // Cancel rereads the current list, so the next deletion is stored against S,M,L.
    Trigger("btn_Cancel");
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    Trigger("btn_Delete");
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("删除操作完成")});
    EXPECT_EQ(Model()->rowCount(), 0);
    // The emptied matrix is stored, which the matrix test allows only when the last colour was
    // deleted.
    EXPECT_EQ(Snapshot(), QStringLiteral("S:1,M:2,L:3 |  |  | 0/S|M|L"));
    EXPECT_FALSE(Enabled("btn_Save"));

    // Nothing left to delete.
    Trigger("btn_Delete");
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("暂无可操作的记录")});
}

TEST_F(ColorSizeFormTest, a_locked_sheet_refuses_every_change)
{
    StoreMatrix({"S"}, {{1}});
    // A non-empty audit field locks the sheet for every command below.
    Exec(QStringLiteral("UPDATE KmTemplete SET cAuditMan='boss' WHERE MID=?"), {Sheet});
    Open();
    const QString locked = QStringLiteral("对应的板单信息已锁定审核,无法继续操作");
    PickedSizes = QStringList{"XL"};
    // Each command gets the same notice and leaves Save disabled. PickedSizes is set, so a picker
    // that did run would change the matrix.
    for (const char* command : {"btn_New", "btn_Edit", "btn_Delete", "N_AddSize", "N_AddColor"}) {
        Trigger(command);
        EXPECT_EQ(TakeNotices(), QStringList{locked}) << command;
        EXPECT_FALSE(Enabled("btn_Save")) << command;
    }
    // Neither picker was called, so the lock is checked before any picker opens.
    EXPECT_TRUE(Preselected.isEmpty());
    EXPECT_TRUE(Excluded.isEmpty());
    EXPECT_EQ(Model()->rowCount(), 1);
}

TEST_F(ColorSizeFormTest, in_the_editor_a_new_size_list_reloads_the_size_chart)
{
    StoreMatrix({"S", "M"}, {{1, 2}});
    // Registers the colour/size and size-chart tabs so the container can build both.
    TModuleRegistrar registrar;
    RegisterColorSize(registrar);
    RegisterSizeChart(registrar);
    TSubTemplateInfoFrm container(Ctx->Context);
    container.SetOperate4Template(true);
    container.SetSubTableRight(QStringLiteral("1;1;1;1;1;1;1;1;1;1;1;1"));
    container.SetTemplateMID(Sheet);
    auto* tab = qobject_cast<TTemplateInfoFrm_ColorAndSize*>(container.Form(TSubTableKind::ColorAndSize));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->Model()->rowCount(), 1);
    container.PageControl()->setCurrentIndex(int(TSubTableKind::Size));
    auto* chart = qobject_cast<TTemplateInfoFrm_Size*>(container.Form(TSubTableKind::Size));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Sizes(), (QStringList{"S", "M"}));

    container.PageControl()->setCurrentIndex(int(TSubTableKind::ColorAndSize));
    // Only a size picker is given, because this test never adds colours.
    tab->SetPickers([](QWidget*, const QStringList&) { return std::optional<QStringList>(QStringList{"L"}); }, {});
    tab->findChild<QAction*>(QStringLiteral("N_AddSize"))->trigger();
    tab->findChild<QAction*>(QStringLiteral("btn_Save"))->trigger();
    // Saving a new size list reloads the size-chart tab while the colour/size tab stays current.
    EXPECT_EQ(chart->Sizes(), (QStringList{"S", "M", "L"}));
}

TEST_F(ColorSizeFormTest, the_basic_colour_picker_leaves_out_the_colours_in_use)
{
    // The colour number holds a quote (written doubled in SQL), so the exclusion list has to bind
    // it correctly for the offer below to come out right.
    Exec(QStringLiteral("INSERT INTO KmBasicColor (MID, iSerialNo, cColorNo, cColor, cBranchCode) "
                        "VALUES (UUID(), 4, 'X''1', '引号', 'b')"));
    TBasicColorFrm picker(Ctx->Context, true);
    picker.SetExcludedColorNos({QStringLiteral("01"), QStringLiteral("X'1")});
    picker.LoadData();
    QStringList offered;
    for (const TBasicColor& colour : picker.Model()->Rows())
        offered << colour.ColorNo;
    // Both 01 and the quoted number are left out, so only 02 and 03 remain.
    EXPECT_EQ(offered, (QStringList{"02", "03"}));
}
