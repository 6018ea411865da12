/*
 * Drives the material tab through its toolbar actions and grid cells. The pickers are scripted, so
 * each test decides what the user chooses and counts how often each picker opened. Open builds a
 * new form in edit mode on the fixture's context, for a sheet or, in design mode, for a style key,
 * and installs the pickers. Results are read three ways: from the grid model, from KmNeedMaterial
 * and the other tables, and from the notices shown. Picks is a queue: every opening of the
 * material picker takes one answer, and an empty queue acts as a cancelled picker.
 */
#include "MaterialTabFixture.h"

#include "db/DbConstants.h"
#include "sheets/ui/TChoiceCellDelegate.h"
#include "sheets/ui/TSubTableGrid.h"
#include "sheets/ui/TSubTableModel.h"
#include "sheets/ui/TTemplateInfoFrm_Material.h"
#include "widgets/TGridTableView.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {
// Wraps each MID in a TMaterialRecord and keeps the order, so the picker hands materials to the
// form in the order listed.
QList<TMaterialRecord> Materials(const QStringList& mids)
{
    QList<TMaterialRecord> picked;
    for (const QString& mid : mids)
        picked << TMaterialRecord{mid, {}};
    return picked;
}
} // namespace

// The material tab of a process sheet (or, in design mode, of a style) offscreen, its
// pickers scripted.
class MaterialTabFormTest : public MaterialTabFixture
{
protected:
    // The form was built on Ctx->Context, so it is destroyed before the fixture resets the
    // context.
    void TearDown() override
    {
        Form.reset();
        MaterialTabFixture::TearDown();
    }

    TTemplateInfoFrm_Material& Open(const QString& key = Sheet, bool design = false)
    {
        // The old form goes first, so at most one form lives on the context at a time.
        Form.reset();
        Form = std::make_unique<TTemplateInfoFrm_Material>(Ctx->Context);
        Form->SetEditType(TEditType::etEdit);
        // Design mode clears the template flag and sets the design flag; a sheet keeps both as the
        // form sets them.
        if (design) {
            Form->SetOperate4Template(false);
            Form->SetIsDesign(true);
        }
        TTemplateInfoFrm_Material::TPickers pickers;
        // Counts each opening and answers with the next queued choice; with nothing queued it
        // returns std::nullopt, the picker's cancel.
        pickers.Materials = [this](QWidget*) -> std::optional<QList<TMaterialRecord>> {
            ++MaterialPicks;
            if (Picks.isEmpty())
                return std::nullopt;
            return Picks.takeFirst();
        };
        // Always answers the type "里料", which the type-button test expects stored.
        pickers.Type = [this](QWidget*) -> std::optional<TMaterialType> {
            ++TypePicks;
            TMaterialType type;
            type.TypeName = QStringLiteral("里料");
            return type;
        };
        // Always picks the fixture's customer, with the same address and phone as its contact row,
        // so a filled row can be compared with a row copied from the library.
        pickers.Customer = [this](QWidget*, const QString&) -> std::optional<TCustomerPick> {
            ++CustomerPicks;
            TCustomerPick pick{QStringLiteral("{CUST-1}"), QStringLiteral("S1"), QStringLiteral("ON"),
                               QStringLiteral("Quay 1, Belfast"), true};
            pick.Name = Supplier;
            pick.ContactPhone = QStringLiteral("028-555");
            return pick;
        };
        Form->SetPickers(pickers);
        Form->resize(1200, 600);
        Form->show();
        // The key is set last, once mode, pickers and size are in place.
        Form->SetTemplateMID(key);
        return *Form;
    }

    // Adds library materials through "新增" with the picker answering `mids`.
    void Add(const QStringList& mids)
    {
        // Exactly one answer is queued, so a second opening of the picker within the same action
        // would act as a cancel.
        Picks = {Materials(mids)};
        Trigger(Form.get(), "btn_New");
    }

    TSubTableModel* Model() const { return Form->Grid()->Model(); }
    int Column(const char* field) const { return Form->Grid()->ColumnOf(QString::fromLatin1(field)); }
    // Goes through the model's setData and returns whether the cell took the value; the column is
    // found by field name, not by position.
    bool Type(int row, const char* field, const QVariant& value)
    {
        return Model()->setData(Model()->index(row, Column(field)), value);
    }
    // MLID is the library material a row stands for; rows are read in the grid's order.
    QString MaterialAt(int row) const { return Model()->RowAt(row).value(QStringLiteral("MLID")).toString(); }
    QSqlRecord Stored(const QString& material)
    {
        const Result<QList<QSqlRecord>> rows =
            Sql().select(QStringLiteral("SELECT * FROM KmNeedMaterial WHERE LID=? AND MLID=?"), {Sheet, material});
        // Exactly one stored row per material is expected; otherwise the returned record is empty
        // and the field checks fail too.
        EXPECT_TRUE(rows && rows->size() == 1) << material.toStdString();
        return rows && !rows->isEmpty() ? rows->first() : QSqlRecord();
    }

    std::unique_ptr<TTemplateInfoFrm_Material> Form;
    // One entry per opening of the material picker; std::nullopt means cancelled.
    QList<std::optional<QList<TMaterialRecord>>> Picks;
    int MaterialPicks = 0;
    int TypePicks = 0;
    int CustomerPicks = 0;
};

TEST_F(MaterialTabFormTest, new_takes_library_materials_once_and_says_how_many)
{
    Open();
    // The steps share one form, so each one sees the rows the earlier ones added.
    struct Step
    {
        QStringList Picked;
        QString Notice;
        QStringList Listed; // MLID by serial number
    };
    // Step two picks only M1, which is already listed, so the picker adds nothing. Step three
    // picks M2, M3 and M1; only M3 is new, so the notice says 1 added and 2 already there, and M3
    // is listed third.
    const QList<Step> steps = {
        {{M1, M2}, QStringLiteral("成功添加2种物料"), {M1, M2}},
        {{M1}, QStringLiteral("物料不能重复添加！"), {M1, M2}},
        {{M2, M3, M1}, QStringLiteral("成功添加1种物料,有2种物料已存在无需添加！"), {M1, M2, M3}},
    };
    for (const Step& step : steps) {
        Add(step.Picked);
        EXPECT_EQ(TakeNotices(), QStringList{step.Notice});
        QStringList listed;
        for (int row = 0; row < Model()->rowCount(); ++row)
            listed << MaterialAt(row);
        EXPECT_EQ(listed, step.Listed);
        // Adding from the library posts the rows at once and leaves no row in edit.
        EXPECT_FALSE(Form->IsEditing());
    }
    EXPECT_EQ(Rows(QStringLiteral("KmNeedMaterial"), Sheet), 3);

    // The row copies the library's attributes and the supplier's contact (a name with a quote).
    const QSqlRecord first = Stored(M1);
    // Serial numbers start at 1 and follow the order of adding.
    EXPECT_EQ(first.value("iSerialNo").toInt(), 1);
    EXPECT_EQ(first.value("cBranchCode").toString(), DbConstants::DefaultBranchCode);
    EXPECT_EQ(first.value("cTypeName").toString(), QStringLiteral("面料"));
    EXPECT_EQ(first.value("cMatState").toString(), QStringLiteral("MainMat"));
    EXPECT_EQ(first.value("cMaterialName").toString(), QStringLiteral("府绸"));
    EXPECT_EQ(first.value("cVairy").toString(), QStringLiteral("全棉"));
    EXPECT_EQ(first.value("cWidthUnit").toString(), QStringLiteral("厘米"));
    EXPECT_EQ(first.value("cSetupMode").toString(), QStringLiteral("平铺"));
    // The library price 18.5 is copied as it is.
    EXPECT_EQ(first.value("fPrice").toString(), QStringLiteral("18.5"));
    EXPECT_EQ(first.value("sCustName").toString(), Supplier);
    EXPECT_EQ(first.value("cAddress").toString(), QStringLiteral("Quay 1, Belfast"));
    EXPECT_EQ(first.value("cPhone").toString(), QStringLiteral("028-555"));
    // A new row is stored as not colour-split ("0").
    EXPECT_EQ(first.value("cMatchColor").toString(), QStringLiteral("0"));
    EXPECT_TRUE(Stored(M2).value("cAddress").isNull()) << "no supplier, no contact";
    // M3's supplier 'YKK' has no Customers row, so no contact is found and the address stays NULL.
    EXPECT_TRUE(Stored(M3).value("cAddress").isNull()) << "a supplier that is no customer has no contact";
    EXPECT_EQ(Stored(M3).value("iSerialNo").toInt(), 3);

    // A cancelled picker changes nothing and says nothing.
    Trigger(Form.get(), "btn_New");
    EXPECT_TRUE(TakeNotices().isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("KmNeedMaterial"), Sheet), 3);
}

TEST_F(MaterialTabFormTest, every_post_stores_the_amount_as_price_times_quantity_exactly)
{
    Open();
    Add({M1});
    TakeNotices();
    // The cases share one row, M1's, edited and saved again each time.
    struct Case
    {
        QString Price;
        QString Quantity;
        QString Amount; // as the DECIMAL(18,4) column reads
    };
    // The amount is computed in decimal: 0.1 × 3 is stored as 0.3000, not a binary-float sum, and
    // 19.999 × 3 as 59.9970. 1.00005 × 1 reads back as 1.0001 in the four-place column, and an
    // empty price gives 0.0000.
    const QList<Case> cases = {
        {"2.5", "4", "10.0000"},    {"0.1", "3", "0.3000"}, {"19.999", "3", "59.9970"},
        {"1.00005", "1", "1.0001"}, {"", "4", "0.0000"},
    };
    for (const Case& c : cases) {
        Trigger(Form.get(), "btn_Edit");
        EXPECT_TRUE(Type(0, "fPrice", c.Price));
        EXPECT_TRUE(Type(0, "fAllNum", c.Quantity));
        Trigger(Form.get(), "btn_Save");
        EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("操作完成")}) << c.Price.toStdString();
        EXPECT_EQ(Stored(M1).value("dMoneyNum").toString(), c.Amount) << c.Price.toStdString();
        EXPECT_FALSE(Form->IsEditing());
    }
    // The last case posted an empty price, and the grid shows the amount computed at posting.
    EXPECT_EQ(Model()->RowAt(0).value("dMoneyNum").toString(), QStringLiteral("0")) << "the grid shows what was posted";

    // A price that is no number is refused; the edit stays open and nothing is written.
    Trigger(Form.get(), "btn_Edit");
    // The cell accepts "2,5" as text; it is refused only when saved.
    EXPECT_TRUE(Type(0, "fPrice", QStringLiteral("2,5")));
    Trigger(Form.get(), "btn_Save");
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("单价只能是数字,请重新输入")});
    EXPECT_TRUE(Form->IsEditing());
    // The stored price is still the empty price of the last case, so the refused value never
    // reached the table.
    EXPECT_TRUE(Stored(M1).value("fPrice").isNull());
    Trigger(Form.get(), "btn_Cancel");
    EXPECT_FALSE(Form->IsEditing());
    // Cancelling puts the grid back to what was stored.
    EXPECT_TRUE(Model()->RowAt(0).value("fPrice").toString().isEmpty());
}

TEST_F(MaterialTabFormTest, changes_need_an_open_sheet_of_ones_own_or_the_rights)
{
    struct Case
    {
        const char* What;
        QString Maker;
        QString AuditMan;
        bool Design;
        QList<TFunctionRight> Rights;
        QString Refusal; // empty: allowed
    };
    const QString noRight = QStringLiteral("您不具备该操作的权限");
    // "TESTER" passes as the user's own sheet, since the owner match ignores case. A locked sheet
    // is refused even with SheetEdit. Another user's sheet needs SheetEdit or TemplateAdd, while
    // DesignMaterial alone is not enough. A design needs DesignMaterial.
    const QList<Case> cases = {
        {"own sheet", "TESTER", "", false, {}, ""},
        {"locked sheet", "tester", "boss", false, {TFunctionRight::SheetEdit}, "对应的板单信息已锁定审核,无法继续操作"},
        {"other user's sheet", "lina", "", false, {TFunctionRight::DesignMaterial}, noRight},
        {"other user's sheet, right 9", "lina", "", false, {TFunctionRight::SheetEdit}, ""},
        {"other user's sheet, right 15", "lina", "", false, {TFunctionRight::TemplateAdd}, ""},
        {"design without right 27", "", "", true, {TFunctionRight::SheetEdit}, noRight},
        {"design with right 27", "", "", true, {TFunctionRight::DesignMaterial}, ""},
    };
    // Each case starts with empty tables, so rows and sheets from earlier cases cannot change its
    // outcome.
    for (const Case& c : cases) {
        Exec(QStringLiteral("DELETE FROM KmTemplete"));
        Exec(QStringLiteral("DELETE FROM KmNeedMaterial"));
        // A design has no KmTemplete row; its rows hang on the style key.
        const QString key = c.Design ? Style : Sheet;
        if (!c.Design)
            AddSheet(Sheet, c.Maker, c.AuditMan);
        // Set before Open, so the form is built with this case's rights.
        SetRights(c.Rights);
        // One row listed before, to edit and delete.
        Exec(QStringLiteral("INSERT INTO KmNeedMaterial (MID, LID, iSerialNo, MLID) VALUES ('{ROW-1}', ?, 1, ?)"),
             {key, M2});
        Open(key, c.Design);
        const bool allowed = c.Refusal.isEmpty();

        MaterialPicks = 0;
        Add({M1});
        // A refused add never opens the picker, so the refusal comes before any choice is made.
        EXPECT_EQ(MaterialPicks, allowed ? 1 : 0) << c.What;
        EXPECT_EQ(Rows(QStringLiteral("KmNeedMaterial"), key), allowed ? 2 : 1) << c.What;
        EXPECT_EQ(TakeNotices(), QStringList{allowed ? QStringLiteral("成功添加1种物料") : c.Refusal}) << c.What;

        // Row 0 is the seeded M2 row, the one edited and deleted below.
        Form->Grid()->SetCurrentRow(0);
        Trigger(Form.get(), "btn_Edit");
        // A refused edit leaves the form in browse mode.
        EXPECT_EQ(Form->IsEditing(), allowed) << c.What;
        if (allowed)
            Trigger(Form.get(), "btn_Cancel");
        TakeNotices();

        const int before = Rows(QStringLiteral("KmNeedMaterial"), key);
        // Answers the delete confirmation. When the delete is refused, the queued answer is not
        // asked for and is cleared below.
        Ctx->Dialogs.Answers = {QMessageBox::Yes};
        Trigger(Form.get(), "btn_Delete");
        // An allowed delete removes exactly one row; a refused one leaves the count unchanged.
        EXPECT_EQ(Rows(QStringLiteral("KmNeedMaterial"), key), allowed ? before - 1 : before) << c.What;
        EXPECT_EQ(TakeNotices(), QStringList{allowed ? QStringLiteral("操作完成") : c.Refusal}) << c.What;
        Ctx->Dialogs.Answers.clear();
    }
}

TEST_F(MaterialTabFormTest, manual_entry_follows_the_switch_of_sheets_or_of_designs)
{
    struct Case
    {
        bool Design;
        bool SheetSwitch;  // b8
        bool DesignSwitch; // b18
        bool Manual;
    };
    // A sheet follows only b8 and a design only b18; the switch of the other kind is set the
    // opposite way to show that it is ignored.
    const QList<Case> cases = {
        {false, true, false, true},
        {false, false, true, false},
        {true, false, true, true},
        {true, true, false, false},
    };
    // DesignMaterial lets the design cases change materials; the sheet is the user's own.
    SetRights({TFunctionRight::DesignMaterial});
    for (const Case& c : cases) {
        const QString key = c.Design ? Style : Sheet;
        Exec(QStringLiteral("DELETE FROM KmNeedMaterial"));
        SetManualEntry(c.SheetSwitch, c.DesignSwitch);
        Open(key, c.Design);
        MaterialPicks = 0;
        Picks = {Materials({M1})};
        Trigger(Form.get(), "btn_New");
        // With manual entry, "新增" opens no picker and starts a blank row in edit instead.
        EXPECT_EQ(MaterialPicks, c.Manual ? 0 : 1);
        if (!c.Manual) {
            EXPECT_FALSE(Form->IsEditing());
            EXPECT_EQ(Rows(QStringLiteral("KmNeedMaterial"), key), 1);
            // Without manual entry only the usage of a library material is typed.
            Trigger(Form.get(), "btn_Edit");
            // Without manual entry the name comes from the library and cannot be typed, but the
            // price can.
            EXPECT_FALSE(Type(0, "cMaterialName", QStringLiteral("改名")));
            EXPECT_TRUE(Type(0, "fPrice", QStringLiteral("3")));
            Trigger(Form.get(), "btn_Cancel");
            TakeNotices();
            continue;
        }
        ASSERT_TRUE(Form->IsEditing());
        ASSERT_EQ(Model()->rowCount(), 1);
        // Even a hand-typed row has an MLID, one the form makes up rather than a library material,
        // as the check below shows.
        const QString handTyped = MaterialAt(0);
        EXPECT_FALSE(handTyped.isEmpty());
        EXPECT_TRUE(Type(0, "cMaterialName", QStringLiteral("手工物料")));
        EXPECT_TRUE(Type(0, "fPrice", QStringLiteral("2")));
        EXPECT_TRUE(Type(0, "fAllNum", QStringLiteral("3")));
        Trigger(Form.get(), "btn_Save");
        EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("操作完成")});
        // Read back straight from the table to check what was posted, not what the grid holds.
        const Result<QList<QSqlRecord>> stored = Sql().select(
            QStringLiteral("SELECT cMaterialName, MLID, iSerialNo, cMatchColor, dMoneyNum, cBranchCode FROM "
                           "KmNeedMaterial WHERE LID=?"),
            {key});
        ASSERT_TRUE(stored && stored->size() == 1);
        const QSqlRecord& row = stored->first();
        EXPECT_EQ(row.value(0).toString(), QStringLiteral("手工物料"));
        EXPECT_EQ(row.value(1).toString(), handTyped);
        EXPECT_NE(handTyped, M1);
        EXPECT_EQ(row.value(2).toInt(), 1);
        EXPECT_EQ(row.value(3).toString(), QStringLiteral("0"));
        // 2 × 3 = 6, in the four-place decimal column.
        EXPECT_EQ(row.value(4).toString(), QStringLiteral("6.0000"));
        EXPECT_EQ(row.value(5).toString(), DbConstants::DefaultBranchCode);
    }
}

TEST_F(MaterialTabFormTest, the_name_button_replaces_a_row_only_by_materials_really_added)
{
    Open();
    Add({M1, M2});
    TakeNotices();
    const int nameButton = Column("cMaterialName");
    // Emits the grid's cell-button signal as a click on the name cell's button would.
    const auto press = [&](int row) { emit Form->Grid()->cellButtonClicked(row, nameButton); };

    // A cancelled picker keeps the row and says nothing.
    Picks = {std::nullopt}; // the picker is cancelled
    press(0);
    EXPECT_EQ(Rows(QStringLiteral("KmNeedMaterial"), Sheet), 2);
    EXPECT_EQ(MaterialAt(0), M1);
    EXPECT_TRUE(TakeNotices().isEmpty());

    // M2 is already in row 1, so nothing would be new; the row is kept and the duplicate notice is
    // shown.
    Picks = {Materials({M2})}; // only a material already listed
    press(0);
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("物料不能重复添加！")});
    EXPECT_EQ(Rows(QStringLiteral("KmNeedMaterial"), Sheet), 2);
    EXPECT_EQ(MaterialAt(0), M1);
    EXPECT_FALSE(Form->IsEditing());

    // M3 is new: it replaces M1, whose stored row is deleted.
    Picks = {Materials({M3})};
    press(0);
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("成功添加1种物料")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmNeedMaterial WHERE MLID=?"), {M1}).toInt(), 0);
    // The new row takes the replaced row's place and is then being edited.
    ASSERT_EQ(Model()->rowCount(), 2);
    EXPECT_EQ(MaterialAt(0), M3);
    EXPECT_EQ(MaterialAt(1), M2);
    // The replacement keeps the replaced row's serial number 1.
    EXPECT_EQ(Stored(M3).value("iSerialNo").toInt(), 1);
    ASSERT_TRUE(Form->IsEditing());
    // The replacing row stays open for editing, as the pending row at index 0.
    EXPECT_EQ(Model()->PendingRow(), 0);

    // While a row is edited, another row's button does nothing.
    MaterialPicks = 0;
    // Row 1's button is ignored while row 0 is being edited, so the picker is not even opened.
    press(1);
    EXPECT_EQ(MaterialPicks, 0);
}

TEST_F(MaterialTabFormTest, type_and_supplier_buttons_fill_only_the_row_being_edited)
{
    Open();
    Add({M2});
    TakeNotices();
    const auto press = [&](const char* field) { emit Form->Grid()->cellButtonClicked(0, Column(field)); };

    // In browse mode both buttons do nothing.
    press("cTypeName");
    press("sCustName");
    EXPECT_EQ(TypePicks + CustomerPicks, 0) << "nothing is picked while browsing";

    Trigger(Form.get(), "btn_Edit");
    press("cTypeName");
    press("sCustName");
    // Posted through save, so the filled values are read back from the table.
    Trigger(Form.get(), "btn_Save");
    const QSqlRecord row = Stored(M2);
    EXPECT_EQ(row.value("cTypeName").toString(), QStringLiteral("里料"));
    EXPECT_EQ(row.value("sCustName").toString(), Supplier);
    EXPECT_EQ(row.value("cAddress").toString(), QStringLiteral("Quay 1, Belfast"));
    EXPECT_EQ(row.value("cPhone").toString(), QStringLiteral("028-555"));
}

TEST_F(MaterialTabFormTest, export_writes_an_xlsx_workbook_also_for_an_xls_name)
{
    Open();
    Add({M1, M2});
    TakeNotices();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The only queued file name has the .xls suffix.
    Ctx->Dialogs.FileNames = {dir.filePath(QStringLiteral("materials.xls"))};
    Trigger(Form.get(), "N_ExportExcel");
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("操作完成")});
    // The workbook is written under the .xlsx suffix, and no file of the chosen name is made.
    const QString written = dir.filePath(QStringLiteral("materials.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(written));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("materials.xls"))));

    // An .xlsx file is a zip archive; 7zz's "e -so" writes its xl/sharedStrings.xml entry to
    // standard output without unpacking to disk.
    QProcess unzip;
    unzip.start(QStringLiteral("7zz"), {"e", "-so", written, "xl/sharedStrings.xml"});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    ASSERT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    // The band caption, a column caption and the names of both rows must all be among the
    // workbook's strings.
    for (const char* text : {"物料基础信息", "物料名称", "府绸", "纽扣"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;

    // A cancelled dialog writes nothing.
    Trigger(Form.get(), "N_ExportExcel");
    EXPECT_TRUE(TakeNotices().isEmpty());
}

TEST_F(MaterialTabFormTest, the_picture_of_the_current_rows_material_is_shown)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPG"));
    // The same JPEG serves as picture and thumbnail; it belongs to M1, keyed by LID.
    Exec(QStringLiteral("INSERT INTO %1 (MID, LID, cPictureName, tMakeDate, iPicture, iMinPicture) VALUES "
                        "('{PIC-1}', ?, 'm1.jpg', NOW(), ?, ?)")
             .arg(PictureTable()),
         {M1, jpeg, jpeg});
    Open();
    Add({M1, M2});
    TakeNotices();
    Form->Grid()->SetCurrentRow(0);
    // Lets the form handle the change of current row before the label is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Form->MaterialPicture()->pixmap().isNull());
    Form->Grid()->SetCurrentRow(1);
    QCoreApplication::processEvents();
    // M2 has no picture, so the label is cleared rather than left showing M1's.
    EXPECT_TRUE(Form->MaterialPicture()->pixmap().isNull());
}

TEST_F(MaterialTabFormTest, the_anomaly_mark_notes_a_material_anomaly_with_the_menu_caption)
{
    Open();
    // Needs no rows: the mark applies to the sheet as a whole.
    Trigger(Form.get(), "N_MatException");
    ASSERT_EQ(Notes->Asked.size(), 1);
    EXPECT_EQ(Notes->Asked.first().first, TExceptionKind::etMat);
    EXPECT_EQ(Notes->Asked.first().second, QStringLiteral("面辅料异样标记"));
    // The log row records the kind under its enum name.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cOperateType FROM OperationLogFile WHERE LID=?"), {Sheet}).toString(),
              QStringLiteral("etMat"));
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("操作完成")});
}

TEST_F(MaterialTabFormTest, the_screenshot_button_is_there_only_for_designs)
{
    // Each Open destroys the earlier form, so each check finishes in its own expression before the
    // next Open runs.
    EXPECT_FALSE(Open().findChild<QAction*>(QStringLiteral("btn_Snapshot"))->isVisible());
    EXPECT_TRUE(Open(Style, true).findChild<QAction*>(QStringLiteral("btn_Snapshot"))->isVisible());
    // The factory returns a design form, not bound to a template, in edit mode.
    std::unique_ptr<TTemplateInfoFrm_Material> design(TTemplateInfoFrm_Material::ForDesign(Ctx->Context));
    EXPECT_TRUE(design->IsDesign());
    EXPECT_FALSE(design->Operate4Template());
    EXPECT_EQ(design->EditType(), TEditType::etEdit);
}

TEST_F(MaterialTabFormTest, size_bands_show_the_sheets_sizes_only_when_asked_and_drop_downs_offer_their_lists)
{
    // Sizes S and M, with serial numbers 1 and 2, for the sheet.
    for (const char* size : {"S", "M"})
        Exec(QStringLiteral("INSERT INTO KmStyleSize (MID, LID, iSerialNo, cSize) VALUES (UUID(), ?, ?, ?)"),
             {Sheet, size[0] == 'S' ? 1 : 2, QString::fromLatin1(size)});
    TTemplateInfoFrm_Material& form = Open();
    TSubTableGrid* grid = form.Grid();
    const auto shown = [grid](const char* field) {
        return grid->isColumnVisible(grid->ColumnOf(QString::fromLatin1(field)));
    };
    const auto caption = [grid](int tag) {
        for (const TGridBand& band : grid->bands())
            if (band.Tag == tag)
                return band.Caption;
        return QString();
    };
    // With basic information only, the size columns are hidden.
    EXPECT_FALSE(shown("dNum1"));
    form.SetShowBasicInfoOnly(false);
    EXPECT_TRUE(shown("cSpec1"));
    EXPECT_TRUE(shown("dNum2"));
    EXPECT_TRUE(shown("iSizeNum2"));
    // There are only two sizes, so the third size's column stays hidden.
    EXPECT_FALSE(shown("dNum3"));
    // Band tags 0 and 1 are the two fixed bands, so the sizes take tags 2 and 3 in serial order.
    EXPECT_EQ(caption(2), QStringLiteral("S")); // the first size band follows "物料基础信息" and "分色处理"
    EXPECT_EQ(caption(3), QStringLiteral("M"));
    form.SetShowBasicInfoOnly(true);
    EXPECT_FALSE(shown("dNum1"));

    const auto choices = [grid](const char* field) {
        auto* delegate = qobject_cast<TChoiceCellDelegate*>(
            grid->tableView()->itemDelegateForColumn(grid->ColumnOf(QString::fromLatin1(field))));
        return delegate ? delegate->Choices() : QStringList();
    };
    // Both unit columns offer the KmBasicUnit names in unit-number order, 01 before 02.
    EXPECT_EQ(choices("cUnit"), QStringList({"米", "粒"}));
    EXPECT_EQ(choices("cWidthUnit"), QStringList({"米", "粒"}));
    // The source column offers a fixed list that no table seeded here supplies.
    EXPECT_EQ(choices("cComeFrom"), QStringList({"客供", "自购", "指定采购", "库存物料"}));
}
